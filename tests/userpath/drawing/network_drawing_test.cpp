// A network diagram made as a user makes one: the shipped network library opened with File >
// Library > Open, a router and two switches dragged from the library bar onto a new drawing, the
// connector tool drawn from the router to each switch, the drawing saved, the editor closed and
// the file opened again. kvdraw reads the saved file back (its shapes and what each connector's
// ends are glued to) and the reopened page shows what was drawn.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/userpath/harness/library_bar_finder.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

#ifdef KV_BUILT_LIBRARIES_DIR
namespace {

class NetworkDrawingTest : public KVUserPathTest {};

// The page's own frame lines lie within this many pixels of its edges.
constexpr int kPageBorder = 4;
// Darker than the grid: the shapes, their texts and the connectors.
constexpr int kInk = 150;

void NetworkPause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// A press on the master, a few small moves to start the drag, then on to the drop point with
// pauses so the drop target follows, and the release there.
void DragMaster(KVXInput& input, QPoint master, QPoint drop) {
  input.MoveTo(master);
  input.Press();
  for (int step = 1; step <= 3; ++step) {
    input.MoveTo(master + QPoint(3 * step, 2 * step));
    NetworkPause(40);
  }
  const QPoint started = master + QPoint(9, 6);
  constexpr int kSteps = 12;
  for (int step = 1; step <= kSteps; ++step) {
    input.MoveTo(started + (drop - started) * step / kSteps);
    NetworkPause(50);
  }
  NetworkPause(250);
  input.Release();
  NetworkPause(400);
}

TEST_F(NetworkDrawingTest, ARouterAndTwoSwitchesFromTheLibraryConnectedSavedAndReopened) {
  const std::filesystem::path shipped = CopyShippedLibrary("network.kvl");
  KVLibraryBarCells cells;
  ASSERT_TRUE(OpenLibraryOnNewDrawing(shipped, "network", cells));
  QImage withBar = Screen();
  QRect page = FindPage(withBar);
  ASSERT_FALSE(page.isNull()) << KeepPicture(withBar, "network-bar-no-page");
  const KVPageGrid grid = FindGrid(withBar, page);
  ASSERT_GE(grid.columns.size(), 14u) << Describe(page);
  ASSERT_GE(grid.rows.size(), 14u) << Describe(page);

  // The router at the top, the switches below it to either side. The masters come in the
  // library's order: router, switch, ...
  const QPoint router = grid.At(7, 3);
  const QPoint leftSwitch = grid.At(3, 10);
  const QPoint rightSwitch = grid.At(11, 10);
  const QPoint empty = grid.At(1, 13) + QPoint(5, 5);
  struct Placed {
    QPoint master;
    QPoint drop;
    const char* name;
  };
  const std::vector<Placed> placements = {{cells.masters[0], router, "router"},
                                          {cells.masters[1], leftSwitch, "left switch"},
                                          {cells.masters[1], rightSwitch, "right switch"}};
  for (const Placed& placed : placements) {
    const QImage beforeDrop = Screen();
    DragMaster(Input(), placed.master, placed.drop);
    Deselect(empty);
    const QImage afterDrop = Screen();
    const QRect landed = ChangedBox(beforeDrop, afterDrop, page, 25);
    EXPECT_TRUE(landed.adjusted(-6, -6, 6, 6).contains(placed.drop))
        << "the " << placed.name << " did not land where it was let go: " << Describe(landed) << " "
        << KeepPicture(afterDrop, std::string("network-dropped-") + placed.name);
  }
  const QImage shapes = Screen();

  // The connector tool from the router to each switch.
  for (const QPoint& to : {leftSwitch, rightSwitch}) {
    DrawWithTool("ctrl+9", router, to, empty);
    NetworkPause(200);
  }
  const QImage connected = Screen();
  KeepPicture(connected, "network-connected");
  // A line was drawn in the box between the router and each switch (the connectors route
  // round corners, so not along the straight way).
  for (const QPoint& to : {leftSwitch, rightSwitch}) {
    EXPECT_GT(ChangedCount(shapes, connected, QRect(router, to).normalized(), 25), 20)
        << "no connector between the router and " << to.x() << "," << to.y();
  }

  // Save As.
  const std::filesystem::path file = Session().Home() / "files" / "office-network.kvd";
  std::vector<KVXWindow> before = Editor().OtherWindows();
  Input().Key({"ctrl+shift+s"});
  ASSERT_TRUE(AnswerFileDialog(before, file.string()));
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(file); })) << "nothing saved at " << file;
  EXPECT_TRUE(Editor().WaitForTitle("office-network")) << Editor().MainTitle();
  Editor().CloseOtherWindows();

  // The saved file read back: three shapes named as their masters and two connectors, each from
  // the router to a switch.
  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", file.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(described.status, 0) << described.output;
  EXPECT_EQ(described.output,
            "shape Router\n"
            "shape Switch\n"
            "shape Switch\n"
            "connector Router -> Switch\n"
            "connector Router -> Switch\n");

  // Closed, and opened again in a new editor: the page shows the same drawing.
  Editor().Stop();
  ASSERT_TRUE(EnsureEditor());
  before = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  ASSERT_TRUE(AnswerFileDialog(before, file.string()));
  ASSERT_TRUE(Editor().WaitForTitle("office-network")) << Editor().MainTitle();
  Editor().CloseOtherWindows();
  // The page may sit elsewhere now and show more of itself (no library bar beside it); the
  // drawing on it, measured from the page's corner inside its border, is the same. The window
  // may still be laying itself out at first: the screen is read until it settles on a page.
  const auto inside = [](const QRect& found, const QSize& common) {
    return QRect(found.topLeft() + QPoint(kPageBorder, kPageBorder), common);
  };
  QImage reopened;
  QRect reopenedPage;
  QSize common;
  QRect drawn;
  QRect shown;
  WaitUntil([&] {
    reopenedPage = FindPage(reopened = Screen());
    if (reopenedPage.isNull()) return false;
    common = QSize(std::min(page.width(), reopenedPage.width()) - 2 * kPageBorder,
                   std::min(page.height(), reopenedPage.height()) - 2 * kPageBorder);
    drawn = InkBox(connected, inside(page, common), kInk).translated(-inside(page, common).topLeft());
    shown = InkBox(reopened, inside(reopenedPage, common), kInk).translated(-inside(reopenedPage, common).topLeft());
    return static_cast<bool>(SameBox(drawn, shown, 3));
  });
  KeepPicture(reopened, "network-reopened");
  ASSERT_FALSE(reopenedPage.isNull()) << "no page after reopening";
  EXPECT_TRUE(SameBox(drawn, shown, 3)) << Describe(drawn) << " then " << Describe(shown);
  const QImage drawnPage = connected.copy(inside(page, common));
  const QImage shownPage = reopened.copy(inside(reopenedPage, common));
  EXPECT_LE(ChangedCount(drawnPage, shownPage, drawnPage.rect(), 60), drawnPage.width() * drawnPage.height() / 500)
      << "the reopened page differs from the drawn one " << KeepPicture(shownPage, "network-reopened-page");
}

}  // namespace
#endif
