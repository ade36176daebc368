// File > Export > XML for Visio... as a user does it: the example network drawing opened, the
// command chosen from the menu, the file named in the export dialog; kvdraw then reads the saved
// .vdx back with as many drawables as the drawing has, and LibreOffice Draw, where installed,
// converts it to a page with the drawing's shapes where kvdraw draws them.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/userpath/harness/child_process.h"
#include "tests/userpath/harness/network_example.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

// File > Export > XML for Visio..., the Export menu's last row.
const KVMenuPath kExportVisioCommand{'f', {{13, 0}, {-1, 'v'}}};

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
  const std::filesystem::path drawing = OpenExampleCopy("network.kvd", folder);
  ASSERT_FALSE(drawing.empty());
  const std::filesystem::path file = folder / "network plan.vdx";
  ASSERT_TRUE(ExportThroughDialog(kExportVisioCommand, file, VisioWrittenWhole, "export-vdx"));

  std::string original;
  std::string readBack;
  const int drawn = DescribedDrawables(drawing, original);
  ASSERT_GT(drawn, 0) << original;
  EXPECT_EQ(DescribedDrawables(file, readBack), drawn) << readBack;

  // Another program opens the file: LibreOffice Draw's page, drawn at kvdraw's 96 dots an inch,
  // has each shape where kvdraw draws the drawing, within two pixels.
  if (RunCommand({"sh", "-c", "command -v soffice"}, Session().Environment(), std::chrono::seconds(10)).status != 0) {
    GTEST_SKIP() << "LibreOffice is not installed; scripts/peers.sh installs it";
  }
  const std::filesystem::path converted = folder / "converted";
  const KVCommandResult office =
      RunCommand({"soffice", "-env:UserInstallation=file://" + (Session().Folder() / "office").string(), "--headless",
                  "--convert-to", "pdf", "--outdir", converted.string(), file.string()},
                 Session().Environment(), std::chrono::seconds(180));
  const std::filesystem::path pdf = converted / "network plan.pdf";
  ASSERT_TRUE(office.status == 0 && std::filesystem::exists(pdf)) << office.output;
  const std::filesystem::path prefix = converted / "network-office";
  const KVCommandResult paged = RunCommand({"pdftoppm", "-r", "96", "-png", "-singlefile", pdf.string(), prefix.string()},
                                           Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(paged.status, 0) << paged.output;
  const QImage theirs(QString::fromStdString(prefix.string() + ".png"));
  KeepPicture(theirs, "export-vdx-converted");
  const QImage ours = PictureOfSavedPage(drawing);
  ASSERT_FALSE(theirs.isNull());
  ASSERT_FALSE(ours.isNull());
  EXPECT_EQ(theirs.size(), ours.size());
  for (const KVNetworkArea& area : kNetworkShapeAreas) {
    SCOPED_TRACE(area.shape);
    const QRectF office = NetworkInkOnPage(theirs, theirs.rect(), area, 200);
    const QRectF kvdraw = NetworkInkOnPage(ours, ours.rect(), area, 200);
    ASSERT_FALSE(office.isEmpty()) << KeepPicture(theirs, "export-vdx-converted");
    ASSERT_FALSE(kvdraw.isEmpty());
    constexpr double kTwoPixels = 2 * 25.4 / 96;
    EXPECT_NEAR(office.left(), kvdraw.left(), kTwoPixels);
    EXPECT_NEAR(office.top(), kvdraw.top(), kTwoPixels);
    EXPECT_NEAR(office.right(), kvdraw.right(), kTwoPixels);
    EXPECT_NEAR(office.bottom(), kvdraw.bottom(), kTwoPixels);
  }
}

}  // namespace
