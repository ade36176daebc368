// A file's preview picture: a picture file read whole through the raster library (top row first,
// at its own size), the page a drawing showed when it was saved (binary or XML), and nothing from
// old documents, other files, or damaged answers of the library.
#include "shell/files/file_preview_bitmap.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "formats/registry/format_registry.h"
#include "formats/xml/xml_arch.h"
#include "formats/xml/xml_base64.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/pictures/resource/dib_image.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/raster_lib.h"
#include "platform/text_encoding.h"
#include "render/ports/install_ports.h"
#include "render/preview_renderer.h"
#include "render/raster_lib_qt.h"
#include "shell/files/file_preview_loader.h"
#include "storage/bin_arch.h"
#include "storage/file_header.h"
#include "storage/native_document.h"
#include "storage/preview_block.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/support/temp_folder.h"

namespace {

std::u16string PathText(const std::filesystem::path& path) { return kvplatform::Utf8ToUtf16String(path.string()); }

class FilePreviewBitmapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    InstallDrawingPorts();
    InstallRasterLib();
    // No format finder is installed: the previews ask the program's registry themselves, as the
    // dialog does before any file was opened.
    SetDocumentFormatFinder(nullptr);
    SetDocumentFileHost(&m_fileHost);
  }
  void TearDown() override {
    SetDocumentFileHost(nullptr);
  }
  std::filesystem::path Path(const char* name) const { return m_folder.path() / name; }
  void WriteBytes(const char* name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  // 3 x 2 pixels: red, green, blue over white, black, grey.
  void WritePng(const char* name) const {
    QImage image(3, 2, QImage::Format_RGB32);
    const QRgb pixels[2][3] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                               {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 128, 128)}};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) image.setPixel(x, y, pixels[y][x]);
    ASSERT_TRUE(image.save(QString::fromStdString(Path(name).string()), "PNG"));
  }

  TempFolder m_folder;
  KVDrawnPreviewFileHost m_fileHost;
};

TEST_F(FilePreviewBitmapTest, PictureFilesAndSavedDrawingsGiveTheirPicture) {
  WritePng("picture.png");
  WriteBytes("text.png", "not a picture at all");
  CKVDocument drawing;
  drawing.InitNewDocument();
  ASSERT_TRUE(SaveNativeDocumentFile(drawing, PathText(Path("saved.kvd"))));
  CKVXmlArch xml;
  ASSERT_TRUE(xml.Write(&drawing, PathText(Path("saved.kvx"))));
  {
    // A document of a version before 200 keeps no picture this program reads.
    CKVBinArch archive;
    ASSERT_TRUE(archive.ConstructOnFile(PathText(Path("old.kvd")), kArchiveStore, nullptr));
    KVCreatorInfo creator;
    creator.SetDefaults();
    KVFileHeader header = MakeNativeHeader(kMagicDocument, creator);
    header.version = 150;
    KVPreviewBlock preview;
    preview.SetPreviewBitmap(KVPreviewBitmap::Create(4, 4));
    ASSERT_TRUE(WriteDocumentPrologue(archive, header, preview));
    ASSERT_TRUE(archive.Close());
  }
  {
    // A Visio XML drawing keeps a bitmap of one pixel as its preview.
    const uint8_t pixel[] = {0x00, 0x00, 0xFF, 0x00};
    KVImageRecord image;
    ASSERT_TRUE(MakeImageRecord(pixel, sizeof(pixel), 1, 1, 4, image));
    const std::vector<uint8_t> dib = EncodeDibImage(image);
    WriteBytes("drawing.vdx", "<VisioDocument><DocumentProperties><PreviewPicture>" +
                                  EncodeXmlBase64(dib.data(), dib.size()) +
                                  "</PreviewPicture></DocumentProperties></VisioDocument>");
    WriteBytes("plain.vdx", "<VisioDocument><DocumentProperties/></VisioDocument>");
  }
  ASSERT_EQ(mkfifo(Path("pipe.kvd").c_str(), 0600), 0);
  std::filesystem::create_directory(Path("folder.kvd"));

  const KVRasterFormatBinding library = BindRasterLibrary();
  ASSERT_TRUE(library.IsBound());
  struct PreviewCase {
    const char* name;
    const KVRasterFormatBinding* binding;
    QSize size;  // empty: no picture
  } cases[] = {
      {"picture.png", &library, {3, 2}},
      {"picture.png", nullptr, {}},
      {"text.png", &library, {}},
      {"saved.kvd", &library, {kPreviewDefaultSize, 0}},
      {"saved.kvx", &library, {kPreviewDefaultSize, 0}},
      {"drawing.vdx", &library, {kPreviewDefaultSize, kPreviewDefaultSize}},
      {"plain.vdx", &library, {}},
      {"old.kvd", &library, {}},
      {"pipe.kvd", &library, {}},
      {"folder.kvd", &library, {}},
      {"missing.kvd", &library, {}},
  };
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.binding != nullptr ? " with the library" : " without it"));
    std::unique_ptr<KVPreviewBitmap> bitmap = MakeFilePreviewBitmap(PathText(Path(c.name)), c.binding);
    ASSERT_EQ(bitmap != nullptr, c.size.width() > 0);
    if (bitmap == nullptr) continue;
    if (c.size.height() > 0) {
      EXPECT_EQ(QSize(bitmap->width, bitmap->height), c.size);
    } else {
      // The page's picture fits the default side with its proportions.
      EXPECT_EQ(std::max(bitmap->width, bitmap->height), c.size.width());
    }
  }
  // Top row first, blue, green, red and an unused byte a pixel.
  std::unique_ptr<KVPreviewBitmap> picture = MakeFilePreviewBitmap(PathText(Path("picture.png")), &library);
  ASSERT_NE(picture, nullptr);
  const uint8_t* red = picture->pixels.data();
  const uint8_t* grey = picture->pixels.data() + picture->RowBytes() + 8;
  EXPECT_EQ((std::vector<int>{red[0], red[1], red[2]}), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ((std::vector<int>{grey[0], grey[1], grey[2]}), (std::vector<int>{128, 128, 128}));
  // The binary and the XML file keep the same picture of the page.
  std::unique_ptr<KVPreviewBitmap> binary = MakeFilePreviewBitmap(PathText(Path("saved.kvd")), &library);
  std::unique_ptr<KVPreviewBitmap> fromXml = MakeFilePreviewBitmap(PathText(Path("saved.kvx")), &library);
  ASSERT_NE(binary, nullptr);
  ASSERT_NE(fromXml, nullptr);
  EXPECT_EQ(binary->pixels, fromXml->pixels);
  // The drawing's one red pixel fills the whole square.
  const QImage visio = LoadFilePreview(PathText(Path("drawing.vdx")));
  ASSERT_FALSE(visio.isNull());
  EXPECT_EQ(visio.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(visio.pixel(127, 127), qRgb(255, 0, 0));
  // The open dialog's pane shows the picture file as it is.
  const QImage shown = LoadFilePreview(PathText(Path("picture.png")));
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.pixel(2, 0), qRgb(0, 0, 255));
}

// An image block as the library hands it over: width, height, bytes a row, then the rows.
std::vector<uint8_t> ImageBlock(int32_t width, int32_t height, int32_t rowBytes, size_t rowsPresent) {
  std::vector<uint8_t> block(12 + static_cast<size_t>(rowBytes > 0 ? rowBytes : 0) * rowsPresent, 0x40);
  std::memcpy(block.data(), &width, 4);
  std::memcpy(block.data() + 4, &height, 4);
  std::memcpy(block.data() + 8, &rowBytes, 4);
  return block;
}

TEST_F(FilePreviewBitmapTest, DamagedAnswersOfTheLibraryGiveNoPicture) {
  struct LibraryCase {
    const char* what;
    std::vector<uint8_t> block;
    int32_t sizeAnswer;    // to the size question; -1: the block's size
    int32_t secondAnswer;  // to the read; -1: the block's size
    bool picture;
  } cases[] = {
      {"a sound block", ImageBlock(4, 2, 16, 2), -1, -1, true},
      {"rows with padding", ImageBlock(3, 2, 16, 2), -1, -1, true},
      {"no size", ImageBlock(4, 2, 16, 2), 0, -1, false},
      {"a size past the bound", ImageBlock(4, 2, 16, 2), 0x7FFFFFFF, 0x7FFFFFFF, false},
      {"a negative size", ImageBlock(4, 2, 16, 2), -5, -5, false},
      {"a header only", ImageBlock(4, 2, 16, 0), 12, 12, false},
      {"a read of another size", ImageBlock(4, 2, 16, 2), -1, 20, false},
      {"rows shorter than the width", ImageBlock(4, 2, 8, 2), -1, -1, false},
      {"rows missing", ImageBlock(4, 100, 16, 2), -1, -1, false},
      {"a negative width", ImageBlock(-4, 2, 16, 2), -1, -1, false},
      {"a zero height", ImageBlock(4, 0, 16, 1), -1, -1, false},
      {"wider than a preview may be", ImageBlock(5000, 1, 20000, 1), -1, -1, false},
  };
  WriteBytes("any.png", "bytes");
  for (const LibraryCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto blockSize = static_cast<int32_t>(c.block.size());
    int reads = 0;
    KVRasterFormatBinding binding;
    binding.testRasterFormat = [](const std::u16string&) { return static_cast<int32_t>(kFormatRaster); };
    binding.readRasterImage = [&](const std::u16string&, uint8_t* block, int32_t size) -> int32_t {
      if (block == nullptr) return c.sizeAnswer == -1 ? blockSize : c.sizeAnswer;
      ++reads;
      std::memcpy(block, c.block.data(), std::min<size_t>(c.block.size(), static_cast<size_t>(size)));
      return c.secondAnswer == -1 ? blockSize : c.secondAnswer;
    };
    std::unique_ptr<KVPreviewBitmap> bitmap = MakeFilePreviewBitmap(PathText(Path("any.png")), &binding);
    EXPECT_EQ(bitmap != nullptr, c.picture);
    if (c.sizeAnswer > 12 && c.sizeAnswer > kMaxPreviewBlockBytes) { EXPECT_EQ(reads, 0) << "nothing was allocated"; }
    if (bitmap != nullptr) {
      EXPECT_EQ(bitmap->RowBytes() * bitmap->height, static_cast<int32_t>(bitmap->pixels.size()));
      EXPECT_EQ(bitmap->pixels.front(), 0x40);
    }
  }
}

}  // namespace
