// File > Import > Text Data > Outline Format... as a user does it: the example network outline
// chosen in the import dialog, the arrangement confirmed in "Outline Import Settings", and the
// tree drawn as boxes joined by connectors in a new drawing named after the outline.
#include <filesystem>
#include <string>

#include <QImage>
#include <QRect>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class TextImportTest : public KVUserPathTest {};

// The shapes' outlines and the connectors are drawn in black.
constexpr QRgb kOutlineTreeInk = qRgb(0x00, 0x00, 0x00);

TEST_F(TextImportTest, AnOutlineImportedFromTheMenuShowsItsTreeInANewDrawing) {
  const std::filesystem::path folder = Session().Home() / "files";
  std::filesystem::create_directories(folder);
  const std::filesystem::path outline = folder / "network_outline.txt";
  std::filesystem::copy_file(KV_EXAMPLES_DIR "/network_outline.txt", outline,
                             std::filesystem::copy_options::overwrite_existing);

  ASSERT_TRUE(FreshDocument());
  const QImage blank = Screen();
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  // File > Import (row 12) > Text Data > Outline Format...
  ASSERT_EQ(Menus().ChooseByMouse({'f', {{12, 0}, {2, 't'}, {1, 0}}}), "");
  ASSERT_TRUE(AnswerFileDialog(before, outline.string()));
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed("Outline Import Settings").id.empty(); }))
      << "no import settings: " << KeepPicture(Screen(), "outline-import-no-settings");
  KeepPicture(Screen(), "outline-import-settings");
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([] { return WindowNamed("Outline Import Settings").id.empty(); }));

  ASSERT_TRUE(Editor().WaitForTitle("network_outline")) << Editor().MainTitle() << ": "
                                                         << KeepPicture(Screen(), "outline-import-title");
  ASSERT_TRUE(WaitUntil([] { return Editor().OtherWindows().empty(); }))
      << "a message came with the drawing: " << KeepPicture(Screen(), "outline-import-message");
  // Six boxes in three rows, downwards: the tree's ink spans most of its width and three box
  // heights at least.
  QImage shown;
  QRect page;
  QRect tree;
  ASSERT_TRUE(WaitUntil([&] {
    page = FindPage(shown = Screen());
    if (page.isEmpty()) return false;
    tree = ColourBox(shown, page, kOutlineTreeInk);
    return tree.width() > page.width() / 3 && tree.height() > page.height() / 8;
  })) << "no tree on the page " << Describe(tree) << ": " << KeepPicture(shown, "outline-import-tree");
  KeepPicture(shown, "outline-import-tree");
  EXPECT_EQ(Editor().SanitizerReport(), "");
  Editor().CloseOtherWindows();
}

}  // namespace
