// A DXF floor plan written by ezdxf opened as a user opens it, from the Open dialog: one page per
// view of the drawing and one for its paper-space sheet, each showing the plan's walls, paged
// through with Ctrl+Page Down as the window's title names each view.
#include <filesystem>
#include <string>

#include <QImage>
#include <QRect>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class DxfOpenTest : public KVUserPathTest {};

// The walls are drawn in black (colour 7), the room names in blue (colour 5).
constexpr QRgb kWallLine = qRgb(0x00, 0x00, 0x00);
constexpr QRgb kRoomText = qRgb(0x00, 0x00, 0xff);

TEST_F(DxfOpenTest, AFloorPlanOpensWithAPagePerViewAndShowsItsWallsOnEach) {
  const std::filesystem::path folder = Session().Home() / "files";
  std::filesystem::create_directories(folder);
  const std::filesystem::path drawing = folder / "floor_plan.dxf";
  std::filesystem::copy_file(KV_EXAMPLES_DIR "/floor_plan.dxf", drawing, std::filesystem::copy_options::overwrite_existing);

  ASSERT_TRUE(EnsureEditor());
  const std::vector<KVXWindow> beforeOpen = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  ASSERT_TRUE(AnswerFileDialog(beforeOpen, drawing.string()));
  ASSERT_TRUE(Editor().WaitForTitle("/files/floor_plan - Top"))
      << Editor().MainTitle() << ": " << KeepPicture(Screen(), "dxf-open");
  ASSERT_TRUE(WaitUntil([&] { return NewWindows(beforeOpen, Editor().OtherWindows()).empty(); }))
      << "a message came with the drawing: " << KeepPicture(Screen(), "dxf-open-message");

  // Each view's page shows the plan: walls, and on the pages seen from above the room names (the
  // slanted ones of the isometric view are smoothed into other shades).
  const struct {
    const char* title;
    bool namesShow;
  } pages[] = {{"/files/floor_plan - Top", true},
               {"/files/floor_plan - Top (2)", true},
               {"/files/floor_plan - SE Isometric", false},
               {"/files/floor_plan - Sheet A3", true}};
  for (size_t i = 0; i < std::size(pages); ++i) {
    SCOPED_TRACE(pages[i].title);
    if (i > 0) Input().Key({"ctrl+Next"});
    ASSERT_TRUE(Editor().WaitForTitle(pages[i].title)) << Editor().MainTitle();
    QImage shown;
    QRect page;
    ASSERT_TRUE(WaitUntil([&] {
      page = FindPage(shown = Screen());
      return !page.isEmpty() && !ColourBox(shown, page, kWallLine).isEmpty() &&
             (!pages[i].namesShow || !ColourBox(shown, page, kRoomText).isEmpty());
    })) << "the plan does not show " << KeepPicture(shown, "dxf-page");
    // The walls fill most of the page's width, as the page was sized for the drawing.
    const QRect walls = ColourBox(shown, page, kWallLine);
    EXPECT_GT(walls.width(), page.width() / 2) << KeepPicture(shown, "dxf-walls");
    if (i == 0) KeepPicture(shown, "dxf-open-page");
  }
  EXPECT_EQ(Editor().SanitizerReport(), "");
}

}  // namespace
