// The gallery and the start dialog as a user meets them: File > Template Gallery... chosen with
// the mouse, the network category and its first template picked with the keyboard, and the new
// drawing's devices seen on its page and in the saved file; then a start without a document,
// where the start dialog greets the user and Escape leaves an empty editor, and ones where its
// template buttons, clicked with the mouse, open their drawings.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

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
  // The categories have the focus: typing finds one; Tab goes to its templates, where typing
  // finds Basic Network, and Return takes it.
  Input().Type("Computers");
  GalleryPause(200);
  Input().Key({"Tab"});
  Input().Type("Basic");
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

// Where the screen's Basic Network button stands on it, and its size.
const QRect kStartNetworkButton(2, 215, 171, 39);

int StartMeanGrey(const QImage& picture, const QRect& area) {
  long sum = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) sum += qGray(picture.pixel(x, y));
  }
  return static_cast<int>(sum / std::max<long>(1, static_cast<long>(area.width()) * area.height()));
}

// Buttons of the start screen beside Basic Network, each with a shape its drawing holds.
struct StartTemplateButton {
  const char* name;
  QRect place;
  const char* shape;
};
const StartTemplateButton kStartTemplateButtons[] = {
    {"active-directory", {2, 254, 171, 39}, "shape DC1\n"},
    {"home-plan", {181, 254, 171, 39}, "shape Living room\n"},
    {"subnet-calculator", {361, 293, 171, 39}, "shape 255.255.255.0\n"},
};

TEST_F(TemplateGalleryUserTest, TheStartScreensTemplateButtonsOpenTheirDrawings) {
  for (const StartTemplateButton& row : kStartTemplateButtons) {
    Editor().Stop();
    ASSERT_EQ(Editor().Start(), "");
    KVXWindow start;
    ASSERT_TRUE(WaitUntil([&] { return !(start = WindowNamed("Start")).id.empty(); }))
        << KeepPicture(Screen(), "start-screen-missing");
    GalleryPause(400);
    Input().Click(row.place.translated(start.geometry.topLeft()).center());
    ASSERT_TRUE(WaitUntil([&] { return WindowNamed("Start").id.empty(); })) << KeepPicture(Screen(), "start-screen-stays");
    QImage shown;
    QRect page;
    QRect ink;
    // A drawing opens, no message: its page carries the template's shapes.
    WaitUntil([&] {
      page = FindPage(shown = Screen());
      if (page.isNull()) return false;
      ink = InkBox(shown, page.adjusted(6, 6, -6, -6), kGalleryInk);
      return ink.width() > page.width() / 3 && ink.height() > page.height() / 4;
    });
    KeepPicture(shown, std::string("start-screen-") + row.name);
    ASSERT_FALSE(page.isNull()) << row.name << ": no page";
    EXPECT_TRUE(Editor().OtherWindows().empty()) << row.name;
    EXPECT_GT(ink.width(), page.width() / 3) << row.name << " " << Describe(ink) << " on " << Describe(page);
    const std::filesystem::path file = SaveDrawingAs(std::string("from-start-") + row.name);
    ASSERT_FALSE(file.empty()) << row.name;
    const KVCommandResult described =
        RunCommand({KV_KVDRAW_PROGRAM, "--describe", file.string()}, Session().Environment(), std::chrono::seconds(60));
    ASSERT_EQ(described.status, 0) << described.output;
    EXPECT_NE(described.output.find(row.shape), std::string::npos) << row.shape << " missing from:\n" << described.output;
  }
  Editor().Stop();
}

TEST_F(TemplateGalleryUserTest, TheStartScreensBasicNetworkButtonOpensTheNetworkDrawing) {
  KVXWindow start;
  Editor().Stop();
  ASSERT_EQ(Editor().Start(), "");
  ASSERT_TRUE(WaitUntil([&] { return !(start = WindowNamed("Start")).id.empty(); }))
      << KeepPicture(Screen(), "start-screen-missing");
  GalleryPause(400);
  const QImage away = Screen();
  EXPECT_EQ(start.geometry.size(), QSize(733, 473)) << Describe(start.geometry);
  KeepPicture(away.copy(start.geometry.adjusted(-24, -24, 24, 24)), "start-screen");
  ASSERT_TRUE(FindPage(away).isNull()) << "a document is open behind the start screen";

  // The pointer over the button lights it up.
  const QRect button = kStartNetworkButton.translated(start.geometry.topLeft());
  Input().MoveTo(button.center());
  GalleryPause(300);
  const QImage over = GrabScreen(Session());
  KeepPicture(over.copy(start.geometry.adjusted(-24, -24, 24, 24)), "start-screen-hover");
  const QRect inside = button.adjusted(button.width() - 30, 8, -8, -8);
  EXPECT_GT(StartMeanGrey(over, inside), StartMeanGrey(away, inside)) << Describe(inside);

  Input().Click(button.center());
  ASSERT_TRUE(WaitUntil([&] { return WindowNamed("Start").id.empty(); })) << KeepPicture(Screen(), "start-screen-stays");
  QImage shown;
  QRect page;
  QRect ink;
  WaitUntil([&] {
    page = FindPage(shown = Screen());
    if (page.isNull()) return false;
    ink = InkBox(shown, page.adjusted(6, 6, -6, -6), kGalleryInk);
    return ink.width() > page.width() / 2 && ink.height() > page.height() / 3;
  });
  KeepPicture(shown, "start-screen-network-drawing");
  ASSERT_FALSE(page.isNull()) << "no page after the Basic Network button";
  EXPECT_GT(ink.width(), page.width() / 2) << Describe(ink) << " on " << Describe(page);
  EXPECT_GT(ink.height(), page.height() / 3) << Describe(ink) << " on " << Describe(page);
  // A new untitled drawing made from the template, not the template opened for editing.
  EXPECT_EQ(Editor().MainTitle().find("Basic Network"), std::string::npos) << Editor().MainTitle();
  Editor().Stop();
}

}  // namespace
