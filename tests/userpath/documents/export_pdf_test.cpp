// File > Export > PDF... as a user does it: the example network drawing opened, the command
// chosen from the menu, the file named in the export dialog; a PDF reader then draws the file's
// one page at the drawing's page size.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QImage>

#include "tests/userpath/harness/child_process.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

bool PdfWrittenWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return pdf.rfind("%PDF-1.3", 0) == 0 && pdf.find("%%EOF") != std::string::npos;
}

class ExportPdfTest : public KVUserPathTest {};

TEST_F(ExportPdfTest, TheNetworkExampleIsExportedAsAPdfFileThatAReaderDraws) {
  const std::filesystem::path folder = Session().Home() / "files";
  std::filesystem::create_directories(folder);
  const std::filesystem::path drawing = folder / "network.kvd";
  std::filesystem::copy_file(std::filesystem::path(KV_EXAMPLES_DIR) / "network.kvd", drawing,
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(EnsureEditor());
  std::vector<KVXWindow> before = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  ASSERT_TRUE(AnswerFileDialog(before, drawing.string()));
  ASSERT_TRUE(Editor().WaitForTitle("network")) << Editor().MainTitle();
  Editor().CloseOtherWindows();

  const std::filesystem::path file = folder / "network plan.pdf";
  std::filesystem::remove(file);
  before = Editor().OtherWindows();
  ASSERT_EQ(Menus().ChooseByMouse({'f', {{13, 0}, {2, 'p'}}}), "");
  ASSERT_TRUE(WaitUntil([&] { return Editor().OtherWindows().size() > before.size(); }))
      << "File > Export > PDF... opened no dialog: " << KeepPicture(Screen(), "export-pdf-no-dialog");
  KeepPicture(Screen(), "export-pdf-dialog");
  ASSERT_TRUE(AnswerFileDialog(before, file.string()));
  ASSERT_TRUE(WaitUntil([&] { return PdfWrittenWhole(file); }, std::chrono::seconds(30)))
      << "no PDF at " << file << ": " << KeepPicture(Screen(), "export-pdf-none");
  // Nothing was told: the export went through without a message.
  EXPECT_TRUE(WaitUntil([] { return Editor().OtherWindows().empty(); }))
      << KeepPicture(Screen(), "export-pdf-message");

  // Drawn back at 72 dots an inch, the page is the drawing's A4 paper, one point a pixel.
  const std::filesystem::path prefix = folder / "network-drawn";
  const KVCommandResult drawn = RunCommand({"pdftoppm", "-r", "72", "-png", "-singlefile", file.string(), prefix.string()},
                                           Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(drawn.status, 0) << drawn.output;
  const QImage page(QString::fromStdString(prefix.string() + ".png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(page.width(), 595);
  EXPECT_EQ(page.height(), 842);
  Editor().CloseOtherWindows();
}

}  // namespace
