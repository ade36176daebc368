// The Page page: each way of sizing the page and each orientation reach the page cells on OK,
// the choices that do not apply are disabled, and the printer's paper is taken only when the
// printer reports one.
#include "documents/properties/layout_miniature.h"
#include "model/document/containers/containers.h"
#include "model/drawables/shapes/shape.h"
#include "tests/documents/layout_test_printer.h"
#include "tests/documents/properties/doc_prop_fixture.h"

namespace {

// An A3 printer at 100 pixels an inch with a 10-pixel margin.
LayoutTestPrinter A3Printer() { return LayoutTestPrinter({{1169, 1654, 2970, 4200}}, 100.0, 10); }

// Sizes in the model are tenths of a millimetre: A4 is 2100 x 2970 and "100 mm" becomes 1000. The
// document is shared by the whole table, so each case first puts back the same paper, orientation
// and unit and then opens a sheet of its own.
TEST_F(DocPropTest, PageSizeKindsAndOrientationReachThePageCells) {
  struct Case {
    const char* name;
    int32_t kindButton;
    int32_t paperRow;  // -1: none chosen
    const char* width;  // typed for a custom size, else null
    const char* height;
    int32_t orientationButton;
    // The expected size is the one after orientation. For "4 in" by "6 in" the edits give 1016 x
    // 1524 (4 x 254 and 6 x 254), and landscape swaps them to 1524 x 1016.
    double pageWidth;
    double pageHeight;
  };
  // Paper rows are positions in the page's list: 0 is Letter, 5 A4, 6 A3 and 9 A0. Letter is 8.5 x
  // 11 inches, so 2159 x 2794 upright and 2794 x 2159 in landscape.
  const Case cases[] = {
      {"A3 landscape", kDrawPagePredefined, 6, nullptr, nullptr, kDrawPageLandscape, 4200, 2970},
      {"A4 portrait", kDrawPagePredefined, 5, nullptr, nullptr, kDrawPagePortrait, 2100, 2970},
      {"Letter landscape", kDrawPagePredefined, 0, nullptr, nullptr, kDrawPageLandscape, 2794, 2159},
      {"A0 portrait", kDrawPagePredefined, 9, nullptr, nullptr, kDrawPagePortrait, 8410, 11890},
      {"custom in mm", kDrawPageCustom, -1, "100 mm", "50 mm", kDrawPagePortrait, 1000, 500},
      {"custom in inches, landscape", kDrawPageCustom, -1, "4 in", "6 in", kDrawPageLandscape, 1524, 1016},
      {"custom as bare numbers in the document unit", kDrawPageCustom, -1, "30", "20", kDrawPagePortrait,
       300, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model().SetStandardPaper(5, false);
    Model().SetPageOrientation(1, false);
    // The unit matters to the row with bare numbers: "30" is read as 30 mm and stored as 300. The
    // texts that name a unit do not depend on it.
    Model().GetDocProps().SetUnit(8);  // millimetres
    RunSheet(
        [&](CDocPropDlg& sheet) {
          CKVPropertyPage& page = *sheet.GetPage(kDocPropPageIndex);
          // The kind goes first, because the paper list and the size edits are enabled only for
          // the kind they belong to.
          Click(page, c.kindButton);
          if (c.paperRow >= 0) ChoosePaper(page, c.paperRow);
          if (c.width != nullptr) {
            Type(page, kDrawPageWidthEdit, QString::fromUtf8(c.width));
            Type(page, kDrawPageHeightEdit, QString::fromUtf8(c.height));
          }
          // Orientation is clicked after the size is entered, so a landscape case has to turn a
          // size that is already there.
          Click(page, c.orientationButton);
          Press(sheet, kIdOk);
        },
        kDocPropPageIndex);
    // The tolerance of 0.5 is a twentieth of a millimetre, enough for rounding between inches and
    // model units but not for a wrong paper.
    EXPECT_NEAR(Model().GetPageWidth(), c.pageWidth, 0.5);
    EXPECT_NEAR(Model().GetPageHeight(), c.pageHeight, 0.5);
  }
}

TEST_F(DocPropTest, ChoicesThatDoNotApplyAreDisabled) {
  struct Case {
    int32_t kindButton;
    bool list;
    bool edits;
    bool orientation;
  };
  // The order makes the items change state between rows: the orientation buttons are on, then off
  // for the printer's paper, then on again, so a page that only ever disables them fails at the
  // last row.
  const Case cases[] = {
      {kDrawPagePredefined, true, false, true},
      {kDrawPageSameAsPrinter, false, false, false},
      {kDrawPageCustom, false, true, true},
  };
  RunSheet(
      [&](CDocPropDlg& sheet) {
        CKVPropertyPage& page = *sheet.GetPage(kDocPropPageIndex);
        // Each paper is listed with its size, the document's own chosen.
        auto* list = qobject_cast<QComboBox*>(Item(page, kDrawPagePaperList));
        ASSERT_NE(list, nullptr);
        // Fatal on purpose, since the rows read next, up to row 6, need a filled list.
        ASSERT_EQ(list->count(), 10);
        EXPECT_EQ(list->itemText(6), QStringLiteral("A3: 297 mm x 420 mm"));
        EXPECT_EQ(list->itemText(0), QStringLiteral("Letter:  8.5 in x 11 in"));
        // The list row and the document's paper index share one numbering, so they compare
        // directly.
        EXPECT_EQ(list->currentIndex(), Model().GetDocProps().GetPaperIndex());
        // An empty drawing has no contents to adjust to; the other choices still work.
        EXPECT_FALSE(Item(page, kDrawPageFitToDrawing)->isEnabled());
        for (const Case& c : cases) {
          SCOPED_TRACE(c.kindButton);
          Click(page, c.kindButton);
          EXPECT_EQ(Item(page, kDrawPagePaperList)->isEnabled(), c.list);
          EXPECT_EQ(Item(page, kDrawPageWidthEdit)->isEnabled(), c.edits);
          EXPECT_EQ(Item(page, kDrawPageHeightEdit)->isEnabled(), c.edits);
          EXPECT_EQ(Item(page, kDrawPagePortrait)->isEnabled(), c.orientation);
          EXPECT_EQ(Item(page, kDrawPageLandscape)->isEnabled(), c.orientation);
        }
      },
      kDocPropPageIndex);
}

TEST_F(DocPropTest, AdjustToDrawingContentsSizesThePageAroundTheShapes) {
  // The shape has to be there before the sheet opens, as this choice is disabled for an empty
  // drawing. The rectangle spans 900 - 200 = 700 by 700 - 300 = 400, and the page takes that
  // extent, not the far corner at 900, 700.
  ASSERT_NE(Model().GetPageAt(0)->DrawRect({200, 300}, {900, 700}), nullptr);
  RunSheet(
      [&](CDocPropDlg& sheet) {
        CKVPropertyPage& page = *sheet.GetPage(kDocPropPageIndex);
        ASSERT_TRUE(Item(page, kDrawPageFitToDrawing)->isEnabled());
        Click(page, kDrawPageFitToDrawing);
        std::u16string width;
        CKVControl(&page, kDrawPageWidthEdit).GetText(width);
        // The edit shows the new width as soon as the choice is made, before OK: 700 tenths of a
        // millimetre are written as 70 mm.
        EXPECT_EQ(width, u"70 mm");
        Press(sheet, kIdOk);
      },
      kDocPropPageIndex);
  EXPECT_NEAR(Model().GetPageWidth(), 700, 0.5);
  EXPECT_NEAR(Model().GetPageHeight(), 400, 0.5);
}

TEST_F(DocPropTest, SameAsPrinterTakesThePrinterPaperOnlyWhenItReportsOne) {
  struct Case {
    const char* name;
    LayoutTestPrinter printer;
    // The stored paper expected after the click: the printer's own A3, or the 2100 x 2970 set
    // beforehand when the printer reports no paper.
    int32_t storedWidth;
    int32_t storedHeight;
  };
  Case cases[] = {
      {"an A3 printer", A3Printer(), 2970, 4200},
      {"a printer without paper", LayoutTestPrinter({}, 100.0, 10), 2100, 2970},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model().SetStandardPaper(5, false);
    // A known A4 size, different from the A3 printer's, tells a size taken from the printer apart
    // from one left alone.
    Model().GetDocProps().SetStoredPaperSize(2100, 2970);
    // Declared inside the loop body, so it stays in place for the whole run of the sheet and ends
    // before the next case names its own printer.
    CurrentTestPrinter current(&c.printer);
    RunSheet(
        [&](CDocPropDlg& sheet) {
          CKVPropertyPage& page = *sheet.GetPage(kDocPropPageIndex);
          Click(page, kDrawPageSameAsPrinter);
          // The click itself changes the sheet's working copy; the document follows with OK and is
          // checked after the run.
          EXPECT_EQ(sheet.GetWorkingProps().GetStoredPaperWidth(), c.storedWidth);
          EXPECT_EQ(sheet.GetWorkingProps().GetStoredPaperHeight(), c.storedHeight);
          Press(sheet, kIdOk);
        },
        kDocPropPageIndex);
    // The kind is stored even when the printer had no paper to give; the page then uses the size
    // stored earlier.
    EXPECT_EQ(Model().GetDocProps().GetPageSizeKind(), CKVDocProps::kStoredPaper);
    EXPECT_NEAR(Model().GetPageWidth(), c.storedWidth, 0.5);
    EXPECT_NEAR(Model().GetPageHeight(), c.storedHeight, 0.5);
  }
}

TEST_F(DocPropTest, MiniatureFollowsThePageAndRedrawsOnlyForAChange) {
  LayoutTestPrinter printer = A3Printer();
  CurrentTestPrinter current(&printer);
  RunSheet(
      [&](CDocPropDlg& sheet) {
        CKVPropertyPage& page = *sheet.GetPage(kDocPropPageIndex);
        auto* miniature = static_cast<CDrawPage&>(page).GetMiniature();
        ASSERT_NE(miniature, nullptr);
        // The same object, not an equal copy, so what is read from the sheet's layout below is
        // also what the miniature draws from.
        EXPECT_EQ(miniature->GetLayout(), &sheet.GetLayout());
        Click(page, kDrawPageCustom);
        // 1000 mm cannot fit on one A3 sheet, which is 297 mm or 420 mm wide depending on how it
        // lies.
        Type(page, kDrawPageWidthEdit, QStringLiteral("1000 mm"));
        // A page wider than the sheet spreads over sheets side by side.
        EXPECT_GT(ReadMiniatureInput(sheet.GetLayout()).across, 1);
        Click(page, kDrawPageLandscape);
        const KVMiniatureInput landscape = ReadMiniatureInput(sheet.GetLayout());
        EXPECT_GT(landscape.paperWidth, landscape.paperHeight);

        // The result is dropped: this call uses up the refresh left by the clicks and typing
        // above, so the two checks below depend only on the text typed after it.
        sheet.TakeMiniatureRefresh(static_cast<CDrawPage&>(page));
        std::u16string same;
        CKVControl(&page, kDrawPageWidthEdit).GetText(same);
        // The text is read back from the edit and typed again, so the value is the one the page
        // already holds, however the page writes it.
        Type(page, kDrawPageWidthEdit, QString::fromStdU16String(same));
        EXPECT_FALSE(sheet.TakeMiniatureRefresh(static_cast<CDrawPage&>(page)));
        Type(page, kDrawPageWidthEdit, QStringLiteral("900 mm"));
        EXPECT_TRUE(sheet.TakeMiniatureRefresh(static_cast<CDrawPage&>(page)));
      },
      kDocPropPageIndex);
}

}  // namespace
