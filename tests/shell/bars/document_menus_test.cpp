/*
 * Compares the menu bars and key tables of the document windows with literal expectations. A bar's
 * tree is flattened into text rows, each carrying its pop-up path, so that a whole menu, or the
 * difference between two bars, can be checked as a list of strings. The key tests turn each table
 * entry into its key text and set it against the shortcut shown after the tab in a menu text.
 * Where the active window decides what a key means, a keyboard manager gets the tables installed
 * first and is then told the active kind before each lookup.
 */
#include "shell/menus/document_menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "shell/frame/accelerator_keys.h"
#include "shell/menus/document_accelerators.h"
#include "shell/menus/script_editor_commands.h"
#include "toolkit/menus/menu_model.h"

namespace {

std::string MenuUtf8(const std::u16string& text) { return kvplatform::Utf16ToUtf8String(text); }

// One row per entry: the path of pop-up texts, then the entry's text and id ("|" for a separator).
void CollectMenuRows(const CKVSMenu& menu, const std::string& path, std::vector<std::string>& rows) {
  // Entries are visited depth first, so a pop-up's own row comes directly before the rows of its
  // content, and the order of the menu is kept.
  for (const CKVSMenuItem& item : menu.items) {
    if (item.separator) {
      rows.push_back(path + "|");
    } else if (item.subMenu) {
      const std::string inner = path + MenuUtf8(item.text) + " > ";
      // The pop-up's own row ends in " >" with no blank after it, while its content starts with ">
      // " and more. The prefix "&File > " thus selects what is inside File but not the row of File
      // itself.
      rows.push_back(path + MenuUtf8(item.text) + " >");
      CollectMenuRows(*item.subMenu, inner, rows);
    } else {
      rows.push_back(path + MenuUtf8(item.text) + " " + std::to_string(item.id));
    }
  }
}

std::vector<std::string> MenuRows(int32_t menuId) {
  std::vector<std::string> rows;
  const auto bar = BuildDocumentMenu(menuId);
  // An id without a menu gives an empty list instead of a crash.
  if (bar) CollectMenuRows(*bar, "", rows);
  return rows;
}

std::vector<std::string> RowsUnder(const std::vector<std::string>& rows, const std::string& prefix) {
  std::vector<std::string> under;
  for (const auto& row : rows) {
    // Only a match at position 0 counts, and the prefix is cut off. With "&File > ", the row
    // "&File > &Import > &Graphic File... 33064" becomes "&Import > &Graphic File... 33064", so
    // deeper paths stay readable.
    if (row.rfind(prefix, 0) == 0) under.push_back(row.substr(prefix.size()));
  }
  return under;
}

std::vector<std::string> TopLevelTitles(int32_t menuId) {
  std::vector<std::string> titles;
  // The bar is held in a variable because the loop walks its items; a temporary could be destroyed
  // before the loop begins. menuId must be one that has a menu, as the pointer is used unchecked.
  const auto bar = BuildDocumentMenu(menuId);
  for (const CKVSMenuItem& item : bar->items) titles.push_back(MenuUtf8(item.text));
  return titles;
}

TEST(DocumentMenusTest, EachWindowHasItsPopUpsInOrder) {
  const std::map<int32_t, std::vector<std::string>> expected{
      {kMenuDrawingWindow,
       {"&File", "&Edit", "&View", "&Insert", "&Page", "Fo&rmat", "&Shape", "&Tools", "&Window", "&Help"}},
      {kMenuGroupEditing, {"&File", "&Edit", "&View", "&Insert", "Fo&rmat", "&Shape", "&Tools", "&Window", "&Help"}},
      {kMenuObjectTable, {"&File", "&Edit", "&View", "&Tools", "&Window", "&Help"}},
  };
  for (const auto& [menuId, titles] : expected) EXPECT_EQ(TopLevelTitles(menuId), titles) << menuId;
  // Ids that have no menu give null, not an empty bar.
  EXPECT_EQ(BuildDocumentMenu(393), nullptr);
  EXPECT_EQ(BuildDocumentMenu(0), nullptr);
}

TEST(DocumentMenusTest, DrawingFileMenuRowsAsStored) {
  // Texts are compared to the letter, with the ampersands, the tab and the shortcut exactly as the
  // menu holds them. "Ctr+Shift+S" is therefore expected here, and the shortcut test further down
  // lists it among its known differences.
  const std::vector<std::string> expected{
      "&New Document\tCtrl+N 57600", "&Template Gallery...\tCtrl+Alt+N 33167", "Control Panel... 37536", "|",
      "&Open...\tCtrl+O 57601", "Open From &FTP Server... 37471", "&Close 57602", "|", "&Save\tCtrl+S 57603",
      "Save &As...\tCtr+Shift+S 57604", "Save Cop&y As... 57611", "Save As Te&mplate... 33036",
      "Save &Workspace...\tCtrl+Alt+S 33030", "Save to FTP Se&rver... 37472", "|", "&Import >",
      "&Import > &Graphic File... 33064", "&Import > &Microsoft PowerPoint... 37406", "&Import > &Text Data >",
      "&Import > &Text Data > Flow Data Format... 37477", "&Import > &Text Data > Outline Format... 37475",
      "&Import > XML for &Kalvenstrom... 37407", "&Import > XML for &Visio... 37506", "&Export >",
      "&Export > &Graphic File... 33059", "&Export > &HTML... 37409", "&Export > &PDF... 37411",
      "&Export > &Microsoft PowerPoint... 37410", "&Export > Macromedia Flash (SWF)... 37501",
      "&Export > Encapsulated Post&Script... 37502", "&Export > &Text Data >",
      "&Export > &Text Data > Flow Data Format... 37478", "&Export > &Text Data > Outline Format... 37476",
      "&Export > XML for &Kalvenstrom... 37412", "&Export > XML for &Visio... 37524", "|", "&Library >",
      "&Library > &New\tCtrl+Shift+N 37449", "&Library > &Open...\tCtrl+Shift+O 37450", "&Library > &Close 36582",
      "&Library > C&lose All 36583", "&Library > &Save 36584", "&Library > S&ave as... 36585", "&Library > |",
      "&Library > &Properties... 36586", "|", "Print Pa&ge Setup...\tCtrl+Shift+P 57606",
      "Print Pre&view\tCtrl+Alt+P 57609", "&Print...\tCtrl+P 57607", "|", "Send via &E-mail 33228",
      "Document Proper&ties... 32965", "|", "Open Recent 57616", "|", "E&xit\tCtrl+Q 57665"};
  EXPECT_EQ(RowsUnder(MenuRows(kMenuDrawingWindow), "&File > "), expected);
}

TEST(DocumentMenusTest, ObjectTableMenusHaveTheirOwnEntries) {
  const auto rows = MenuRows(kMenuObjectTable);
  EXPECT_EQ(RowsUnder(rows, "&Edit > "),
            (std::vector<std::string>{"Can't Undo\tCtrl+Z 57643", "Can't Redo\tCtrl+Y 57644", "|", "Cu&t\tCtrl+X 57635",
                                      "&Copy\tCtrl+C 57634", "&Paste\tCtrl+V 57637", "|", "&Insert Section... 36550",
                                      "&Add Row 36552", "&Delete Row 36553", "|", "Preferences...\tCtrl+; 37402"}));
  EXPECT_EQ(RowsUnder(rows, "&Window > "),
            (std::vector<std::string>{"&New Window 57648", "|", "&Cascade 57650", "Tile &Horizontally 57651",
                                      "Tile &Vertically 57652", "|", "Close &Window\tCtrl+F4 37440",
                                      "Close &All 33205"}));
  // The two custom-menu entries are plain rows with ids 36606 and 36607 in a freshly built bar;
  // neither has a sub-menu.
  EXPECT_EQ(RowsUnder(rows, "&Tools > "),
            (std::vector<std::string>{
                "Kalvenstrom &Basic >", "Kalvenstrom &Basic > &Application Script >",
                "Kalvenstrom &Basic > &Application Script > &Edit... 33274",
                "Kalvenstrom &Basic > &Application Script > &Remove 35271", "Kalvenstrom &Basic > &Document Script >",
                "Kalvenstrom &Basic > &Document Script > &Edit... 33275",
                "Kalvenstrom &Basic > &Document Script > &Remove 33272", "Kalvenstrom &Basic > &Page Script >",
                "Kalvenstrom &Basic > &Page Script > &Edit... 36597", "Kalvenstrom &Basic > &Page Script > &Remove 36599",
                "Kalvenstrom &Basic > &Shape Script >", "Kalvenstrom &Basic > &Shape Script > &Edit... 33276",
                "Kalvenstrom &Basic > &Shape Script > &Remove 33273", "|", "<<APP_CUSTOMMENU>> 36606",
                "<<DOC_CUSTOMMENU>> 36607"}));
  const auto fileRows = RowsUnder(rows, "&File > ");
  EXPECT_NE(std::find(fileRows.begin(), fileRows.end(), "Save Ta&ble... 37495"), fileRows.end());
  // Comparing with the start of the row counts the Import pop-up and everything inside it, so 0
  // means that the whole branch is absent.
  EXPECT_EQ(std::count_if(fileRows.begin(), fileRows.end(), [](const std::string& row) { return row.find("&Import") == 0; }),
            0);
}

// What the group-editing window's bar shows differently from the drawing window's.
TEST(DocumentMenusTest, GroupEditingDiffersFromDrawingOnlyWhereStated) {
  const auto drawing = MenuRows(kMenuDrawingWindow);
  const auto group = MenuRows(kMenuGroupEditing);
  // Multisets, because equal rows occur more than once. Drawing's File menu has eight "&File > |"
  // rows and the group's has nine; a plain set would merge them and hide the extra separator.
  std::multiset<std::string> onlyDrawing(drawing.begin(), drawing.end());
  std::multiset<std::string> onlyGroup;
  for (const auto& row : group) {
    const auto found = onlyDrawing.find(row);
    if (found != onlyDrawing.end()) {
      // Erasing by iterator takes out one copy. Erasing by value would drop all equal rows at once
      // and leave later matches looking like differences.
      onlyDrawing.erase(found);
    } else {
      onlyGroup.insert(row);
    }
  }
  std::multiset<std::string> expectedOnlyDrawing{"&File > Print Pa&ge Setup...\tCtrl+Shift+P 57606",
                                                  "&View > Li&brary Window >"};
  // The pop-up is titled "Li&brary" in one bar and "Li&braries" in the other. The title is part of
  // each path, so every entry inside differs too, although the entries themselves are the same.
  for (const auto& row : RowsUnder(drawing, "&View > Li&brary Window > ")) {
    expectedOnlyDrawing.insert("&View > Li&brary Window > " + row);
  }
  expectedOnlyDrawing.insert("&Page >");
  // The group bar has no Page menu, so its pop-up row and all its content are left over on the
  // drawing side.
  for (const auto& row : RowsUnder(drawing, "&Page > ")) expectedOnlyDrawing.insert("&Page > " + row);
  std::multiset<std::string> expectedOnlyGroup{"&File > |", "&File > Generate Web Site Map 37526",
                                               "&File > Scan Web Site Structure 37528",
                                               "&File > Pa&ge Setup...\tCtrl+Shift+P 57606", "&View > Li&braries Window >"};
  for (const auto& row : RowsUnder(drawing, "&View > Li&brary Window > ")) {
    expectedOnlyGroup.insert("&View > Li&braries Window > " + row);
  }
  EXPECT_EQ(onlyDrawing, expectedOnlyDrawing);
  EXPECT_EQ(onlyGroup, expectedOnlyGroup);
}

TEST(DocumentMenusTest, FreshBarsAreIndependentCopies) {
  auto first = BuildDocumentMenu(kMenuDrawingWindow);
  // Emptying goes one level down on purpose: if bars shared their sub-menus, File would be empty
  // in the bar built afterwards.
  first->items.front().subMenu->items.clear();
  EXPECT_EQ(MenuRows(kMenuDrawingWindow), MenuRows(kMenuDrawingWindow));
  EXPECT_FALSE(BuildDocumentMenu(kMenuDrawingWindow)->items.front().subMenu->items.empty());
}

std::map<std::string, uint16_t> AcceleratorRows() {
  std::map<std::string, uint16_t> rows;
  for (const KVSAccel& accel : MainFrameAccelerators()) {
    // emplace keeps the existing entry and returns false when the key text is already there. A
    // second binding is thus reported here, and the map holds the first.
    const bool fresh = rows.emplace(MenuUtf8(AcceleratorKeyText(accel)), accel.command).second;
    EXPECT_TRUE(fresh) << "key bound twice: " << MenuUtf8(AcceleratorKeyText(accel));
  }
  return rows;
}

struct MainFrameKeyCase {
  const char* key;
  uint16_t command;
};

TEST(DocumentAcceleratorsTest, MainFrameTableBindsEachKeyOnce) {
  const auto rows = AcceleratorRows();
  // Each key fills one map entry, so with no duplicate reported this is also the number of rows in
  // the table.
  EXPECT_EQ(rows.size(), 93u);
  // Several keys may run one command, but not the reverse. Punctuation is spelled out in the key
  // texts, as in "Ctrl+semicolon".
  const MainFrameKeyCase cases[] = {
      {"Ctrl+W", 35129},          {"F3", 35129},  // both show the object table
      {"Ctrl+Insert", 57634},     {"Ctrl+C", 57634},
      {"Shift+Insert", 57637},    {"Ctrl+V", 57637},
      {"Shift+Delete", 57635},    {"Ctrl+X", 57635},
      {"Ctrl+Shift+0", 35224},    {"Ctrl+semicolon", 37402},
      {"Ctrl+equals", 35211},     {"Ctrl+numeric-pad plus", 35211},
      {"Ctrl+minus", 35212},      {"Ctrl+numeric-pad minus", 35212},
      {"Ctrl+comma", 35153},      {"Ctrl+period", 35152},
      {"Ctrl+Alt+A", 37512},      {"Ctrl+Shift+S", 57604},
      {"Ctrl+F4", 37464},         {"Shift+F6", 57681},
      {"Page Down", 37509},       {"Ctrl+Page Up", 37418},
      {"Ctrl+Shift+Tab", 37504},  {"Ctrl+Space", 37499},
      {"Ctrl+Shift+X", 8047},     {"Ctrl+Shift+Y", 8046},
      {"Ctrl+Delete", 33206},     {"Ctrl+End", 35251},
      {"F5", 33284},              {"F7", 33286},  // the script editor's Run and Compile
  };
  for (const auto& row : cases) {
    const auto found = rows.find(row.key);
    ASSERT_NE(found, rows.end()) << row.key;
    EXPECT_EQ(found->second, row.command) << row.key;
  }
  EXPECT_EQ(rows.count("Ctrl+0"), 0u);  // only the embedded windows' tables bind it
}

void CollectShortcuts(const CKVSMenu& menu, std::map<uint32_t, std::string>& shortcuts) {
  for (const CKVSMenuItem& item : menu.items) {
    if (item.subMenu) {
      CollectShortcuts(*item.subMenu, shortcuts);
      continue;
    }
    // The shortcut is whatever follows the tab: "&New Document\tCtrl+N" with id 57600 gives
    // "Ctrl+N" under 57600. Entries without a tab are left out, and a pop-up's own text is not
    // looked at.
    const auto tab = item.text.find(u'\t');
    if (tab == std::u16string::npos) continue;
    std::string shown = MenuUtf8(item.text.substr(tab + 1));
    shown.erase(0, shown.find_first_not_of(' '));
    // A command already in the map gets the newer text, so when one map collects several bars the
    // last one visited decides.
    shortcuts[item.id] = shown;
  }
}

// The shown shortcut is only a text: where it does not name the table's key, the key still works.
TEST(DocumentAcceleratorsTest, ShownShortcutsMatchTheTableExceptTheKnownTexts) {
  std::map<uint32_t, std::string> shown;
  for (const int32_t menuId : {kMenuDrawingWindow, kMenuObjectTable, kMenuGroupEditing}) {
    // The temporary bar lives until the call returns, and the map keeps copies of the texts, so
    // nothing refers to the bar afterwards.
    CollectShortcuts(*BuildDocumentMenu(menuId), shown);
  }
  std::map<uint32_t, std::set<std::string>> bound;
  for (const KVSAccel& accel : MainFrameAccelerators()) bound[accel.command].insert(MenuUtf8(AcceleratorKeyText(accel)));
  std::set<std::string> differing;
  for (const auto& [command, text] : shown) {
    // Indexing gives an empty set for a command that has no key, so a shortcut shown for it counts
    // as differing. It is enough that one of a command's keys matches: 57634 has Ctrl+C and
    // Ctrl+Insert, and showing Ctrl+C is fine.
    if (bound[command].count(text) == 0) differing.insert(text + " " + std::to_string(command));
  }
  // The match is exact in both directions: a new mismatch fails the test, and so does an entry
  // that starts to agree with the table. "Ctrl+; 37402" is here because the table's text is
  // "Ctrl+semicolon", and "Ctrl+F4 37440" because the table gives that key to 37464.
  const std::set<std::string> expected{"Ctr+Shift+S 57604", "Ctrl  + 35211", "Ctrl  — 35212", "Ctrl+; 37402",
                                       "Ctrl+PgDn 37419",   "Ctrl+PgUp 37418", "Del 32775",   "Tab 33169",
                                       "Shift+Tab 33204",   "Ctrl+0 35190",    "Ctrl+F4 37440"};  // the table window's own close
  EXPECT_EQ(differing, expected);
}

// The Build menu of the script editor shows the keys the table binds, as its texts name them.
TEST(DocumentAcceleratorsTest, TheScriptEditorsBuildMenuShowsItsKeys) {
  CKVSKeyboardManager manager;
  InstallMainFrameAccelerators(manager);
  std::map<uint32_t, std::string> named;
  CollectShortcuts(*BuildScriptEditorMenu(), named);
  for (const uint32_t command : {kCommandCompileScript, kCommandRunOrStopScript}) {
    std::u16string shown;
    EXPECT_TRUE(FindCommandShortcut(command, &shown)) << command;
    // The shortcut that the lookup finds must equal the text after the tab in the Build menu, so
    // changing a key or a menu text alone fails here.
    EXPECT_EQ(MenuUtf8(shown), named[command]) << command;
  }
}

// In a script editor Ctrl+, goes to a line and Ctrl+F finds text, where the drawing's table
// shrinks the font and brings shapes to the front; keys the editor leaves alone still reach the
// main frame's commands, and the drawing windows keep their own meanings.
TEST(DocumentAcceleratorsTest, TheScriptEditorsKeysGoToItsCommandsFirst) {
  CKVSKeyboardManager manager;
  InstallMainFrameAccelerators(manager);
  // Reads the expected command from the table itself, so the cases follow a changed binding. Flags
  // must be equal, not just contained: Ctrl+Shift+X is no answer to Ctrl+X. An unbound key gives
  // 0, which the loop below rejects before it compares.
  const auto mainCommandOf = [](uint8_t flags, uint16_t key) -> uint32_t {
    for (const KVSAccel& accel : MainFrameAccelerators()) {
      if (accel.key == key && accel.flags == flags) return accel.command;
    }
    return 0;
  };
  constexpr uint8_t kCtrlKey = kAccelVirtKey | kAccelControl;
  // These are Windows virtual-key codes. Letters use their capital character as the code, which is
  // why the cases can write 'F' and 'R'.
  constexpr uint16_t kCommaKey = 0xBC;
  constexpr uint16_t kHomeKey = 0x24;
  struct Case {
    const char* what;
    int kind;
    uint8_t flags;
    uint16_t key;
    uint32_t command;
  };
  // The editor's own keys are given as literal ids. Ctrl+R in the editor and both drawing cases
  // take theirs from the main table, which shows the fall-through and that the drawing kind is not
  // affected.
  const Case cases[] = {
      {"editor Ctrl+,", kScriptEditorAccelKind, kCtrlKey, kCommaKey, 33240},
      {"editor Ctrl+F", kScriptEditorAccelKind, kCtrlKey, 'F', 57636},
      {"editor Ctrl+Home", kScriptEditorAccelKind, kCtrlKey, kHomeKey, 37529},
      {"editor Home", kScriptEditorAccelKind, kAccelVirtKey, kHomeKey, 37531},
      {"editor Ctrl+R, the main frame's", kScriptEditorAccelKind, kCtrlKey, 'R', mainCommandOf(kCtrlKey, 'R')},
      {"drawing Ctrl+,", kMainFrameAccelKind, kCtrlKey, kCommaKey, mainCommandOf(kCtrlKey, kCommaKey)},
      {"drawing Ctrl+F", kMainFrameAccelKind, kCtrlKey, 'F', mainCommandOf(kCtrlKey, 'F')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.command, 0u);
    // The active kind has to be set before the lookup, since the same key gives different
    // commands: Ctrl+, is 33240 in the editor and 35153 in a drawing.
    manager.SetActiveKind(c.kind);
    EXPECT_EQ(FindAcceleratorCommand(manager, KVSAccel{c.flags, 0, c.key, 0}), c.command);
  }
  // If both kinds gave the same command for Ctrl+, the first case could not tell whose table had
  // answered.
  EXPECT_NE(mainCommandOf(kCtrlKey, kCommaKey), 33240u);
  // The menus show the editor's key for Go to Line while an editor is active.
  manager.SetActiveKind(kScriptEditorAccelKind);
  std::u16string shown;
  EXPECT_TRUE(FindCommandShortcut(33240, &shown));
  EXPECT_FALSE(shown.empty());
}

TEST(DocumentAcceleratorsTest, InstalledTableIsTheManagersDefault) {
  CKVSKeyboardManager manager;
  InstallMainFrameAccelerators(manager);
  ASSERT_NE(manager.GetTable(kMainFrameAccelKind), nullptr);
  EXPECT_EQ(*manager.GetTable(kMainFrameAccelKind), MainFrameAccelerators());
  // Replaces the whole table with a single row, Ctrl+K for 57600. Only a reset that restores the
  // installed table, and not an empty one, can make the last comparison hold.
  manager.ApplyTable(kMainFrameAccelKind, {KVSAccel{kAccelVirtKey | kAccelControl, 0, 'K', 57600}});
  manager.ResetTables();
  EXPECT_EQ(*manager.GetTable(kMainFrameAccelKind), MainFrameAccelerators());
}

}  // namespace
