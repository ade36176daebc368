// Grid & Rulers: each field a user changes reaches the document with OK, lengths are read in any
// unit and shown in the document's, and a field that does not read is refused with its message,
// keeps the dialog open and writes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/base/length_units.h"
#include "model/document/containers/containers.h"
#include "model/drawables/shapes/shape.h"
#include "model/document/doc_props.h"
#include "tests/documents/gridsnap/gridsnap_fixture.h"

namespace {

// Drives the Grid & Rulers dialog through its fields and compares the document before and after.
// The document holds lengths in tenths of a millimetre, so 10.0 is shown as "1 mm" and "1 in" is
// stored as 254.0. Most tests start from the fixture's known values, let RunGrid open the dialog
// by its command, and read the state back through ValuesOf, which gathers ruler, grid origin,
// density and spacing into one record. The ruler origin goes through the undo history together
// with the shapes that hang on it, whereas the grid is written straight to the state. The last two
// tests build the dialog themselves, to destroy it early or to give it no document.
struct GridValues {
  double rulerX, rulerY, gridX, gridY;
  int32_t kindX, kindY;
  double fixedX, fixedY;
};

// The record is filled by position, so the order here must match the order of its members. The
// kinds come from the density fields and the fixed lengths from the spacing fields.
GridValues ValuesOf(const KVDocumentFileState& state) {
  return {state.rulerOriginX, state.rulerOriginY, state.gridOriginX,  state.gridOriginY,
          state.gridDensityX, state.gridDensityY, state.gridSpacingX, state.gridSpacingY};
}

// Lengths get a small tolerance because they pass through text and unit conversion. The kinds are
// whole numbers and must match exactly.
void ExpectValues(const GridValues& actual, const GridValues& expected) {
  EXPECT_NEAR(actual.rulerX, expected.rulerX, 1e-9);
  EXPECT_NEAR(actual.rulerY, expected.rulerY, 1e-9);
  EXPECT_NEAR(actual.gridX, expected.gridX, 1e-9);
  EXPECT_NEAR(actual.gridY, expected.gridY, 1e-9);
  EXPECT_EQ(actual.kindX, expected.kindX);
  EXPECT_EQ(actual.kindY, expected.kindY);
  EXPECT_NEAR(actual.fixedX, expected.fixedX, 1e-9);
  EXPECT_NEAR(actual.fixedY, expected.fixedY, 1e-9);
}

class GridRulerDialogTest : public GridSnapTest {
 protected:
  void SetUp() override {
    GridSnapTest::SetUp();
    // The texts expected below are in millimetres, and a bare number is read in this unit too, so
    // the tests depend on it.
    Model().SetUnit(kUnitMillimeters, false);
    GiveKnownValues();
  }
  // Every value differs from every other, so a value written to the wrong member shows.
  void GiveKnownValues() {
    KVDocumentFileState& state = State();
    state.gridDensityX = 0;
    state.gridDensityY = 0;
    state.gridSpacingX = 40.0;
    state.gridSpacingY = 60.0;
    state.gridOriginX = 10.0;
    state.gridOriginY = 20.0;
    // The ruler origin is set through the model, which can refuse it, while the grid values are
    // plain fields of the state.
    ASSERT_TRUE(Model().SetRulerZeroPoint({30.0, 50.0}));
  }
  void RunGrid(const std::function<void(CKVRulerDlg&)>& answer) {
    RunDialog<CKVRulerDlg>(kCommandGridAndRulers, answer);
  }
};

TEST_F(GridRulerDialogTest, OpensWithTheDocumentsValuesInItsUnit) {
  // Only the vertical axis starts as fixed, so one opening shows both an enabled and a disabled
  // spacing field.
  State().gridDensityY = kGridFixedSpacing;
  RunGrid([](CKVRulerDlg& dialog) {
    EXPECT_EQ(TextOf(dialog, kRulerOriginXEdit), "3 mm");
    EXPECT_EQ(TextOf(dialog, kRulerOriginYEdit), "5 mm");
    EXPECT_EQ(TextOf(dialog, kGridOriginXEdit), "1 mm");
    EXPECT_EQ(TextOf(dialog, kGridOriginYEdit), "2 mm");
    EXPECT_FALSE(EditOf(dialog, kGridFixedXEdit)->isEnabled());
    EXPECT_TRUE(EditOf(dialog, kGridFixedYEdit)->isEnabled());
    EXPECT_EQ(TextOf(dialog, kGridFixedYEdit), "6 mm");
    // Choosing "Fixed" offers the stored spacing of that axis.
    ChooseEntry(dialog, kGridSpacingXList, kGridFixedSpacing);
    EXPECT_TRUE(EditOf(dialog, kGridFixedXEdit)->isEnabled());
    EXPECT_EQ(TextOf(dialog, kGridFixedXEdit), "4 mm");
    // Any entry other than the fixed one closes the spacing field again. The entry's position in
    // the list is also the density value stored in the document.
    ChooseEntry(dialog, kGridSpacingXList, 1);
    EXPECT_FALSE(EditOf(dialog, kGridFixedXEdit)->isEnabled());
    dialog.OnCancel();
  });
}

TEST_F(GridRulerDialogTest, EachFieldChangedReachesTheDocumentWithOk) {
  struct Case {
    const char* name;
    std::function<void(CKVRulerDlg&)> change;
    std::function<void(GridValues&)> expect;
  };
  // Half an inch is 12.7 mm and is stored as 127.0, and "2 cm" is stored as 200.0. The bare "12.5"
  // takes the document's millimetres and becomes 125.0.
  const std::vector<Case> cases = {
      {"grid origin x in inches", [](CKVRulerDlg& d) { Type(d, kGridOriginXEdit, "1 in", false); },
       [](GridValues& v) { v.gridX = 254.0; }},
      {"grid origin y, a bare number in mm", [](CKVRulerDlg& d) { Type(d, kGridOriginYEdit, "12.5", false); },
       [](GridValues& v) { v.gridY = 125.0; }},
      {"ruler origin x", [](CKVRulerDlg& d) { Type(d, kRulerOriginXEdit, "-20 mm", false); },
       [](GridValues& v) { v.rulerX = -200.0; }},
      {"ruler origin y", [](CKVRulerDlg& d) { Type(d, kRulerOriginYEdit, "2 cm", false); },
       [](GridValues& v) { v.rulerY = 200.0; }},
      {"fixed horizontal spacing",
       [](CKVRulerDlg& d) {
         // The density has to be chosen before typing, since the known values leave this axis
         // unfixed and its edit disabled.
         ChooseEntry(d, kGridSpacingXList, kGridFixedSpacing);
         Type(d, kGridFixedXEdit, "5 mm", false);
       },
       [](GridValues& v) {
         v.kindX = kGridFixedSpacing;
         v.fixedX = 50.0;
       }},
      {"fixed vertical spacing",
       [](CKVRulerDlg& d) {
         ChooseEntry(d, kGridSpacingYList, kGridFixedSpacing);
         Type(d, kGridFixedYEdit, "0.5 in", false);
       },
       [](GridValues& v) {
         v.kindY = kGridFixedSpacing;
         v.fixedY = 127.0;
       }},
      {"named horizontal density", [](CKVRulerDlg& d) { ChooseEntry(d, kGridSpacingXList, 2); },
       [](GridValues& v) { v.kindX = 2; }},
      {"named vertical density", [](CKVRulerDlg& d) { ChooseEntry(d, kGridSpacingYList, 1); },
       [](GridValues& v) { v.kindY = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before has written to the document, so the values are put back for each one.
    GiveKnownValues();
    // Cleared after the values are in place, so that the mark found at the end can only come from
    // this case's OK.
    document->SetModifiedFlag(false);
    GridValues expected = ValuesOf(State());
    // The expectation is a full copy of the state with one change made to it, so a write that
    // strays into another field fails as well.
    c.expect(expected);
    RunGrid([&](CKVRulerDlg& dialog) {
      c.change(dialog);
      dialog.OnOK();
      EXPECT_FALSE(dialog.isVisible());
    });
    ExpectValues(ValuesOf(State()), expected);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
    // A grid kept only in memory would be lost at close without a question.
    EXPECT_TRUE(document->IsModified());
  }
}

TEST_F(GridRulerDialogTest, ApplyWritesAtOnceAndCancelKeepsWhatWasApplied) {
  RunGrid([this](CKVRulerDlg& dialog) {
    Type(dialog, kGridOriginXEdit, "7 mm", false);
    ClickItem(dialog, kGridApplyButton);
    // Read while the dialog is still open, which shows that the write came from Apply and not from
    // closing.
    EXPECT_NEAR(State().gridOriginX, 70.0, 1e-9);
    EXPECT_TRUE(dialog.isVisible());
    dialog.OnCancel();
  });
  EXPECT_NEAR(State().gridOriginX, 70.0, 1e-9);
}

TEST_F(GridRulerDialogTest, ANewRulerOriginMovesTheObjectsBackInOneUndoStepWhileTheGridHasNone) {
  CKVPage& page = *Model().GetPageAt(0);
  std::unique_ptr<CKVShape> made = CKVShape::CreateShapeWithGeometry(&page, Model().NewObjectId(), {500.0, 400.0}, 100.0, 60.0);
  // Ownership of the shape passes to the model here. The pointer that comes back only refers to it
  // and is used for the position checks below.
  CKVPaint* shape = Model().InsertPaint(std::move(made), page, -1, false);
  ASSERT_NE(shape, nullptr);
  // Counted after the shape is inserted, so the difference later belongs to the dialog alone.
  const size_t steps = Model().GetHistory().GetSteps().size();
  RunGrid([](CKVRulerDlg& dialog) {
    Type(dialog, kRulerOriginXEdit, "20 mm", false);
    Type(dialog, kGridOriginXEdit, "4 mm", false);
    dialog.OnOK();
  });
  // The ruler origin and the shift of the shape share one step. With two steps, a single undo
  // would leave the shape away from its place.
  EXPECT_EQ(Model().GetHistory().GetSteps().size(), steps + 1);
  EXPECT_NEAR(Model().GetRulerZeroPoint().x, 200.0, 1e-9);
  // The origin moved 170 to the right; the shape, drawn from it, keeps its place on the page.
  EXPECT_NEAR(shape->GetWorldPin().x, 330.0, 1e-9);
  // The vertical ruler origin was not touched, so this coordinate stays at 400 while the
  // horizontal one goes from 500 to 330.
  EXPECT_NEAR(shape->GetWorldPin().y, 400.0, 1e-9);
  EXPECT_TRUE(document->OnCommand(kCommandEditUndo, 0));
  EXPECT_NEAR(Model().GetRulerZeroPoint().x, 30.0, 1e-9);
  EXPECT_NEAR(Model().GetRulerZeroPoint().y, 50.0, 1e-9);
  EXPECT_NEAR(shape->GetWorldPin().x, 500.0, 1e-9);
  // The undo has put back the ruler and the shape, yet the 4 mm typed for the grid stays as 40.0.
  EXPECT_NEAR(State().gridOriginX, 40.0, 1e-9) << "the grid is no part of the step";
  EXPECT_TRUE(document->OnCommand(kCommandEditRedo, 0));
  EXPECT_NEAR(Model().GetRulerZeroPoint().x, 200.0, 1e-9);
  EXPECT_NEAR(shape->GetWorldPin().x, 330.0, 1e-9);
  // The same origin typed again is no change and no step.
  RunGrid([](CKVRulerDlg& dialog) {
    // This is 200.0 in another unit. The origin is therefore compared by its length and not by the
    // typed text.
    Type(dialog, kRulerOriginXEdit, "2 cm", false);
    dialog.OnOK();
  });
  EXPECT_EQ(Model().GetHistory().GetSteps().size(), steps + 1);
}

TEST_F(GridRulerDialogTest, LeavingAFieldShowsItsValueOrRefusesItWithTheFieldsMessage) {
  struct Case {
    int32_t field;
    const char* typed;
    const char* shown;
    const char* message;  // empty: none
  };
  // Spaces and case in a unit do not matter, and an unknown unit counts as the document's, so "7
  // furlongs" gives 7 mm. The ruler limit of -320 itself is allowed. Zero is allowed as a grid
  // origin but refused as a spacing, although both messages name 0. A number too small to
  // represent becomes 0, one too large is out of range, and a refused field goes back to its
  // stored value.
  const Case cases[] = {
      {kGridOriginXEdit, "1 in", "25.4 mm", ""},
      {kGridOriginXEdit, "  2.5CM ", "25 mm", ""},
      {kGridOriginYEdit, "1 F t", "304.8 mm", ""},
      {kGridOriginXEdit, "3 pix", "3 mm", ""},
      {kGridOriginXEdit, "7 furlongs", "7 mm", ""},
      {kGridOriginXEdit, "1e-400", "0 mm", ""},
      {kRulerOriginXEdit, "1e400", "3 mm",
       "The value of RulerOrigin is not valid.\nPlease enter the number between -320 and 320 mm."},
      {kRulerOriginXEdit, "321 mm", "3 mm",
       "The value of RulerOrigin is not valid.\nPlease enter the number between -320 and 320 mm."},
      {kRulerOriginYEdit, "-320 mm", "-320 mm", ""},
      {kGridFixedXEdit, "0", "4 mm", "The value of GridSpacing is not valid.\nPlease enter the number between 0 and 320 mm."},
      {kGridOriginYEdit, "-5", "2 mm", "The value of GridOrigin is not valid.\nPlease enter the number between 0 and 320 mm."},
      {kGridOriginXEdit, "wide", "1 mm", "The value is not valid."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    GiveKnownValues();
    // The known values reset the density to 0, so this has to follow them. Otherwise the spacing
    // field would be disabled and could not take the typed "0".
    State().gridDensityX = kGridFixedSpacing;
    boxes.texts.clear();
    RunGrid([&](CKVRulerDlg& dialog) {
      // The last argument presses Enter, which checks this one field while the dialog stays open.
      Type(dialog, c.field, c.typed, true);
      EXPECT_EQ(TextOf(dialog, c.field), c.shown);
      dialog.OnCancel();
    });
    if (*c.message == '\0') {
      EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
    } else {
      ASSERT_EQ(boxes.texts.size(), 1u);
      EXPECT_EQ(boxes.texts.front(), c.message);
    }
  }
}

TEST_F(GridRulerDialogTest, AFieldThatDoesNotReadAtOkKeepsTheDialogOpenFocusedThereAndWritesNothing) {
  struct Case {
    int32_t field;
    const char* typed;
    const char* message;
  };
  // Text without a number, including a unit alone, gets the general message, and a number outside
  // the limits gets the one naming its field. The bare "3201" means millimetres, so it is far
  // above 320.
  const Case cases[] = {
      {kRulerOriginXEdit, "3201", "The value of RulerOrigin is not valid."},
      {kRulerOriginYEdit, "five", "The value is not valid."},
      {kGridOriginXEdit, "-1 mm", "The value of GridOrigin is not valid."},
      {kGridOriginYEdit, "mm", "The value is not valid."},
      {kGridFixedXEdit, "0 mm", "The value of GridSpacing is not valid."},
      {kGridFixedYEdit, "400 mm", "The value of GridSpacing is not valid."},
  };
  // Both axes are fixed, so that both spacing fields can be typed into. The values are not reset
  // between cases because no case may change them.
  State().gridDensityX = kGridFixedSpacing;
  State().gridDensityY = kGridFixedSpacing;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    boxes.texts.clear();
    const GridValues before = ValuesOf(State());
    const bool undoBefore = Model().GetHistory().CanUndo();
    RunGrid([&](CKVRulerDlg& dialog) {
      // A good value in another group first: it is not written either.
      Type(dialog, c.field == kGridOriginXEdit ? kGridOriginYEdit : kGridOriginXEdit, "9 mm", false);
      // The good values move to the sibling field when the case tests this very field. Otherwise
      // the bad text would overwrite them and the test would no longer show that good fields are
      // held back.
      Type(dialog, c.field == kRulerOriginXEdit ? kRulerOriginYEdit : kRulerOriginXEdit, "9 mm", false);
      Type(dialog, c.field, c.typed, false);
      dialog.OnOK();
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_TRUE(EditOf(dialog, c.field)->hasFocus());
      // The refused text is still there and wholly selected, so the user's next key replaces it.
      EXPECT_EQ(EditOf(dialog, c.field)->selectedText().toStdString(), c.typed);
      dialog.OnCancel();
    });
    // One message from OK and none from the Cancel that follows, although the bad text is still in
    // the focused field.
    ASSERT_EQ(boxes.texts.size(), 1u);
    // Only the start is compared, because the messages about limits go on with the permitted
    // range.
    EXPECT_EQ(boxes.texts.front().substr(0, std::string(c.message).size()), c.message);
    ExpectValues(ValuesOf(State()), before);
    EXPECT_EQ(Model().GetHistory().CanUndo(), undoBefore);
  }
}

TEST_F(GridRulerDialogTest, CancelAfterABadTextClosesWithoutAMessageOrAWrite) {
  const GridValues before = ValuesOf(State());
  // Escape is pressed inside the field, while a click on the button can take the focus away from
  // it. Neither way out may check the text.
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "a click on Cancel");
    RunGrid([escape](CKVRulerDlg& dialog) {
      Type(dialog, kGridOriginXEdit, "wide", false);
      if (escape) {
        QTest::keyClick(EditOf(dialog, kGridOriginXEdit), Qt::Key_Escape);
      } else {
        ClickItem(dialog, kIdCancel);
      }
      EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
    ExpectValues(ValuesOf(State()), before);
  }
}

// A dialog taken down (its document window closing under it) while a field holds typed text:
// the field losing the focus on the way out checks nothing in a dialog that is no longer there.
TEST_F(GridRulerDialogTest, ADialogDestroyedWithTypedTextInItsFocusedFieldChecksNothing) {
  boxes.texts.clear();
  auto dialog = std::make_unique<CKVRulerDlg>(&Model());
  dialog->PrepareModal();
  dialog->show();
  dialog->activateWindow();
  // A field has the keyboard focus only in the active window, and the case is about a field that
  // holds it when the dialog goes.
  QApplication::setActiveWindow(dialog.get());
  TypeIntoItem(*dialog, kGridOriginXEdit, "wide");
  ASSERT_TRUE(EditOf(*dialog, kGridOriginXEdit)->hasFocus());
  // Destroys the dialog without OK or Cancel, so the focus leaves the field during destruction.
  dialog.reset();
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}

TEST_F(GridRulerDialogTest, WithoutADocumentTheFieldsAreEmptyAndApplyWritesNothing) {
  const GridValues before = ValuesOf(State());
  CKVRulerDlg dialog(nullptr);
  dialog.PrepareModal();
  EXPECT_EQ(TextOf(dialog, kGridOriginXEdit), "");
  // An index of -1 means that no entry is chosen, rather than the first density being offered as
  // if it were the document's.
  EXPECT_EQ(qobject_cast<QComboBox*>(FindDialogItem(&dialog, kGridSpacingXList))->currentIndex(), -1);
  TypeIntoItem(dialog, kGridOriginXEdit, "5 mm");
  // Apply reports success with no document to write to. The fixture's own drawing is compared
  // afterwards to show that it was not written instead.
  EXPECT_TRUE(dialog.Apply());
  ExpectValues(ValuesOf(State()), before);
}

}  // namespace
