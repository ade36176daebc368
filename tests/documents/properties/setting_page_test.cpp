// The Settings page as the user meets it: each field changed and OK reaches the document in one
// undo step, numbers it cannot take keep the sheet open with their message and write nothing of
// the page, and the drawing-scale lists fill the two scale texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "documents/properties/setting_page.h"
#include "model/base/length_units.h"
#include "model/document/doc_props.h"
#include "tests/documents/properties/doc_props_fixture.h"

namespace {

// Matched as a substring of the box's text, so the box may say more around it. The table of
// refused numbers binds references to this string and the next one, so both have to outlive that
// table.
const std::string kUndoDepthMessage = "Undo Depth must be between 1 and 1000";
const std::string kNumberMessage = "The number is not valid!";

class SettingPageTest : public DocPropsTest {};

}  // namespace

// Each row pairs an action on the page with a predicate on the model. The predicate has to be
// false before the sheet runs and true after OK, so a row can't pass on a value the new drawing
// already had.
TEST_F(SettingPageTest, EachFieldChangedReachesTheDocumentInOneStep) {
  struct FieldCase {
    const char* name;
    std::function<void(QWidget&)> act;
    std::function<bool(CKVDocument&)> reached;
    size_t steps;  // the undo depth is no undoable setting
  } const cases[] = {
      {"unit", [](QWidget& page) { Pick(page, kSettingUnitList, kUnitInchesDecimal); },
       [](CKVDocument& m) { return m.GetDocProps().GetUnit() == kUnitInchesDecimal; }, 1},
      {"angle unit", [](QWidget& page) { Pick(page, kSettingAngleList, 1); },
       [](CKVDocument& m) { return m.GetDocProps().GetUnitSetting() == kUnitDegrees; }, 1},
      {"predefined scale", [](QWidget& page) {
         // The row picks no family, so entry 3 is looked up in table 0, the one expected below,
         // and gives a drawing scale of 100.
         Click(page, kSettingPredefinedRadio);
         Pick(page, kSettingScaleList, 3);
       },
       [](CKVDocument& m) {
         const CKVDocProps& props = m.GetDocProps();
         return props.GetScaleKind() == CKVDocProps::kPredefinedScale && props.GetScaleTable() == 0 &&
                props.GetScaleIndex() == 3 && m.GetDrawingScale() == 100.0;
       }, 1},
      {"custom scale", [](QWidget& page) {
         // The page text edit is disabled while a predefined scale or no scale is chosen, as the
         // scale list test checks, so the custom radio comes before the typing.
         Click(page, kSettingCustomRadio);
         TypeInto(page, kSettingPageTextEdit, QStringLiteral("1 cm"));
         TypeInto(page, kSettingDrawingTextEdit, QStringLiteral("2 m"));
       },
       [](CKVDocument& m) {
         const CKVDocProps& props = m.GetDocProps();
         // The texts are stored as typed, units included, and the scale is worked out from them: 2
         // m is 200 cm, over 1 cm that gives 200.
         return props.GetScalePageText() == u"1 cm" && props.GetScaleDrawingText() == u"2 m" &&
                m.GetDrawingScale() == 200.0;
       }, 1},
      {"snap sensitivity", [](QWidget& page) { TypeInto(page, kSettingSnapEdit, QStringLiteral("9")); },
       [](CKVDocument& m) { return m.GetSnapSensitivity() == 9; }, 1},
      {"shadow offset", [](QWidget& page) {
         TypeInto(page, kSettingShadowRightEdit, QStringLiteral("5 mm"));
         TypeInto(page, kSettingShadowDownEdit, QStringLiteral("-0.5 cm"));
       },
       [](CKVDocument& m) {
         // The model holds tenths of a millimetre whatever unit was typed: 5 mm becomes 50 and
         // -0.5 cm, which is -5 mm, becomes -50. A negative offset is accepted and keeps its sign.
         return m.GetShadowOffset().x == 50.0 && m.GetShadowOffset().y == -50.0;
       }, 1},
      {"undo depth", [](QWidget& page) { TypeInto(page, kSettingUndoDepthEdit, QStringLiteral("55")); },
       [](CKVDocument& m) { return m.GetHistory().GetUndoLimit() == 55; }, 0},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new drawing for each row keeps one row's setting from already satisfying the predicate of
    // another.
    document = NewDrawing();
    ASSERT_NE(document, nullptr);
    ASSERT_FALSE(c.reached(Model()));
    // Counted after the drawing is made, so that only steps added by the sheet are compared.
    const size_t before = StepCount();
    EXPECT_EQ(RunSheet(kDocPropSettingsIndex, [&](CDocPropDlg&, CKVPropertyPage& page) { c.act(page); }), kIdOk);
    EXPECT_TRUE(c.reached(Model()));
    EXPECT_EQ(StepCount(), before + c.steps);
    EXPECT_TRUE(boxes.texts.empty());
  }
}

// Three fields changed under one OK have to share a single undo step; a step for each field would
// fail the count, and one Undo would then leave part of the page changed.
TEST_F(SettingPageTest, ThePageChangedWholeIsOneStepThatUndoesWhole) {
  // A reference, so the later checks read the live properties after OK and again after Undo; the
  // unit and the snap are copied first because the sheet changes them.
  const CKVDocProps& props = Model().GetDocProps();
  const int32_t unit = props.GetUnit();
  const int16_t snap = Model().GetSnapSensitivity();
  const size_t before = StepCount();
  RunSheet(kDocPropSettingsIndex, [](CDocPropDlg&, CKVPropertyPage& page) {
    Pick(page, kSettingUnitList, kUnitCentimeters);
    TypeInto(page, kSettingSnapEdit, QStringLiteral("11"));
    TypeInto(page, kSettingShadowRightEdit, QStringLiteral("1 cm"));
  });
  EXPECT_EQ(props.GetUnit(), kUnitCentimeters);
  ASSERT_EQ(StepCount(), before + 1);
  ASSERT_TRUE(Model().Undo());
  EXPECT_EQ(props.GetUnit(), unit);
  EXPECT_EQ(Model().GetSnapSensitivity(), snap);
}

// All fields are checked before any is written: with one refused number, OK shows one message,
// puts the focus on that field and leaves model and undo steps as they were. The rows share one
// drawing, which works only because a refused page changes nothing.
TEST_F(SettingPageTest, ANumberThePageCannotTakeKeepsTheSheetOpenAndWritesNothing) {
  struct InvalidCase {
    int32_t field;
    const char* text;
    const std::string& message;
  } const cases[] = {
      {kSettingUndoDepthEdit, "0", kUndoDepthMessage},     {kSettingUndoDepthEdit, "1001", kUndoDepthMessage},
      {kSettingUndoDepthEdit, "many", kUndoDepthMessage},  {kSettingUndoDepthEdit, "", kUndoDepthMessage},
      {kSettingSnapEdit, "4.5", kNumberMessage},           {kSettingSnapEdit, "four", kNumberMessage},
      {kSettingSnapEdit, "-3", kNumberMessage},            {kSettingShadowRightEdit, "far", kNumberMessage},
      {kSettingShadowDownEdit, "3 parsecs", kNumberMessage},
  };
  for (const InvalidCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The checks below expect exactly one message and read the first, so those of the row before
    // have to go.
    boxes.texts.clear();
    const int32_t unit = Model().GetDocProps().GetUnit();
    const int16_t snap = Model().GetSnapSensitivity();
    const KV_DPOINT shadow = Model().GetShadowOffset();
    const int32_t limit = Model().GetHistory().GetUndoLimit();
    const size_t before = StepCount();
    // Filled in while the sheet is up and afterwards only compared with the focused widget, never
    // dereferenced, since the page need not exist any more.
    QWidget* field = nullptr;
    const int code = RunSheet(kDocPropSettingsIndex, [&](CDocPropDlg&, CKVPropertyPage& page) {
      // A field that could be taken is left unwritten with the refused one.
      Pick(page, kSettingUnitList, kUnitInchesDecimal);
      // Skipped when the snap field is itself under test, where 12 would only be typed over. In
      // the other rows it is a valid change that must not reach the model.
      if (c.field != kSettingSnapEdit) TypeInto(page, kSettingSnapEdit, QStringLiteral("12"));
      TypeInto(page, c.field, QString::fromUtf8(c.text));
      field = page.GetDlgItem(c.field);
    });
    // A sheet that closed on OK would answer kIdOk; -1 shows that the press did not end it.
    EXPECT_EQ(code, -1);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts.front().find(c.message), std::string::npos) << boxes.texts.front();
    EXPECT_EQ(focusedAfter, field);
    EXPECT_EQ(Model().GetDocProps().GetUnit(), unit);
    EXPECT_EQ(Model().GetSnapSensitivity(), snap);
    EXPECT_EQ(Model().GetShadowOffset().x, shadow.x);
    EXPECT_EQ(Model().GetShadowOffset().y, shadow.y);
    EXPECT_EQ(Model().GetHistory().GetUndoLimit(), limit);
    EXPECT_EQ(StepCount(), before);
  }
}

// Both ends of the range belong to it: 1 and 1000 are stored, while their neighbours 0 and 1001
// are among the refused numbers above.
TEST_F(SettingPageTest, TheUndoDepthLimitsAreTaken) {
  for (const int32_t depth : {1, 1000}) {
    SCOPED_TRACE(depth);
    EXPECT_EQ(RunSheet(kDocPropSettingsIndex,
                       [depth](CDocPropDlg&, CKVPropertyPage& page) {
                         TypeInto(page, kSettingUndoDepthEdit, QString::number(depth));
                       }),
              kIdOk);
    EXPECT_EQ(Model().GetHistory().GetUndoLimit(), depth);
  }
}

// The texts are read while the sheet is still open, because every row ends with Cancel and so
// hands the model nothing to check.
TEST_F(SettingPageTest, TheScaleListsFillTheScaleTexts) {
  struct ScaleCase {
    const char* name;
    std::function<void(QWidget&)> act;
    // The unit the list shows after the action, which the action need not have picked itself:
    // choosing a family can move it, as the first row expects.
    int32_t unit;
    std::u16string page;
    std::u16string drawing;
  } const cases[] = {
      {"architectural family",
       [](QWidget& page) {
         Click(page, kSettingPredefinedRadio);
         // No scale entry is picked, so the texts come from the one the family change selects:
         // 3/32 inch for 1 foot, a scale of 12 / (3/32) = 128.
         Pick(page, kSettingFamilyList, 3);
       },
       kUnitFeetFractionalInches, u"3/32\"", u"1'0\""},
      {"metric row 0 in millimetres",
       [](QWidget& page) {
         // The scale texts are written in the unit chosen here, so the 1:1000 entry reads 1 mm to
         // 1000 mm.
         Pick(page, kSettingUnitList, kUnitMillimeters);
         Click(page, kSettingPredefinedRadio);
         Pick(page, kSettingFamilyList, 0);
         Pick(page, kSettingScaleList, 0);
       },
       kUnitMillimeters, u"1 mm", u"1000 mm"},
      {"unit changed without scale",
       [](QWidget& page) {
         // Without a scale both texts show one of the current unit, so they have to follow when
         // the unit changes.
         Click(page, kSettingNoScaleRadio);
         Pick(page, kSettingUnitList, kUnitCentimeters);
       },
       kUnitCentimeters, u"1 cm", u"1 cm"},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunSheet(kDocPropSettingsIndex,
             [&](CDocPropDlg&, CKVPropertyPage& page) {
               c.act(page);
               EXPECT_EQ(ComboOf(page, kSettingUnitList)->currentText().toStdU16String(),
                         GetLengthUnit(c.unit).long_name);
               EXPECT_EQ(EditText(page, kSettingPageTextEdit).toStdU16String(), c.page);
               EXPECT_EQ(EditText(page, kSettingDrawingTextEdit).toStdU16String(), c.drawing);
               // None of the rows chooses the custom scale, so the text is filled in for the user
               // but can't be edited.
               EXPECT_EQ(ItemOf(page, kSettingPageTextEdit)->isEnabled(), false);
             },
             kIdCancel);
  }
}
