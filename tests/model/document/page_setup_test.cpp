/*
 * Exercises page settings at two levels: the plain record that holds paper, orientation and scale,
 * and the document setters that change that record inside user actions. The record tests set
 * fields directly and read derived sizes, texts and ratios back. The document tests run edits
 * through the fixture's Act, then count history steps and walk Undo and Redo to see that the
 * replaced values return. Each test starts from its own fresh record or document, so no state
 * passes between them. Sizes are in tenths of a millimetre, so a text of "100 mm" reads back as
 * 1000.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"

namespace {

TEST(DocPropsTest, AFreshRecordIsLetterPortraitAtOneToOne) {
  CKVDocProps props;
  EXPECT_EQ(props.GetPageSizeKind(), CKVDocProps::kStandardPaper);
  EXPECT_EQ(CKVDocProps::GetPaperWidthText(0), u"8.5 in");
  EXPECT_EQ(CKVDocProps::GetPaperHeightText(0), u"11 in");
  const KV_DPOINT size = props.GetPageSize(true);
  // Paper given in inches is converted at 254 units an inch: 8.5 x 254 = 2159 and 11 x 254 = 2794.
  // The small tolerance absorbs rounding in that conversion.
  EXPECT_NEAR(size.x, 2159.0, 1e-9);
  EXPECT_NEAR(size.y, 2794.0, 1e-9);
  EXPECT_EQ(props.GetOrientation(), 1);
  EXPECT_DOUBLE_EQ(props.GetDrawingScale(), 1.0);
  // The record holds a second, stored paper next to the standard one. It starts as 210 by 297 mm
  // although the page in use is Letter; the page size kind decides which of them counts.
  EXPECT_EQ(props.GetStoredPaperWidth(), 2100);
  EXPECT_EQ(props.GetStoredPaperHeight(), 2970);
  EXPECT_EQ(props.GetScalePageText(), u"1 mm");
  EXPECT_EQ(props.GetScaleDrawingText(), u"1 mm");
}

TEST(DocPropsTest, TablesOfPapersAndScales) {
  EXPECT_EQ(CKVDocProps::FormatPaperName(5), u"A4: 210 mm x 297 mm");
  // A row past the end of the paper table gives an empty name, not an error.
  EXPECT_EQ(CKVDocProps::FormatPaperName(10), u"");
  EXPECT_EQ(CKVDocProps::GetScaleRowCount(0), 17);
  EXPECT_EQ(CKVDocProps::GetScaleRowCount(3), 10);
  // Table 3 is the last one; numbers on either side of the range give -1 as the row count.
  EXPECT_EQ(CKVDocProps::GetScaleRowCount(4), -1);
  EXPECT_EQ(CKVDocProps::GetScaleRowCount(-1), -1);
  EXPECT_EQ(CKVDocProps::FormatScaleRow(0, 11), u"1 : 1");
  EXPECT_EQ(CKVDocProps::FormatScaleRow(1, 0), u"1\" = 10'0\"");
  EXPECT_EQ(CKVDocProps::GetScalePageText(3, 8), u"3/2\"");
  // Table 3 has 10 rows, so row 17 lies past its end and gives an empty text.
  EXPECT_EQ(CKVDocProps::GetScaleDrawingText(3, 17), u"");
  CKVDocProps props;
  props.SetScaleRatio(1, 0);  // 1 inch to 10 feet
  // The record's ratio is page length over drawing length: 10 feet are 120 inches, so 1 / 120. The
  // document's own GetDrawingScale is the other way up and gives 100 for 1 : 100.
  EXPECT_NEAR(props.GetDrawingScale(), 1.0 / 120.0, 1e-12);
  props.SetScaleKind(7);
  // A kind the record does not know gives -1, which no real ratio can be.
  EXPECT_DOUBLE_EQ(props.GetDrawingScale(), -1.0);
}

// At record level the stored paper turns with the orientation like the other kinds. Through the
// document it does not, as the undo test for papers shows.
TEST(DocPropsTest, LandscapeSwapsEveryKindButAnEmptyDrawing) {
  CKVDocProps props;
  props.SetOrientation(0);
  props.SetCustomTexts(u"100 mm", u"50 mm");
  // Together the two rectangles span 0 to 40 across and 0 to 100 down, so the fitted page is 40 by
  // 100 before the turn. Neither rectangle alone has that size.
  const std::vector<KV_DRECT> drawing{{10, 10, 40, 20}, {0, 0, 5, 100}};
  struct SwapCase {
    int32_t kind;
    KV_DPOINT portrait;
  } const cases[] = {
      {CKVDocProps::kStandardPaper, {2159.0, 2794.0}},
      {CKVDocProps::kStoredPaper, {2100.0, 2970.0}},
      {CKVDocProps::kFitToDrawing, {40.0, 100.0}},
      {CKVDocProps::kCustom, {1000.0, 500.0}},
  };
  for (const SwapCase& test : cases) {
    // Only the kind changes between passes. The custom texts and the drawing stay set, so a size
    // taken from the wrong source would show.
    props.SetPageSizeKind(test.kind);
    const KV_DPOINT size = props.GetPageSize(true, drawing);
    // Orientation 0 is landscape, hence the crossed comparison: the width must equal the portrait
    // height.
    EXPECT_NEAR(size.x, test.portrait.y, 1e-9) << test.kind;
    EXPECT_NEAR(size.y, test.portrait.x, 1e-9) << test.kind;
  }
  props.SetPageSizeKind(CKVDocProps::kFitToDrawing);
  const KV_DPOINT empty = props.GetPageSize(true, {});
  EXPECT_EQ(empty.x, 0.0);
  EXPECT_EQ(empty.y, 0.0);
  std::u16string width, height;
  // The text form reports an empty drawing through its return value, while the numeric form above
  // gives a zero size.
  EXPECT_FALSE(props.GetPageSizeTexts(true, width, height, {}));
}

// Classifying takes the two stored texts, looks for a matching table row and sets the scale kind
// from the outcome. Equal texts of "1 mm" count as no scale, and a pair found in no table, such as
// 3 mm to 7 mm, becomes a custom scale with a false result.
TEST(DocPropsTest, StoredScaleTextsAreClassified) {
  struct ClassifyCase {
    const char16_t* page;
    const char16_t* drawing;
    int32_t kind;
    bool matched;
  } const cases[] = {
      {u"1 mm", u"1 mm", CKVDocProps::kNoScale, true},
      {u"1", u"100", CKVDocProps::kPredefinedScale, true},
      {u"3/2\"", u"1'0\"", CKVDocProps::kPredefinedScale, true},
      {u"3 mm", u"7 mm", CKVDocProps::kCustomScale, false},
  };
  for (const ClassifyCase& test : cases) {
    CKVDocProps props;
    props.SetScaleTexts(test.page, test.drawing);
    // This call also sets the kind, so it has to come before the kind is read.
    EXPECT_EQ(props.ClassifyScaleTexts(), test.matched);
    EXPECT_EQ(props.GetScaleKind(), test.kind);
  }
  CKVDocProps props;
  props.SetScaleTexts(u"1", u"100");
  props.ClassifyScaleTexts();
  // A match records where it was found. "1" to "100" is row 3 of table 0, the same pair the
  // document test selects with SetScaleRatio(0, 3).
  EXPECT_EQ(props.GetScaleTable(), 0);
  EXPECT_EQ(props.GetScaleIndex(), 3);
}

class PageSetupTest : public ::testing::Test {
 protected:
  // Brackets the edit in one user action, so everything done inside it is undone by a single Undo.
  // An edit that changes nothing leaves no step behind.
  void Act(const std::function<void()>& edit) {
    document.BeginUserAction(true);
    edit();
    document.EndUserAction(false);
  }
  // Undone steps still count, so this number does not fall after Undo; tests compare it before and
  // after an edit.
  size_t StepCount() { return document.GetHistory().GetSteps().size(); }
  CKVDocument document;
};

TEST_F(PageSetupTest, PaperChangesUndoToTheKindTheyReplaced) {
  Act([&] { document.SetStandardPaper(5, true); });
  Act([&] { document.SetStandardPaper(5, true); });  // the same paper again
  EXPECT_EQ(StepCount(), 1u);
  EXPECT_NEAR(document.GetPageWidth(), 2100.0, 1e-9);
  Act([&] { document.SetCustomPaper(u"100 mm", u"50 mm", true); });
  EXPECT_NEAR(document.GetPageWidth(), 1000.0, 1e-9);
  EXPECT_NEAR(document.GetPageHeight(), 500.0, 1e-9);
  // Undo has to bring back the kind and the paper row together, since the page size is worked out
  // from both.
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(document.GetDocProps().GetPageSizeKind(), CKVDocProps::kStandardPaper);
  EXPECT_EQ(document.GetDocProps().GetPaperIndex(), 5);
  EXPECT_NEAR(document.GetPageHeight(), 2970.0, 1e-9);
  ASSERT_TRUE(document.Redo());
  EXPECT_NEAR(document.GetPageWidth(), 1000.0, 1e-9);

  Act([&] { document.SetPrinterPaper(true); });
  Act([&] { document.SetCustomPaper(u"10 mm", u"20 mm", true); });
  ASSERT_TRUE(document.Undo());
  // The page returns to the stored paper, the kind in force just before, and not to the standard
  // paper used earlier.
  EXPECT_EQ(document.GetDocProps().GetPageSizeKind(), CKVDocProps::kStoredPaper);
  EXPECT_NEAR(document.GetPageWidth(), 2100.0, 1e-9);
  // The stored paper keeps its own orientation; a standard paper turns with the page.
  Act([&] { document.SetPageOrientation(0, true); });
  EXPECT_NEAR(document.GetPageWidth(), 2100.0, 1e-9);
  Act([&] { document.SetStandardPaper(5, true); });
  // The orientation set while the stored paper was in use takes effect only now: A4 turned is 2970
  // wide.
  EXPECT_NEAR(document.GetPageWidth(), 2970.0, 1e-9);
  // The first Undo takes back the standard paper, the second the orientation.
  ASSERT_TRUE(document.Undo());
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(document.GetDocProps().GetOrientation(), 1);
  EXPECT_NEAR(document.GetPageWidth(), 2100.0, 1e-9);
}

TEST_F(PageSetupTest, TakingAPrinterPaperUndoesToThePaperKeptBefore) {
  // The starting paper is set outside a user action. The Undo below must come back to exactly
  // these two numbers.
  document.SetStoredPaperSize(2100, 2970, false);
  Act([&] { document.SetStandardPaper(3, true); });
  const double standardWidth = document.GetPageWidth();
  // Same as printer paper, on a printer with A3: the paper first, then the page follows it.
  Act([&] {
    // Both calls share one action, so one Undo has to restore the stored paper and the page size
    // kind.
    document.SetStoredPaperSize(2970, 4200, true);
    document.SetPrinterPaper(true);
  });
  EXPECT_NEAR(document.GetPageWidth(), 2970.0, 1e-9);
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(document.GetDocProps().GetPageSizeKind(), CKVDocProps::kStandardPaper);
  // The stored paper must come back even though the page no longer uses it; otherwise a later
  // switch to the printer paper would bring up the A3 size.
  EXPECT_EQ(document.GetDocProps().GetStoredPaperWidth(), 2100);
  EXPECT_EQ(document.GetDocProps().GetStoredPaperHeight(), 2970);
  EXPECT_NEAR(document.GetPageWidth(), standardWidth, 1e-9);
  ASSERT_TRUE(document.Redo());
  EXPECT_EQ(document.GetDocProps().GetStoredPaperWidth(), 2970);
  EXPECT_NEAR(document.GetPageHeight(), 4200.0, 1e-9);

  // A page that follows the printer takes a new paper at once; the same paper again is no step.
  Act([&] { document.SetStoredPaperSize(2159, 2794, true); });
  // No second SetPrinterPaper is needed, because the page already has the stored kind.
  EXPECT_NEAR(document.GetPageWidth(), 2159.0, 1e-9);
  const size_t steps = StepCount();
  Act([&] { document.SetStoredPaperSize(2159, 2794, true); });
  EXPECT_EQ(StepCount(), steps);
  ASSERT_TRUE(document.Undo());
  EXPECT_NEAR(document.GetPageWidth(), 2970.0, 1e-9);
}

TEST_F(PageSetupTest, TheDrawingScaleReadsBackAsSetAndUndoesThroughTheScaleKind) {
  // The texts keep the smaller side at "1 mm": a scale of 100 gives 1 mm to 100 mm, and 0.25 gives
  // 4 mm to 1 mm because 1 / 0.25 = 4. The null texts of the last case mean that only the number
  // is checked.
  struct ScaleCase {
    double scale;
    const char16_t* page;
    const char16_t* drawing;
  } const cases[] = {{100.0, u"1 mm", u"100 mm"}, {0.25, u"4 mm", u"1 mm"}, {1.0 / 3.0, nullptr, nullptr}};
  for (const ScaleCase& test : cases) {
    EXPECT_TRUE(document.SetDrawingScale(test.scale));
    // Compared exactly, not within a tolerance, so even 1/3 has to come back to the last bit.
    EXPECT_EQ(document.GetDrawingScale(), test.scale);
    EXPECT_FALSE(document.SetDrawingScale(test.scale));  // unchanged
    if (test.page != nullptr) {
      EXPECT_EQ(document.GetDocProps().GetScalePageText(), test.page);
      EXPECT_EQ(document.GetDocProps().GetScaleDrawingText(), test.drawing);
    }
  }
  // Zero and negative scales are refused and the 1/3 from the loop stays in force, which the
  // second Undo below relies on.
  EXPECT_FALSE(document.SetDrawingScale(0.0));
  EXPECT_FALSE(document.SetDrawingScale(-2.0));

  Act([&] { document.SetScaleRatio(0, 3, true); });  // 1 : 100
  EXPECT_DOUBLE_EQ(document.GetDrawingScale(), 100.0);
  EXPECT_EQ(document.GetDocProps().GetScaleKind(), CKVDocProps::kPredefinedScale);
  Act([&] { document.SetScaleTexts(u"1 mm", u"20 mm", true); });
  EXPECT_DOUBLE_EQ(document.GetDrawingScale(), 20.0);
  ASSERT_TRUE(document.Undo());
  // The kind has to return along with the number: 1 : 100 came from a table, 1 mm to 20 mm from
  // texts.
  EXPECT_EQ(document.GetDocProps().GetScaleKind(), CKVDocProps::kPredefinedScale);
  EXPECT_DOUBLE_EQ(document.GetDrawingScale(), 100.0);
  ASSERT_TRUE(document.Undo());
  EXPECT_NEAR(document.GetDrawingScale(), 1.0 / 3.0, 1e-9);
  Act([&] { document.SetScaleRatio(5, 0, true); });  // no such table
  // The count is still the two scale changes above, although both are undone; the refused table
  // adds nothing.
  EXPECT_EQ(StepCount(), 2u);
}

TEST_F(PageSetupTest, SettingsUndoAndRedoAndRefuseWhatTheyMust) {
  // Each case pairs a setter with a reader. Readers return double so that flags, integers and
  // lengths share one comparison.
  struct SettingCase {
    const char* name;
    std::function<void()> set;
    std::function<double()> read;
  } const cases[] = {
      {"unit", [&] { document.SetUnit(4, true); }, [&] { return document.GetDocProps().GetUnit(); }},
      {"unit setting", [&] { document.SetUnitSetting(3, true); },
       [&] { return document.GetDocProps().GetUnitSetting(); }},
      {"shadow offset", [&] { document.SetShadowOffset(7.0, 20.0, true); },
       [&] { return document.GetShadowOffset().x; }},
      {"snap sensitivity", [&] { document.SetSnapSensitivity(9, true); },
       [&] { return document.GetSnapSensitivity(); }},
      {"grid option", [&] { document.SetOptionFlag(0x4, false, true); },
       [&] { return document.GetOptionFlags(); }},
      {"smart guides option", [&] { document.SetOptionFlag(0x100, true, true); },
       [&] { return document.GetOptionFlags(); }},
      {"legs", [&] { document.SetMaxNumOfLegs(4, true); }, [&] { return document.GetMaxNumOfLegs(); }},
      {"distance", [&] { document.SetMinDistToShapes(12.5, true); },
       [&] { return document.GetMinDistToShapes(); }},
      {"flow around", [&] { document.SetFlowAroundObjects(false, true); },
       [&] { return document.GetFlowAroundObjects(); }},
      {"bypass groups", [&] { document.SetConnectBypassGroups(false, true); },
       [&] { return document.GetConnectBypassGroups(); }},
      {"jump orientation", [&] { document.SetLineJumpOrient(0, true); },
       [&] { return document.GetLineJumpOrient(); }},
      {"jump type", [&] { document.SetLineJumpType(5, true); },
       [&] { return document.GetLineJumpType(); }},
      {"jump size", [&] { document.SetLineJumpSize(3.0, true); },
       [&] { return document.GetLineJumpSize(); }},
      {"print zoom", [&] { document.SetPrintSetting(CKVDocument::PrintSetting::kZoom, 55.5, true); },
       [&] { return document.GetPrintSetting(CKVDocument::PrintSetting::kZoom); }},
      {"print justification",
       [&] { document.SetPrintSetting(CKVDocument::PrintSetting::kJustification, 4, true); },
       [&] { return document.GetPrintSetting(CKVDocument::PrintSetting::kJustification); }},
      {"print paper orientation",
       [&] { document.SetPrintSetting(CKVDocument::PrintSetting::kPaperOrientation, 0, true); },
       [&] { return document.GetDocProps().GetStoredPaperOrientation(); }},
      {"print use placing",
       [&] { document.SetPrintSetting(CKVDocument::PrintSetting::kUsePlacing, 0, true); },
       [&] { return document.GetDocProps().GetPrintLayout().usePlacing; }},
      {"print backgrounds separately",
       [&] { document.SetPrintSetting(CKVDocument::PrintSetting::kBackgroundsSeparately, 1, true); },
       [&] { return document.GetDocProps().GetPrintLayout().backgroundsSeparately; }},
      {"preview kind", [&] { document.SetPreviewKind(0, true); },
       [&] { return document.GetDocProps().GetPreviewKind(); }},
  };
  // All cases run on one document, and each starts from what the previous ones left. The two
  // option cases act on the same flag word, one clearing a bit and the other setting one.
  for (const SettingCase& test : cases) {
    SCOPED_TRACE(test.name);
    const double before = test.read();
    const size_t steps = StepCount();
    Act(test.set);
    const double after = test.read();
    // A case whose new value equals the starting value would prove nothing about undo, so the test
    // stops here.
    ASSERT_NE(before, after);
    ASSERT_EQ(StepCount(), steps + 1);
    Act(test.set);  // unchanged: no step
    EXPECT_EQ(StepCount(), steps + 1);
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(test.read(), before);
    // Redo leaves the new value in place and the history at its end, ready for the next case to
    // add exactly one step.
    ASSERT_TRUE(document.Redo());
    EXPECT_EQ(test.read(), after);
  }
  const int32_t unit = document.GetDocProps().GetUnit();
  document.SetUnit(12, false);
  document.SetUnit(-1, false);
  // Units 12 and -1 are both outside the range and leave the unit as it was.
  EXPECT_EQ(document.GetDocProps().GetUnit(), unit);
  EXPECT_FALSE(document.SetOptionFlag(0x8000, true, false));
}

TEST_F(PageSetupTest, FittingThePageToTheDrawingMovesItToTheOrigin) {
  document.InitNewDocument();
  const double width = document.GetPageWidth();
  // With no shapes there is nothing to fit to: the page keeps its size and no step is recorded.
  Act([&] { document.FitPageToDrawing(true); });  // nothing drawn
  EXPECT_EQ(StepCount(), 0u);
  EXPECT_EQ(document.GetPageWidth(), width);
  CKVPage* page = document.GetPageAt(0);
  for (KV_DPOINT pin : {KV_DPOINT{100, 50}, KV_DPOINT{300, 250}}) {
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(document.NewObjectId());
    CKVPlaceObject::Placement placement;
    placement.pinX = pin.x;
    placement.pinY = pin.y;
    placement.width = placement.height = 20;
    // The local pin is half of the size, so each pin is the centre of a 20 by 20 shape.
    placement.locPinX = placement.locPinY = 10;
    shape->SetPlacementDirect(placement);
    // The shapes are added outside a user action, so the Undo below takes back only the fit.
    page->AppendPaint(std::move(shape));
  }
  Act([&] { document.FitPageToDrawing(true); });
  EXPECT_EQ(document.GetDocProps().GetPageSizeKind(), CKVDocProps::kCustom);
  // The shapes cover 90 to 110 and 290 to 310 across, 40 to 60 and 240 to 260 down. The page
  // becomes 310 - 90 = 220 wide and 260 - 40 = 220 high.
  EXPECT_NEAR(document.GetPageWidth(), 220.0, 1e-9);
  EXPECT_NEAR(document.GetPageHeight(), 220.0, 1e-9);
  // All shapes move by the same -90 across and -40 down: the first pin goes from 100 to 10, the
  // second from 250 to 210.
  EXPECT_NEAR(page->GetPaintAt(0)->GetPinXCell().GetDouble(), 10.0, 1e-9);
  EXPECT_NEAR(page->GetPaintAt(1)->GetPinYCell().GetDouble(), 210.0, 1e-9);
  // The fit is one step: kind, page size and shape positions return together.
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(document.GetDocProps().GetPageSizeKind(), CKVDocProps::kStandardPaper);
  EXPECT_EQ(document.GetPageWidth(), width);
  EXPECT_NEAR(page->GetPaintAt(0)->GetPinXCell().GetDouble(), 100.0, 1e-9);
}

}  // namespace
