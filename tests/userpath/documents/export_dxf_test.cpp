// File > Export > Graphic File... as DXF, as a user does it: the example network drawing opened,
// the command chosen from the menu, the file named with the .dxf extension in the export dialog;
// an independent reader, ezdxf, then audits the file and finds nothing to report or repair.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/userpath/harness/child_process.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

// Only a whole drawing takes the name, so its last record is there once it exists.
bool DxfWrittenWhole(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return text.rfind("  0\nSECTION\n", 0) == 0 && text.size() > 8 && text.compare(text.size() - 8, 8, "  0\nEOF\n") == 0;
}

class ExportDxfTest : public KVUserPathTest {};

TEST_F(ExportDxfTest, TheNetworkExampleIsExportedAsADxfFileThatAuditsClean) {
  const std::filesystem::path folder = Session().Home() / "files";
  const std::filesystem::path drawing = OpenExampleCopy("network.kvd", folder);
  ASSERT_FALSE(drawing.empty());

  const std::filesystem::path file = folder / "network plan.dxf";
  // Graphic File... is the Export menu's first row; the typed extension chooses the DXF type.
  std::string text;
  ASSERT_TRUE(ExportThroughDialog({'f', {{13, 0}, {0, 'g'}}}, file,
                                  [&](const std::filesystem::path& written) { return DxfWrittenWhole(written, text); },
                                  "export-dxf"));
  // The example's shapes and connectors: outlines, fills, texts and the connectors' polylines.
  for (const char* entity : {"\nLINE\n", "\nHATCH\n", "\nTEXT\n", "\nLWPOLYLINE\n"}) {
    EXPECT_NE(text.find(entity), std::string::npos) << entity;
  }

  if (!std::filesystem::exists("/usr/bin/ezdxf")) GTEST_SKIP() << "python3-ezdxf is not installed";
  const KVCommandResult audit =
      RunCommand({"/usr/bin/ezdxf", "audit", file.string()}, Session().Environment(), std::chrono::seconds(60));
  EXPECT_EQ(audit.status, 0) << audit.output;
  EXPECT_NE(audit.output.find("No errors found."), std::string::npos) << audit.output;
  Editor().CloseOtherWindows();
}

}  // namespace
