// Two running copies of the editor side by side, as a user may have them: a master dragged out
// of the library bar of one and let go on the drawing of the other lands there, and the drawing
// saved in that copy holds it.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "tests/userpath/harness/library_bar_finder.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

#ifdef KV_BUILT_LIBRARIES_DIR
namespace {

class TwoEditorsTest : public KVUserPathTest {};

void TwoEditorsPause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// The largest visible window whose name the test says is the one wanted.
KVXWindow LargestWindowNamed(KVXInput& input, const std::function<bool(const std::string&)>& wanted) {
  KVXWindow largest;
  for (const KVXWindow& window : input.VisibleWindows()) {
    if (!wanted(window.name)) continue;
    if (largest.id.empty() || window.geometry.width() * window.geometry.height() >
                                  largest.geometry.width() * largest.geometry.height()) {
      largest = window;
    }
  }
  return largest;
}

// The copy without a drawing goes by the program's name alone, the other by its drawing's too.
KVXWindow LibraryCopyWindow(KVXInput& input) {
  return LargestWindowNamed(input, [](const std::string& name) { return name == kProgramTitle; });
}
KVXWindow DrawingCopyWindow(KVXInput& input) {
  return LargestWindowNamed(input, [](const std::string& name) {
    return name.rfind(std::string(kProgramTitle) + " - Kalven1", 0) == 0;
  });
}

// Where the window manager shows the window now; empty when it shows no such window.
QRect GeometryOf(KVXInput& input, const std::string& id) {
  for (const KVXWindow& window : input.VisibleWindows()) {
    if (window.id == id) return window.geometry;
  }
  return {};
}

// The window brought to the front, out of the maximised state (a double click on its title bar)
// and into the area, each step waited for until the window shows it. A copy started while the user
// was still busy in the other may come up behind it (the window manager keeps new windows from
// taking the focus then), so it is fetched as from the task bar before its title bar is clicked.
void PlaceWindow(KVXSession& session, KVXInput& input, const KVXWindow& window, const QRect& area) {
  session.Run({"xdotool", "windowactivate", "--sync", window.id});
  WaitUntil([&] { return input.ActiveWindowName() == window.name; });
  input.Click(QPoint(window.geometry.center().x(), std::max(2, window.geometry.top() - 30)));
  input.Click(QPoint(window.geometry.center().x(), std::max(2, window.geometry.top() - 30)));
  WaitUntil([&] {
    const QRect now = GeometryOf(input, window.id);
    return !now.isNull() && now != window.geometry;
  });
  session.Run({"xdotool", "windowsize", window.id, std::to_string(area.width()), std::to_string(area.height())});
  session.Run({"xdotool", "windowmove", window.id, std::to_string(area.left()), std::to_string(area.top())});
  WaitUntil([&] {
    const QRect now = GeometryOf(input, window.id);
    return std::abs(now.width() - area.width()) <= 4 && std::abs(now.height() - area.height()) <= 4 &&
           std::abs(now.left() - area.left()) <= 10;
  });
}

TEST_F(TwoEditorsTest, AMasterDraggedFromOneCopysLibraryBarLandsInTheOtherCopysDrawing) {
  const std::filesystem::path shipped = CopyShippedLibrary("network.kvl");
  // The first copy draws; the second holds the library.
  ASSERT_TRUE(EnsureEditor());
  ASSERT_EQ(Editor().NewDocument(), "");
  ASSERT_TRUE(WaitUntil([&] { return !FindPage(Screen()).isNull(); }));
  KVEditorProcess other(Session(), Input());
  ASSERT_EQ(other.Start({shipped.string()}), "");
  // The second copy's splash screen bears the program's title too: wait for its main window.
  KVXWindow libraryWindow;
  KVXWindow drawingWindow;
  ASSERT_TRUE(WaitUntil([&] {
    libraryWindow = LibraryCopyWindow(Input());
    drawingWindow = DrawingCopyWindow(Input());
    return !libraryWindow.id.empty() && libraryWindow.geometry.width() > Screen().width() / 2 && !drawingWindow.id.empty();
  }))
      << "the second copy shows no main window, or the first lost its drawing " << KeepPicture(Screen(), "two-editors-started");
  const QRect screen = Screen().rect();
  PlaceWindow(Session(), Input(), libraryWindow, QRect(0, 30, screen.width() / 2 - 10, screen.height() - 60));
  PlaceWindow(Session(), Input(), drawingWindow, QRect(screen.width() / 2, 30, screen.width() / 2, screen.height() - 60));
  libraryWindow = LibraryCopyWindow(Input());
  drawingWindow = DrawingCopyWindow(Input());
  ASSERT_FALSE(libraryWindow.geometry.intersects(drawingWindow.geometry))
      << Describe(libraryWindow.geometry) << " and " << Describe(drawingWindow.geometry) << " "
      << KeepPicture(Screen(), "two-editors-placed");

  KVLibraryBarCells cells;
  ASSERT_TRUE(WaitUntil([&] { return !(cells = FindLibraryBarCells(Screen(), libraryWindow.geometry)).masters.empty(); },
                        std::chrono::seconds(5)))
      << "no masters in the second copy's bar " << KeepPicture(Screen(), "two-editors-no-bar");
  QImage before = Screen();
  const QRect page = FindPage(before.copy(drawingWindow.geometry)).translated(drawingWindow.geometry.topLeft());
  ASSERT_FALSE(page.isNull()) << KeepPicture(before, "two-editors-no-page");
  const QPoint drop = page.topLeft() + QPoint(std::min(150, page.width() / 2), std::min(150, page.height() / 2));

  // Press on the router, a few small moves to start the drag, on across to the drawing, let go.
  const QPoint router = cells.masters.front();
  Input().MoveTo(router);
  Input().Press();
  for (int step = 1; step <= 3; ++step) {
    Input().MoveTo(router + QPoint(3 * step, 2 * step));
    TwoEditorsPause(40);
  }
  constexpr int kSteps = 16;
  for (int step = 1; step <= kSteps; ++step) {
    Input().MoveTo(router + (drop - router) * step / kSteps);
    TwoEditorsPause(60);
  }
  TwoEditorsPause(300);
  Input().Release();
  QImage after;
  QRect landed;
  WaitUntil([&] { return (landed = ChangedBox(before, after = Screen(), page, 25)).adjusted(-6, -6, 6, 6).contains(drop); });
  KeepPicture(after, "two-editors-dropped");
  EXPECT_TRUE(landed.adjusted(-6, -6, 6, 6).contains(drop))
      << "nothing landed where the router was let go: " << Describe(landed);
  EXPECT_FALSE(landed.intersects(libraryWindow.geometry)) << Describe(landed);
  EXPECT_TRUE(other.Running()) << "the copy the router came from ended";

  // Saved from the first copy, the drawing holds the router.
  const std::filesystem::path file = Session().Home() / "files" / "from-another-copy.kvd";
  Input().Click(page.bottomRight() - QPoint(20, 20));
  const std::vector<KVXWindow> dialogsBefore = Editor().OtherWindows();
  Input().Key({"ctrl+shift+s"});
  std::vector<KVXWindow> dialog;
  ASSERT_TRUE(WaitUntil([&] { return !(dialog = NewWindows(dialogsBefore, Editor().OtherWindows())).empty(); }))
      << "Save As opened no dialog " << KeepPicture(Screen(), "two-editors-no-save");
  Session().Run({"xdotool", "windowactivate", "--sync", dialog.front().id});
  Input().Key({"ctrl+a"});
  Input().Type(file.string());
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(file); })) << "nothing saved at " << file;
  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", file.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(described.status, 0) << described.output;
  EXPECT_EQ(described.output, "shape Router\n");
  other.Stop();
  Editor().Stop();
}

}  // namespace
#endif
