// File > Export > Microsoft PowerPoint... as a user does it: the example network drawing opened,
// the command chosen from the menu, the file named in the export dialog; LibreOffice Impress then
// converts the presentation into a PDF of one page, the drawing's one page.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/userpath/harness/child_process.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

// The file takes its name only once it is whole: a compound file of at least its header.
bool PresentationWrittenWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes.size() >= 1536 && bytes.rfind("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 0) == 0;
}

// File > Export > Microsoft PowerPoint...
const KVMenuPath kExportPowerPointCommand{'f', {{13, 0}, {3, 'm'}}};

class ExportPowerPointTest : public KVUserPathTest {};

TEST_F(ExportPowerPointTest, TheNetworkExampleIsExportedAsAPresentationThatImpressConverts) {
  const std::filesystem::path folder = Session().Home() / "files";
  ASSERT_FALSE(OpenExampleCopy("network.kvd", folder).empty());
  const std::filesystem::path file = folder / "network slides.ppt";
  ASSERT_TRUE(ExportThroughDialog(kExportPowerPointCommand, file, PresentationWrittenWhole, "export-ppt"));
  Editor().CloseOtherWindows();

  if (!std::filesystem::exists("/usr/bin/soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  const KVCommandResult converted =
      RunCommand({"/usr/bin/soffice", "--headless", "--convert-to", "pdf", "--outdir", folder.string(), file.string()},
                 Session().Environment(), std::chrono::seconds(180));
  ASSERT_EQ(converted.status, 0) << converted.output;
  const std::filesystem::path pdf = folder / "network slides.pdf";
  const KVCommandResult info = RunCommand({"pdfinfo", pdf.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(info.status, 0) << info.output;
  EXPECT_NE(info.output.find("Pages:           1\n"), std::string::npos) << info.output;
}

}  // namespace
