// The wizard's list wrappers over a dialog's drop-down list and list box: searches that start
// after an entry and wrap round, the answers of indexes out of range, and the neutral answers of
// a wrapper whose item the dialog lacks.
#include "wizards/orgchart/org_chart_controls.h"

#include <QWidget>

#include <gtest/gtest.h>

#include "dialogs/base/dialog_template.h"
#include "tests/dialogs/dialog_test_support.h"

namespace {

// Runs both list wrappers over real Qt widgets built from a small template, with the same four
// entries in each, so that one table of expected indexes serves both. The fixture creates the
// dialog's items first, then attaches the wrappers to them by id and fills them. Failure is -1 in
// most index calls, while counts and item data answer 0. The last test puts wrappers on a widget
// without items to pin down those neutral answers.
constexpr int32_t kControlsTestCombo = 501;
constexpr int32_t kControlsTestList = 502;

class OrgChartControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWidgetApplication();
    CreateDialogItems(dialog, {1, u"Lists", 200, 100,
                               {{KVItemKind::kDropList, kControlsTestCombo, u"", 5, 5, 80, 60},
                                {KVItemKind::kListBox, kControlsTestList, u"", 100, 5, 80, 60}}});
    // Attaching comes after the items exist, because the wrappers find theirs by id in the dialog.
    combo.Attach(&dialog, kControlsTestCombo);
    list.Attach(&dialog, kControlsTestList);
    for (const char16_t* entry : {u"Name", u"Title", u"name2", u"Boss"}) {
      combo.AddString(entry);
      list.AddString(entry);
    }
  }
  QWidget dialog;
  CKVDropDownList combo{nullptr, kControlsTestCombo};
  CKVListBox list{nullptr, kControlsTestList};
};

// Case is ignored, and the start entry itself is looked at last: from 0, "name" finds "name2" at 2
// as a prefix, but the exact search goes all the way round and comes back to 0. A start of -1
// begins at the first entry, and one past the end, such as 9, still finds "Title" at 1.
TEST_F(OrgChartControlsTest, SearchesStartAfterTheirEntryAndWrap) {
  const struct {
    int32_t start;
    const char16_t* text;
    bool exact;
    int32_t found;
  } cases[] = {
      {-1, u"name", false, 0}, {0, u"name", false, 2}, {2, u"NAME", false, 0}, {-1, u"name", true, 0},
      {0, u"name", true, 0},   {-1, u"Bo", false, 3},  {-1, u"Bo", true, -1},  {-1, u"Mail", false, -1},
      {9, u"Title", false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " " << QString::fromStdU16String(c.text).toStdString());
    EXPECT_EQ(c.exact ? combo.FindStringExact(c.start, c.text) : combo.FindString(c.start, c.text), c.found);
    EXPECT_EQ(c.exact ? list.FindStringExact(c.start, c.text) : list.FindString(c.start, c.text), c.found);
  }
}

TEST_F(OrgChartControlsTest, EntriesAreChangedAndChosenByIndex) {
  EXPECT_EQ(combo.InsertString(1, u"Mail"), 1);
  // Index -1 appends, so the new entry lands at 4 behind the four old ones; an index past the end
  // is refused with -1 and inserts nothing.
  EXPECT_EQ(list.InsertString(-1, u"Mail"), 4);
  EXPECT_EQ(combo.InsertString(9, u"x"), -1);
  EXPECT_EQ(combo.GetLBTextLen(1), 4);
  EXPECT_EQ(list.GetTextLen(9), -1);
  // Deleting answers the number of entries left. After these deletions both lists are back to the
  // four entries of SetUp, which the indexes below count on.
  EXPECT_EQ(combo.DeleteString(1), 4);
  EXPECT_EQ(list.DeleteString(4), 4);
  EXPECT_EQ(list.DeleteString(-1), -1);
  // Setting the drop-down's text chooses the first entry after the first that begins with it.
  combo.SetText(u"Name");
  EXPECT_EQ(combo.GetCurSel(), 2);
  std::u16string text;
  combo.GetText(text);
  EXPECT_EQ(text, u"name2");
  // A failed choice also clears the old one, so the current index goes from 2 to -1.
  EXPECT_EQ(combo.SetCurSel(7), -1);
  EXPECT_EQ(combo.GetCurSel(), -1);
  EXPECT_EQ(combo.SetItemData(3, 42), 0);
  EXPECT_EQ(combo.GetItemData(3), 42);
  // A list box's current entry is its selected one; none at first.
  EXPECT_EQ(list.GetCurSel(), -1);
  // The search text is a prefix in any case, so "ti" selects "Title".
  EXPECT_EQ(list.SelectString(-1, u"ti"), 1);
  EXPECT_EQ(list.GetCurSel(), 1);
  EXPECT_EQ(list.GetSel(1), 1);
  EXPECT_EQ(list.GetSel(0), 0);
  EXPECT_EQ(list.GetSel(8), -1);
  EXPECT_EQ(list.GetSelCount(), 1);
  EXPECT_TRUE(list.Disable());   // was enabled
  EXPECT_FALSE(list.Disable());  // was not
  // The answer is the state before the call: false says the list was disabled, not that enabling
  // failed.
  EXPECT_FALSE(list.Enable());
  list.ResetContent();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetCurSel(), -1);
}

TEST(OrgChartControlsMissingTest, AWrapperWithoutItsItemAnswersNeutrally) {
  EnsureWidgetApplication();
  QWidget empty;
  CKVDropDownList combo(&empty, 7);
  CKVListBox list(&empty, 8);
  EXPECT_EQ(combo.GetCount(), 0);
  EXPECT_EQ(list.GetCount(), 0);
  // Every call here is made on an absent item, so the test also shows that none of them needs the
  // widget to exist.
  for (int32_t answer : {combo.AddString(u"a"), combo.InsertString(0, u"a"), combo.DeleteString(0),
                         combo.FindString(-1, u"a"), combo.FindStringExact(-1, u"a"), combo.SelectString(-1, u"a"),
                         combo.GetCurSel(), combo.SetCurSel(0), combo.GetLBTextLen(0), list.AddString(u"a"),
                         list.InsertString(0, u"a"), list.DeleteString(0), list.FindString(-1, u"a"),
                         list.FindStringExact(-1, u"a"), list.SelectString(-1, u"a"), list.GetSelCount(), list.GetSel(0),
                         list.SetSel(0, true), list.GetCurSel(), list.SetCurSel(0), list.GetTextLen(0)}) {
    EXPECT_EQ(answer, -1);
  }
  // Item data answers 0 rather than -1, the same value a successful SetItemData gives, so it
  // cannot tell a missing item from a present one.
  EXPECT_EQ(combo.GetItemData(0), 0);
  EXPECT_EQ(combo.SetItemData(0, 1), 0);
  // The old text shows that reading from a missing item leaves the caller's string untouched
  // instead of emptying it.
  std::u16string text = u"kept";
  combo.GetText(text);
  list.GetText(0, text);
  EXPECT_EQ(text, u"kept");
  EXPECT_FALSE(list.Enable());
}

}  // namespace
