// What the print-layout miniature draws, read from the drawing port's calls: the sheet grid in
// the paper colour with the pages in white on it, the inner sheet boundaries, the folded corner
// of a page that spans the sheets, the legend, and the "No Printer" sign.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "documents/properties/layout_miniature.h"
#include "tests/model/pictures/draw/recording_port.h"

namespace {

// 96 pixels an inch: a 300 x 200 pixel window is 793 x 529 model units.
constexpr int32_t kWidth = 300;
constexpr int32_t kHeight = 200;

std::vector<std::string> Draw(const KVMiniatureInput& input) {
  RecordingPort port;
  DrawLayoutMiniature(port, kWidth, kHeight, input);
  return port.calls;
}

int CountStarting(const std::vector<std::string>& calls, const std::string& start) {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [&](const std::string& call) { return call.rfind(start, 0) == 0; }));
}

bool HasText(const std::vector<std::string>& calls, const std::string& text) {
  return std::any_of(calls.begin(), calls.end(), [&](const std::string& call) {
    return call.rfind("Text ", 0) == 0 && call.size() >= text.size() &&
           call.compare(call.size() - text.size(), text.size(), text) == 0;
  });
}

const std::string kPaperFill = "Fill 827E0B";
const std::string kWhiteFill = "Fill FFFFFF";

KVMiniatureInput OnePage() {
  KVMiniatureInput input;
  input.paperWidth = 800;
  input.paperHeight = 1100;
  input.pageHeight = 600;
  input.pages = {0, 0, 500, 600};
  return input;
}

TEST(LayoutMiniature, LegendNamesPaperAndPageWithOrWithoutAPrinter) {
  for (const KVMiniatureInput& input : {OnePage(), KVMiniatureInput{}}) {
    const std::vector<std::string> calls = Draw(input);
    for (const char* word : {"Printer", "Paper", "Document", "Page"}) EXPECT_TRUE(HasText(calls, word)) << word;
    EXPECT_EQ(CountStarting(calls, "Frame 827E0B"), 1) << "the page box of the legend";
  }
}

TEST(LayoutMiniature, NoPrinterShowsTheSignInsteadOfSheets) {
  const std::vector<std::string> calls = Draw(KVMiniatureInput{});
  EXPECT_EQ(CountStarting(calls, "Ellipse"), 1);
  EXPECT_EQ(CountStarting(calls, "Fill 00FFFF"), 1);
  EXPECT_TRUE(HasText(calls, "No Printer"));
  // Only the legend's printer box is in the paper colour.
  EXPECT_EQ(CountStarting(calls, kPaperFill), 1);
}

TEST(LayoutMiniature, OnePageOnOneSheet) {
  const std::vector<std::string> calls = Draw(OnePage());
  EXPECT_EQ(CountStarting(calls, "Ellipse"), 0);
  EXPECT_FALSE(HasText(calls, "No Printer"));
  // The sheet and the legend's printer box; the page in white on the sheet.
  EXPECT_EQ(CountStarting(calls, kPaperFill), 2);
  ASSERT_GE(CountStarting(calls, kWhiteFill), 1);
  int sheet[4] = {};
  int page[4] = {};
  ASSERT_EQ(sscanf(calls[0].c_str(), "Fill 827E0B %d,%d,%d,%d", &sheet[0], &sheet[1], &sheet[2], &sheet[3]), 4);
  ASSERT_EQ(sscanf(calls[1].c_str(), "Fill FFFFFF %d,%d,%d,%d", &page[0], &page[1], &page[2], &page[3]), 4);
  EXPECT_EQ(page[0], sheet[0]);
  EXPECT_EQ(page[1], sheet[1]);
  EXPECT_LT(page[2], sheet[2]);
  EXPECT_LT(page[3], sheet[3]);
  // The sheet keeps the paper's proportions and stays left of the legend.
  EXPECT_NEAR(static_cast<double>(sheet[2] - sheet[0]) / (sheet[3] - sheet[1]), 800.0 / 1100.0, 0.02);
  EXPECT_LT(sheet[2], kWidth * 69 / 100);
  // The page is shorter than the sheets: no folded corner.
  EXPECT_EQ(CountStarting(calls, "Polygon"), 0);
}

TEST(LayoutMiniature, PageSpreadOverSheetsShowsTheirBoundariesAndAFoldedCorner) {
  struct Case {
    int32_t across;
    int32_t down;
    int boundaries;
  };
  for (const Case c : {Case{3, 2, 3}, Case{1, 4, 3}, Case{2, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.across) + " x " + std::to_string(c.down));
    KVMiniatureInput input;
    input.paperWidth = 800;
    input.paperHeight = 1100;
    input.across = c.across;
    input.down = c.down;
    input.pageHeight = 1100 * c.down;
    input.pages = {0, 0, 800 * c.across, 1100 * c.down};
    const std::vector<std::string> calls = Draw(input);
    // The grid, one line a boundary, and the legend's printer box.
    EXPECT_EQ(CountStarting(calls, kPaperFill), 1 + c.boundaries + 1);
    EXPECT_EQ(CountStarting(calls, "Polygon"), 2);
  }
}

TEST(LayoutMiniature, SheetsTooSmallToSeeBecomeVisibleCells) {
  KVMiniatureInput input;
  input.paperWidth = 800;
  input.paperHeight = 1100;
  input.across = 400;
  input.pageHeight = 1100;
  input.pages = {0, 0, 800 * 400, 1100};
  const std::vector<std::string> calls = Draw(input);
  // 400 sheets across would be lines under a unit apart: the grid shows cells of 8 units, a
  // bounded number of lines whatever the count.
  const int lines = CountStarting(calls, kPaperFill) - 2;
  EXPECT_GT(lines, 10);
  EXPECT_LT(lines, 100);
}

}  // namespace
