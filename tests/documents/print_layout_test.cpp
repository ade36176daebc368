// The print layout places a document's pages on printer sheets: several to a sheet, one page
// over several sheets, at a zoom or fitted to a number of sheets, justified on the sheet.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "documents/printing/print_layout.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "tests/documents/layout_test_printer.h"

namespace {

// At 254 dots an inch one printer pixel is one model unit (0.1 mm).
LayoutTestPrinter MakeA4A3Printer() {
  // Each entry gives a paper's width and height in printer pixels, then the same in 0.1 mm. The
  // margin of 50 pixels leaves 2000 x 2870 printable on upright A4, the figures behind most of the
  // expected values below.
  return LayoutTestPrinter({{2100, 2970, 2100, 2970}, {2970, 4200, 2970, 4200}}, 254.0, 50);
}

// The cases fill this by position, so a field inserted anywhere but at the end would silently
// shift their values.
struct LayoutDocumentSetup {
  std::u16string pageWidth;
  std::u16string pageHeight;
  int32_t pages = 1;
  int32_t paper = 0;  // 0 A4, 1 A3
  // 1 is upright. The tests below use both 2 and 0 for landscape.
  int32_t orientation = 1;
  // 1 prints at zoom, 2 fits the page to fitCount sheets; the cases with 0 expect 100 percent.
  int32_t sizeType = 0;
  double zoom = 100.0;
  int32_t fitCount = 1;
  // 1 lets several pages share a sheet when they fit.
  uint8_t tiling = 0;
  // With tiling on, 0 fills across first, 1 down first, and 2 across starting from the right.
  int32_t order = 0;
  // 0 puts the page at the top left of the sheet, 4 in the centre, 8 at the bottom right.
  int32_t justification = 0;
};

// Call this before constructing a CKVPrintLayout, which works from the settings stored here.
void BuildLayoutDocument(CKVDocument& document, const LayoutDocumentSetup& setup) {
  document.InitNewDocument();
  document.SetCustomPaper(setup.pageWidth, setup.pageHeight, false);
  while (document.GetPageCount() < setup.pages) document.AppendPage(std::make_unique<CKVPage>());
  CKVDocProps& props = document.GetDocProps();
  // The paper is stored with its upright sides even for landscape; the turn is carried by the
  // orientation alone.
  props.SetStoredPaperSize(setup.paper == 0 ? 2100 : 2970, setup.paper == 0 ? 2970 : 4200);
  props.SetOrientation(setup.orientation);
  // Held by reference, so the assignments below change the document's own settings and not a copy.
  CKVDocProps::PrintLayout& print = props.GetPrintLayout();
  print.sizeType = setup.sizeType;
  print.zoom = setup.zoom;
  print.layoutInteger = setup.fitCount;
  print.usePlacing = setup.tiling;
  print.placementMethod = setup.order;
  print.justification = setup.justification;
}

struct LayoutTilingCase {
  const char* name;
  LayoutDocumentSetup setup;
  double printZoom;
  // A positive count is pages to a sheet in that direction, a negative one is sheets to a page: 2
  // means two pages side by side, -3 one page cut over three sheets.
  int32_t across;
  int32_t down;
  int32_t sheets;
  int32_t sheet;  // the tile looked at
  int32_t page;
  // Both rectangles are in page pixels before zoom. At 50 percent an A4 sheet therefore measures
  // 4200 x 5940, and the fourth page lands at 2100, 2970.
  RECT destination;
  RECT source;
};

// A spread page starts at the paper's edge, and later pieces start at the 50 pixel margin. The
// 5000 wide page is cut at 2050 and 4050, so its last 950 pixels go to 50..1000. The 6000 tall
// page is cut at 2920 and 5790. Tiles count row by row: tile 4 of a 3 x 3 spread is the middle
// one. A centred 1000 pixel page starts at (2100 - 1000) / 2 = 550 and (2970 - 1000) / 2 = 985.
const LayoutTilingCase kLayoutTilingCases[] = {
    {"OnePagePerSheet", {u"210 mm", u"297 mm", 3}, 100, 1, 1, 3, 2, 2,
     {0, 0, 2100, 2970}, {0, 0, 2100, 2970}},
    {"FourPlacesThreePagesAcrossFirst", {u"105 mm", u"148.5 mm", 3, 0, 1, 0, 100, 1, 1, 0},
     100, 2, 2, 1, 0, 2, {0, 1485, 1050, 2970}, {0, 0, 1050, 1485}},
    {"FourPlacesDownFirst", {u"105 mm", u"148.5 mm", 3, 0, 1, 0, 100, 1, 1, 1},
     100, 2, 2, 1, 0, 2, {1050, 0, 2100, 1485}, {0, 0, 1050, 1485}},
    {"AcrossFirstFromTheRight", {u"105 mm", u"148.5 mm", 3, 0, 1, 0, 100, 1, 1, 2},
     100, 2, 2, 1, 0, 0, {1050, 0, 2100, 1485}, {0, 0, 1050, 1485}},
    {"WidePageOverThreeSheets", {u"500 mm", u"200 mm"}, 100, -3, 1, 3, 2, 0,
     {50, 0, 1000, 2000}, {4050, 0, 5000, 2000}},
    {"TallPageOverThreeSheets", {u"200 mm", u"600 mm"}, 100, 1, -3, 3, 1, 0,
     {0, 50, 2000, 2920}, {0, 2920, 2000, 5790}},
    {"LargePageBothWays", {u"500 mm", u"600 mm"}, 100, -3, -3, 9, 4, 0,
     {50, 50, 2050, 2920}, {2050, 2920, 4050, 5790}},
    {"HalfZoomFitsFourPages", {u"210 mm", u"297 mm", 4, 0, 1, 1, 50, 1, 1, 0},
     50, 2, 2, 1, 0, 3, {2100, 2970, 4200, 5940}, {0, 0, 2100, 2970}},
    {"LandscapePaper", {u"297 mm", u"210 mm", 1, 0, 2}, 100, 1, 1, 1, 0, 0,
     {0, 0, 2970, 2100}, {0, 0, 2970, 2100}},
    {"FitA3PageToOneA4Sheet", {u"297 mm", u"420 mm", 1, 0, 1, 2, 100, 1},
     2000.0 / 2970.0 * 100, 1, 1, 1, 0, 0, {0, 0, 2970, 4200}, {0, 0, 2970, 4200}},
    {"CentredPage", {u"100 mm", u"100 mm", 1, 0, 1, 0, 100, 1, 0, 0, 4}, 100, 1, 1, 1, 0, 0,
     {550, 985, 1550, 1985}, {0, 0, 1000, 1000}},
    {"BottomRightPage", {u"100 mm", u"100 mm", 1, 0, 1, 0, 100, 1, 0, 0, 8}, 100, 1, 1, 1, 0, 0,
     {1100, 1970, 2100, 2970}, {0, 0, 1000, 1000}},
};

class PrintLayoutTilingTest : public ::testing::TestWithParam<LayoutTilingCase> {};

TEST_P(PrintLayoutTilingTest, PlacesPagesOnSheets) {
  const LayoutTilingCase& c = GetParam();
  LayoutTestPrinter printer = MakeA4A3Printer();
  CKVDocument document;
  BuildLayoutDocument(document, c.setup);
  // The printer must be current before the layout is constructed; a layout made without one places
  // nothing.
  const CurrentTestPrinter current(&printer);
  CKVPrintLayout layout(&document);
  EXPECT_NEAR(layout.GetPrintZoom(), c.printZoom, 1e-6);
  EXPECT_EQ(layout.GetTiling(), std::make_pair(c.across, c.down));
  EXPECT_EQ(layout.GetSheetCount(), c.sheets);
  RECT destination;
  RECT source;
  layout.GetTileRects(c.sheet, c.page, destination, source, true);
  EXPECT_EQ(destination, c.destination);
  EXPECT_EQ(source, c.source);
}

// The case names become test names, so googletest needs them unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PrintLayoutTilingTest, ::testing::ValuesIn(kLayoutTilingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Fitting to a number of sheets takes a grid whose long side follows the printable area's.
struct LayoutFitCase {
  const char* name;
  int32_t orientation;
  int32_t fitCount;
  double printZoom;
};

class PrintLayoutFitTest : public ::testing::TestWithParam<LayoutFitCase> {};

TEST_P(PrintLayoutFitTest, ZoomFollowsTheGrid) {
  const LayoutFitCase& c = GetParam();
  LayoutTestPrinter printer = MakeA4A3Printer();
  CKVDocument document;
  const bool portrait = c.orientation == 1;
  // The page's sides swap together with the orientation, so page and sheet lie the same way and
  // only the grid decides the zoom.
  BuildLayoutDocument(document, {portrait ? u"210 mm" : u"297 mm", portrait ? u"297 mm" : u"210 mm",
                                 1, 0, c.orientation, 2, 100, c.fitCount});
  const CurrentTestPrinter current(&printer);
  CKVPrintLayout layout(&document);
  EXPECT_NEAR(layout.GetPrintZoom(), c.printZoom, 1e-6);
}

const LayoutFitCase kLayoutFitCases[] = {
    // 2000 x 2870 printable on portrait paper for a 2100 x 2970 page.
    {"OneSheet", 1, 1, 2000.0 / 2100 * 100},
    {"TwoSheetsSideBySideOnPortrait", 1, 2, 2870.0 / 2970 * 100},
    {"EightSheetsFourAcrossOnPortrait", 1, 8, 2 * 2870.0 / 2970 * 100},
    {"SixteenSheets", 1, 16, 4 * 2000.0 / 2100 * 100},
    {"TwoSheetsStackedOnLandscape", 2, 2, 2870.0 / 2970 * 100},
    {"UnknownCountIsOneSheet", 1, 3, 2000.0 / 2100 * 100},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrintLayoutFitTest, ::testing::ValuesIn(kLayoutFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pieces of a page spread over sheets join on paper: each piece starts in the page where the
// one before ended, and together they cover the whole page.
TEST(PrintLayoutSpread, PiecesJoinWithoutGapsOrOverlaps) {
  // One page too wide, one too tall and one too large both ways, so that cuts in each direction
  // are tried alone and together.
  for (const auto& [width, height] : {std::pair{u"500 mm", u"200 mm"}, std::pair{u"200 mm", u"600 mm"},
                                      std::pair{u"500 mm", u"600 mm"}}) {
    for (int32_t justification : {0, 4, 8}) {
      SCOPED_TRACE(testing::Message() << "justification " << justification);
      LayoutTestPrinter printer = MakeA4A3Printer();
      CKVDocument document;
      BuildLayoutDocument(document, {width, height, 1, 0, 1, 0, 100, 1, 0, 0, justification});
      const CurrentTestPrinter current(&printer);
      CKVPrintLayout layout(&document);
      // The spans serve as loop bounds, so they are plain sheet counts, unlike the negative
      // numbers GetTiling gives for a spread page.
      const auto [spanX, spanY] = layout.GetSpan();
      const auto [pageWidth, pageHeight] = layout.GetPageSizePixels();
      for (int32_t row = 0; row < spanY; ++row) {
        // Holds where the last piece ended in the page; each row starts again at the page's left
        // edge.
        int32_t x = 0;
        for (int32_t column = 0; column < spanX; ++column) {
          RECT destination;
          RECT source;
          // Sheets are numbered along a row before going down, so the row is multiplied by the
          // sheets across.
          layout.GetTileRects(row * spanX + column, 0, destination, source, false);
          EXPECT_EQ(source.left, x) << "column " << column;
          // Equal widths mean that the piece is moved but not stretched.
          EXPECT_EQ(source.right - source.left, destination.right - destination.left);
          // What a sheet shows of the page lies on its paper.
          EXPECT_GE(destination.left, 0);
          EXPECT_LE(destination.right, 2100);
          x = source.right;
        }
        // The last piece must stop exactly at the page's edge: a smaller value would lose part of
        // the page, a larger one would print past it.
        EXPECT_EQ(x, pageWidth);
      }
      // The same sheets are walked again column by column, because top and bottom edges join only
      // between sheets above one another.
      for (int32_t column = 0; column < spanX; ++column) {
        int32_t y = 0;
        for (int32_t row = 0; row < spanY; ++row) {
          RECT destination;
          RECT source;
          layout.GetTileRects(row * spanX + column, 0, destination, source, false);
          EXPECT_EQ(source.top, y) << "row " << row;
          EXPECT_EQ(source.bottom - source.top, destination.bottom - destination.top);
          EXPECT_GE(destination.top, 0);
          EXPECT_LE(destination.bottom, 2970);
          y = source.bottom;
        }
        EXPECT_EQ(y, pageHeight);
      }
    }
  }
}

// A page within 1/300 inch of the paper is printed as exactly the paper.
TEST(PrintLayoutPageSize, SnapsToThePaperWithinTolerance) {
  struct SnapCase {
    int32_t paperPixels;
    int32_t pagePixels;
  };
  // At 600 dots an inch the tolerance is 2 pixels. A 210 mm page is 4960.6 pixels wide, kept as
  // 4960 when it does not snap. Paper of 4964 is 4 away and leaves the page alone; 4958 is exactly
  // 2 away and still snaps, so the limit itself counts.
  for (const SnapCase& c : {SnapCase{4961, 4961}, SnapCase{4964, 4960}, SnapCase{4958, 4958}}) {
    LayoutTestPrinter printer({{c.paperPixels, 7016, 2100, 2970}}, 600.0, 0);
    CKVDocument document;
    BuildLayoutDocument(document, {u"210 mm", u"100 mm"});
    const CurrentTestPrinter current(&printer);
    CKVPrintLayout layout(&document);
    EXPECT_EQ(layout.GetPageSizePixels().first, c.pagePixels) << "paper " << c.paperPixels;
  }
}

TEST(PrintLayoutPrinter, WithoutAPrinterNothingIsPlaced) {
  CKVDocument document;
  BuildLayoutDocument(document, {u"210 mm", u"297 mm", 2});
  CKVPrintLayout layout(&document);
  EXPECT_FALSE(layout.HasPrinter());
  EXPECT_EQ(layout.GetSheetCount(), 0);
  EXPECT_EQ(layout.GetTiling(), std::make_pair(-1, -1));
  // Filled with ones so that the checks below can tell rectangles that were cleared from
  // rectangles left untouched.
  RECT destination{1, 1, 1, 1};
  RECT source{1, 1, 1, 1};
  layout.GetTileRects(0, 0, destination, source, false);
  EXPECT_EQ(destination, RECT{});
  EXPECT_EQ(source, RECT{});
}

// Printing to a file and back leaves the layout without a printer; that must not cost the
// document its paper or turn a landscape page upright.
TEST(PrintLayoutPrinter, WithoutAPrinterTheDocumentKeepsItsPaperAndOrientation) {
  CKVDocument document;
  BuildLayoutDocument(document, {u"297 mm", u"210 mm", 1, 1, 2});
  CKVPrintLayout layout(&document);
  // Construction and an explicit recalculation are both covered, since either could write paper
  // settings back to the document.
  layout.Recalculate();
  EXPECT_EQ(document.GetDocProps().GetOrientation(), 2);
  EXPECT_EQ(document.GetDocProps().GetStoredPaperWidth(), 2970);
  EXPECT_EQ(document.GetDocProps().GetStoredPaperHeight(), 4200);
}

// The sheet lies landscape when the print setup turns the paper, and under a landscape page
// whatever the print setup says, so that such a page is not cut over upright sheets.
TEST(PrintLayoutPrinter, TheSheetTurnsWithThePrintSetupOrWithALandscapePage) {
  struct TurnCase {
    const char* name;
    int32_t pageOrientation;
    int32_t paperOrientation;
    bool portrait;
  } const cases[] = {
      {"both upright", 1, 1, true},
      {"print setup landscape", 1, 0, false},
      {"page landscape", 0, 1, false},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutTestPrinter printer = MakeA4A3Printer();
    CKVDocument document;
    // The page is square, so its size cannot hint at a direction and only the two orientation
    // settings decide.
    BuildLayoutDocument(document, {u"100 mm", u"100 mm", 1, 0, c.pageOrientation});
    // This has to be set before the layout is constructed below.
    document.GetDocProps().SetStoredPaperOrientation(c.paperOrientation);
    const CurrentTestPrinter current(&printer);
    CKVPrintLayout layout(&document);
    EXPECT_EQ(layout.IsPortrait(), c.portrait);
    EXPECT_EQ(layout.GetSheetSize(true), c.portrait ? std::make_pair(2100, 2970) : std::make_pair(2970, 2100));
  }
}

TEST(PrintLayoutPrinter, AnUnlistedPaperIsReplacedByThePrinters) {
  LayoutTestPrinter printer({{2970, 4200, 2970, 4200}}, 254.0, 50);
  CKVDocument document;
  BuildLayoutDocument(document, {u"210 mm", u"297 mm"});  // asks for A4
  const CurrentTestPrinter current(&printer);
  // Constructing the layout is enough to write the replacement paper into the document; nothing
  // else is called before the checks.
  CKVPrintLayout layout(&document);
  EXPECT_EQ(document.GetDocProps().GetStoredPaperWidth(), 2970);
  EXPECT_EQ(document.GetDocProps().GetStoredPaperHeight(), 4200);
  EXPECT_EQ(layout.GetSheetSize(true), std::make_pair(2970, 4200));
}

// A damaged page size or zoom never asks for an unbounded number of sheets.
TEST(PrintLayoutPrinter, DamagedNumbersStayBounded) {
  LayoutTestPrinter printer = MakeA4A3Printer();
  CKVDocument document;
  BuildLayoutDocument(document, {u"210 mm", u"297 mm", 1, 0, 1, 1, 0.0});
  const CurrentTestPrinter current(&printer);
  CKVPrintLayout layout(&document);
  // The zoom is a percentage that sheet sizes are divided by, so a stored zero has to be raised to
  // at least 1.
  EXPECT_GE(layout.GetPrintZoom(), 1.0);
  EXPECT_GT(layout.GetSheetCount(), 0);
  EXPECT_LT(layout.GetSheetCount(), 1000000);
}

// The pages named on each sheet, where the pages go several to a sheet or spread over sheets.
TEST(PrintLayoutSheets, SheetsNameTheirPages) {
  struct SheetPagesCase {
    LayoutDocumentSetup setup;
    // The first and last page on each sheet, counted from 0 and both included.
    std::vector<std::pair<int32_t, int32_t>> pages;
  };
  // Five pages at four to a sheet leave page 4 alone on the second. A 3000 pixel wide page needs
  // two sheets, so three pages take six. The largest page needs 3 x 3 sheets, all naming page 0.
  const SheetPagesCase cases[] = {
      {{u"105 mm", u"148.5 mm", 5, 0, 1, 0, 100, 1, 1, 0}, {{0, 3}, {4, 4}}},
      {{u"300 mm", u"200 mm", 3}, {{0, 0}, {0, 0}, {1, 1}, {1, 1}, {2, 2}, {2, 2}}},
      {{u"500 mm", u"600 mm", 1}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
  };
  for (const SheetPagesCase& c : cases) {
    LayoutTestPrinter printer = MakeA4A3Printer();
    CKVDocument document;
    BuildLayoutDocument(document, c.setup);
    const CurrentTestPrinter current(&printer);
    CKVPrintLayout layout(&document);
    // Stops here on a mismatch, because the loop below asks for each expected sheet by index.
    ASSERT_EQ(layout.GetSheetCount(), static_cast<int32_t>(c.pages.size()));
    for (size_t s = 0; s < c.pages.size(); ++s) {
      EXPECT_EQ(layout.GetSheetPages(static_cast<int32_t>(s)), c.pages[s]) << "sheet " << s;
    }
  }
}

TEST(PrintLayoutBreaks, APageOnOneSheetHasOneBreak) {
  LayoutTestPrinter printer = MakeA4A3Printer();
  CKVDocument document;
  BuildLayoutDocument(document, {u"100 mm", u"100 mm"});
  const CurrentTestPrinter current(&printer);
  CKVPrintLayout layout(&document);
  // Two rectangles as left, top, right, bottom: the sheet first, then its printable area, both in
  // the page's coordinates.
  std::array<double, 8> rects{};
  // True starts the walk over the page's sheets and false continues it, so the layout remembers
  // its place between calls. The result turns false once no sheet is left.
  ASSERT_TRUE(layout.NextSheetBreak(0, true, rects));
  // The sheet around the page at the top left, its printable area 5 mm in.
  EXPECT_EQ(rects, (std::array<double, 8>{0, 0, 2100, 2970, 50, 50, 2050, 2920}));
  EXPECT_FALSE(layout.NextSheetBreak(0, false, rects));
}

TEST(PrintLayoutBreaks, APageOverTwoSheetsHasTwoBreaks) {
  LayoutTestPrinter printer = MakeA4A3Printer();
  CKVDocument document;
  BuildLayoutDocument(document, {u"300 mm", u"200 mm"});
  const CurrentTestPrinter current(&printer);
  CKVPrintLayout layout(&document);
  std::array<double, 8> rects{};
  ASSERT_TRUE(layout.NextSheetBreak(0, true, rects));
  EXPECT_EQ(rects[0], 0);
  // The first sheet's printable area ends at 2100 - 50 = 2050, which is where the second sheet
  // takes over.
  EXPECT_EQ(rects[6], 2050);
  ASSERT_TRUE(layout.NextSheetBreak(0, false, rects));
  // The second sheet starts where the first one's print ended, drawn a little apart.
  EXPECT_EQ(rects[0], 2047);
  EXPECT_EQ(rects[4], 2053);
  EXPECT_FALSE(layout.NextSheetBreak(0, false, rects));
}

}  // namespace
