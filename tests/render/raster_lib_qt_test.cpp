/*
 * Takes small generated images through the Qt raster functions and the resource table built on
 * them. Gradient makes the pixels and Encoded turns them into file bytes, which are then decoded
 * directly or bound to a table through CKVResIfcRaster links. The tests compare sizes, pixels and
 * stored bytes, and check that refused input leaves nothing behind. The raster and uuid contexts
 * are shared by the whole process, so the fixture sets them up and restores or resets them around
 * each test.
 */
#include "render/raster_lib_qt.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QLibraryInfo>
#include <filesystem>
#include <fstream>

#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/raster_calls.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/resource/uuid_generator.h"
#include "model/pictures/resource_table.h"
#include "storage/bin_arch.h"
#include "tests/support/largest_allocation.h"

namespace {

// The leak checker cannot walk the thread storage of a plugin unloaded at exit, which the JPEG
// plugin has: keep it loaded for the life of the process.
void PinJpegPlugin() {
  // The static initializer runs dlopen once per process. RTLD_NODELETE keeps the library mapped
  // whatever is closed later, so the handle can be dropped. A failed load only yields false and
  // the tests go on.
  static const bool pinned = [] {
    const QString path =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/imageformats/libqjpeg.so";
    return dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_NODELETE) != nullptr;
  }();
  (void)pinned;
}

struct RasterLibFixture : ::testing::Test {
  RasterLibFixture() {
    PinJpegPlugin();
    InstallRasterLib();
    // Saved after the install, so the destructor undoes what a test changes, such as the preview
    // limits, and keeps the installed library in place.
    saved = RasterContext();
    ResetUuidContext();
    UuidContext().folder = std::filesystem::temp_directory_path().string();
  }
  ~RasterLibFixture() override {
    RasterContext() = saved;
    ResetUuidContext();
  }
  // A width x height image whose pixel (x, y) is blue x, green y, red 7, opaque.
  static KVImageRecord Gradient(int32_t width, int32_t height) {
    KVImageRecord image;
    image.width = width;
    image.height = height;
    // Four bytes a pixel without padding, so rows must end up holding rowSize * height bytes.
    image.rowSize = width * 4;
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        image.rows.insert(image.rows.end(),
                          {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255});
      }
    }
    return image;
  }
  static std::vector<uint8_t> Encoded(const KVImageRecord& image, const char* format) {
    std::vector<uint8_t> bytes;
    // A fatal assertion cannot be used in a function that returns a value, so a failed encoding is
    // recorded and the caller still gets the bytes.
    EXPECT_GT(EncodeRasterImage(image, bytes, format), 0) << format;
    return bytes;
  }

  KVRasterContext saved;
  CKVResourceTable table;
};

TEST_F(RasterLibFixture, EncodedImagesDecodeBackInEveryFormat) {
  const KVImageRecord image = Gradient(5, 3);
  for (const char* format : {"PNG", "BMP"}) {
    const std::vector<uint8_t> bytes = Encoded(image, format);
    std::unique_ptr<KVImageRecord> decoded;
    int32_t code = 0;
    // Fatal, because decoded is dereferenced below and is only filled by a successful decode.
    ASSERT_GT(DecodeRasterImage(bytes.data(), static_cast<int32_t>(bytes.size()), decoded, &code),
              0)
        << format;
    EXPECT_NE(code, 0);
    EXPECT_EQ(decoded->rows, image.rows) << format;  // lossless formats
  }
  const std::vector<uint8_t> jpeg = Encoded(image, "JPEG");
  // Qt reads GIF but does not write it: a 1 x 1 picture made by hand.
  const std::vector<uint8_t> gif = {
      0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF, 0xFF,
      0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
      0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
  // The entries refer to the two vectors above rather than copying them. Only format and width are
  // compared, as JPEG does not keep exact pixel values.
  const struct {
    const std::vector<uint8_t>& bytes;
    int32_t format;
    int32_t width;
  } lossy[] = {{jpeg, kRasterFormatJpeg, 5}, {gif, kRasterFormatGif, 1}};
  for (const auto& c : lossy) {
    std::unique_ptr<KVImageRecord> decoded;
    int32_t code = 0;
    ASSERT_GT(
        DecodeRasterImage(c.bytes.data(), static_cast<int32_t>(c.bytes.size()), decoded, &code), 0);
    EXPECT_EQ(code, c.format);
    EXPECT_EQ(decoded->width, c.width);
  }
}

TEST_F(RasterLibFixture, WorkingImagesStayWithinThePreviewLimitAndPrintingDecodesTheFullOne) {
  // A 16 x 8 picture fitted into 4 x 4 is divided by 4 on both sides, which gives the 4 x 2
  // expected below.
  RasterContext().previewWidth = 4;
  RasterContext().previewHeight = 4;
  const std::vector<uint8_t> png = Encoded(Gradient(16, 8), "PNG");
  CKVResIfcRaster link(&table);
  ASSERT_TRUE(
      link.BindFromEncodedBytes(png.data(), static_cast<int32_t>(png.size()), kRasterFormatPng));
  auto& data = static_cast<CKVResDataRaster&>(*link.GetData());
  KV_DPOINT size;
  link.GetSize(size);
  EXPECT_EQ(size.x, 4);
  EXPECT_EQ(size.y, 2);
  link.GetFullSize(size);
  EXPECT_EQ(size.x, 16);
  // From here GetImage answers with the full picture, until ReleaseFullImages brings back the
  // working one.
  ASSERT_NE(data.EnsureFullImage(), nullptr);
  EXPECT_EQ(data.GetImage()->width, 16);
  table.ReleaseFullImages();
  EXPECT_EQ(data.GetImage()->width, 4);

  // Copies carry the encoded bytes, their length and the format.
  CKVResDataRaster copy;
  copy.CopyFrom(data);
  EXPECT_EQ(copy.GetEncodedBytes(), png);
  EXPECT_EQ(copy.m_format, kRasterFormatPng);
}

TEST_F(RasterLibFixture, UndecodableBytesBindNothing) {
  // The first four bytes match a PNG signature and the rest do not, so the bytes look right only
  // at a glance. The failed bind must leave neither data on the link nor an entry in the table.
  const std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
  CKVResIfcRaster link(&table);
  EXPECT_FALSE(
      link.BindFromEncodedBytes(junk.data(), static_cast<int32_t>(junk.size()), kRasterFormatPng));
  EXPECT_EQ(link.GetData(), nullptr);
  EXPECT_TRUE(table.GetEntries().empty());
}

// The standard CRC-32 of a PNG chunk's type and data.
uint32_t PngChunkCrc(const uint8_t* bytes, size_t length) {
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < length; ++i) {
    crc ^= bytes[i];
    // Works from the lowest bit up. 0 - (crc & 1) is all ones when that bit is set and zero
    // otherwise, so the polynomial is applied only for a set bit, without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

TEST_F(RasterLibFixture, AHeaderClaimingMorePixelsThanItsBytesHoldIsRefusedBeforeAllocating) {
  std::vector<uint8_t> png = Encoded(Gradient(4, 4), "png");
  // The header chunk follows the 8-byte signature: length, "IHDR", width, height, ..., CRC.
  ASSERT_GT(png.size(), 33u);
  // Width starts at 8 + 4 + 4 = 16, after signature, length and type, and height follows at 20.
  // Both are big-endian: 5000 is 0x1388, stored as 0, 0, 0x13, 0x88.
  for (int at : {16, 20}) {
    const uint32_t side = 5000;  // 100 MB of pixels: within Qt's own allocation limit
    png[at] = 0, png[at + 1] = 0, png[at + 2] = side >> 8, png[at + 3] = side & 0xFF;
  }
  // The checksum covers the 4 type bytes and 13 data bytes from offset 12, not the length, and is
  // stored big-endian at 29. It is recomputed so that a checksum mismatch cannot be what gets the
  // picture refused.
  const uint32_t crc = PngChunkCrc(png.data() + 12, 17);
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  LargestAllocation largest;
  if (!largest.available()) GTEST_SKIP() << "not available: the largest-allocation check needs the sanitizer runtime";
  std::unique_ptr<KVImageRecord> image;
  EXPECT_EQ(DecodeRasterImage(png.data(), static_cast<int32_t>(png.size()), image, nullptr), 0);
  EXPECT_EQ(image, nullptr);
  // The bound is 16 MiB, far below the 100 MB the header claims, so allocating the pixels before
  // refusing would fail here.
  EXPECT_LT(largest.bytes(), size_t{16} << 20);
}

TEST_F(RasterLibFixture, TheSameFileImportedTwiceIsOneSharedEntry) {
  const std::vector<uint8_t> png = Encoded(Gradient(3, 3), "PNG");
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "kv_twice.png";
  // The stream is a temporary destroyed at the end of this statement, so the file is flushed and
  // closed before it is bound.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  const std::string text = path.string();
  const std::u16string name(text.begin(), text.end());
  CKVResIfcRaster first(&table);
  CKVResIfcRaster second(&table);
  ASSERT_TRUE(first.BindByFileName(name));
  ASSERT_TRUE(second.BindByFileName(name));
  // The second bind finds the entry the first one made, and the use count of 2 stands for the two
  // links.
  ASSERT_EQ(table.GetEntries().size(), 1u);
  EXPECT_EQ(first.GetData(), second.GetData());
  EXPECT_EQ(first.GetData()->m_useCount, 2);
  EXPECT_EQ(static_cast<CKVResDataRaster&>(*first.GetData()).GetEncodedBytes(), png);
  CKVResIfcRaster missing(&table);
  EXPECT_FALSE(missing.BindByFileName(name + u".gone"));
  std::filesystem::remove(path);
}

TEST_F(RasterLibFixture, ResizingMakesACompleteRecordOfTheNewSize) {
  auto image = std::make_unique<KVImageRecord>(Gradient(8, 8));
  // Rows of the new size take 3 * 4 = 12 bytes, and two of them 24. The refused negative width
  // below must leave the record as it was.
  ASSERT_TRUE(ResizeImageRecord(image, 3, 2));
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->rowSize, 12);
  EXPECT_EQ(image->rows.size(), 24u);
  EXPECT_FALSE(ResizeImageRecord(image, -1, 2));
  EXPECT_EQ(image->width, 3);
}

TEST_F(RasterLibFixture, TablesStoreTheEncodedFileAndDecodeItWhenRead) {
  const std::vector<uint8_t> png = Encoded(Gradient(6, 4), "PNG");
  CKVResIfcRaster link(&table);
  ASSERT_TRUE(
      link.BindFromEncodedBytes(png.data(), static_cast<int32_t>(png.size()), kRasterFormatPng));
  CKVBinArch store;
  ASSERT_TRUE(store.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr));
  table.Serialize(store);
  const uint8_t* block = nullptr;
  int64_t size = 0;
  store.GetMemoryBuffer(&block, &size);
  // Copied out before the archive is closed, so nothing later reads through block.
  const std::vector<uint8_t> bytes(block, block + size);
  store.Close();
  // The encoded file is stored, not the decoded rows.
  EXPECT_LT(bytes.size(), png.size() + 200);

  CKVResourceTable loaded;
  CKVBinArch load;
  ASSERT_TRUE(load.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad,
                                     nullptr));
  // The same Serialize call both writes and reads; the mode the archive was opened with decides
  // which.
  loaded.Serialize(load);
  ASSERT_EQ(loaded.GetEntries().size(), 1u);
  const auto& raster = static_cast<const CKVResDataRaster&>(*loaded.GetEntries()[0]);
  EXPECT_EQ(raster.GetEncodedBytes(), png);
  // Nothing here asks for a decode, so the picture must already have been made while loading.
  ASSERT_NE(raster.GetImage(), nullptr);
  EXPECT_EQ(raster.GetImage()->rows, Gradient(6, 4).rows);
}

}  // namespace
