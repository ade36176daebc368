// Section grids painted into a recording port: caption row, cells, lines, focus and repaints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_model.h"
#include "model/cells/objects/si_table.h"
#include "tests/model/pictures/draw/recording_port.h"

namespace {

class SectionGridPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    shape.width.SetDouble(2.0);
    grid.SetCaption(u"Transform");
    CKVTableRow& row = grid.AddRow();
    row.AddCaptionCell(u"Width");
    row.AddPropertyCell(&shape.width, kPropWidth, kGridPlain);
    grid.AddRow().AddCaptionCell(u"Pin");
  }

  // What was drawn, without the clip changes around each text.
  std::vector<std::string> Drawn() const {
    std::vector<std::string> found;
    for (const std::string& call : port.calls) {
      if (call.rfind("Clip ", 0) != 0) found.push_back(call);
    }
    return found;
  }

  std::vector<std::string> Calls(const char* prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : port.calls) {
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    }
    return found;
  }

  FakeDocument document;
  FakeShape shape{&document, 3};
  CKVSITable grid{kSectionTransform};
  RecordingPort port;
  const RECT everything{0, 0, 1000, 1000};
};

TEST_F(SectionGridPaintTest, PaintsCaptionCellsFillersAndLines) {
  port.SetBkMode(kBkOpaque);
  grid.Draw(port, 10, 20, everything, 8, 14);
  const std::vector<std::string> expected = {
      // Caption row without cells: grey across the grid, title inset 5 by 2.
      "Fill E6E6E6 10,20,210,36",
      "Text 000000 15,22,205,34 36 Transform",
      // Row 1: caption cell in button face and red, value cell in window colour and purple.
      "Fill F0F0F0 10,36,110,52",
      "Text 0000FF 16,38,108,50 36 Width",
      "Fill FFFFFF 110,36,210,52",
      "Text 800080 115,36,210,52 36 2",
      // Row 2 is one cell short: the rest is filled with the window colour.
      "Fill F0F0F0 10,52,110,68",
      "Text 0000FF 16,54,108,66 36 Pin",
      "Fill FFFFFF 110,52,210,68",
      // Lines: the grid, the caption row, every data cell.
      "Frame A0A0A0 10,20,210,68",
      "Frame A0A0A0 10,20,210,36",
      "Frame A0A0A0 10,36,110,52",
      "Frame A0A0A0 110,36,210,52",
      "Frame A0A0A0 10,52,110,68",
  };
  EXPECT_EQ(Drawn(), expected);
  EXPECT_EQ(port.GetBkMode(), kBkOpaque);
}

TEST_F(SectionGridPaintTest, ActiveCaptionWithCellsAndFormulaColours) {
  grid.GetCaptionRow().AddCaptionCell(u"X");
  grid.SetActive(true);
  grid.SetFormulaMode(true);
  grid.DrawCaptionRow(port, 0, 0);
  const std::vector<std::string> caption = {
      "Fill D1B499 0,0,100,16",
      "Text 000000 5,0,100,16 36 Transform",
      "Fill F0F0F0 100,0,200,16",
      "Text 0000FF 106,2,198,14 36 X",
  };
  EXPECT_EQ(Drawn(), caption);

  port.calls.clear();
  grid.DrawCell(port, 1, 1, RECT{100, 16, 200, 32}, 8, 14);
  EXPECT_EQ(Calls("Text"), std::vector<std::string>{"Text 800000 105,16,200,32 36 2"});

  port.calls.clear();
  grid.DrawCaptionLines(port, 0, 0);
  const std::vector<std::string> lines = {
      "Frame A0A0A0 0,0,200,16",
      "Frame A0A0A0 0,0,100,16",
      "Frame A0A0A0 100,0,200,16",
  };
  EXPECT_EQ(port.calls, lines);
}

TEST_F(SectionGridPaintTest, UpdateRectangleLimitsRowsAndCells) {
  // Only row 2 (y 32..48) and the first column meet it.
  grid.Draw(port, 0, 0, RECT{0, 40, 50, 45}, 8, 14);
  EXPECT_EQ(Calls("Text"), (std::vector<std::string>{"Text 000000 5,2,195,14 36 Transform",
                                                     "Text 0000FF 6,34,98,46 36 Pin"}));
}

TEST_F(SectionGridPaintTest, CollapsedAndHiddenGrids) {
  grid.SetCollapsed(true);
  grid.Draw(port, 0, 0, everything, 8, 14);
  const std::vector<std::string> collapsed = {
      "Fill E6E6E6 0,0,200,16",
      "Text 000000 5,2,195,14 36 Transform",
      "Frame A0A0A0 0,0,200,16",
  };
  EXPECT_EQ(Drawn(), collapsed);

  port.calls.clear();
  grid.SetVisible(false);
  grid.Draw(port, 0, 0, everything, 8, 14);
  grid.DrawFocus(port, 0, 0);
  EXPECT_FALSE(grid.RedrawPropertyCell(port, 0, 0, everything, &shape.width, 8, 14));
  EXPECT_TRUE(port.calls.empty());
}

TEST_F(SectionGridPaintTest, FocusFrame) {
  struct Case {
    int32_t row, column;
    bool collapsed;
    const char* frame;  // null: nothing drawn
  };
  const Case cases[] = {
      {1, 1, false, "Frame 000000 102,18,198,30"},
      {0, 0, false, "Frame 000000 102,2,198,14"},  // past the title box
      {0, 0, true, "Frame 000000 102,2,198,14"},
      {1, 1, true, nullptr},
      {-1, 1, false, nullptr},
      {1, -1, false, nullptr},
  };
  for (const Case& c : cases) {
    port.calls.clear();
    grid.SetCollapsed(c.collapsed);
    grid.SetCurrentCell(c.row, c.column);
    grid.DrawFocus(port, 0, 0);
    const std::vector<std::string> expected =
        c.frame != nullptr ? std::vector<std::string>{c.frame} : std::vector<std::string>{};
    EXPECT_EQ(port.calls, expected) << c.row << "," << c.column << " " << c.collapsed;
  }
}

TEST_F(SectionGridPaintTest, RepaintsOnlyTheBoundCell) {
  EXPECT_TRUE(grid.RedrawPropertyCell(port, 0, 0, everything, &shape.width, 8, 14));
  const std::vector<std::string> repaint = {
      "Fill FFFFFF 101,17,199,31",
      "Text 800080 105,17,199,31 36 2",
  };
  EXPECT_EQ(Drawn(), repaint);

  port.calls.clear();
  // Outside the update rectangle horizontally: found, nothing painted.
  EXPECT_TRUE(grid.RedrawPropertyCell(port, 0, 0, RECT{0, 0, 50, 100}, &shape.width, 8, 14));
  // Rows outside it vertically are not searched; an unbound cell is not found.
  EXPECT_FALSE(grid.RedrawPropertyCell(port, 0, 0, RECT{0, 40, 500, 100}, &shape.width, 8, 14));
  EXPECT_FALSE(grid.RedrawPropertyCell(port, 0, 0, everything, &shape.height, 8, 14));
  grid.SetCollapsed(true);
  EXPECT_FALSE(grid.RedrawPropertyCell(port, 0, 0, everything, &shape.width, 8, 14));
  EXPECT_TRUE(port.calls.empty());
}

// Keeps the clip as a device would and notes, with each text, the box it was cut to.
class SectionGridClipPort : public RecordingPort {
 public:
  SectionGridClipPort() { m_clip.CreateRectRgn(clip); }
  int GetClipRegion(CRgn* region) override {
    *region = m_clip;
    return 1;
  }
  int ExtSelectClipRgn(const CRgn* region, int mode) override {
    if (region == nullptr) {
      m_clip.CreateRectRgn(clip);
    } else if (mode == kRgnCopy) {
      m_clip = *region;
    } else {
      CRgn combined;
      combined.CombineRgn(m_clip, *region, mode);
      m_clip = combined;
    }
    return m_clip.IsEmpty() ? 1 : 2;
  }
  void DrawText(const std::u16string& text, const RECT& r, unsigned flags) override {
    calls.push_back("Text cut to " + Box(m_clip.GetRgnBox()) + " " + std::string(text.begin(), text.end()));
    RecordingPort::DrawText(text, r, flags);
  }
  CRgn m_clip;
};

// Every text of a grid is cut at the box it is drawn in, within the clip the caller set, and the
// caller's clip is back afterwards: a long formula never runs over its neighbours.
TEST_F(SectionGridPaintTest, TextsAreCutAtTheirBoxesWithinTheCallersClip) {
  SectionGridClipPort clipped;
  clipped.clip = RECT{0, 0, 150, 1000};
  clipped.m_clip.CreateRectRgn(clipped.clip);
  grid.Draw(clipped, 10, 20, everything, 8, 14);
  grid.RedrawPropertyCell(clipped, 10, 20, everything, &shape.width, 8, 14);
  std::vector<std::string> cuts;
  for (const std::string& call : clipped.calls) {
    if (call.rfind("Text cut", 0) == 0) cuts.push_back(call);
  }
  const std::vector<std::string> expected = {
      "Text cut to 15,22,150,34 Transform",  // the caller's clip ends before the box does
      "Text cut to 16,38,108,50 Width",
      "Text cut to 115,36,150,52 2",
      "Text cut to 16,54,108,66 Pin",
      "Text cut to 115,37,150,51 2",
  };
  EXPECT_EQ(cuts, expected);
  EXPECT_EQ(clipped.m_clip.GetRgnBox(), clipped.clip);
}

}  // namespace
