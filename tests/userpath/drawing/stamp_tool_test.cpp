// The Stamp tool as a user works with it: the shipped network library opened with File > Library >
// Open, its switch chosen in the library bar, Insert > Stamp, three clicks on the page; three
// switches show where the page was clicked, and kvdraw reads three switches back from the saved
// drawing.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/userpath/harness/library_bar_finder.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

#ifdef KV_BUILT_LIBRARIES_DIR
namespace {

class StampToolUserTest : public KVUserPathTest {};

TEST_F(StampToolUserTest, ThreeClicksWithTheStampToolPlaceThreeSwitchesFromTheLibrary) {
  const std::filesystem::path shipped = CopyShippedLibrary("network.kvl");
  KVLibraryBarCells cells;
  ASSERT_TRUE(OpenLibraryOnNewDrawing(shipped, "stamp", cells));
  const QImage withBar = Screen();
  const QRect page = FindPage(withBar);
  ASSERT_FALSE(page.isNull()) << KeepPicture(withBar, "stamp-bar-no-page");
  const KVPageGrid grid = FindGrid(withBar, page);
  ASSERT_GE(grid.columns.size(), 12u) << Describe(page);
  ASSERT_GE(grid.rows.size(), 12u) << Describe(page);

  // The switch is the library's second master; Insert > Stamp is the row after Connection Point.
  Input().Click(cells.masters[1]);
  ASSERT_EQ(Menus().ChooseByMouse({'i', {{10, 't'}}}), "");

  const std::vector<QPoint> clicks = {grid.At(3, 3), grid.At(10, 3), grid.At(6, 9)};
  for (size_t i = 0; i < clicks.size(); ++i) {
    const QImage beforeClick = Screen();
    Input().Click(clicks[i]);
    QRect landed;
    EXPECT_TRUE(WaitUntil([&] { return !(landed = ChangedBox(beforeClick, Screen(), page, 25)).isNull(); },
                          std::chrono::seconds(5)))
        << "nothing placed by click " << i << " " << KeepPicture(Screen(), "stamp-click-" + std::to_string(i));
    EXPECT_TRUE(landed.contains(clicks[i])) << "click " << i << ": " << Describe(landed) << " "
                                            << KeepPicture(Screen(), "stamp-click-" + std::to_string(i));
  }
  KeepPicture(Screen(), "stamp-three-switches");

  // Saved, and read back: three switches.
  const std::filesystem::path file = SaveDrawingAs("stamped-switches");
  ASSERT_FALSE(file.empty());
  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", file.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(described.status, 0) << described.output;
  EXPECT_EQ(described.output, "shape Switch\nshape Switch\nshape Switch\n");
}

}  // namespace
#endif
