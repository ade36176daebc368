// The object table's section dialogs: a box is usable only where the caller said so, the boxes a
// user ticks come back as bytes, and a disabled box keeps what it showed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/objects/section_dialogs.h"
#include "model/cells/objects/si_table.h"

namespace {

// Opens the Insert Sections and View Sections dialogs, ticks boxes with the mouse and compares the
// byte arrays the dialogs give back. A test names sections by kind; the box tables turn a kind
// into an index, and that same index addresses the dialog's byte arrays and the box's item id. The
// callback is queued before DoModal and works on the open dialog. Box states are copied out during
// the callback, because the checks run after DoModal has returned.
QAbstractButton* SectionDialogBox(const QWidget& dialog, int32_t id) { return qobject_cast<QAbstractButton*>(ItemOf(dialog, id)); }

// Clicks the box on its mark, where a user aims.
void TickSectionBox(const QWidget& dialog, int32_t id) {
  QAbstractButton* box = SectionDialogBox(dialog, id);
  // ASSERT_NE returns from this helper alone, which is why it is void; the caller carries on after
  // a failure.
  ASSERT_NE(box, nullptr);
  // Six pixels from the left edge at half height. The centre could miss when the box is much wider
  // than its name.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

struct SectionBoxState {
  bool enabled = false;
  bool checked = false;
};

// The result has the same order as the box table, so index i means the same section in both.
template <size_t N>
std::array<SectionBoxState, N> ReadSectionBoxes(const QWidget& dialog, const std::array<KVSectionBox, N>& boxes) {
  std::array<SectionBoxState, N> states{};
  for (size_t i = 0; i < N; ++i) {
    // A box that cannot be found keeps the default state and so reads as disabled and unticked.
    if (QAbstractButton* box = SectionDialogBox(dialog, boxes[i].itemId)) states[i] = {box->isEnabled(), box->isChecked()};
  }
  return states;
}

// A kind without a box fails the test but still returns 0, so the caller has a valid index to go
// on with. An ASSERT would not compile here, since the function returns a value.
size_t InsertIndexOf(int32_t kind) {
  for (size_t i = 0; i < kInsertSectionBoxes.size(); ++i) {
    if (kInsertSectionBoxes[i].kind == kind) return i;
  }
  ADD_FAILURE() << "no Insert Sections box for kind " << kind;
  return 0;
}

// A kind may sit at a different place in each table, so an index from here belongs to the View
// Sections arrays and not to the Insert Sections ones.
size_t ViewIndexOf(int32_t kind) {
  for (size_t i = 0; i < kViewSectionsBoxes.size(); ++i) {
    if (kViewSectionsBoxes[i].kind == kind) return i;
  }
  ADD_FAILURE() << "no View Sections box for kind " << kind;
  return 0;
}

// Item ids are reused between the dialogs: 1000 is Geometry in Insert Sections but Object
// transform in View Sections. The names can differ too, as with "Text" and "Text field".
TEST(SectionDialogBoxesTest, EachBoxStandsForItsKindWithItsName) {
  struct Case {
    int32_t kind;
    int32_t insertId;  // -1: not offered by Insert Sections
    const char16_t* insertText;
    int32_t viewId;
    const char16_t* viewText;
  };
  const Case cases[] = {
      {kSectionTransform, -1, nullptr, 1000, u"Object transform"},
      {kSectionGeometry, 1000, u"Geometry", 1001, u"Geometry"},
      {kSectionConnect, 1002, u"Connection points", 1006, u"Connection points"},
      {kSectionControls, 1001, u"Control handles", 1007, u"Control handles"},
      {kSectionVariables, 1003, u"Variables", 1008, u"Variables"},
      {kSectionActions, 1004, u"Actions", 1014, u"Actions"},
      {kSectionCustomProperties, 1006, u"Custom properties", 1016, u"Custom properties"},
      {kSectionTextField, 1005, u"Text", 1013, u"Text field"},
      {kSectionTabs, -1, nullptr, 1017, u"Text tab stops"},
      {kSectionParagraph, -1, nullptr, 1012, u"Paragraph format"},
      {kSectionEndPoints, -1, nullptr, 1015, u"Endpoints"},
      {kSectionGlueInfo, -1, nullptr, 1018, u"Glue info"},
  };
  DialogTestScope scope;
  CKVDlgInsSection insert;
  CKVDlgViewSections view;
  // Callbacks are used up in the order they were queued, so this one meets the insert dialog and
  // the next one the view dialog. The DoModal calls below must keep that order.
  scope.runner.Queue([&](CKVDialogWindow& open) {
    for (const Case& c : cases) {
      if (c.insertId < 0) continue;
      EXPECT_EQ(kInsertSectionBoxes[InsertIndexOf(c.kind)].itemId, c.insertId) << c.kind;
      QAbstractButton* box = SectionDialogBox(open, c.insertId);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text(), QString::fromStdU16String(c.insertText));
    }
    Click(open, kIdCancel);
  });
  scope.runner.Queue([&](CKVDialogWindow& open) {
    for (const Case& c : cases) {
      EXPECT_EQ(kViewSectionsBoxes[ViewIndexOf(c.kind)].itemId, c.viewId) << c.kind;
      QAbstractButton* box = SectionDialogBox(open, c.viewId);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text(), QString::fromStdU16String(c.viewText));
    }
    Click(open, kIdCancel);
  });
  EXPECT_EQ(insert.DoModal(), kIdCancel);
  EXPECT_EQ(view.DoModal(), kIdCancel);
}

// In the third case Variables alone is available. The click on Actions does nothing, the click on
// Variables ticks it, and so the one byte set in chosen is that of Variables.
TEST(InsertSectionDialogTest, OffersOnlyTheAvailableSectionsAndGivesBackTheTicked) {
  struct Case {
    const char* name;
    std::vector<int32_t> available;
    std::vector<int32_t> ticked;  // clicked by the user; a disabled box does not take the click
    std::vector<int32_t> chosen;
  };
  const Case cases[] = {
      {"nothing available", {}, {kSectionGeometry, kSectionTextField}, {}},
      {"geometry and text", {kSectionGeometry, kSectionTextField}, {kSectionTextField}, {kSectionTextField}},
      {"a click on a disabled box", {kSectionVariables}, {kSectionActions, kSectionVariables}, {kSectionVariables}},
      {"every one, none ticked",
       {kSectionGeometry, kSectionConnect, kSectionControls, kSectionVariables, kSectionActions,
        kSectionCustomProperties, kSectionTextField},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogTestScope scope;
    CKVDlgInsSection dialog;
    // Bytes not set here stay at their default, which must mean not available.
    for (int32_t kind : c.available) dialog.available[InsertIndexOf(kind)] = 1;
    std::array<SectionBoxState, kInsertSectionBoxCount> atStart{};
    scope.runner.Queue([&](CKVDialogWindow& open) {
      // Must come before the clicks, or the ticks would show up in the starting state.
      atStart = ReadSectionBoxes(open, kInsertSectionBoxes);
      for (int32_t kind : c.ticked) TickSectionBox(open, kInsertSectionBoxes[InsertIndexOf(kind)].itemId);
      Click(open, kIdOk);
    });
    ASSERT_EQ(dialog.DoModal(), kIdOk);
    // Goes through the whole table, so a byte set for a section the case does not name is caught
    // as well.
    for (size_t i = 0; i < kInsertSectionBoxCount; ++i) {
      const int32_t kind = kInsertSectionBoxes[i].kind;
      const bool available = std::find(c.available.begin(), c.available.end(), kind) != c.available.end();
      const bool chosen = std::find(c.chosen.begin(), c.chosen.end(), kind) != c.chosen.end();
      EXPECT_EQ(atStart[i].enabled, available) << kind;
      // Available or not, a box starts unticked.
      EXPECT_FALSE(atStart[i].checked) << kind;
      EXPECT_EQ(dialog.chosen[i], chosen ? 1 : 0) << kind;
    }
  }
}

TEST(InsertSectionDialogTest, CancelLeavesNothingChosen) {
  DialogTestScope scope;
  CKVDlgInsSection dialog;
  // With every box enabled, the click below really ticks one, and the empty result is then due to
  // Cancel.
  dialog.available.fill(1);
  scope.runner.Queue([&](CKVDialogWindow& open) {
    TickSectionBox(open, kInsertSectionBoxes[0].itemId);
    Click(open, kIdCancel);
  });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  for (uint8_t chosen : dialog.chosen) EXPECT_EQ(chosen, 0);
}

// Two separate inputs: present decides whether a box is enabled, shown whether it is ticked. A
// section can be present but hidden, or marked as shown without being present.
TEST(ViewSectionsDialogTest, ShowsThePresentKindsAndKeepsTheMarksOfTheOthers) {
  struct Case {
    const char* name;
    std::vector<int32_t> present;
    std::vector<int32_t> shown;
    std::vector<int32_t> clicked;
    std::vector<int32_t> shownAfter;
  };
  // In the third case Fill alone is present while Fill, Glue info and Tabs are marked. The click
  // on Glue info is ignored and the click on Fill clears it, which leaves Glue info and Tabs.
  const Case cases[] = {
      {"hide one of two", {kSectionTransform, kSectionGeometry}, {kSectionTransform, kSectionGeometry},
       {kSectionGeometry}, {kSectionTransform}},
      {"show a hidden one", {kSectionTransform, kSectionLine}, {kSectionTransform}, {kSectionLine},
       {kSectionTransform, kSectionLine}},
      // A disabled box keeps its mark: the byte comes back unchanged whatever the user clicks.
      {"disabled boxes keep their marks", {kSectionFill}, {kSectionFill, kSectionGlueInfo, kSectionTabs},
       {kSectionGlueInfo, kSectionFill}, {kSectionGlueInfo, kSectionTabs}},
      {"hide every one", {kSectionTransform, kSectionActions}, {kSectionTransform, kSectionActions},
       {kSectionTransform, kSectionActions}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogTestScope scope;
    CKVDlgViewSections dialog;
    for (int32_t kind : c.present) dialog.present[ViewIndexOf(kind)] = 1;
    for (int32_t kind : c.shown) dialog.shown[ViewIndexOf(kind)] = 1;
    std::array<SectionBoxState, kViewSectionsBoxCount> atStart{};
    // The clicks toggle: a ticked box is cleared and an empty one is set.
    scope.runner.Queue([&](CKVDialogWindow& open) {
      atStart = ReadSectionBoxes(open, kViewSectionsBoxes);
      for (int32_t kind : c.clicked) TickSectionBox(open, kViewSectionsBoxes[ViewIndexOf(kind)].itemId);
      Click(open, kIdOk);
    });
    ASSERT_EQ(dialog.DoModal(), kIdOk);
    for (size_t i = 0; i < kViewSectionsBoxCount; ++i) {
      const int32_t kind = kViewSectionsBoxes[i].kind;
      auto has = [kind](const std::vector<int32_t>& kinds) {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
      };
      EXPECT_EQ(atStart[i].enabled, has(c.present)) << kind;
      EXPECT_EQ(atStart[i].checked, has(c.shown)) << kind;
      // The array that went in as the starting marks also carries the result, so the starting
      // state is checked through the copy in atStart.
      EXPECT_EQ(dialog.shown[i], has(c.shownAfter) ? 1 : 0) << kind;
    }
  }
}

}  // namespace
