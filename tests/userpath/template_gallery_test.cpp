// The gallery and the start dialog as a user meets them: File > Template Gallery... chosen with
// the mouse, the network category and its first template picked with the keyboard, and the new
// drawing's devices seen on its page and in the saved file; then a start without a document,
// where the start dialog greets the user and Escape leaves an empty editor.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/userpath/screen_shot.h"
#include "tests/userpath/user_fixture.h"

namespace {

class TemplateGalleryUserTest : public KVUserPathTest {};

// Darker than the grid: the devices' outlines, their labels and the links.
constexpr int kGalleryInk = 150;

void GalleryPause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

TEST_F(TemplateGalleryUserTest, TheNetworkTemplateFromTheGalleryMakesANewDrawingOfItsDevices) {
  ASSERT_TRUE(EnsureEditor());
  const std::string emptyTitle = Editor().MainTitle();
  // File > Template Gallery..., the second row of the File menu.
  ASSERT_EQ(Menus().ChooseByMouse({'F', {{1, 'T'}}}), "");
  KVXWindow gallery;
  ASSERT_TRUE(WaitUntil([&] { return !(gallery = WindowNamed("Template Gallery")).id.empty(); }))
      << KeepPicture(Screen(), "gallery-not-open");
  GalleryPause(300);
  KeepPicture(Screen(), "gallery-open");
  // The categories have the focus: typing finds one; Tab goes to its templates, Down and Up pick
  // the first (Basic Network comes before Rack Diagram) and Return takes it.
  Input().Type("Computers");
  GalleryPause(200);
  Input().Key({"Tab"});
  Input().Key({"Down"});
  Input().Key({"Up"});
  GalleryPause(200);
  KeepPicture(Screen(), "gallery-chosen");
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([&] { return WindowNamed("Template Gallery").id.empty(); }))
      << KeepPicture(Screen(), "gallery-still-open");
  ASSERT_TRUE(WaitUntil([&] { return Editor().MainTitle() != emptyTitle; })) << Editor().MainTitle();
  // A new untitled drawing, not the template file opened for editing.
  EXPECT_EQ(Editor().MainTitle().find("Basic Network"), std::string::npos) << Editor().MainTitle();

  // The page shows the devices: ink spread over much of it, not a blank page.
  QImage shown;
  QRect page;
  QRect ink;
  WaitUntil([&] {
    page = FindPage(shown = Screen());
    if (page.isNull()) return false;
    ink = InkBox(shown, page.adjusted(6, 6, -6, -6), kGalleryInk);
    return ink.width() > page.width() / 2 && ink.height() > page.height() / 3;
  });
  KeepPicture(shown, "gallery-network-drawing");
  ASSERT_FALSE(page.isNull()) << "no page";
  EXPECT_GT(ink.width(), page.width() / 2) << Describe(ink) << " on " << Describe(page);
  EXPECT_GT(ink.height(), page.height() / 3) << Describe(ink) << " on " << Describe(page);

  // Saved under a name of its own, the drawing holds the template's devices and links.
  const std::filesystem::path file = SaveDrawingAs("from-gallery");
  ASSERT_FALSE(file.empty());
  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", file.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(described.status, 0) << described.output;
  for (const char* line : {"shape Router\n", "shape Switch\n", "shape Workstation 2\n", "connector Switch -> Printer\n"}) {
    EXPECT_NE(described.output.find(line), std::string::npos) << line << " missing from:\n" << described.output;
  }
}

TEST_F(TemplateGalleryUserTest, AnEmptyStartShowsTheStartDialogAndEscapeLeavesAnEmptyEditor) {
  Editor().Stop();
  ASSERT_EQ(Editor().Start(), "");
  KVXWindow start;
  ASSERT_TRUE(WaitUntil([&] { return !(start = WindowNamed("Start")).id.empty(); }))
      << KeepPicture(Screen(), "start-dialog-missing");
  GalleryPause(400);
  KeepPicture(Screen(), "start-dialog");
  Input().Key({"Escape"});
  EXPECT_TRUE(WaitUntil([&] { return WindowNamed("Start").id.empty(); })) << KeepPicture(Screen(), "start-dialog-stays");
  EXPECT_TRUE(FindPage(Screen()).isNull()) << "a document opened after Escape";
  // The next scenarios start again without the dialog.
  Editor().Stop();
}

}  // namespace
