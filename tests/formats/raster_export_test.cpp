// Pages exported as raster pictures: each format the codec writes comes out at the asked colour
// depth, size and resolution and shows the page's shapes; every failure tells the user why and
// leaves no broken file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "formats/export/export_messages.h"
#include "formats/export/raster_export.h"
#include "formats/registry/format_info.h"
#include "model/base/draw/measure_port.h"
#include "model/base/draw/tool.h"
#include "model/base/file_failure.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/view.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/raster_calls.h"
#include "model/pictures/resource/raster_lib.h"
#include "platform/text_encoding.h"
#include "render/ports/install_ports.h"
#include "render/ports/port_dc.h"
#include "render/raster_lib_qt.h"
#include "tests/formats/picture_file_facts.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr COLORREF kShapeRed = 0x0000FF;  // red in the low byte

// Stands in for the message display and keeps each text, so a test can check both the wording and
// that a failure is told exactly once.
class RecordedExportMessages : public KVMessageHost {
 public:
  void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
  std::vector<std::u16string> messages;
};

// A view that offers only a document and a selection. The list is handed out by reference, so
// tests change the selection by editing the public vector. The document is borrowed and must
// outlive the view.
class SelectionOnlyView : public CKVView {
 public:
  explicit SelectionOnlyView(CKVDocument& document) : m_document(document) {}
  CKVDocument* GetDocument() override { return &m_document; }
  std::vector<KVSelectionEntry>& GetSelectionList() override { return selection; }
  std::vector<KVSelectionEntry> selection;

 private:
  CKVDocument& m_document;
};

// A 100 x 50 mm page with one red box from (20, 10) to (60, 40) mm.
struct ExportPage {
  CKVDocument document;
  CKVPage* page = nullptr;
  CKVShape* box = nullptr;

  ExportPage() {
    document.InitNewDocument();
    // The paper is given in millimetres but drawing coordinates are tenths of a millimetre, so 200
    // to 600 across is 20 to 60 mm.
    document.SetCustomPaper(u"100 mm", u"50 mm", false);
    page = document.GetPageAt(0);
    document.BeginUserAction(true);
    box = page->DrawRect({200, 100}, {600, 400});
    box->GetFillPart().SetPattern(1);
    box->GetFillPart().SetFillColorRGB(kShapeRed);
    document.EndUserAction(false);
  }
  // As the tests use them, range 0 is the whole page, 1 its objects and 2 the selection; sizeMode
  // 0 is actual size, 1 as zoomed and 2 fitted to a given width and height. The other fields keep
  // their defaults. The record borrows the page, so it must not outlive this object.
  KVImageSizeRecord Record(int32_t range, int32_t sizeMode) const {
    KVImageSizeRecord record;
    record.page = page;
    record.range = range;
    record.sizeMode = sizeMode;
    return record;
  }
};

// Pixel (x, y) of a decoded picture as 0xRRGGBB.
uint32_t PixelAt(const KVImageRecord& image, int x, int y) {
  // Rows are rowSize bytes apart and pixels are four bytes in the order blue, green, red, so red
  // ends up in the high byte here, the reverse of kShapeRed. The row offset is computed as size_t
  // so that a large picture does not overflow an int. The caller must keep x and y inside the
  // picture.
  const uint8_t* p = image.rows.data() + static_cast<size_t>(y) * image.rowSize + x * 4;
  return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

// The decoder's own answer is not looked at; a picture that could not be decoded shows as a null
// pointer, which callers must check before reading pixels.
std::unique_ptr<KVImageRecord> DecodeFile(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  std::unique_ptr<KVImageRecord> image;
  int32_t format = 0;
  DecodeRasterImage(bytes.data(), static_cast<int32_t>(bytes.size()), image, &format);
  return image;
}

// An inch is 254 model units of a tenth of a millimetre. At 96 dpi, 1000 units give 1000 * 96 /
// 254 = 377.95 pixels, which the tests round to 378. The horizontal resolution is used for heights
// too.
double ScreenPixelsOf(double modelUnits) { return modelUnits * GetScreenDpiX() / 254.0; }

// Prepares drawing, the raster codec and the message recorder for each test. GoogleTest builds a
// new fixture per test, so the folder and the recorded messages start empty.
class RasterExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    InstallDrawingPorts();
    InstallRasterLib();
    SetMessageHost(&messages);
  }
  // The host is a plain pointer to a member of this fixture, so it must be taken back before the
  // fixture is destroyed.
  void TearDown() override { SetMessageHost(nullptr); }

  std::u16string PathIn(const std::string& name) const {
    return kvplatform::Utf8ToUtf16String((folder.path() / name).string());
  }

  TempFolder folder;
  RecordedExportMessages messages;
};

struct DepthCase {
  const char* file;
  int16_t depth;
  // Reads the facts from the file's own bytes, so the header is checked apart from the codec that
  // later decodes the pixels.
  std::optional<PictureFileFacts> (*read)(const std::vector<uint8_t>&);
  int32_t bitsPerChannel;  // PNG bit depth or BMP bits per pixel; 8 for JPEG samples
  int32_t channels;
  bool palette;
  bool exactColours;  // lossless and in colour: the box is pure red
};

TEST_F(RasterExportTest, EveryWrittenFormatHasTheAskedDepthAndShowsTheBox) {
  // Depth 0, no choice made, has to give the same as true colour, and the upper-case extension has
  // to be understood as well. The indexed picture keeps 8 bits in PNG but shrinks to 4 in BMP.
  const DepthCase cases[] = {
      {"box.png", kRasterDepthTrueColour, ReadPngFacts, 8, 3, false, true},
      {"box-unchosen.png", 0, ReadPngFacts, 8, 3, false, true},
      {"box-grey.png", kRasterDepthGrayscale, ReadPngFacts, 8, 1, false, false},
      {"box-mono.png", kRasterDepthBlackWhite, ReadPngFacts, 1, 1, true, false},
      {"box-indexed.png", kRasterDepthIndexed, ReadPngFacts, 8, 1, true, true},
      {"box.bmp", kRasterDepthTrueColour, ReadBmpFacts, 24, 3, false, true},
      {"box-mono.bmp", kRasterDepthBlackWhite, ReadBmpFacts, 1, 1, true, false},
      // Three colours fit a 16-entry palette.
      {"box-indexed.bmp", kRasterDepthIndexed, ReadBmpFacts, 4, 1, true, true},
      {"box.jpg", kRasterDepthTrueColour, ReadJpegFacts, 8, 3, false, false},
      {"box.JPEG", kRasterDepthTrueColour, ReadJpegFacts, 8, 3, false, false},
      {"box-grey.jpg", kRasterDepthGrayscale, ReadJpegFacts, 8, 1, false, false},
  };
  ExportPage page;
  const int width = static_cast<int>(std::lround(ScreenPixelsOf(1000)));
  const int height = static_cast<int>(std::lround(ScreenPixelsOf(500)));
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.file);
    KVImageSizeRecord record = page.Record(0, 0);
    // Matters for the JPEG cases, the only lossy ones; it keeps their colours close enough for the
    // limits below.
    record.quality = 90;
    const std::u16string path = PathIn(c.file);
    ASSERT_TRUE(ExportRasterImage(page.document, record, path, c.depth, nullptr, nullptr, nullptr));
    const std::string file = kvplatform::Utf16ToUtf8String(path);
    const std::optional<PictureFileFacts> facts = c.read(ReadFileBytes(file));
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(facts->width, width);
    EXPECT_EQ(facts->height, height);
    EXPECT_EQ(facts->bitsPerChannel, c.bitsPerChannel);
    EXPECT_EQ(facts->channels, c.channels);
    EXPECT_EQ(facts->palette, c.palette);
    // The tolerance is needed because PNG and BMP store whole pixels per metre: 96 dpi is 3779.5,
    // stored as 3780, which reads back as 96.01.
    EXPECT_NEAR(facts->dotsPerInchX, GetScreenDpiX(), 0.5);

    const std::unique_ptr<KVImageRecord> image = DecodeFile(file);
    ASSERT_NE(image, nullptr);
    // The point (400, 250) is the middle of the box, far from its outline, while pixel (3, 3) lies
    // in the margin left of and above it.
    const int insideX = static_cast<int>(ScreenPixelsOf(400));
    const int insideY = static_cast<int>(ScreenPixelsOf(250));
    const uint32_t inside = PixelAt(*image, insideX, insideY);
    const uint32_t outside = PixelAt(*image, 3, 3);
    if (c.exactColours) {
      EXPECT_EQ(inside, 0xFF0000u);
    } else {
      // Red is clearly darker than the paper in every reduction.
      EXPECT_LT(inside & 0xFF, 0xC0u);
    }
    // The mask ignores the low four bits of each channel, so paper passes from 0xF0 up and JPEG
    // noise does no harm.
    EXPECT_EQ(outside & 0xF0F0F0, 0xF0F0F0u);
  }
  // Success is silent; a message in any of the rounds would show here.
  EXPECT_TRUE(messages.messages.empty());
}

struct SizeCase {
  const char* what;
  int32_t range;
  int32_t sizeMode;
  int32_t width;
  int32_t height;
  double zoom;
  double expectedWidth;  // pixels
  double expectedHeight;
  double expectedDpi;  // 0: not checked
};

TEST_F(RasterExportTest, PictureSizeAndResolutionFollowTheOptions) {
  const double dpi = GetScreenDpiX();
  ExportPage page;
  // At zoom 2 both the pixels and the resolution double, so the printed size stays 100 x 50 mm. A
  // fitted picture takes the asked 300 x 120 although the page is twice as wide as high, and a
  // request for one pixel is raised to 2 x 2.
  const SizeCase cases[] = {
      {"whole page at actual size", 0, 0, 0, 0, 1.0, ScreenPixelsOf(1000), ScreenPixelsOf(500), dpi},
      {"whole page as zoomed", 0, 1, 0, 0, 2.0, ScreenPixelsOf(2000), ScreenPixelsOf(1000), 2 * dpi},
      {"whole page fitted", 0, 2, 300, 120, 1.0, 300, 120, 0},
      {"fitted to one pixel", 0, 2, 1, 1, 1.0, 2, 2, 0},
      {"objects fitted", 1, 2, 64, 48, 1.0, 64, 48, 0},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    KVImageSizeRecord record = page.Record(c.range, c.sizeMode);
    record.width = c.width;
    record.height = c.height;
    record.zoom = c.zoom;
    // Each round writes to the same path, so the export also has to replace an existing file.
    // Stale content would show as the size of the case before.
    const std::u16string path = PathIn("size.png");
    ASSERT_TRUE(ExportRasterImage(page.document, record, path, 4, nullptr, nullptr, nullptr));
    const std::optional<PictureFileFacts> facts =
        ReadPngFacts(ReadFileBytes(kvplatform::Utf16ToUtf8String(path)));
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(facts->width, std::lround(c.expectedWidth));
    EXPECT_EQ(facts->height, std::lround(c.expectedHeight));
    if (c.expectedDpi > 0) {
      EXPECT_NEAR(facts->dotsPerInchX, c.expectedDpi, 0.5);
      EXPECT_NEAR(facts->dotsPerInchY, c.expectedDpi, 0.5);
    }
  }
}

TEST_F(RasterExportTest, ObjectsRangeShowsTheObjectsAndAnEmptyPageWhole) {
  ExportPage page;
  KVExportBitmap bitmap;
  KVImageSizeRecord record = page.Record(1, 0);
  ASSERT_TRUE(RenderPageBitmap(page.document, record, nullptr, nullptr, nullptr, bitmap, nullptr));
  // The box's 40 x 30 mm with its outline, not the 100 x 50 mm page.
  EXPECT_NEAR(bitmap.width, ScreenPixelsOf(400), 3);
  EXPECT_NEAR(bitmap.height, ScreenPixelsOf(300), 3);
  // The bitmap's rows follow each other without padding, width * 4 bytes each. The middle lies
  // inside the box's fill whatever the outline adds at the edges.
  const uint8_t* middle = bitmap.rows.data() + static_cast<size_t>(bitmap.height / 2) * bitmap.width * 4 +
                          static_cast<size_t>(bitmap.width / 2) * 4;
  EXPECT_EQ(middle[2], 0xFF);
  EXPECT_EQ(middle[0], 0x00);

  CKVDocument empty;
  empty.InitNewDocument();
  empty.SetCustomPaper(u"100 mm", u"50 mm", false);
  KVImageSizeRecord emptyRecord;
  emptyRecord.page = empty.GetPageAt(0);
  // With no objects to measure, range 1 falls back to the whole page, so the width is that of 1000
  // units and not zero. The bitmap from the first render is reused, which requires the call to
  // replace its old size.
  emptyRecord.range = 1;
  ASSERT_TRUE(RenderPageBitmap(empty, emptyRecord, nullptr, nullptr, nullptr, bitmap, nullptr));
  EXPECT_EQ(bitmap.width, std::lround(ScreenPixelsOf(1000)));
}

TEST_F(RasterExportTest, SelectionRangeFallsBackToThePageObjectsAndFailsOnAnEmptyPage) {
  ExportPage page;
  page.document.BeginUserAction(true);
  CKVShape* other = page.page->DrawRect({700, 50}, {900, 150});
  page.document.EndUserAction(false);
  SelectionOnlyView view(page.document);
  KVExportBitmap selected;
  KVSelectionEntry entry;
  // Only the second box is selected, 700 to 900, so the picture is 200 units wide. The red box
  // would widen it to 700.
  entry.object = other;
  view.selection.push_back(entry);
  KVImageSizeRecord record = page.Record(2, 0);
  ASSERT_TRUE(RenderPageBitmap(page.document, record, nullptr, nullptr, &view, selected, nullptr));
  EXPECT_NEAR(selected.width, ScreenPixelsOf(200), 3);

  // With nothing selected, the range covers all objects of the page: 200 to 900 makes 700 units.
  view.selection.clear();
  KVExportBitmap all;
  ASSERT_TRUE(RenderPageBitmap(page.document, record, nullptr, nullptr, &view, all, nullptr));
  EXPECT_NEAR(all.width, ScreenPixelsOf(700), 3);  // from the red box's left to the other's right

  CKVDocument empty;
  empty.InitNewDocument();
  SelectionOnlyView emptyView(empty);
  KVImageSizeRecord emptyRecord;
  emptyRecord.page = empty.GetPageAt(0);
  // Unlike range 1, an empty selection on an empty page does not fall back to the page. The export
  // fails, tells why once and creates no file.
  emptyRecord.range = 2;
  const std::u16string path = PathIn("nothing.png");
  EXPECT_FALSE(ExportRasterImage(empty, emptyRecord, path, 4, nullptr, nullptr, &emptyView));
  EXPECT_FALSE(std::filesystem::exists(kvplatform::Utf16ToUtf8String(path)));
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0], FileMessageWithCause(436, path, kExportNothingToShow));
}

TEST_F(RasterExportTest, PreviewFitsIntoItsBoxAndReportsTheFullSize) {
  ExportPage page;
  const int fullWidth = static_cast<int>(std::lround(ScreenPixelsOf(1000)));
  const int fullHeight = static_cast<int>(std::lround(ScreenPixelsOf(500)));
  struct PreviewBoxCase {
    const char* what;
    RECT box;
    int width;
    int height;
  } cases[] = {
      // Taller than wide: the width is kept when it fits, the height follows the aspect.
      {"tall box", {0, 0, 200, 400}, 200, 100},
      {"wide box", {0, 0, 400, 60}, 120, 60},
      {"box larger than the picture", {0, 0, 2000, 3000}, fullWidth, fullHeight},
  };
  // Taken by non-const reference because the box goes both ways: it comes in as the space
  // available and goes out as the size of the full picture.
  for (PreviewBoxCase& c : cases) {
    SCOPED_TRACE(c.what);
    KVImageSizeRecord record = page.Record(0, 0);
    KVExportBitmap bitmap;
    ASSERT_TRUE(RenderPageBitmap(page.document, record, &c.box, nullptr, nullptr, bitmap, nullptr));
    EXPECT_EQ(bitmap.width, c.width);
    EXPECT_EQ(bitmap.height, c.height);
    EXPECT_EQ(c.box.right - c.box.left, fullWidth);
    EXPECT_EQ(c.box.bottom - c.box.top, fullHeight);
    EXPECT_EQ(record.sizeMode, 0);  // the record comes back as it was
  }
}

TEST_F(RasterExportTest, CallersToolEndsWithItsOriginAtTheExtentCorner) {
  ExportPage page;
  CKVTool tool;
  KVImageSizeRecord record = page.Record(1, 0);
  KVExportBitmap bitmap;
  // A tool passed in is left with the corner of the drawn extent at pixel (0, 0), so its origin is
  // minus that corner: at 96 dpi, 200 units become about -75.6. The tolerance of 2 leaves room for
  // the outline.
  ASSERT_TRUE(RenderPageBitmap(page.document, record, nullptr, &tool, nullptr, bitmap, nullptr));
  // The box's outline starts a little left of its 20 mm.
  EXPECT_NEAR(tool.GetDeviceOriginX(), -ScreenPixelsOf(200), 2);
  EXPECT_NEAR(tool.GetDeviceOriginY(), -ScreenPixelsOf(100), 2);
}

struct FailureCase {
  const char* what;
  std::string path;
  std::u16string cause;
  bool pngRow;  // the format comes from the chosen row, not from the path
};

TEST_F(RasterExportTest, EveryFailureTellsItsCauseAndLeavesNoFile) {
  ExportPage page;
  // An ordinary file put where a folder is expected, so that a path below it fails with ENOTDIR
  // instead of ENOENT.
  const std::string blocker = (folder.path() / "a-file").string();
  { std::ofstream(blocker) << "x"; }
  // A folder and a device have no usable extension, so a chosen format is passed for them. Without
  // it the export would stop at the unknown format and never reach the failure under test.
  const CKVExtensionInfo pngRow(0, "png", 0, true, true, nullptr);
  // Takes the expected text from the system, so the comparison follows the platform's wording.
  const auto system = [](int error) { return kvplatform::Utf8ToUtf16String(std::strerror(error)); };
  // Two wordings for a format that cannot be told: an unknown extension is named by itself,
  // \"xyz\", while a name without one is reported with its whole path.
  const FailureCase cases[] = {
      {"missing folder", (folder.path() / "no-such-folder" / "page.png").string(), system(ENOENT),
       false},
      {"folder under a file", blocker + "/page.png", system(ENOTDIR), false},
      {"folder as the target", folder.path().string(), system(EISDIR), true},
      // A device is never renamed over: the export refuses it before writing.
      {"device", "/dev/full", u"Not a regular file", true},
      {"unknown extension", (folder.path() / "page.xyz").string(),
       u"Pictures cannot be written in the format \"xyz\".", false},
      {"no extension", (folder.path() / "page").string(),
       FormatWithArgument(kExportUnknownExtension,
                          kvplatform::Utf8ToUtf16String((folder.path() / "page").string())),
       false},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorder is shared by all rounds, so it is emptied to let the count below speak for this
    // case alone.
    messages.messages.clear();
    KVImageSizeRecord record = page.Record(0, 0);
    const std::u16string path = kvplatform::Utf8ToUtf16String(c.path);
    EXPECT_FALSE(ExportRasterImage(page.document, record, path, 4, c.pngRow ? &pngRow : nullptr,
                                   nullptr, nullptr));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], FileMessageWithCause(436, path, c.cause));
  }
  // A write that failed partway leaves nothing of the picture behind.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  // The format is refused before the target is opened, so not even an empty file may appear.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "page.xyz"));
}

TEST_F(RasterExportTest, ReadOnlyFolderIsReportedWithItsCause) {
  const std::filesystem::path locked = folder.path() / "locked";
  std::filesystem::create_directory(locked);
  ::chmod(locked.c_str(), 0555);
  {
    // Mode 0555 does not stop a privileged user such as root. Trying to create a file finds that
    // out, and the test is then skipped, since the export would succeed.
    std::ofstream probe(locked / "probe");
    if (probe) {
      ::chmod(locked.c_str(), 0755);
      GTEST_SKIP() << "this user writes into read-only folders";
    }
  }
  ExportPage page;
  KVImageSizeRecord record = page.Record(0, 0);
  const std::u16string path = kvplatform::Utf8ToUtf16String((locked / "page.png").string());
  // An EXPECT, not an ASSERT: a failure must not return before the next line gives the folder its
  // write permission back, which cleaning up its contents would need.
  EXPECT_FALSE(ExportRasterImage(page.document, record, path, 4, nullptr, nullptr, nullptr));
  ::chmod(locked.c_str(), 0755);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0],
            FileMessageWithCause(436, path, kvplatform::Utf8ToUtf16String(std::strerror(EACCES))));
}

TEST_F(RasterExportTest, MissingCodecIsReported) {
  ExportPage page;
  // The codec hangs on a context shared by the whole process, so the installed one is kept and put
  // back.
  KVRasterLib* installed = RasterContext().library;
  RasterContext().library = nullptr;
  KVImageSizeRecord record = page.Record(0, 0);
  const std::u16string path = PathIn("page.png");
  // The result is stored and checked only after the codec is back, because a failing ASSERT
  // returns at once and would leave the shared context without one.
  const bool written = ExportRasterImage(page.document, record, path, 4, nullptr, nullptr, nullptr);
  RasterContext().library = installed;
  EXPECT_FALSE(written);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0], FileMessageWithCause(436, path, kExportNoRasterWriter));
}

}  // namespace
