// The item wrappers as the dialogs use them: bound by id, answering neutrally for items a
// template lacks, and changing what the user sees of the item.
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/controls.h"
#include "dialogs/base/dialog.h"
#include "dialogs/base/up_down_widget.h"

namespace {

constexpr int32_t kNameEdit = 1011;
constexpr int32_t kBuddyEdit = 1012;
constexpr int32_t kPushItem = 1020;
constexpr int32_t kCheckItem = 1021;
constexpr int32_t kRadioItem = 1022;
constexpr int32_t kComboItem = 1030;
constexpr int32_t kEditComboItem = 1031;
constexpr int32_t kListItem = 1040;
constexpr int32_t kSliderItem = 1050;
constexpr int32_t kSpinItem = 1051;
constexpr int32_t kBarItem = 1052;
constexpr int32_t kLabelItem = 1060;
// This id must stay out of EveryKindTemplate, because the missing-item test needs a lookup of it
// to fail.
constexpr int32_t kAbsentItem = 9999;

// One template holds an item for each wrapper bound below, so a single fixture serves the whole
// file. The texts "first" and "Label:" double as expected values in the tests, so changing them
// here breaks those comparisons.
KVDialogTemplate EveryKindTemplate() {
  KVDialogTemplate every;
  every.id = 500;
  every.cx = 300;
  every.cy = 200;
  every.items = {
      {KVItemKind::kEdit, kNameEdit, u"first", 5, 5, 100, 12},
      {KVItemKind::kEdit, kBuddyEdit, u"", 110, 5, 30, 12},
      {KVItemKind::kPushButton, kPushItem, u"Push", 5, 20, 50, 14},
      {KVItemKind::kTriStateCheckBox, kCheckItem, u"Check", 60, 20, 50, 10},
      {KVItemKind::kRadioButton, kRadioItem, u"Radio", 115, 20, 50, 10},
      {KVItemKind::kDropList, kComboItem, u"", 5, 40, 100, 60},
      {KVItemKind::kDropDown, kEditComboItem, u"", 110, 40, 100, 60},
      {KVItemKind::kListView, kListItem, u"", 5, 60, 200, 60},
      {KVItemKind::kSlider, kSliderItem, u"", 5, 125, 100, 15},
      {KVItemKind::kUpDown, kSpinItem, u"", 145, 5, 10, 12},
      {KVItemKind::kProgress, kBarItem, u"", 5, 145, 100, 10},
      {KVItemKind::kStatic, kLabelItem, u"Label:", 5, 160, 100, 10},
  };
  return every;
}

// The window is created in the constructor and not by DoModal, so the items already exist when a
// test body binds its wrappers and the test keeps control while the dialog is open.
class EveryKindDialog : public CKVDialog {
 public:
  EveryKindDialog() { Create(EveryKindTemplate(), nullptr); }
};

class ControlWrapperTest : public ::testing::Test {
 protected:
  // The dialog has to be shown: Qt reports a child as not visible while its window is hidden, and
  // a hidden window cannot take the focus.
  ControlWrapperTest() { dialog.show(); }
  // Declared before the dialog, so it is built first and is still there while the dialog is
  // destroyed.
  DialogTestScope scope;
  EveryKindDialog dialog;
};

// The answers differ by kind: an index comes back as -1, a count, position or check state as 0,
// and an action as false. The string starts as "kept" so that an untouched output can be told from
// a cleared one.
TEST_F(ControlWrapperTest, AWrapperForAnItemTheTemplateLacksDoesNothing) {
  CKVEditControl absent(&dialog, kAbsentItem);
  std::u16string text = u"kept";
  absent.GetText(text);
  EXPECT_EQ(text, u"kept");
  EXPECT_FALSE(absent.Enable());
  EXPECT_FALSE(absent.Disable());
  EXPECT_FALSE(absent.SetReadOnly(true));
  // These three calls give no result to check; getting past them is the test, and GetCheck still
  // answers 0 after SetCheck(1) because there is no item to hold the state.
  absent.SetText(u"lost");
  absent.Show();
  absent.SetCheck(1);
  EXPECT_EQ(absent.GetCheck(), 0);
  EXPECT_FALSE(absent.HasFocus());

  CKVComboBoxControl absentCombo(&dialog, kAbsentItem);
  EXPECT_EQ(absentCombo.AddString(u"x"), -1);
  EXPECT_EQ(absentCombo.GetCount(), 0);
  CKVListControl absentList(&dialog, kAbsentItem);
  EXPECT_EQ(absentList.GetFirstSelected(), -1);
  EXPECT_FALSE(absentList.DeleteAllItems());
  CKVProgressControl absentBar(&dialog, kAbsentItem);
  EXPECT_EQ(absentBar.GetPos(), 0);
  EXPECT_EQ(absentBar.GetUpperLimit(), 0);
}

// A failed AttachToDialog(nullptr) has to leave the id, the item and the dialog as they were, so
// the wrapper goes on working with its old item.
TEST_F(ControlWrapperTest, BindingToNoDialogChangesNothingAndRebindingFollowsTheNewItem) {
  CKVEditControl edit(&dialog, kNameEdit);
  QWidget* item = edit.GetItemWindow();
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(edit.AttachToDialog(nullptr));
  EXPECT_EQ(edit.GetItemId(), kNameEdit);
  EXPECT_EQ(edit.GetItemWindow(), item);
  EXPECT_EQ(edit.GetDialogWindow(), &dialog);

  // The same wrapper object moves to a second edit. Both edits are read afterwards, since the
  // write must reach the new item and must not reach the old one, which still shows "first".
  EXPECT_TRUE(edit.Attach(&dialog, kBuddyEdit));
  edit.SetText(u"second");
  EXPECT_EQ(EditText(dialog, kBuddyEdit), QStringLiteral("second"));
  EXPECT_EQ(EditText(dialog, kNameEdit), QStringLiteral("first"));
}

TEST_F(ControlWrapperTest, AWrapperOutlivingItsDialogsItemsDoesNothing) {
  CKVEditControl edit(&dialog, kNameEdit);
  // Only the window and its items go away here; the dialog object and the wrapper both live on.
  // The wrapper has to notice that its item is gone, and then it behaves as if the item had never
  // been in the template.
  dialog.DestroyWindow();
  std::u16string text = u"kept";
  edit.GetText(text);
  EXPECT_EQ(text, u"kept");
  EXPECT_FALSE(edit.Enable());
}

TEST_F(ControlWrapperTest, DisableThenEnableLeavesTheItemUsable) {
  CKVEditControl edit(&dialog, kNameEdit);
  EXPECT_TRUE(edit.Disable());
  EXPECT_FALSE(ItemOf(dialog, kNameEdit)->isEnabled());
  // Typing is tried in both states because isEnabled alone would not show that keys are refused.
  // TypeInto replaces the old text, so once the edit is enabled again the result is "typed" and
  // not "firsttyped".
  TypeInto(dialog, kNameEdit, QStringLiteral("typed"));
  EXPECT_EQ(EditText(dialog, kNameEdit), QStringLiteral("first"));
  EXPECT_TRUE(edit.Enable());
  TypeInto(dialog, kNameEdit, QStringLiteral("typed"));
  EXPECT_EQ(EditText(dialog, kNameEdit), QStringLiteral("typed"));
}

// A plain push button has no checked state, so SetCheck(1) presses it down instead: Qt reports
// isDown but not isChecked, and GetCheck still reads 1 back.
TEST_F(ControlWrapperTest, SetCheckPushesAPlainButtonAndChecksCheckBoxesAndRadios) {
  CKVButtonControl push(&dialog, kPushItem);
  push.SetCheck(1);
  EXPECT_TRUE(qobject_cast<QPushButton*>(ItemOf(dialog, kPushItem))->isDown());
  EXPECT_FALSE(qobject_cast<QPushButton*>(ItemOf(dialog, kPushItem))->isChecked());
  EXPECT_EQ(push.GetCheck(), 1);

  struct CheckCase {
    int32_t id;
    int32_t state;
    int32_t readBack;
  };
  // The order matters for the click after the loop: the check box goes through 1 and 2 and ends at
  // 0, so one click is expected to bring it to 1. A new check box case should also leave it at 0.
  const CheckCase cases[] = {{kCheckItem, 1, 1}, {kCheckItem, 2, 2}, {kCheckItem, 0, 0},
                             {kRadioItem, 1, 1}, {kRadioItem, 0, 0}};
  for (const CheckCase& check : cases) {
    CKVButtonControl button(&dialog, check.id);
    button.SetCheck(check.state);
    EXPECT_EQ(button.GetCheck(), check.readBack) << check.id << " " << check.state;
  }
  Click(dialog, kCheckItem);
  // A fresh wrapper is used, so the state has to come from the item the user clicked and not from
  // anything an earlier wrapper remembered.
  EXPECT_EQ(CKVButtonControl(&dialog, kCheckItem).GetCheck(), 1);
}

TEST_F(ControlWrapperTest, EditLimitsSelectionAndReadOnlyShowInWhatTheUserCanType) {
  CKVEditControl edit(&dialog, kNameEdit);
  edit.LimitText(4);
  TypeInto(dialog, kNameEdit, QStringLiteral("abcdefgh"));
  EXPECT_EQ(EditText(dialog, kNameEdit), QStringLiteral("abcd"));

  // The end position is exclusive: 1 to 3 in "abcd" selects "bc". An end of -1 stands for the end
  // of the text, so 0 to -1 selects all four characters.
  edit.SetSel(1, 3);
  EXPECT_EQ(qobject_cast<QLineEdit*>(ItemOf(dialog, kNameEdit))->selectedText(), QStringLiteral("bc"));
  edit.SetSel(0, -1);
  EXPECT_EQ(qobject_cast<QLineEdit*>(ItemOf(dialog, kNameEdit))->selectedText(), QStringLiteral("abcd"));

  EXPECT_TRUE(edit.SetReadOnly(true));
  TypeInto(dialog, kNameEdit, QStringLiteral("zz"));
  EXPECT_EQ(EditText(dialog, kNameEdit), QStringLiteral("abcd"));
}

TEST_F(ControlWrapperTest, FocusFollowsSetFocus) {
  dialog.activateWindow();
  // Qt gives keyboard focus only to a widget in the active window, and activation may arrive as an
  // event. Without this pass over the event queue HasFocus could still be false after SetFocus.
  QCoreApplication::processEvents();
  CKVEditControl name(&dialog, kNameEdit);
  CKVEditControl buddy(&dialog, kBuddyEdit);
  name.SetFocus();
  EXPECT_TRUE(name.HasFocus());
  buddy.SetFocus();
  EXPECT_FALSE(name.HasFocus());
  EXPECT_TRUE(buddy.HasFocus());
}

// Both searches begin at the entry after the start index. FindStringCase compares letter case and
// stops at the last entry; FindStringExact ignores case and carries on from the top.
TEST_F(ControlWrapperTest, ComboSearchesFindEntriesByCaseOrWithoutIt) {
  CKVComboBoxControl combo(&dialog, kComboItem);
  // Entries 0 and 3, and 1 and 4, differ only in case, which is what separates the two searches.
  // From start 2, "beta" with case meets "alpha" and "Beta" and gives -1, as entry 1 is never
  // reached. From start 3, "ALPHA" without case passes "Beta" and comes round to entry 0.
  for (const char16_t* entry : {u"Alpha", u"beta", u"Gamma", u"alpha", u"Beta"}) combo.AddString(entry);
  struct ComboFindCase {
    bool caseSensitive;
    int32_t start;
    std::u16string text;
    int32_t found;
  };
  const ComboFindCase cases[] = {
      {true, -1, u"Alpha", 0},   // a negative start looks at the first entry
      {true, 0, u"Alpha", -1},   // start 0 begins at entry 1 and never wraps around
      {true, 0, u"alpha", 3},
      {true, -1, u"ALPHA", -1},  // differs only in case: not found
      {true, 2, u"beta", -1},
      {true, -1, u"beta", 1},
      {false, -1, u"ALPHA", 0},
      {false, 0, u"ALPHA", 3},
      {false, 3, u"ALPHA", 0},   // wraps around past the last entry
      {false, -1, u"delta", -1},
  };
  for (const ComboFindCase& find : cases) {
    const int32_t found =
        find.caseSensitive ? combo.FindStringCase(find.start, find.text) : combo.FindStringExact(find.start, find.text);
    EXPECT_EQ(found, find.found) << (find.caseSensitive ? "case " : "exact ") << find.start;
  }
}

TEST_F(ControlWrapperTest, ComboEntriesTheirDataAndTheSelectionShowInTheItem) {
  CKVComboBoxControl combo(&dialog, kComboItem);
  EXPECT_EQ(combo.AddString(u"One"), 0);
  EXPECT_EQ(combo.AddString(u"Three"), 1);
  // The list goes from One, Three to One, Two, Three, and the insertion at -1 appends Four as
  // entry 3. Entry 2 is therefore "Three" in the data and selection checks that follow.
  EXPECT_EQ(combo.InsertString(1, u"Two"), 1);
  EXPECT_EQ(combo.InsertString(-1, u"Four"), 3);
  EXPECT_EQ(combo.SetItemData(2, 33), 0);
  EXPECT_EQ(combo.GetItemData(2), 33);
  // With four entries, index 7 is out of range: the call answers -1, where a successful
  // SetItemData answers 0.
  EXPECT_EQ(combo.SetItemData(7, 1), -1);
  EXPECT_EQ(combo.SetCurSel(2), 2);
  EXPECT_EQ(qobject_cast<QComboBox*>(ItemOf(dialog, kComboItem))->currentText(), QStringLiteral("Three"));
  std::u16string text = u"unchanged";
  EXPECT_EQ(combo.GetLBText(9, text), -1);
  EXPECT_EQ(text, u"unchanged");
  // The result is the number of entries left, 4 less 1. The others move up, so entry 0 is now
  // "Two".
  EXPECT_EQ(combo.DeleteString(0), 3);
  EXPECT_EQ(combo.GetLBText(0, text), 3);
  EXPECT_EQ(text, u"Two");
  // Here -1 is a valid request that clears the selection, so the returned -1 is the new state and
  // not a sign of failure.
  EXPECT_EQ(combo.SetCurSel(-1), -1);
  EXPECT_EQ(combo.GetCurSel(), -1);
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);

  CKVEditComboBoxControl editCombo(&dialog, kEditComboItem);
  // This combo has no entries, so the text read back can only come from its edit part.
  editCombo.SetEditText(u"typed text");
  std::u16string edited;
  editCombo.GetEditText(edited);
  EXPECT_EQ(edited, u"typed text");
}

TEST_F(ControlWrapperTest, ListRowsColumnsAndSelection) {
  CKVListControl list(&dialog, kListItem);
  EXPECT_EQ(list.InsertColumn(0, {u"Name", 80}), 0);
  EXPECT_EQ(list.InsertColumn(1, {u"Value", 60}), 1);
  EXPECT_TRUE(list.DeleteAllItems());  // an empty list: nothing to delete
  for (int32_t row = 0; row < 3; ++row) {
    // InsertItem creates the row with its text for column 0, and SetItem then fills column 1 of
    // that existing row. The digit is made by adding the row to '0', which works for rows 0 to 9.
    EXPECT_EQ(list.InsertItem({row, 0, u"row" + std::u16string(1, char16_t(u'0' + row)), row * 10, 0}), row);
    EXPECT_TRUE(list.SetItem({row, 1, u"value", row * 10, 0}));
  }
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetFirstSelected(), -1);
  auto* tree = qobject_cast<QTreeWidget*>(ItemOf(dialog, kListItem));
  // The row is selected through the Qt widget, so the wrapper is checked against the item's real
  // selection.
  tree->topLevelItem(2)->setSelected(true);
  EXPECT_EQ(list.GetFirstSelected(), 2);
  EXPECT_EQ(list.GetItemState(2, kListItemSelected), kListItemSelected);
  // The first two fields are the request, row 1 and column 1. GetItem fills in the rest, here
  // "value" and the parameter 1 * 10.
  KVListItem read{1, 1, u"", 0, 0};
  EXPECT_TRUE(list.GetItem(read));
  EXPECT_EQ(read.text, u"value");
  EXPECT_EQ(read.param, 10);
  EXPECT_EQ(tree->headerItem()->text(1), QStringLiteral("Value"));
  EXPECT_TRUE(list.DeleteItem(0));
  // The selection stays with its row: deleting row 0 moves the selected row from index 2 to 1.
  EXPECT_EQ(list.GetFirstSelected(), 1);
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ControlWrapperTest, SpinRangesPositionsAndBuddy) {
  CKVSpinButtonControl initial(&dialog, kSpinItem);
  EXPECT_EQ(initial.GetInitialPos(), 0);
  CKVSpinButtonControl spin(&dialog, kSpinItem);
  spin.SetRange(1, 100);
  auto* upDown = dynamic_cast<KVUpDownWidget*>(ItemOf(dialog, kSpinItem));
  ASSERT_NE(upDown, nullptr);
  EXPECT_EQ(upDown->Lower(), 1);
  EXPECT_EQ(upDown->Upper(), 100);
  // The link works both ways: SetPos writes the number into the buddy edit, and GetPos picks up a
  // number typed there.
  spin.SetBuddy(ItemOf(dialog, kBuddyEdit));
  spin.SetPos(50);
  EXPECT_EQ(EditText(dialog, kBuddyEdit), QStringLiteral("50"));
  TypeInto(dialog, kBuddyEdit, QStringLiteral("70"));
  EXPECT_EQ(spin.GetPos(), 70);
  // The cut to 16 bits comes before the range check: 65556 becomes 20, which is inside 1 to 100.
  // Checking the range first would have given 100.
  spin.SetPos(65536 + 20);  // only the low 16 bits count
  EXPECT_EQ(spin.GetPos(), 20);
  spin.SetPos(500);  // kept within the range
  EXPECT_EQ(spin.GetPos(), 100);
  // A wrapper bound now finds the position the item has reached, 100, while the one bound before
  // any change found 0.
  CKVSpinButtonControl later(&dialog, kSpinItem);
  EXPECT_EQ(later.GetInitialPos(), 100);
}

TEST_F(ControlWrapperTest, SliderAndBarShowTheirPositions) {
  CKVSliderControl slider(&dialog, kSliderItem);
  slider.SetRange(10, 20);
  slider.SetPos(25);
  EXPECT_EQ(slider.GetPos(), 20);
  CKVProgressControl bar(&dialog, kBarItem);
  bar.SetRange32(0, 30);
  EXPECT_EQ(bar.SetStep(10), 10);  // the bar's own step until set
  // Three steps of 10 land exactly on the upper limit of 30, which is still shown as a position;
  // only the next step goes past it and returns the bar to 0.
  bar.StepIt();
  bar.StepIt();
  bar.StepIt();
  EXPECT_EQ(qobject_cast<QProgressBar*>(ItemOf(dialog, kBarItem))->value(), 30);
  bar.StepIt();  // past the end it starts again
  EXPECT_EQ(bar.GetPos(), 0);
}

TEST_F(ControlWrapperTest, TextOfStaticsAndButtons) {
  CKVStaticControl label(&dialog, kLabelItem);
  std::u16string text;
  label.GetText(text);
  EXPECT_EQ(text, u"Label:");
  label.SetText(u"Other:");
  CKVButtonControl push(&dialog, kPushItem);
  push.SetText(u"Pushed");
  // The string still holds "Label:", so this also shows that GetText replaces its output and does
  // not append to it.
  push.GetText(text);
  EXPECT_EQ(text, u"Pushed");
  push.Hide();
  EXPECT_FALSE(ItemOf(dialog, kPushItem)->isVisible());
  push.Show();
  EXPECT_TRUE(ItemOf(dialog, kPushItem)->isVisible());
}

}  // namespace
