// New, Save As and reopening as a user does them: no warning before a blank page, the window's
// title follows the saved name, and the saved file holds what was drawn, both when kvdraw draws
// it and when the editor opens it again, from the Open dialog and from the recent files; a name
// typed with the XML extension saves an XML file, which kvdraw reads as it reads the others.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class DocumentFilesTest : public KVUserPathTest {};

// The largest of the windows: a file dialog rather than anything that came with it.
const KVXWindow& Largest(const std::vector<KVXWindow>& windows) {
  return *std::max_element(windows.begin(), windows.end(), [](const KVXWindow& a, const KVXWindow& b) {
    return a.geometry.width() * a.geometry.height() < b.geometry.width() * b.geometry.height();
  });
}

// The box in the picture kvdraw drew of the page, from a box on the screen's page.
QRect OnPicture(const QRect& box, const QRect& page, const QImage& picture) {
  const double scale = static_cast<double>(picture.width()) / page.width();
  return QRect(QPoint(static_cast<int>((box.left() - page.left()) * scale), static_cast<int>((box.top() - page.top()) * scale)),
               QPoint(static_cast<int>((box.right() - page.left()) * scale),
                      static_cast<int>((box.bottom() - page.top()) * scale)));
}

TEST_F(DocumentFilesTest, NewSaveAsAndReopenKeepTheDrawing) {
  Editor().Stop();
  ASSERT_TRUE(EnsureEditor());
  std::string box;
  ASSERT_EQ(Editor().NewDocument(&box), "");
  EXPECT_EQ(box, "") << "a message box came before the new page";
  ASSERT_TRUE(WaitUntil([] { return !FindPage(Screen()).isNull(); }));
  const QImage blank = Screen();
  const QRect page = FindPage(blank);
  const KVPageGrid grid = FindGrid(blank, page);
  ASSERT_GE(grid.columns.size(), 12u);
  ASSERT_GE(grid.rows.size(), 12u);
  const QPoint empty = grid.At(1, 11) + QPoint(5, 5);
  const QRect rectangle(grid.At(1, 1), grid.At(5, 4));
  const QRect ellipse(grid.At(7, 2), grid.At(11, 6));
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), empty);
  DrawWithTool("ctrl+8", ellipse.topLeft(), ellipse.bottomRight(), empty);

  const std::filesystem::path file = Session().Home() / "files" / "saved-drawing.kvd";
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  Input().Key({"ctrl+shift+s"});
  std::vector<KVXWindow> dialog;
  ASSERT_TRUE(WaitUntil([&] { return !(dialog = NewWindows(before, Editor().OtherWindows())).empty(); }))
      << "Save As opened no dialog";
  Session().Run({"xdotool", "windowactivate", "--sync", Largest(dialog).id});
  Input().Key({"ctrl+a"});
  Input().Type(file.string());
  Input().Key({"Return"});
  EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(file); })) << "nothing saved at " << file;
  EXPECT_TRUE(Editor().WaitForTitle("saved-drawing")) << "the title after Save As: " << Editor().MainTitle();
  Editor().CloseOtherWindows();
  ASSERT_TRUE(std::filesystem::exists(file));

  // kvdraw draws the saved page; each shape lies where it was drawn, relative to the page.
  const std::filesystem::path pictures = Session().Folder() / "kvdraw";
  std::filesystem::create_directories(pictures);
  const KVCommandResult drawn = RunCommand({KV_KVDRAW_PROGRAM, "--png", pictures.string(), file.string()}, Session().Environment(),
                                           std::chrono::seconds(60));
  ASSERT_EQ(drawn.status, 0) << drawn.output;
  const QImage picture(QString::fromStdString((pictures / "saved-drawing-page-1.png").string()));
  ASSERT_FALSE(picture.isNull()) << drawn.output;
  const int tolerance = std::max(3, picture.width() / 60);
  for (const QRect& shape : {rectangle, ellipse}) {
    const QRect expected = OnPicture(shape, page, picture);
    const QRect around = expected.adjusted(-expected.width() / 3, -expected.height() / 3, expected.width() / 3,
                                           expected.height() / 3);
    EXPECT_TRUE(SameBox(expected, InkBox(picture, around), tolerance)) << "kvdraw's picture of the saved file, shape drawn at "
                                                                      << Describe(shape) << ": "
                                                                      << KeepPicture(picture, "saved-drawing");
  }

  // Opened again in a new editor, the page shows the same outlines in the same places.
  Editor().Stop();
  ASSERT_TRUE(EnsureEditor());
  const std::vector<KVXWindow> beforeOpen = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  std::vector<KVXWindow> openDialog;
  ASSERT_TRUE(WaitUntil([&] { return !(openDialog = NewWindows(beforeOpen, Editor().OtherWindows())).empty(); }))
      << "Ctrl+O opened no dialog";
  EXPECT_EQ(NewWindows(beforeOpen, Editor().OtherWindows()).size(), 1u) << "the Open dialog came with another window";
  Session().Run({"xdotool", "windowactivate", "--sync", Largest(openDialog).id});
  Input().Type(file.string());
  Input().Key({"Return"});
  ASSERT_TRUE(Editor().WaitForTitle("saved-drawing")) << "the reopened document's title: " << Editor().MainTitle();
  Editor().CloseOtherWindows();
  QImage reopened;
  ASSERT_TRUE(WaitUntil([&] { return FindPage(reopened = Screen()) == page; })) << "the page moved on reopening";
  for (const QRect& shape : {rectangle, ellipse}) {
    EXPECT_TRUE(SameBox(shape, ChangedBox(blank, reopened, shape.adjusted(-20, -20, 20, 20), 25)))
        << "the reopened shape drawn at " << Describe(shape);
  }

  // Quit by its keys (which keeps the recent files) and started once more on no drawing, the
  // File menu offers the drawing first among its recent files.
  Input().Key({"ctrl+q"});
  ASSERT_TRUE(WaitUntil([&] { return !Editor().Running(); }, std::chrono::seconds(20))) << "Ctrl+Q left the editor running";
  ASSERT_TRUE(EnsureEditor());
  ASSERT_EQ(Editor().MainTitle().find("saved-drawing"), std::string::npos) << Editor().MainTitle();
  Input().Key({"alt+f"});
  ASSERT_TRUE(WaitUntil([&] { return !Menus().OpenMenus().empty(); })) << "Alt+F opened no menu";
  Input().Key({"1"});
  EXPECT_TRUE(Editor().WaitForTitle("saved-drawing")) << "the first recent file did not open: " << Editor().MainTitle()
                                                      << ": " << KeepPicture(Screen(), "recent-file-menu");
  Menus().CloseMenus();
  Editor().CloseOtherWindows();
}

// The file's text once it is written whole (its root element closed); empty before.
std::string WholeXmlText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.find("</KalvenstromDocument>") != std::string::npos ? text : std::string();
}

TEST_F(DocumentFilesTest, ANameTypedWithTheXmlExtensionSavesXmlThatKvdrawDraws) {
  KVBlankPage blank;
  ASSERT_TRUE(FreshPage(blank, 8));
  const QRect rectangle(blank.grid.At(1, 1), blank.grid.At(4, 3));
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), blank.grid.At(1, 7) + QPoint(5, 5));

  // Save As opens on the native type; the typed extension chooses the XML one.
  const std::filesystem::path file = Session().Home() / "files" / "typed-xml.kvx";
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::remove(file);
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  Input().Key({"ctrl+shift+s"});
  ASSERT_TRUE(AnswerFileDialog(before, file.string()));
  std::string text;
  ASSERT_TRUE(WaitUntil([&] { return !(text = WholeXmlText(file)).empty(); }, std::chrono::seconds(20)))
      << "no XML file at " << file << ": " << KeepPicture(Screen(), "typed-xml-save");
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".kvd"));
  Editor().CloseOtherWindows();

  // kvdraw describes the one shape and draws it where it was drawn on the page.
  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", file.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(described.status, 0) << described.output;
  EXPECT_EQ(described.output.rfind("shape ", 0), 0u) << described.output;
  EXPECT_EQ(std::count(described.output.begin(), described.output.end(), '\n'), 1) << described.output;
  const QImage picture = PictureOfSavedPage(file);
  ASSERT_FALSE(picture.isNull());
  const QRect expected = OnPicture(rectangle, blank.page, picture);
  const QRect around = expected.adjusted(-expected.width() / 3, -expected.height() / 3, expected.width() / 3,
                                         expected.height() / 3);
  EXPECT_TRUE(SameBox(expected, InkBox(picture, around), std::max(3, picture.width() / 60)))
      << "kvdraw's picture of the XML file: " << KeepPicture(picture, "typed-xml-drawn");
}

// A drawing damaged by one flipped bit (the tag of the body's first section) opened from the Open
// dialog: the editor says so, shows the file's path as its title, and Ctrl+S asks for a name
// instead of writing over the file that still holds the drawing.
TEST_F(DocumentFilesTest, ADamagedDrawingIsToldAndASaveAsksForANameInsteadOfWritingOverIt) {
  const std::filesystem::path file = Session().Home() / "files" / "damaged-network.kvd";
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::copy_file(KV_EXAMPLES_DIR "/network.kvd", file, std::filesystem::copy_options::overwrite_existing);
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(bytes.size(), 100u);
  // The preview section's end (after its tag at 86) is where the body's first section starts.
  uint32_t previewEnd = 0;
  for (int i = 0; i < 4; ++i) previewEnd |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[87 + i])) << (8 * i);
  ASSERT_LT(previewEnd + 1, bytes.size());
  bytes[previewEnd + 1] = static_cast<char>(bytes[previewEnd + 1] ^ 0x80);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  ASSERT_TRUE(EnsureEditor());
  const std::vector<KVXWindow> beforeOpen = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  std::vector<KVXWindow> openDialog;
  ASSERT_TRUE(WaitUntil([&] { return !(openDialog = NewWindows(beforeOpen, Editor().OtherWindows())).empty(); }))
      << "Ctrl+O opened no dialog";
  Session().Run({"xdotool", "windowactivate", "--sync", Largest(openDialog).id});
  Input().Type(file.string());
  Input().Key({"Return"});
  std::vector<KVXWindow> told;
  ASSERT_TRUE(WaitUntil([&] {
    told = NewWindows(beforeOpen, Editor().OtherWindows());
    return told.size() == 1 && told[0].id != Largest(openDialog).id;
  }, std::chrono::seconds(20))) << "no message: " << KeepPicture(Screen(), "damaged-no-message");
  KeepPicture(Screen(), "damaged-message");
  Session().Run({"xdotool", "windowactivate", "--sync", told[0].id});
  Input().Key({"Return"});
  // The title is the file's path: the drawing has no file of its own to be saved to.
  ASSERT_TRUE(Editor().WaitForTitle("/files/damaged-network")) << Editor().MainTitle();
  ASSERT_TRUE(WaitUntil([&] { return NewWindows(beforeOpen, Editor().OtherWindows()).empty(); }))
      << KeepPicture(Screen(), "damaged-message-stays");

  Input().Key({"ctrl+s"});
  std::vector<KVXWindow> saveAs;
  ASSERT_TRUE(WaitUntil([&] { return !(saveAs = NewWindows(beforeOpen, Editor().OtherWindows())).empty(); }))
      << "Ctrl+S asked for no name: " << KeepPicture(Screen(), "damaged-save");
  KeepPicture(Screen(), "damaged-save-as");
  Editor().CloseOtherWindows();
  std::string after;
  {
    std::ifstream in(file, std::ios::binary);
    after.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_EQ(after, bytes) << "the damaged file was written over";
  EXPECT_EQ(Editor().SanitizerReport(), "");
}

}  // namespace
