// The rows of the tool bars' style menus: which sample each row shows, the "More..." rows'
// texts inside the narrowed row, the raised frame under the mouse in the system colours, and
// nothing drawn without a document or for another command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/toolbars/style_menu_items.h"
#include <QImage>
#include <QPainter>

#include "model/document/document.h"
#include "render/ports/port_dc.h"
#include "tests/app/support/app_qt_application.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

namespace {

// The picture a port draws into, made before the port.
struct RowPicture {
  // The comma expression makes sure the Qt application exists before the image is built, and then
  // yields 120 as the width.
  RowPicture() : image((EnsureAppQtApplication(), 120), 30, QImage::Format_RGB32) {
    image.fill(Qt::white);
    painter.begin(&image);
  }
  // The image is declared before the painter, so it is destroyed after it; a painter must not
  // outlive the device it is drawing on.
  QImage image;
  QPainter painter;
};

// Writes down the lines and texts drawn, with the pen colour each line starts in.
class RowRecordingPort : private RowPicture, public CKVScreenDC {
 public:
  RowRecordingPort() : CKVScreenDC(nullptr, &painter) {}
  void MoveTo(int x, int y) override {
    // The colour is read at the move, so a pen selected between a move and its line would not show
    // in the record. The mask keeps the 24 colour bits, and 0 stands for no pen.
    const uint32_t color = GetPen() != nullptr ? GetPen()->GetRGB(nullptr) & 0xFFFFFF : 0;
    calls.push_back("move " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(color));
    CKVScreenDC::MoveTo(x, y);
  }
  void LineTo(int x, int y) override {
    calls.push_back("line " + std::to_string(x) + "," + std::to_string(y));
    CKVScreenDC::LineTo(x, y);
  }
  void DrawText(const std::u16string& text, const RECT& r, unsigned flags) override {
    // Each character is narrowed to one byte, which keeps plain ASCII texts intact but no others.
    texts.push_back(std::to_string(r.left) + "," + std::to_string(r.right) + " " + std::string(text.begin(), text.end()));
    CKVScreenDC::DrawText(text, r, flags);
  }

  std::vector<std::string> calls;
  std::vector<std::string> texts;
};

constexpr RECT kRow{0, 0, 100, 20};

// Indexes start at 0 within each menu, so the last line end item at 13 means fourteen rows.
// Commands just outside a menu's range give -1.
TEST(StyleMenuItemsTest, EachRowShowsItsPlaceInItsMenu) {
  struct Case {
    uint32_t command;
    int32_t index;
  };
  for (const Case& c : {Case{kCommandFirstLineEndItem, 0}, Case{kCommandLastLineEndItem, 13},
                        Case{kCommandFirstFillPatternItem, 0}, Case{kCommandLastFillPatternItem, 8},
                        Case{kCommandFirstLineWeightItem, 0}, Case{kCommandLastLineWeightItem, 10},
                        Case{kCommandFirstLinePatternItem, 0}, Case{kCommandLastLinePatternItem, 6},
                        Case{kCommandFirstLineEndItem - 1, -1}, Case{kCommandLastLineEndItem + 1, -1},
                        Case{kCommandLastLinePatternItem + 1, -1}, Case{kCommandFileSave, -1}}) {
    EXPECT_EQ(StyleMenuSampleIndex(c.command), c.index) << c.command;
  }
}

TEST(StyleMenuItemsTest, TheMoreRowsTextLiesInsideTheNarrowedRowAndTheMouseRaisesAFrame) {
  CKVDocument document;
  document.InitNewDocument();
  {
    RowRecordingPort port;
    ASSERT_TRUE(DrawStyleMenuRow(port, &document, kCommandLastLineWeightItem, kRow, false));
    // The row runs from 0 to 100, so the text is set in 6 on the left and 7 on the right. Without
    // the mouse no lines are drawn.
    EXPECT_EQ(port.texts, std::vector<std::string>{"6,93 More Line Weights..."});
    EXPECT_TRUE(port.calls.empty());
  }
  RowRecordingPort port;
  ASSERT_TRUE(DrawStyleMenuRow(port, &document, kCommandLastLineEndItem, kRow, true));
  const CKVSGlobalData& colors = ToolkitGlobalData();
  // The highlight goes up the left side and along the top, the dark shadow down the right side and
  // along the bottom, and the softer shadow repeats that corner one pixel further in, at 97 and
  // 19.
  const std::vector<std::string> frame = {
      "move 1,20 " + std::to_string(colors.buttonHighlight), "line 1,0", "line 98,0",
      "move 98,0 " + std::to_string(colors.darkShadow),      "line 98,20", "line 1,20",
      "move 97,0 " + std::to_string(colors.buttonShadow),    "line 97,19", "line 1,19"};
  // The iterator arithmetic below would step before the start of a shorter list. Only the end of
  // the list is compared, so the row may draw other lines first, but the frame must come last.
  ASSERT_GE(port.calls.size(), frame.size());
  EXPECT_EQ(std::vector<std::string>(port.calls.end() - static_cast<std::ptrdiff_t>(frame.size()), port.calls.end()), frame);
}

TEST(StyleMenuItemsTest, NothingIsDrawnWithoutADocumentOrForAnotherCommand) {
  CKVDocument document;
  document.InitNewDocument();
  struct Case {
    const CKVMasterDoc* document;
    uint32_t command;
  };
  for (const Case& c : {Case{nullptr, kCommandFirstLineWeightItem}, Case{&document, kCommandFileSave},
                        Case{&document, kCommandLastFillPatternItem + 1}}) {
    RowRecordingPort port;
    // The row is drawn as under the mouse, so a refused row must leave out the raised frame as
    // well as the sample and the text.
    EXPECT_FALSE(DrawStyleMenuRow(port, c.document, c.command, kRow, true)) << c.command;
    EXPECT_TRUE(port.calls.empty() && port.texts.empty()) << c.command;
  }
}

}  // namespace
