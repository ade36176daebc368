// File > Export > XML for Visio... as a user does it: the example network drawing opened, the
// command chosen from the menu, the file named in the export dialog; kvdraw then reads the saved
// .vdx back with as many drawables as the drawing has.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/userpath/harness/child_process.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

bool VisioWrittenWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.rfind("<?xml", 0) == 0 && text.find("</VisioDocument>") != std::string::npos;
}

// The drawables kvdraw --describe lists, page lines left out.
int DescribedDrawables(const std::filesystem::path& file, std::string& output) {
  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", file.string()}, KVXSession::Shared().Environment(),
                 std::chrono::seconds(60));
  output = described.output;
  if (described.status != 0) return -1;
  std::istringstream lines(described.output);
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.rfind("page ", 0) != 0) ++count;
  }
  return count;
}

class ExportVisioTest : public KVUserPathTest {};

TEST_F(ExportVisioTest, TheNetworkExampleIsExportedAsAVisioFileThatReadsBackWithItsDrawables) {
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

  const std::filesystem::path file = folder / "network plan.vdx";
  std::filesystem::remove(file);
  before = Editor().OtherWindows();
  // XML for Visio... is the Export menu's last row.
  ASSERT_EQ(Menus().ChooseByMouse({'f', {{13, 0}, {-1, 'v'}}}), "");
  ASSERT_TRUE(WaitUntil([&] { return Editor().OtherWindows().size() > before.size(); }))
      << "File > Export > XML for Visio... opened no dialog: " << KeepPicture(Screen(), "export-vdx-no-dialog");
  KeepPicture(Screen(), "export-vdx-dialog");
  ASSERT_TRUE(AnswerFileDialog(before, file.string()));
  ASSERT_TRUE(WaitUntil([&] { return VisioWrittenWhole(file); }, std::chrono::seconds(30)))
      << "no Visio file at " << file << ": " << KeepPicture(Screen(), "export-vdx-none");
  // Nothing was told: the export went through without a message.
  EXPECT_TRUE(WaitUntil([] { return Editor().OtherWindows().empty(); }))
      << KeepPicture(Screen(), "export-vdx-message");

  std::string original;
  std::string readBack;
  const int drawn = DescribedDrawables(drawing, original);
  ASSERT_GT(drawn, 0) << original;
  EXPECT_EQ(DescribedDrawables(file, readBack), drawn) << readBack;
  Editor().CloseOtherWindows();
}

}  // namespace
