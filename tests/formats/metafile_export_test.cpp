// Pages exported as enhanced metafiles: well-formed records that our own reader plays back into
// the page's shapes, the page's physical size as the frame, metafile data whatever the extension,
// and every failure told with its cause.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "formats/export/export_messages.h"
#include "formats/export/metafile_export.h"
#include "model/base/draw/measure_port.h"
#include "model/base/file_failure.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/vector/emf_to_vector.h"
#include "model/pictures/vector/vector_format.h"
#include "platform/text_encoding.h"
#include "render/ports/install_ports.h"
#include "render/ports/port_dc.h"
#include "tests/formats/picture_file_facts.h"
#include "tests/support/temp_folder.h"

namespace {

// Each test draws a one-box page, exports it to a temporary folder and checks the outcome from
// outside the exporter. Successful files are walked byte by byte, played back by the model's own
// reader or measured through an outside converter. Failures are judged by the return value and the
// one message that the fixture's host collects, so a test that exports several times has to mind
// what is already in that list.
constexpr COLORREF kMetafileBoxBlue = 0xFF0000;  // blue in the high byte

class MetafileExportMessages : public KVMessageHost {
 public:
  void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
  std::vector<std::u16string> messages;
};

// A 100 x 50 mm page with one blue box.
struct MetafilePage {
  CKVDocument document;
  MetafilePage() {
    document.InitNewDocument();
    document.SetCustomPaper(u"100 mm", u"50 mm", false);
    document.BeginUserAction(true);
    // In tenths of a millimetre: a box of 40 x 30 mm on a page of 1000 x 500.
    CKVShape* box = document.GetPageAt(0)->DrawRect({200, 100}, {600, 400});
    box->GetFillPart().SetPattern(1);
    box->GetFillPart().SetFillColorRGB(kMetafileBoxBlue);
    document.EndUserAction(false);
  }
  // Mode 0 takes the page's physical size and needs no width or height; mode 2 is given both in
  // screen pixels. The record borrows the page from this document, so it must not outlive it.
  KVImageSizeRecord Record(int32_t sizeMode, int32_t width = 0, int32_t height = 0) {
    KVImageSizeRecord record;
    record.page = document.GetPageAt(0);
    record.sizeMode = sizeMode;
    record.width = width;
    record.height = height;
    return record;
  }
};

// An unsigned view of the shared reader, for sizes, types and counts. Frame edges are read through
// the signed one because they are coordinates.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint32_t>(LittleEndian32(b, at)); }

class MetafileExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    InstallDrawingPorts();
    SetMessageHost(&messages);
  }
  // The host is a fixture member, so the process-wide pointer is cleared before it goes.
  void TearDown() override { SetMessageHost(nullptr); }
  std::string FileIn(const char* name) const { return (folder.path() / name).string(); }

  TempFolder folder;
  MetafileExportMessages messages;
};

struct MetafileFrameCase {
  const char* file;
  int32_t sizeMode;
  int32_t width;  // screen pixels, fit mode
  int32_t height;
  double frameWidth;  // 0.01 mm
  double frameHeight;
};

TEST_F(MetafileExportTest, RecordsAreWellFormedAndTheFrameIsThePhysicalSize) {
  // An inch is 2540 hundredths of a millimetre. At 96 dots an inch one pixel is about 26.46, so
  // 300 pixels make a frame about 7938 wide.
  const double screenMm = 2540.0 / GetScreenDpiX();  // 0.01 mm a screen pixel
  // The page of 100 x 50 mm gives 10000 x 5000. The fitted case asks for 300 x 120 pixels, which
  // is not the page's 2:1 shape, and the frame must follow the request, not shrink to 240 x 120.
  const MetafileFrameCase cases[] = {
      {"page.emf", 0, 0, 0, 10000, 5000},
      // A Windows-metafile name still gets enhanced-metafile data.
      {"page.wmf", 0, 0, 0, 10000, 5000},
      {"fitted.emf", 2, 300, 120, 300 * screenMm, 120 * screenMm},
  };
  for (const MetafileFrameCase& c : cases) {
    SCOPED_TRACE(c.file);
    MetafilePage page;
    const std::string file = FileIn(c.file);
    ASSERT_TRUE(ExportMetafile(page.document, page.Record(c.sizeMode, c.width, c.height),
                               kvplatform::Utf8ToUtf16String(file), nullptr));
    const std::vector<uint8_t> bytes = ReadFileBytes(file);
    // Makes the fixed reads below possible; the furthest of them, the record count at 52, ends at
    // byte 56.
    ASSERT_GE(bytes.size(), 108u);
    EXPECT_EQ(Le32(bytes, 0), 1u);                   // the header record first
    EXPECT_EQ(Le32(bytes, 40), 0x464D4520u);         // " EMF"
    EXPECT_EQ(Le32(bytes, 48), bytes.size());        // the file's size
    // The frame is stored as left, top, right, bottom from byte 24, so width is the third less the
    // first. The tolerance of 3 is 0.03 mm, room for rounding to whole units.
    EXPECT_NEAR(LittleEndian32(bytes, 32) - LittleEndian32(bytes, 24), c.frameWidth, 3);
    EXPECT_NEAR(LittleEndian32(bytes, 36) - LittleEndian32(bytes, 28), c.frameHeight, 3);
    // Every record is whole and aligned, the count is the header's, the last one ends the file.
    size_t at = 0;
    uint32_t records = 0;
    uint32_t lastType = 0;
    // Type and size take eight bytes, so the loop goes on only while both can be read.
    while (at + 8 <= bytes.size()) {
      const uint32_t size = Le32(bytes, at + 4);
      // Besides checking the format, this keeps the walk sound: a size of 0 would loop forever,
      // and one too large would step past the data.
      ASSERT_TRUE(size >= 8 && size % 4 == 0 && at + size <= bytes.size()) << "record at " << at;
      lastType = Le32(bytes, at);
      at += size;
      ++records;
    }
    // One to seven stray bytes at the end would stop the loop early and show up here.
    EXPECT_EQ(at, bytes.size());
    EXPECT_EQ(records, Le32(bytes, 52));
    EXPECT_EQ(lastType, 14u);

    // Our reader plays it back with the box's fill.
    CKVVectorFormat list;
    ASSERT_TRUE(ConvertEmfToVector(bytes.data(), bytes.size(), list));
    bool blueFill = false;
    for (const auto& record : list.GetRecords()) {
      if (record->GetType() == kVFBrush) {
        // The cast is valid only because the record's type was checked just before.
        const auto& brush = static_cast<const VF_BRUSH&>(*record);
        // A brush counts only if it has a pattern, since 0 means no fill. One match anywhere is
        // enough; the list may hold other brushes.
        blueFill = blueFill || (brush.pattern != 0 && brush.backColor.ToRGB(nullptr) == kMetafileBoxBlue);
      }
    }
    EXPECT_TRUE(blueFill);
  }
  EXPECT_TRUE(messages.messages.empty());
}

// An independent converter draws the box's 1.2 mm line as wide as it is: the picture is 100 mm
// across, so the stroke is 1.2 % of the picture's width.
TEST_F(MetafileExportTest, ALinesWeightReachesTheMetafileInTheDocumentsUnits) {
  constexpr const char* kConverter = "/usr/bin/emf2svg-conv";
  if (!std::filesystem::exists(kConverter)) GTEST_SKIP() << "emf2svg-conv is not installed";
  MetafilePage page;
  // The page's first child is the box drawn by MetafilePage.
  CKVShape& box = *page.document.GetPageAt(0)->Children().front()->AsShape();
  box.GetLinePart().SetPattern(1);
  box.GetLinePart().SetWeight(12);
  const std::string file = FileIn("weight.emf");
  const std::string svg = FileIn("weight.svg");
  ASSERT_TRUE(ExportMetafile(page.document, page.Record(0), kvplatform::Utf8ToUtf16String(file), nullptr));
  const std::string command = std::string(kConverter) + " -i '" + file + "' -o '" + svg + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::stringstream text;
  text << std::ifstream(svg).rdbuf();
  const std::string drawn = text.str();
  std::smatch width;
  // The pattern stays inside the opening svg tag, so widths of later elements cannot match.
  ASSERT_TRUE(std::regex_search(drawn, width, std::regex(R"re(<svg[^>]*width="([0-9.]+)")re")));
  const double pictureWidth = std::stod(width[1]);
  double widest = 0.0;
  const std::regex stroke(R"re(stroke-width="([0-9.]+)")re");
  for (auto it = std::sregex_iterator(drawn.begin(), drawn.end(), stroke); it != std::sregex_iterator(); ++it) {
    // The drawing may hold thinner strokes as well; the widest is taken as the box's outline.
    widest = std::max(widest, std::stod((*it)[1]));
  }
  EXPECT_NEAR(widest / pictureWidth, 0.012, 0.002) << drawn.substr(0, 2000);
}

struct MetafileFailureCase {
  const char* what;
  // Owns its text, because the paths are built at run time and a bare pointer to a temporary
  // string would dangle.
  std::string path;
  int error;
};

TEST_F(MetafileExportTest, FailuresTellTheirCause) {
  const MetafileFailureCase cases[] = {
      {"folder as the target", folder.path().string(), EISDIR},
      {"missing folder", FileIn("missing/page.emf"), ENOENT},
  };
  for (const MetafileFailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases report to the same host, so the count of one holds only after clearing.
    messages.messages.clear();
    MetafilePage page;
    const std::u16string path = kvplatform::Utf8ToUtf16String(c.path);
    EXPECT_FALSE(ExportMetafile(page.document, page.Record(0), path, nullptr));
    ASSERT_EQ(messages.messages.size(), 1u);
    // The expected text is built from the system's own wording for the error number, so it is not
    // tied to one wording.
    EXPECT_EQ(messages.messages[0],
              FileMessageWithCause(436, path, kvplatform::Utf8ToUtf16String(std::strerror(c.error))));
  }
}

TEST_F(MetafileExportTest, PageWithoutSizeWritesNothing) {
  MetafilePage page;
  // A width of zero leaves nothing to draw although the height is valid.
  page.document.SetCustomPaper(u"0 mm", u"50 mm", false);
  const std::string file = FileIn("empty.emf");
  const std::u16string path = kvplatform::Utf8ToUtf16String(file);
  EXPECT_FALSE(ExportMetafile(page.document, page.Record(0), path, nullptr));
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_EQ(messages.messages.size(), 1u);
  // The cause here is the export's own text, not a system error, since no file was ever opened for
  // the page.
  EXPECT_EQ(messages.messages[0], FileMessageWithCause(436, path, kExportNothingToShow));
}

}  // namespace
