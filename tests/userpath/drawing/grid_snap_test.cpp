// The grid as a user sets it: Tools > Grid & Rulers... makes both spacings a fixed
// 5 mm (typed once as "5 mm", once as "  0.5CM "), and a rectangle dragged from points just
// beside its crossings lands with its corners on them; Snap & Glue... (Ctrl+Shift+U) turns
// snapping off, where a rectangle keeps the points dragged, and on again. Judged by the frames
// of the saved drawing, read back by kvdraw.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/userpath/harness/child_process.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

constexpr char kGridTitle[] = "Grid & Rulers";
constexpr char kSnapTitle[] = "Snap & Glue";
// 5 mm in model units of 0.1 mm.
constexpr double kGridStep = 50.0;

struct Frame {
  std::string name;
  double edges[4] = {0, 0, 0, 0};
};

std::vector<Frame> FramesOf(const std::string& output) {
  std::vector<Frame> frames;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    Frame frame;
    if (fields >> frame.name >> frame.edges[0] >> frame.edges[1] >> frame.edges[2] >> frame.edges[3]) frames.push_back(frame);
  }
  return frames;
}

bool OnGrid(double value) {
  const double rest = std::fmod(std::fabs(value), kGridStep);
  return std::min(rest, kGridStep - rest) < 0.01;
}

std::string Edges(const Frame& frame) {
  std::ostringstream text;
  for (const double edge : frame.edges) text << " " << edge;
  return text.str();
}

class GridSnapUserTest : public KVUserPathTest {
 protected:
  // Waits for the dialog's window; false with a picture otherwise.
  static ::testing::AssertionResult Opened(const std::string& title) {
    if (WaitUntil([&] { return !WindowNamed(title).id.empty(); }, std::chrono::seconds(10))) {
      Pause(300);
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no window \"" << title << "\" " << KeepPicture(Screen(), "grid-snap-no-dialog");
  }
  static ::testing::AssertionResult Closed(const std::string& title) {
    if (WaitUntil([&] { return WindowNamed(title).id.empty(); }, std::chrono::seconds(5))) {
      Pause(300);
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "\"" << title << "\" stayed open " << KeepPicture(Screen(), "grid-snap-open");
  }
  // "Snap to:" is the dialog's first box and has the focus; Return is OK.
  static ::testing::AssertionResult ToggleSnap() {
    Input().Key({"ctrl+shift+u"});
    if (auto opened = Opened(kSnapTitle); !opened) return opened;
    Input().Key({"space"});
    Pause(200);
    KeepPicture(Screen(), "snap-glue-dialog");
    Input().Key({"Return"});
    return Closed(kSnapTitle);
  }
};

TEST_F(GridSnapUserTest, AFiveMillimetreGridTakesTheCornersOfARectangleWhileSnapIsOn) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 4));
  const QRect& page = fresh.page;
  const QPoint empty = page.topLeft() + QPoint(page.width() * 9 / 10, page.height() * 19 / 20);

  // The fields from the top: two ruler origins, two grid origins, then each axis's spacing list
  // and its length.
  ASSERT_EQ(Menus().ChooseByMouse({'t', {{-3, 'g'}}}), "");
  ASSERT_TRUE(Opened(kGridTitle));
  Input().Key({"Tab", "Tab", "Tab", "Tab", "End", "Tab", "ctrl+a"});
  Input().Type("5 mm");
  // The same length in another unit, in capitals and with blanks around it.
  Input().Key({"Tab", "End", "Tab", "ctrl+a"});
  Input().Type("  0.5CM ");
  const QImage filled = Screen();
  Input().Key({"Tab", "space"});
  ASSERT_TRUE(Closed(kGridTitle)) << KeepPicture(filled, "grid-dialog-filled");
  KeepPicture(filled, "grid-dialog-filled");

  const QImage gridded = Screen();
  KeepPicture(gridded, "grid-5mm");
  const KVPageGrid grid = FindGrid(gridded, page);
  EXPECT_GT(grid.columns.size(), fresh.grid.columns.size()) << "the 5 mm grid is finer than the first one";

  ASSERT_GE(grid.columns.size(), 16u) << KeepPicture(gridded, "grid-5mm-lines");
  ASSERT_GE(grid.rows.size(), 16u) << KeepPicture(gridded, "grid-5mm-lines");

  // Each drag starts and ends a few pixels beside a crossing of the new grid, within the snap
  // distance. Snap is on in a new drawing: the first rectangle snaps. Off, the second keeps the
  // points dragged; on again, the third snaps.
  const QPoint beside(3, 2);
  DrawWithTool("ctrl+7", grid.At(2, 2) + beside, grid.At(6, 5) + beside, empty);
  ASSERT_TRUE(ToggleSnap());
  DrawWithTool("ctrl+7", grid.At(8, 8) + beside, grid.At(12, 11) + beside, empty);
  ASSERT_TRUE(ToggleSnap());
  DrawWithTool("ctrl+7", grid.At(2, 12) + beside, grid.At(6, 15) + beside, empty);
  KeepPicture(Screen(), "grid-5mm-rectangles");

  const std::filesystem::path file = SaveDrawingAs("grid-5mm");
  ASSERT_FALSE(file.empty());
  const KVCommandResult listed =
      RunCommand({KV_KVDRAW_PROGRAM, "--frames", file.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(listed.status, 0) << listed.output;
  const std::vector<Frame> frames = FramesOf(listed.output);
  ASSERT_EQ(frames.size(), 3u) << listed.output;
  const bool snapped[] = {true, false, true};
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    int onGrid = 0;
    for (const double edge : frames[i].edges) onGrid += OnGrid(edge) ? 1 : 0;
    if (snapped[i]) {
      EXPECT_EQ(onGrid, 4) << "a corner off the 5 mm grid:" << Edges(frames[i]);
    } else {
      EXPECT_LT(onGrid, 4) << "snapped while snap was off:" << Edges(frames[i]);
    }
    EXPECT_GT(frames[i].edges[2] - frames[i].edges[0], kGridStep) << Edges(frames[i]);
  }
}

}  // namespace
