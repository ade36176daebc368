// The right button and the double-click of the drawing view: which rows the context menu shows
// for an empty page, a shape with user actions and a glued connector, what a right click selects,
// and what a double-click does by the object's double-click action.
#include <QTest>

#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/drawables/paint/paint_rows.h"
#include "shell/menus/document_menus.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_clipboard_fixture.h"
#include "toolkit/bars/tool_bar_button.h"
#include "toolkit/menus/context_menu_manager.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"
#include "view/commands/clipboard/clipboard_commands.h"
#include "view/context/object_menu.h"

namespace {

// The rows of a menu as text: items as their text, separators as "|", pop-ups as their title
// followed by ">"; checked rows start with "*", greyed ones with "~".
std::vector<std::string> MenuRows(const CKVSMenu& menu) {
  std::vector<std::string> rows;
  // Marks go on in a fixed order, the check first and the grey mark last, so a row that is both
  // checked and greyed reads "~*Text". The mnemonic "&" stays in the text, which is why expected
  // rows are spelled like "C&ut".
  for (const CKVSMenuItem& item : menu.items) {
    if (item.separator) {
      rows.push_back("|");
      continue;
    }
    std::string text = kvplatform::Utf16ToUtf8String(item.text);
    if (item.subMenu != nullptr) text += ">";
    if (item.checked) text = "*" + text;
    if (item.disabled) text = "~" + text;
    rows.push_back(text);
  }
  return rows;
}

// Compares the whole string, marks and the ">" of a pop-up included: "Stop" does not find a row
// listed as "~Stop".
bool HasRow(const std::vector<std::string>& rows, const std::string& row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// The helpers that click or read the menu work on m_views[0], so a test calls OpenView(0) before
// it uses them. AddAction needs only the shape.
class ContextMenuTest : public ClipboardViewTest {
 protected:
  // Lets tests give positions in model units while QTest gets widget coordinates. The point {500,
  // 450} used throughout is the centre of the box {300, 300, 700, 600}: (300 + 700) / 2 and (300 +
  // 600) / 2.
  QPoint DeviceAt(KV_DPOINT model) const {
    const POINT p = m_views[0]->ModelToDevice(model);
    return QPoint(p.x, p.y);
  }
  void RightClick(KV_DPOINT model) {
    QTest::mousePress(m_views[0].get(), Qt::RightButton, Qt::NoModifier, DeviceAt(model));
    QTest::mouseRelease(m_views[0].get(), Qt::RightButton, Qt::NoModifier, DeviceAt(model));
  }
  // A view without a last menu gives an empty list, so callers check the size before they use
  // front(), back() or an iterator offset.
  std::vector<std::string> LastMenuRows() const {
    const CKVSMenu* menu = m_views[0]->GetLastContextMenu();
    return menu != nullptr ? MenuRows(*menu) : std::vector<std::string>{};
  }
  void AddAction(CKVPaint& shape, const std::u16string& menu, bool checked, bool disabled) {
    // The returned row index is what GetAction takes. Rows count up from 0 in the order they are
    // added, and the tests rely on that order when they add an offset to kCommandFirstAction.
    const int32_t row = shape.AddActionRow(nullptr, -1);
    CKVActionRow* action = shape.GetAction(row);
    // A fatal assertion leaves only this helper; the calling test runs on with the row's cells
    // unset.
    ASSERT_NE(action, nullptr);
    action->menu.SetText(menu);
    action->checked.SetShort(checked ? 1 : 0);
    action->disabled.SetShort(disabled ? 1 : 0);
  }
};

TEST_F(ContextMenuTest, ARightClickOnEmptySpaceClearsTheSelectionAndShowsNoObjectRows) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  CKalvenView& view = OpenView(0);
  // The box is selected first so that the count of 0 below shows the effect of the click and not
  // just the initial state.
  view.Select(box);
  RightClick({1500, 2000});
  EXPECT_EQ(view.GetSelectionCount(), 0);
  const std::vector<std::string> rows = LastMenuRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "C&ut") << "no action rows and no separator above the commands";
  for (const char* absent : {"Route Begin From>", "Route End From>", "Custom &Properties...", "Reverse Link"}) {
    EXPECT_FALSE(HasRow(rows, absent)) << absent;
  }
  EXPECT_NE(rows.back(), "|") << "the separator before the removed last row goes with it";
}

TEST_F(ContextMenuTest, AShapesActionRowsFillTheTopOfTheMenu) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  AddAction(*box, u"Start", true, false);
  // An action row with empty menu text appears as a separator. The three rows therefore read
  // "*Start", "|", "~Stop", and one more "|" divides them from the "C&ut" command.
  AddAction(*box, u"", false, false);
  AddAction(*box, u"Stop", false, true);
  // With a custom property row the shape keeps "Custom &Properties..." as the last row of the
  // menu; the click on empty space above expects that row to be gone.
  box->AddCustomPropRow(nullptr, -1);
  CKalvenView& view = OpenView(0);
  RightClick({500, 450});
  EXPECT_EQ(view.GetSelectedObject(0), box) << "the right click selects what it hit";
  const std::vector<std::string> rows = LastMenuRows();
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ((std::vector<std::string>(rows.begin(), rows.begin() + 5)),
            (std::vector<std::string>{"*Start", "|", "~Stop", "|", "C&ut"}));
  EXPECT_EQ(rows.back(), "Custom &Properties...");
  EXPECT_FALSE(HasRow(rows, "Route Begin From>"));
}

TEST_F(ContextMenuTest, ARightClickInsideASelectedGroupKeepsTheGroup) {
  CKVShape* inner = AddBox(0, {300, 300, 700, 600});
  CKVShape* second = AddBox(0, {900, 300, 1300, 600});
  CKVGroup* group = GroupOf(0, {inner, second});
  CKalvenView& view = OpenView(0);
  view.Select(group);
  // The point lies inside the first member, so a hit test that picked members would change the
  // selection from the group to that box.
  RightClick({500, 450});
  ASSERT_EQ(view.GetSelectionCount(), 1);
  EXPECT_EQ(view.GetSelectedObject(0), group);
}

TEST_F(ContextMenuTest, AGluedConnectorShowsReverseAndTheRoutingOfItsGluedEnds) {
  AddBox(0, {300, 300, 700, 600});
  CKalvenView& view = OpenView(0);
  // From the box to empty space: only the begin end is glued.
  view.SetTool(kToolDirectConnector);
  // The drag starts at the box centre and ends at x = 1400, well beyond the box's right edge at
  // 700, so the end finds nothing to glue to.
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, DeviceAt({500, 450}));
  QTest::mouseMove(&view, DeviceAt({900, 450}));
  QTest::mouseMove(&view, DeviceAt({1400, 450}));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, DeviceAt({1400, 450}));
  view.SetTool(kToolSelect);
  CKVPaint* connector = view.GetSelectedObject(0);
  ASSERT_NE(connector, nullptr);
  // Both glue states are preconditions: the row checks below mean something only when the begin is
  // glued and the end is free.
  ASSERT_NE(connector->GetBeginGlueKind(), 0);
  ASSERT_EQ(connector->GetEndGlueKind(), 0);

  std::unique_ptr<CKVSMenu> menu = view.BuildContextMenu();
  const std::vector<std::string> rows = MenuRows(*menu);
  EXPECT_EQ(rows.front(), "Reverse Link");
  EXPECT_TRUE(HasRow(rows, "Route Begin From>"));
  EXPECT_FALSE(HasRow(rows, "Route End From>"));

  // A shape has neither.
  std::unique_ptr<CKVSMenu> plain = BuildObjectPopupMenu();
  // Index 0 is the box, because it was on the page before the connector was drawn.
  FillObjectMenu(*plain, Page(0).GetPaintAt(0), &Model(0));
  EXPECT_FALSE(HasRow(MenuRows(*plain), "Reverse Link"));
  EXPECT_FALSE(HasRow(MenuRows(*plain), "Route Begin From>"));
}

TEST_F(ContextMenuTest, ActionCommandsRunTheirRow) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  AddAction(*box, u"Start", false, false);
  CKalvenView& view = OpenView(0);
  view.Select(box);
  RecordedCmdUI first(kCommandFirstAction);
  // Action commands are numbered by row: kCommandFirstAction is row 0, and one more is row 1,
  // which this box does not have.
  RecordedCmdUI second(kCommandFirstAction + 1);
  ASSERT_TRUE(view.OnUpdateCommand(first));
  ASSERT_TRUE(view.OnUpdateCommand(second));
  EXPECT_EQ(first.enabled, 1) << "the row exists";
  EXPECT_EQ(second.enabled, 0) << "no second row";
  // The history position is taken before the run, so the check allows the action to add one step
  // or none, but no more.
  const int32_t steps = Model(0).GetHistory().GetPosition();
  view.OnCmdMsg(kCommandFirstAction, false);
  EXPECT_LE(Model(0).GetHistory().GetPosition(), steps + 1);
}

// One command state to ask for and the enabled and checked values expected in reply, as 0 or 1.
struct UserActionItemCase {
  const char* name;
  bool selected;    // the shape with the rows is selected
  uint32_t offset;  // the action item, counted from the first
  int enabled;
  int checked;
};

// The rows Start (checked), Pause and Stop (disabled).
TEST_F(ContextMenuTest, ActionItemsFollowTheCheckedAndDisabledCellsOfTheirRows) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  AddAction(*box, u"Start", true, false);
  AddAction(*box, u"Pause", false, false);
  AddAction(*box, u"Stop", false, true);
  CKalvenView& view = OpenView(0);
  const UserActionItemCase cases[] = {
      {"checked row", true, 0, 1, 1},
      {"plain row", true, 1, 1, 0},
      {"disabled row", true, 2, 0, 0},
      {"beyond the rows", true, 3, 0, 0},
      {"last action item", true, kCommandLastAction - kCommandFirstAction, 0, 0},
      {"nothing selected", false, 0, 0, 0},
  };
  for (const UserActionItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without a selection; otherwise the box chosen by an earlier case would
    // still be selected in the "nothing selected" case.
    view.ClearSelection();
    if (c.selected) view.Select(box);
    RecordedCmdUI ui(kCommandFirstAction + c.offset);
    // The view has to handle the command even when no row stands behind it. The missing row shows
    // as a disabled state, not as an unhandled command.
    ASSERT_TRUE(view.OnUpdateCommand(ui));
    EXPECT_EQ(ui.enabled, c.enabled);
    EXPECT_EQ(ui.checked, c.checked);
  }
}

// The shown menu asks the view for its items' states as it opens: a disabled row stays greyed
// and a checked row keeps its check.
TEST_F(ContextMenuTest, TheShownMenuKeepsTheStatesOfTheActionRows) {
  // Not named again below, but declared before the click so that it exists while the popup opens
  // and until the test ends.
  CKVSContextMenuManager manager;
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  AddAction(*box, u"Start", true, false);
  AddAction(*box, u"Stop", false, true);
  OpenView(0);
  RightClick({500, 450});
  CKVSPopupMenu* popup = ToolkitContext().activePopup;
  ASSERT_NE(popup, nullptr);
  CKVSPopupMenuBar* bar = popup->GetMenuBar();
  // The popup's buttons are found by command id rather than by position, so other rows in the menu
  // do not matter. The two checks that follow keep a negative index out of GetButtonStyle.
  const int start = bar->CommandToIndex(kCommandFirstAction);
  const int stop = bar->CommandToIndex(kCommandFirstAction + 1);
  ASSERT_GE(start, 0);
  ASSERT_GE(stop, 0);
  EXPECT_NE(bar->GetButtonStyle(start) & kTbbsChecked, 0u);
  EXPECT_EQ(bar->GetButtonStyle(start) & kTbbsDisabled, 0u);
  EXPECT_NE(bar->GetButtonStyle(stop) & kTbbsDisabled, 0u);
  popup->CloseMenu(false);
  // Lets events queued by the closing run while the manager and the box still exist.
  QApplication::processEvents();
}

// One double-click code with its expected effects: text editing, an object window, a message, or
// none of them.
struct DoubleClickCase {
  const char* name;
  uint8_t code;
  bool editsText;
  int opened;               // the object window asked for, 0 for none
  const char* toldPart;     // a message shown, or null
};

TEST_F(ContextMenuTest, ADoubleClickDoesTheObjectsDoubleClickAction) {
  const std::vector<DoubleClickCase> cases = {
      {"edit text", 1, true, 0, nullptr},
      {"edit group on a shape", 2, false, 0, "This object is not a group."},
      {"object table", 3, false, CKalvenView::kObjectWindowTable, nullptr},
      {"nothing", 0, false, 0, nullptr},
  };
  CKVShape* box = AddBox(0, {300, 300, 700, 600}, u"Text");
  CKalvenView& view = OpenView(0);
  int opened = 0;
  view.SetObjectWindowOpener([&](int kind, CKVPaint&) { opened = kind; });
  for (const DoubleClickCase& clickCase : cases) {
    SCOPED_TRACE(clickCase.name);
    // The opener writes to this variable through a reference, so it is reset for each case along
    // with the messages; a leftover value would pass for the result of the next double-click.
    opened = 0;
    messages.texts.clear();
    box->GetDblClickCell().SetByte(clickCase.code);
    view.ClearSelection();
    view.Select(box);
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, DeviceAt({500, 450}));
    EXPECT_EQ(view.GetTextEditor().IsEditing(), clickCase.editsText);
    // Called in every case, whether or not an edit is running, so that the edit started by the
    // first case does not make IsEditing true in the later ones.
    view.GetTextEditor().FinishTextEdit();
    EXPECT_EQ(opened, clickCase.opened);
    // Compares two truths, so it works both ways: a case with an expected part needs a message,
    // and a case with null must show none.
    EXPECT_EQ(clickCase.toldPart != nullptr, !messages.texts.empty());
    if (clickCase.toldPart != nullptr) EXPECT_TRUE(messages.Told(clickCase.toldPart));
  }
}

TEST_F(ContextMenuTest, ADoubleClickOnAGroupMemberTakesTheOutermostGroup) {
  CKVShape* inner = AddBox(0, {300, 300, 700, 600}, u"innen");
  CKVShape* second = AddBox(0, {900, 300, 1300, 600});
  CKVGroup* group = GroupOf(0, {inner, second});
  CKalvenView& view = OpenView(0);
  int opened = 0;
  // Records -1 when the opener is called for another object, which keeps that apart from 0,
  // meaning it was not called at all.
  view.SetObjectWindowOpener([&](int kind, CKVPaint& object) { opened = &object == group ? kind : -1; });
  group->GetDblClickCell().SetByte(2);
  view.Select(group);
  // Makes the member, not its group, the selected object. The double-click then has to move the
  // selection from the member out to the group.
  view.ToggleSelection(inner, true);
  ASSERT_EQ(view.GetSelectedObject(0), inner);
  QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, DeviceAt({500, 450}));
  EXPECT_EQ(view.GetSelectedObject(0), group);
  EXPECT_FALSE(view.GetTextEditor().IsEditing()) << "the group's action, not the member's";
  EXPECT_EQ(opened, CKalvenView::kObjectWindowGroup) << "the group opens for editing";
}

}  // namespace

namespace {

// The text of a row without its mnemonic mark and the shortcut after the tab.
std::string PlainRowText(const std::u16string& text) {
  // Without a tab, find returns npos and substr keeps the whole text. The cut comes first, so
  // spaces that stood before the tab are at the end when they are stripped: "C&ut \tX" becomes
  // "Cut".
  std::string plain = kvplatform::Utf16ToUtf8String(text.substr(0, text.find(u'\t')));
  plain.erase(std::remove(plain.begin(), plain.end(), '&'), plain.end());
  while (!plain.empty() && plain.back() == ' ') plain.pop_back();
  return plain;
}

// Searches depth first and returns the first item with the id. A pop-up's own id is never
// compared, only its contents. The pointer refers into the menu, so it is valid only while that
// menu lives unchanged.
const CKVSMenuItem* FindMenuRow(const CKVSMenu& menu, uint32_t id) {
  for (const CKVSMenuItem& item : menu.items) {
    if (item.subMenu != nullptr) {
      if (const CKVSMenuItem* found = FindMenuRow(*item.subMenu, id)) return found;
    } else if (!item.separator && item.id == id) {
      return &item;
    }
  }
  return nullptr;
}

// Looks at the top level only and compares the raw title, so the caller must include the mnemonic
// mark, as in u"&Object".
const CKVSMenu* FindSubMenu(const CKVSMenu& menu, const std::u16string& title) {
  for (const CKVSMenuItem& item : menu.items) {
    if (item.subMenu != nullptr && item.text == title) return item.subMenu.get();
  }
  return nullptr;
}

}  // namespace

TEST_F(ContextMenuTest, TheObjectPopupNamesEachCommandAsTheShapeMenuDoes) {
  std::unique_ptr<CKVSMenu> popup = BuildObjectPopupMenu();
  const CKVSMenu* object = FindSubMenu(*popup, u"&Object");
  ASSERT_NE(object, nullptr);
  std::unique_ptr<CKVSMenu> bar = BuildDocumentMenu(kMenuDrawingWindow);
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> shown;
  for (const CKVSMenuItem& item : object->items) {
    if (item.separator) {
      shown.push_back("|");
      continue;
    }
    // The lookup goes by command id, so the texts compared belong to the same command even if the
    // two menus order their rows differently.
    const CKVSMenuItem* main = FindMenuRow(*bar, item.id);
    ASSERT_NE(main, nullptr) << item.id;
    EXPECT_EQ(PlainRowText(item.text), PlainRowText(main->text)) << "command " << item.id;
    shown.push_back(PlainRowText(item.text));
  }
  // The full list is compared, separators included, so a row that is added, dropped or moved fails
  // here even if its name matches the main menu.
  EXPECT_EQ(shown, (std::vector<std::string>{"Send to Back", "Bring to Front", "|", "Rotate Left (90°)",
                                             "Rotate Right (90°)", "Flip Horizontal", "Flip Vertical", "|",
                                             "Edit Text", "Group", "Ungroup"}));
}

TEST_F(ContextMenuTest, ChoosingGroupFromTheObjectPopupGroupsTheSelection) {
  CKVShape* left = AddBox(0, {300, 300, 700, 600});
  CKVShape* right = AddBox(0, {900, 300, 1300, 600});
  CKalvenView& view = OpenView(0);
  view.Select(left);
  // The second call has to leave the first box selected, since the group is expected to take in
  // both.
  view.Select(right);
  std::unique_ptr<CKVSMenu> popup = BuildObjectPopupMenu();
  const CKVSMenu* object = FindSubMenu(*popup, u"&Object");
  ASSERT_NE(object, nullptr);
  uint32_t groupId = 0;
  for (const CKVSMenuItem& item : object->items) {
    // The id comes from the row that reads "Group", so the test runs what a user choosing that row
    // would run. The whole text is compared, which leaves "Ungroup" out; 0 stands for not found.
    if (!item.separator && PlainRowText(item.text) == "Group") groupId = item.id;
  }
  ASSERT_NE(groupId, 0u);
  ASSERT_TRUE(view.OnCommand(groupId, 0));
  // The page held two boxes; grouping moves them into the group, which leaves one object at page
  // level.
  ASSERT_EQ(Page(0).GetPaintCount(), 1);
  CKVPaint* only = Page(0).GetPaintAt(0);
  EXPECT_TRUE(only->IsKindOf(kKindGroup)) << "the two boxes become one group, not turned";
}
