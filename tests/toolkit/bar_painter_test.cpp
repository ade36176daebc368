// Borders and grippers around a bar's client area.
#include "toolkit/bars/bar_painter.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

using BarPainterTest = ToolkitTest;

TEST_F(BarPainterTest, BordersAndGrippersTakeTheirRoom) {
  KVSBarMetrics metrics;
  // With these at zero, what CalcNonClientSize returns comes from the style flags. Its RECT holds
  // four edge widths, not a position: {0, 0, 0, 1} is one pixel at the bottom.
  metrics.leftBorder = metrics.topBorder = metrics.rightBorder = metrics.bottomBorder = 0;
  CKVSBarPainter painter(&metrics);

  metrics.style = kCbrsAlignTop | kCbrsBorderBottom;
  EXPECT_EQ(painter.CalcNonClientSize(), (RECT{0, 0, 0, 1}));
  BarRecordingPort port;
  RECT rect{0, 0, 100, 30};
  // DrawBorders takes the border off the rect it is given, so bottom 30 becomes 29. The fill it
  // records is the row that was freed, one column short of the right edge.
  painter.DrawBorders(port, &rect);
  EXPECT_EQ(rect, (RECT{0, 0, 100, 29}));
  ASSERT_EQ(port.calls.size(), 1u);
  EXPECT_EQ(port.calls[0], "Fill " + BarRecordingPort::Hex(ToolkitGlobalData().buttonShadow) + " 0,29,99,30");

  metrics.style = kCbrsAlignTop | kCbrsGripper;
  EXPECT_EQ(painter.CalcNonClientSize().left, kGripperRoom);
  // A floating bar gives the gripper no room even with its flag set, so it must not be drawn
  // either.
  metrics.style = kCbrsAlignTop | kCbrsGripper | kCbrsFloating;
  EXPECT_EQ(painter.CalcNonClientSize().left, 0);
  BarRecordingPort floating;
  painter.PaintNonClient(floating, {100, 30});
  EXPECT_TRUE(floating.With("Fill " + BarRecordingPort::Hex(ToolkitGlobalData().buttonHighlight)).empty());
}

TEST_F(BarPainterTest, Look2000DrawsOneGripLineInsteadOfTwo) {
  KVSBarMetrics metrics;
  CKVSBarPainter painter(&metrics);
  const std::string raisedTop = "Fill " + BarRecordingPort::Hex(ToolkitGlobalData().buttonHighlight);
  BarRecordingPort classic;
  // The classic look comes first because the look2000 flag is shared state. Six calls are two
  // lines of two strokes and a dot; one line without its dot leaves two.
  painter.DrawGripper(classic, {0, 0, 8, 30}, true);
  ToolkitContext().bars.look2000 = true;
  BarRecordingPort look2000;
  painter.DrawGripper(look2000, {0, 0, 8, 30}, true);
  // Each line is a raised 3-D frame (two highlight strokes), the classic one also a corner dot.
  EXPECT_EQ(classic.With(raisedTop).size(), 6u);
  EXPECT_EQ(look2000.With(raisedTop).size(), 2u);
}

}  // namespace
