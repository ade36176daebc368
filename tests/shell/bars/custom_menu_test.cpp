// Custom menus as scripts build them: command ids, pop-up items and their sub-menus, finding and
// removing items, the marks, and what is refused (an id the frame would never route, a kind that
// does not exist, an item a script removed and still holds).
#include <string>
#include <vector>

#include "shell/script/custom_menu.h"
#include "shell/script/menu_item_command.h"
#include "shell/script/script_window.h"
#include "tests/app/support/app_script_support.h"

namespace {

class CustomMenuTest : public AppScriptTest {
 protected:
  // The menus are lent as raw pointers and stay owned by the fixture. Items made in one run are
  // therefore still there in the next RunOn of the same test, which the tests that call it more
  // than once build on.
  AppScriptRun RunOn(const std::string& source) {
    return Run(source, {{"menu", static_cast<CKVMenu*>(m_menu.get()), "MENU"},
                        {"other", static_cast<CKVMenu*>(m_other.get()), "MENU"},
                        {"win", static_cast<CKVWindow*>(&m_window), "WINDOW"}});
  }
  // The two factories give menus with separate id ranges: ids start at 36701 for this one and at
  // 37101 for m_other.
  std::unique_ptr<CKVCustomMenu> m_menu = CreateAppCustomMenu();
  std::unique_ptr<CKVCustomMenu> m_other = CreateDocumentCustomMenu(nullptr);
  CKVWindow m_window;
};

TEST_F(CustomMenuTest, IdsStartAfterTheBaseAndAReleasedIdComesBackFirst) {
  // REMOVEMENUITEM returns the number of items left, here 0, and frees 36701. The next two items
  // therefore get 36701 and 36702, not 36702 and 36703, while the other menu counts from its own
  // start.
  const AppScriptRun run = RunOn(
      "Dim a As MENUITEM, b As MENUITEM\nSet a = menu.ADDMENUITEM(0)\nTrace a.CMDID\nTrace menu.REMOVEMENUITEM(1)\n"
      "Set a = menu.ADDMENUITEM(0)\nSet b = menu.ADDMENUITEM(1)\nTrace a.CMDID & \" \" & b.CMDID\n"
      "Set a = other.ADDMENUITEM(0)\nTrace a.CMDID\n");
  // The streamed part runs only when the assertion fails, and then errors has an entry, so
  // errors[0] is never read from an empty list.
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "36701\n0\n36701 36702\n37101\n");
  EXPECT_TRUE(m_menu->IsChanged());
}

TEST_F(CustomMenuTest, PopupItemsCarryASubMenuWithTheirId) {
  // Finding looks into sub-menus, but removing by id reaches a menu's direct items only. The root
  // finds s, yet its removal call changes nothing and returns its own count, giving "2 1"; the
  // same call on the sub-menu takes s out and gives "0 2".
  const AppScriptRun run = RunOn(
      "Dim p As MENUITEM, s As MENUITEM, n As MENUITEM\nSet n = menu.ADDMENUITEM(0)\nSet p = menu.ADDMENUITEM(2)\n"
      "Set s = p.SUBMENU.ADDMENUITEM(0)\n"
      "Trace p.SUBMENU.CMDID = p.CMDID\n"
      "Trace n.SUBMENU Is Nothing\n"
      "Trace s.PARENT Is p.SUBMENU\n"
      "Trace p.SUBMENU.PARENT Is menu\n"
      "Trace menu.PARENT Is Nothing\n"
      "Trace menu.MENUITEMBYCMDID(s.CMDID) Is s\n"
      "Trace menu.REMOVEMENUITEMBYCMDID(s.CMDID) & \" \" & p.SUBMENU.MENUITEMSNUM\n"
      "Trace p.SUBMENU.REMOVEMENUITEMBYCMDID(s.CMDID) & \" \" & menu.MENUITEMSNUM\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "TRUE\nTRUE\nTRUE\nTRUE\nTRUE\nTRUE\n2 1\n0 2\n");
}

TEST_F(CustomMenuTest, FindingAndRemovingByPosition) {
  // Script positions count from 1, so 0 can mean "not found" for a foreign item, a window or
  // Nothing. Removing at 3 or 0 leaves both items and returns 2; removing at 1 returns 1 and moves
  // b up to position 1.
  const AppScriptRun run = RunOn(
      "Dim a As MENUITEM, b As MENUITEM, x As MENUITEM\nSet a = menu.ADDMENUITEM(0)\nSet b = menu.ADDMENUITEM(0)\nSet x = other.ADDMENUITEM(0)\n"
      "Trace menu.FINDMENUITEM(b) & \" \" & menu.FINDMENUITEM(x) & \" \" & menu.FINDMENUITEM(win) & \" \" & "
      "menu.FINDMENUITEM(Nothing)\n"
      "Trace menu.MENUITEM(0) Is Nothing And menu.MENUITEM(3) Is Nothing And menu.MENUITEM(2) Is b\n"
      "Trace menu.REMOVEMENUITEM(3) & \" \" & menu.REMOVEMENUITEM(0) & \" \" & menu.REMOVEMENUITEM(1)\n"
      "Trace menu.MENUITEM(1) Is b\n"
      "menu.REMOVEALL\nTrace menu.MENUITEMSNUM\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "2 0 0 0\nTRUE\n2 2 1\nTRUE\n0\n");
}

TEST_F(CustomMenuTest, TextsAndMarks) {
  // A new item is enabled and unchecked, and the two marks change independently of each other.
  // Without a SETCMDPROCESSING call the module and procedure texts are empty, hence the bare "||"
  // at the end of the second-last line, and a root menu has 0 for its id.
  const AppScriptRun run = RunOn(
      "Dim a As MENUITEM\nSet a = menu.ADDMENUITEM(0)\n"
      "Trace a.ENABLED & \" \" & a.CHECKED\n"
      "a.CHECKED = True\nTrace a.ENABLED & \" \" & a.CHECKED\n"
      "a.ENABLED = False\nTrace a.ENABLED & \" \" & a.CHECKED\n"
      "a.CAPTION = \"&Export\"\na.PROMPT = \"Exports the page\"\na.ONCMDARGS = \"-v\"\n"
      "Trace a.CAPTION & \"|\" & a.PROMPT & \"|\" & a.ONCMDARGS & \"|\" & a.ONCMDMODULE & \"|\" & a.ONCMDSUB\n"
      "menu.CAPTION = \"Tools\"\nmenu.ENABLED = False\nTrace menu.CAPTION & \" \" & menu.ENABLED & \" \" & menu.CMDID\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "TRUE FALSE\nTRUE TRUE\nFALSE TRUE\n&Export|Exports the page|-v||\nTools FALSE 0\n");
}

// The root's changed mark tells the shell to rebuild the menu it shows: item changes set it, the
// menu's own texts and an item's argument text do not.
TEST_F(CustomMenuTest, WhatMarksTheMenuChanged) {
  // The rows run in order on one menu and build on each other. The row that removes item 1 has to
  // stay last, because the rows before it address items 1 and 2 by position.
  const struct {
    const char* statement;
    bool changes;
  } rows[] = {
      {"menu.CAPTION = \"x\"", false},        {"menu.PROMPT = \"x\"", false},
      {"menu.ENABLED = False", false},        {"menu.MENUITEM(1).ONCMDARGS = \"x\"", false},
      {"menu.MENUITEM(1).CAPTION = \"x\"", true}, {"menu.MENUITEM(1).PROMPT = \"x\"", true},
      {"menu.MENUITEM(1).ENABLED = False", true}, {"menu.MENUITEM(1).CHECKED = True", true},
      {"menu.MENUITEM(2).SUBMENU.ADDMENUITEM(0)", true}, {"menu.REMOVEMENUITEM(9)", false},
      {"menu.REMOVEMENUITEMBYCMDID(1)", false},   {"menu.REMOVEMENUITEM(1)", true},
  };
  // Item 2 is made with kind 2, a pop-up, since one of the rows adds to its SUBMENU. That row also
  // shows that a change inside a sub-menu reaches the root's mark.
  ASSERT_TRUE(RunOn("menu.ADDMENUITEM(0)\nmenu.ADDMENUITEM(2)\n").errors.empty());
  for (const auto& row : rows) {
    // Adding the items, and each changing row, leaves the mark set. Without clearing it here, a
    // row that expects false would see the mark of an earlier one.
    m_menu->ClearChanged();
    const AppScriptRun run = RunOn(std::string(row.statement) + "\n");
    ASSERT_TRUE(run.errors.empty()) << row.statement << ": " << run.errors[0];
    EXPECT_EQ(m_menu->IsChanged(), row.changes) << row.statement;
  }
}

TEST_F(CustomMenuTest, CommandTextsAreSetOnlyTogether) {
  // The assignment is rejected at compile time. SETCMDPROCESSING is the call that sets the
  // procedure and its module, as the next test shows.
  const AppScriptRun run = RunOn("menu.ADDMENUITEM(0).ONCMDSUB = \"x\"\n");
  ASSERT_EQ(run.errors.size(), 1u);
  EXPECT_EQ(run.errors[0], "Compile error 39: Property 'ONCMDSUB' is read-only , line 1");
}

TEST_F(CustomMenuTest, SettingAProcedureTheProgramLacksClearsBoth) {
  // The name is matched without regard to case but kept as the script wrote it, so OnPick is found
  // and "onpick" is read back. A failed call does not keep the last good command: it returns FALSE
  // and empties both texts, and so does a call with no argument.
  const AppScriptRun run = RunOn(
      "Sub OnPick(t)\nEnd Sub\n"
      "Dim a As MENUITEM\nSet a = menu.ADDMENUITEM(0)\n"
      "Trace a.SETCMDPROCESSING(\"onpick\") & \" \" & a.ONCMDSUB\n"
      "Trace a.SETCMDPROCESSING(\"Nowhere\") & \" [\" & a.ONCMDSUB & \"][\" & a.ONCMDMODULE & \"]\"\n"
      "Trace a.SETCMDPROCESSING(\"Left\") & \" [\" & a.ONCMDSUB & \"]\"\n"  // a built-in is no command
      "Trace a.SETCMDPROCESSING() & \" [\" & a.ONCMDSUB & \"]\"\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "TRUE onpick\nFALSE [][]\nFALSE []\nFALSE []\n");
}

// The frame routes ids up to 37400 only, and the documents' ids start at 37101: an id beyond
// what its menu may hand out would be a dead item, so the item is refused and the script told.
TEST_F(CustomMenuTest, AMenuRefusesItemsOnceItsRoutedIdsAreUsedUp) {
  struct IdRange {
    CKVCustomMenu* menu;
    int32_t first;
    int32_t last;
  };
  // Both ends belong to the range: 36701 to 37100 gives 400 items and 37101 to 37400 gives 300,
  // with the pop-up itself counted among them.
  for (const IdRange& range : {IdRange{m_menu.get(), 36701, 37100}, IdRange{m_other.get(), 37101, 37400}}) {
    // The pop-up goes in first and so takes the first id of the range; its sub-menu's items get
    // the ones after it.
    CKVMenuItem* popup = range.menu->AddItem(kMenuItemPopup);
    ASSERT_NE(popup, nullptr);
    std::vector<int32_t> ids{popup->GetCommandId()};
    // Sub-menus draw on the same ids.
    while (CKVMenuItem* item = popup->GetSubMenu()->AddItem(kMenuItemNormal)) ids.push_back(item->GetCommandId());
    ASSERT_EQ(static_cast<int32_t>(ids.size()), range.last - range.first + 1);
    EXPECT_EQ(ids.front(), range.first);
    EXPECT_EQ(ids.back(), range.last);
    EXPECT_EQ(range.menu->AddItem(kMenuItemNormal), nullptr);
    // A released id is within reach and handed out again.
    ASSERT_TRUE(popup->GetSubMenu()->RemoveItemAt(0));
    CKVMenuItem* again = range.menu->AddItem(kMenuItemNormal);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetCommandId(), range.first + 1);
  }
  // The item added last in the loop took the one free id, so the application's menu is full again
  // when the script asks for another.
  const AppScriptRun run = RunOn("Dim a As MENUITEM\nSet a = menu.ADDMENUITEM(0)\nTrace \"not reached\"\n");
  ASSERT_EQ(run.errors.size(), 1u);
  EXPECT_NE(run.errors[0].find("no command id left for another item: ids 36701 to 37100 are all in use"),
            std::string::npos)
      << run.errors[0];
  EXPECT_EQ(run.trace, "");
  // The count covers direct items only: the pop-up and the item that took the released id, not the
  // hundreds in the sub-menu.
  EXPECT_EQ(m_menu->GetItemCount(), 2);
}

TEST_F(CustomMenuTest, RefusedCallsGiveScriptErrors) {
  const struct {
    const char* source;
    const char* error;
  } rows[] = {
      {"menu.ADDMENUITEM(3)\n", "Runtime error 5: Illegal method or procedure 'ADDMENUITEM' call"},
      // The script still holds items that are gone.
      {"Dim a As MENUITEM\nSet a = menu.ADDMENUITEM(0)\nmenu.REMOVEALL\nTrace a.CAPTION\n", "Runtime error 45: Invalid object reference"},
      {"Dim p As MENUITEM, s As MENU\nSet p = menu.ADDMENUITEM(2)\nSet s = p.SUBMENU\nmenu.REMOVEMENUITEM(1)\nTrace s.MENUITEMSNUM\n",
       "Runtime error 45: Invalid object reference"},
      {"Dim a As MENUITEM\nSet a = menu.ADDMENUITEM(0)\nmenu.REMOVEMENUITEMBYCMDID(a.CMDID)\na.CHECKED = True\n",
       "Runtime error 45: Invalid object reference"},
      // A menu is no item: neither the variable nor the item's members take it.
      {"Dim a As MENUITEM\nSet a = menu\na.CAPTION = \"x\"\n", "Runtime error 13: Type mismatch"},
      {"Sub Rename(a As MENUITEM)\na.CAPTION = \"x\"\nEnd Sub\nCall Rename(menu)\n", "Runtime error 13: Type mismatch"},
  };
  for (const auto& row : rows) {
    const AppScriptRun run = RunOn(row.source);
    ASSERT_EQ(run.errors.size(), 1u) << row.source;
    // rfind with start 0 matches only at the beginning, so whatever the message adds after the
    // expected text is not compared.
    EXPECT_EQ(run.errors[0].rfind(row.error, 0), 0u) << row.source << "\n" << run.errors[0];
    // Some sources leave an item behind. Emptying the menu keeps position 1 meaning the item that
    // the next source adds itself.
    m_menu->RemoveAll();
  }
}

}  // namespace
