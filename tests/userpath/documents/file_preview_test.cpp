// The Open dialog's preview as a user meets it: typing the name of a picture file shows that
// picture in the pane beside the file list, at its own size; a drawing the editor saved shows its
// page, white paper on the preview's square.
#include <cstdlib>
#include <filesystem>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class FilePreviewTest : public KVUserPathTest {};

TEST_F(FilePreviewTest, TypingAPictureFilesNameShowsItInTheOpenDialog) {
  ASSERT_TRUE(EnsureEditor());
  // 120 x 80 pixels of red with a blue square in its right half.
  const std::filesystem::path file = Session().Home() / "files" / "red-with-blue.png";
  std::filesystem::create_directories(file.parent_path());
  QImage picture(120, 80, QImage::Format_RGB32);
  picture.fill(qRgb(255, 0, 0));
  for (int y = 20; y < 60; ++y)
    for (int x = 70; x < 110; ++x) picture.setPixel(x, y, qRgb(0, 0, 255));
  ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));

  const std::vector<KVXWindow> before = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  std::vector<KVXWindow> dialog;
  ASSERT_TRUE(WaitUntil([&] { return !(dialog = NewWindows(before, Editor().OtherWindows())).empty(); }))
      << "Ctrl+O opened no dialog";
  const KVXWindow& shown = dialog.front();
  Session().Run({"xdotool", "windowactivate", "--sync", shown.id});
  const QImage empty = Screen();
  EXPECT_TRUE(ColourBox(empty, shown.geometry, qRgb(255, 0, 0)).isEmpty()) << "red before the name: " << KeepPicture(empty, "open-dialog");

  Input().Type(file.string());
  QImage withName;
  QRect red;
  EXPECT_TRUE(WaitUntil([&] {
    withName = Screen();
    red = ColourBox(withName, shown.geometry, qRgb(255, 0, 0));
    return red.width() >= 110;
  })) << "no picture in the preview: " << KeepPicture(withName, "open-dialog-preview");
  // The picture fits the pane unscaled: its own size, the blue square in its right half.
  EXPECT_TRUE(SameBox(QRect(red.topLeft(), QSize(120, 80)), red, 1)) << Describe(red);
  const QRect blue = ColourBox(withName, red, qRgb(0, 0, 255));
  EXPECT_TRUE(SameBox(QRect(red.topLeft() + QPoint(70, 20), QSize(40, 40)), blue, 1)) << Describe(blue);
  Input().Key({"Escape"});
  EXPECT_TRUE(WaitUntil([&] { return NewWindows(before, Editor().OtherWindows()).empty(); })) << "the dialog stayed";
  Editor().CloseOtherWindows();
}

}  // namespace

namespace {

// The white paper of a drawing's preview inside area: a run of white, as wide as an upright A4
// page is in a 128-pixel square (about 90 pixels), starting at the same place on at least 120
// rows one under the other; empty when there is none.
QRect PreviewPaper(const QImage& screen, const QRect& area) {
  const QRect inside = area.intersected(screen.rect());
  const auto white = [&](int x, int y) { return (screen.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; };
  int startX = -1;
  int firstRow = -1;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    int found = -1;
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (!white(x, y)) continue;
      int end = x;
      while (end + 1 <= inside.right() && white(end + 1, y)) ++end;
      const int width = end - x + 1;
      if (width >= 86 && width <= 95 && (found < 0 || std::abs(x - startX) <= 1)) found = x;
      x = end;
    }
    if (found >= 0 && firstRow >= 0 && std::abs(found - startX) <= 1) {
      if (y - firstRow + 1 >= 120) return QRect(startX, firstRow, 90, y - firstRow + 1);
      continue;
    }
    startX = found;
    firstRow = found >= 0 ? y : -1;
  }
  return {};
}

TEST_F(FilePreviewTest, ADrawingTheEditorSavedShowsItsPageInTheOpenDialog) {
  ASSERT_TRUE(FreshDocument());
  const std::filesystem::path file = SaveDrawingAs("previewed-drawing");
  ASSERT_FALSE(file.empty());

  const std::vector<KVXWindow> before = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  std::vector<KVXWindow> dialog;
  ASSERT_TRUE(WaitUntil([&] { return !(dialog = NewWindows(before, Editor().OtherWindows())).empty(); }))
      << "Ctrl+O opened no dialog";
  const KVXWindow& shown = dialog.front();
  Session().Run({"xdotool", "windowactivate", "--sync", shown.id});
  // The preview pane is the dialog's right part, beside the file list.
  const QRect pane = shown.geometry.adjusted(shown.geometry.width() * 3 / 4, 0, 0, 0);
  const QRect early = PreviewPaper(Screen(), pane);
  EXPECT_TRUE(early.isEmpty()) << "paper before the name at " << Describe(early) << ": "
                               << KeepPicture(Screen(), "open-dialog-drawing");

  Input().Type(file.string());
  QImage withName;
  QRect paper;
  EXPECT_TRUE(WaitUntil([&] { return !(paper = PreviewPaper(withName = Screen(), pane)).isEmpty(); }))
      << "no page in the preview: " << KeepPicture(withName, "open-dialog-drawing-preview");
  KeepPicture(withName, "open-dialog-drawing-preview");
  Editor().CloseOtherWindows();
}

}  // namespace
