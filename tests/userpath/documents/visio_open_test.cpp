// A Visio XML drawing opened as a user opens it, from the Open dialog: the window is titled with
// the file's path and the drawing's page, and the drawing saved as a native one holds the drawing's shapes, as kvdraw
// reads the saved file back.
#include <filesystem>
#include <fstream>
#include <string>

#include <QImage>
#include <QRect>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class VisioOpenTest : public KVUserPathTest {};

constexpr QRgb kBoxFill = qRgb(0x9f, 0xc5, 0xe8);
constexpr QRgb kCableLine = qRgb(0xc0, 0x00, 0x00);

// A box of kvdraw's picture of the whole page where the screen shows it: the page's width fills
// the picture's, its top is the picture's top.
QRect OnScreen(const QRect& onPicture, const QImage& picture, const QRect& page) {
  const double scale = static_cast<double>(page.width()) / picture.width();
  return QRect(QPoint(page.left() + static_cast<int>(onPicture.left() * scale + 0.5),
                      page.top() + static_cast<int>(onPicture.top() * scale + 0.5)),
               QPoint(page.left() + static_cast<int>(onPicture.right() * scale + 0.5),
                      page.top() + static_cast<int>(onPicture.bottom() * scale + 0.5)));
}

// The left and right halves of an area.
QRect LeftHalf(const QRect& area) { return area.adjusted(0, 0, -area.width() / 2, 0); }
QRect RightHalf(const QRect& area) { return area.adjusted(area.width() / 2, 0, 0, 0); }

TEST_F(VisioOpenTest, AVisioDrawingOpensAndSavesAsANativeDrawingWithItsShapes) {
  const std::filesystem::path folder = Session().Home() / "files";
  std::filesystem::create_directories(folder);
  const std::filesystem::path drawing = folder / "network.vdx";
  std::ofstream(drawing, std::ios::binary)
      << "<?xml version='1.0' encoding='utf-8'?>\n"
         "<VisioDocument xmlns='http://schemas.microsoft.com/visio/2003/core'><Pages>"
         "<Page ID='0' NameU='Floor'><Shapes><Shape ID='1' Name='router'/><Shape ID='2' Name='switch'/>"
         "</Shapes></Page></Pages></VisioDocument>";

  ASSERT_TRUE(EnsureEditor());
  const std::vector<KVXWindow> beforeOpen = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  ASSERT_TRUE(AnswerFileDialog(beforeOpen, drawing.string()));
  // The drawing has no native file yet: its title is the path it came from, with its page's name.
  ASSERT_TRUE(Editor().WaitForTitle("/files/network - Floor"))
      << Editor().MainTitle() << ": " << KeepPicture(Screen(), "visio-open");
  ASSERT_TRUE(WaitUntil([&] { return NewWindows(beforeOpen, Editor().OtherWindows()).empty(); }))
      << "a message came with the drawing: " << KeepPicture(Screen(), "visio-open-message");

  const std::filesystem::path saved = SaveDrawingAs("network-saved");
  ASSERT_FALSE(saved.empty());
  Editor().CloseOtherWindows();

  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", saved.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(described.status, 0) << described.output;
  EXPECT_NE(described.output.find("shape router"), std::string::npos) << described.output;
  EXPECT_NE(described.output.find("shape switch"), std::string::npos) << described.output;
  EXPECT_EQ(Editor().SanitizerReport(), "");
}

// The two boxes and their glued cable show where kvdraw draws them; the left box dragged down
// takes the cable's begin with it while its end stays on the right box, and the drawing saved as
// a native one keeps what the screen showed.
TEST_F(VisioOpenTest, AnOpenedVisioDrawingShowsItsShapesWhereKvdrawDrawsThemAndItsCableFollowsAMove) {
  const std::filesystem::path folder = Session().Home() / "files";
  std::filesystem::create_directories(folder);
  const std::filesystem::path drawing = folder / "connected.vdx";
  std::filesystem::copy_file(KV_EXAMPLES_DIR "/connected.vdx", drawing, std::filesystem::copy_options::overwrite_existing);
  const QImage drawn = PictureOfSavedPage(drawing);
  ASSERT_FALSE(drawn.isNull());
  const QRect drawnRouter = ColourBox(drawn, LeftHalf(drawn.rect()), kBoxFill);
  const QRect drawnSwitch = ColourBox(drawn, RightHalf(drawn.rect()), kBoxFill);
  const QRect drawnCable = ColourBox(drawn, drawn.rect(), kCableLine);
  ASSERT_FALSE(drawnRouter.isEmpty() || drawnSwitch.isEmpty() || drawnCable.isEmpty()) << KeepPicture(drawn, "vdx-kvdraw");

  ASSERT_TRUE(EnsureEditor());
  const std::vector<KVXWindow> beforeOpen = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  ASSERT_TRUE(AnswerFileDialog(beforeOpen, drawing.string()));
  ASSERT_TRUE(Editor().WaitForTitle("/files/connected - Floor")) << Editor().MainTitle();
  QImage shown;
  QRect page;
  const auto showsBoxes = [&] {
    page = FindPage(shown = Screen());
    return !page.isEmpty() && !ColourBox(shown, LeftHalf(page), kBoxFill).isEmpty() &&
           !ColourBox(shown, RightHalf(page), kBoxFill).isEmpty();
  };
  ASSERT_TRUE(WaitUntil([&] { return showsBoxes(); })) << "the boxes do not show " << KeepPicture(shown, "vdx-opened");
  const int tolerance = std::max(3, page.width() / 80);
  const QRect router = ColourBox(shown, LeftHalf(page), kBoxFill);
  const QRect switchBox = ColourBox(shown, RightHalf(page), kBoxFill);
  EXPECT_TRUE(SameBox(OnScreen(drawnRouter, drawn, page), router, tolerance)) << KeepPicture(shown, "vdx-router");
  EXPECT_TRUE(SameBox(OnScreen(drawnSwitch, drawn, page), switchBox, tolerance)) << KeepPicture(shown, "vdx-switch");
  EXPECT_TRUE(SameBox(OnScreen(drawnCable, drawn, page), ColourBox(shown, page, kCableLine), tolerance))
      << KeepPicture(shown, "vdx-cable");

  // The router dragged by a corner of its fill, away from its text, as far down as it is high, twice.
  const QPoint grab = router.topLeft() + QPoint(6, 6);
  const QPoint down(0, 2 * router.height());
  Input().Key({"ctrl+1"});
  Input().Drag(grab, grab + down);
  Deselect(QPoint(page.center().x(), page.bottom() - 10));
  const QRect moved = router.translated(down);
  QImage after;
  ASSERT_TRUE(WaitUntil([&] { return static_cast<bool>(SameBox(moved, ColourBox(after = Screen(), LeftHalf(page), kBoxFill), tolerance)); }))
      << "the router did not move " << KeepPicture(after, "vdx-moved");
  // The cable now runs from the router's right side, at its new height, to the switch's left side.
  const QRect cable = ColourBox(after, page, kCableLine);
  EXPECT_NEAR(cable.left(), moved.right(), tolerance) << KeepPicture(after, "vdx-cable-begin");
  EXPECT_NEAR(cable.bottom(), moved.center().y(), tolerance) << KeepPicture(after, "vdx-cable-begin");
  EXPECT_NEAR(cable.right(), switchBox.left(), tolerance) << KeepPicture(after, "vdx-cable-end");
  EXPECT_NEAR(cable.top(), switchBox.center().y(), tolerance) << KeepPicture(after, "vdx-cable-end");

  // Saved as a native drawing, kvdraw draws what the screen showed.
  const std::filesystem::path saved = SaveDrawingAs("connected-saved");
  ASSERT_FALSE(saved.empty());
  Editor().CloseOtherWindows();
  const QImage savedPicture = PictureOfSavedPage(saved);
  ASSERT_FALSE(savedPicture.isNull());
  EXPECT_TRUE(SameBox(moved, OnScreen(ColourBox(savedPicture, LeftHalf(savedPicture.rect()), kBoxFill), savedPicture, page), tolerance))
      << KeepPicture(savedPicture, "vdx-saved-router");
  EXPECT_TRUE(SameBox(switchBox, OnScreen(ColourBox(savedPicture, RightHalf(savedPicture.rect()), kBoxFill), savedPicture, page), tolerance))
      << KeepPicture(savedPicture, "vdx-saved-switch");
  EXPECT_TRUE(SameBox(cable, OnScreen(ColourBox(savedPicture, savedPicture.rect(), kCableLine), savedPicture, page), tolerance))
      << KeepPicture(savedPicture, "vdx-saved-cable");
  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", saved.string()}, Session().Environment(), std::chrono::seconds(60));
  EXPECT_NE(described.output.find("router"), std::string::npos) << described.output;
  EXPECT_EQ(Editor().SanitizerReport(), "");
}

}  // namespace
