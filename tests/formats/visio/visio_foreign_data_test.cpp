// The pictures, embedded objects and icons of Visio drawings, from the bytes of their elements.
#include "formats/visio/visio_foreign_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "model/pictures/ole_item.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/raster_calls.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource_table.h"
#include "render/raster_lib_qt.h"

namespace {

// Hand-built bytes are passed to the Visio import functions, and what comes back is compared with
// values worked out from the layout of those bytes. The Put and Get helpers handle little-endian
// fields, and Dib, EmptyWmf and EmptyEmf use the writers to assemble small pictures whose size and
// pixels are known. The first tests need no document, because they check pure conversions: type
// names, raster formats and the bitmap file header. The tests on the fixture first install the
// raster library and open a new document, then decode pictures, bind them to the resource table,
// load an embedded object and read an icon.
void Put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
uint32_t Get32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
         uint32_t{bytes[at + 3]} << 24;
}

// A bitmap without file header: an information header of `header` bytes, `bits` per pixel,
// `used` colours named (0: all), the masks and colour table that belong, then 2 x 2 pixels.
std::vector<uint8_t> Dib(uint32_t header, uint16_t bits, uint32_t used = 0,
                         uint32_t compression = 0) {
  // The header starts zero-filled, so a field that is not written below, such as the resolution,
  // reads as 0.
  std::vector<uint8_t> dib(header);
  Put32(dib, 0, header);
  // The 12-byte core header stores width and height as 16-bit values and has no compression or
  // colour count fields. The longer headers use 32-bit sizes, which moves the planes and bit depth
  // from offsets 8 and 10 to 12 and 14.
  if (header == 12) {
    Put16(dib, 4, 2);
    Put16(dib, 6, 2);
    Put16(dib, 8, 1);
    Put16(dib, 10, bits);
  } else {
    Put32(dib, 4, 2);
    Put32(dib, 8, 2);
    Put16(dib, 12, 1);
    Put16(dib, 14, bits);
    Put32(dib, 16, compression);
    Put32(dib, 32, used);
  }
  // A named count wins, otherwise depths up to 8 bits get the full table: 8 bits give 256 entries,
  // 1 bit gives 2, 24 bits give none.
  size_t colours = used != 0 ? used : bits <= 8 ? size_t{1} << bits : 0;
  // Core header entries take 3 bytes and the others 4, so a full 8-bit table is 768 or 1024 bytes.
  size_t table = colours * (header == 12 ? 3 : 4);
  // With compression 3, three 4-byte colour masks follow a 40-byte header. The longer headers have
  // room for the masks inside themselves, so nothing is added for them.
  if (header == 40 && compression == 3) table += 12;
  dib.resize(dib.size() + table);
  // Rows bottom-up, each padded to 4 bytes: blue, green / red, white.
  const size_t row = ((bits * 2 + 31) / 32) * 4;
  std::vector<uint8_t> pixels(row * 2);
  // Other depths keep zero pixels. The tests that use them look at sizes and offsets, not at
  // colours.
  if (bits == 24) {
    const uint8_t bottom[] = {255, 0, 0, 0, 255, 0};
    const uint8_t top[] = {0, 0, 255, 255, 255, 255};
    std::memcpy(pixels.data(), bottom, 6);
    std::memcpy(pixels.data() + row, top, 6);
  }
  dib.insert(dib.end(), pixels.begin(), pixels.end());
  return dib;
}

// An empty `kind` means that the text must not be recognised as a foreign type.
struct KindCase {
  std::u16string text;
  std::optional<KVVisioForeignKind> kind;
};

// Names match whatever their case, but only as a whole: "Bitmaps" is refused although it begins
// with a known name. The numbers 32, 16 and 4 stand beside the names, while 8 and the empty text
// give no kind.
TEST(VisioForeignData, ForeignTypesByNameOrNumber) {
  const std::vector<KindCase> cases = {
      {u"Bitmap", KVVisioForeignKind::kBitmap},
      {u"BITMAP", KVVisioForeignKind::kBitmap},
      {u"32", KVVisioForeignKind::kBitmap},
      {u"MetaFile", KVVisioForeignKind::kMetafile},
      {u"metafile", KVVisioForeignKind::kMetafile},
      {u"16", KVVisioForeignKind::kMetafile},
      {u"EnhMetaFile", KVVisioForeignKind::kEnhMetafile},
      {u"Object", KVVisioForeignKind::kObject},
      {u"4", KVVisioForeignKind::kObject},
      {u"Ink", std::nullopt},
      {u"8", std::nullopt},
      {u"", std::nullopt},
      {u"Bitmaps", std::nullopt},
  };
  for (const KindCase& c : cases) {
    // Copying the UTF-16 units into chars for the failure message works because the case texts are
    // plain ASCII.
    EXPECT_EQ(ParseVisioForeignType(c.text), c.kind) << std::string(c.text.begin(), c.text.end());
  }
}

// A null pointer means that the attribute is absent and gives "bmp", which differs from a number
// without a format of its own, such as 99, which gives "dib". A text that is a name comes back
// with its case unchanged.
TEST(VisioForeignData, CompressionTypesNameTheRasterFormat) {
  const struct {
    const char16_t* text;
    std::string format;
  } cases[] = {{nullptr, "bmp"}, {u"0", "dib"}, {u"1", "jpeg"}, {u"2", "gif"},   {u"3", "tiff"},
               {u"4", "png"},    {u"5", "dib"}, {u"99", "dib"}, {u"PNG", "PNG"}, {u"wmp", "wmp"}};
  for (const auto& c : cases) {
    // The text is a local variable because the function takes a pointer to it, which has to stay
    // valid during the call.
    const std::u16string text = c.text != nullptr ? c.text : u"";
    EXPECT_EQ(VisioRasterFormatName(c.text != nullptr ? &text : nullptr), c.format) << c.format;
  }
}

// The pixel offset is 14 for the file header, plus the information header, plus whatever stands
// before the pixels. With two colours named in an 8-bit bitmap that is 14 + 40 + 2 * 4 = 62, not
// the 1078 of a full table.
TEST(VisioForeignData, ABareBitmapGetsTheFileHeaderItsColourTableNeeds) {
  const struct {
    const char* name;
    std::vector<uint8_t> dib;
    uint32_t pixelOffset;
  } cases[] = {
      {"24-bit", Dib(40, 24), 14 + 40},
      {"8-bit, every colour", Dib(40, 8), 14 + 40 + 1024},
      {"8-bit, two colours named", Dib(40, 8, 2), 14 + 40 + 8},
      {"1-bit", Dib(40, 1), 14 + 40 + 8},
      {"16-bit with masks", Dib(40, 16, 0, 3), 14 + 40 + 12},
      {"version 5 header", Dib(124, 32), 14 + 124},
      {"core header, 8-bit", Dib(12, 8), 14 + 12 + 768},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> file = VisioBitmapFileBytes(c.dib);
    // This has to stop the test on a mismatch, since the checks below index into the file and
    // would run past the end of an empty result.
    ASSERT_EQ(file.size(), c.dib.size() + 14) << c.name;
    EXPECT_EQ(file[0], 'B') << c.name;
    EXPECT_EQ(file[1], 'M') << c.name;
    EXPECT_EQ(Get32(file, 2), file.size()) << c.name;
    EXPECT_EQ(Get32(file, 10), c.pixelOffset) << c.name;
    // The bitmap itself must follow the new header byte for byte.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 14, file.end()), c.dib) << c.name;
  }
}

TEST(VisioForeignData, BitmapBytesThatAreNoBareBitmapAreRefusedOrKept) {
  std::vector<uint8_t> withHeader = VisioBitmapFileBytes(Dib(40, 24));
  // Bytes that already carry a file header come back unchanged, so no second header is put in
  // front of them.
  EXPECT_EQ(VisioBitmapFileBytes(withHeader), withHeader);
  std::vector<uint8_t> tableCut = Dib(40, 8);
  // The 8-bit table needs 1024 bytes after the header, but only 100 of them are left.
  tableCut.resize(40 + 100);
  std::vector<uint8_t> tooManyColours = Dib(40, 8);
  // At 4 bytes an entry this count needs about 8 GB, more than 32 bits can hold, so a table size
  // computed in 32 bits would wrap around.
  Put32(tooManyColours, 32, 0x7FFFFFFF);
  const std::vector<std::vector<uint8_t>> refused = {
      {},       {1, 2, 3},      {0x89, 'P', 'N', 'G', 0, 0, 0, 0},
      tableCut, tooManyColours, std::vector<uint8_t>{40, 0, 0, 0, 1}};
  // Refusal shows as an empty result. The last entry names a 40-byte header but ends after 5
  // bytes.
  for (const std::vector<uint8_t>& bytes : refused) {
    EXPECT_TRUE(VisioBitmapFileBytes(bytes).empty()) << bytes.size();
  }
}

class VisioPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The picture tests decode and encode through this library, so it is installed before any of
    // them runs.
    InstallRasterLib();
    m_document.InitNewDocument();
  }

  // Gives null both for missing data and for data that is not a raster, because dynamic_cast of a
  // null pointer is null. One check in the test therefore covers both cases.
  static const KVImageRecord* ImageOf(const std::unique_ptr<CKVResourceData>& data) {
    auto* raster = dynamic_cast<CKVResDataRaster*>(data.get());
    return raster != nullptr ? raster->GetImage() : nullptr;
  }
  // Blue, green, red of a pixel.
  static std::vector<int> Pixel(const KVImageRecord& image, int32_t x, int32_t y) {
    // Pixels take 4 bytes and rows are `rowSize` bytes apart, with row 0 at the top. The fourth
    // byte is left out of the result.
    const uint8_t* p = image.rows.data() + static_cast<size_t>(y) * image.rowSize + 4 * x;
    return {p[0], p[1], p[2]};
  }

  CKVDocument m_document;
};

TEST_F(VisioPictureTest, AnUncompressedBitmapReadsWithOrWithoutItsFileHeader) {
  const std::vector<uint8_t> dib = Dib(40, 24);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string format;
  } cases[] = {{"bare, no CompressionType", dib, "bmp"},
               {"bare, CompressionType 0", dib, "dib"},
               {"with header", VisioBitmapFileBytes(dib), "bmp"}};
  for (const auto& c : cases) {
    KVVisioPictureBytes picture;
    picture.kind = KVVisioForeignKind::kBitmap;
    picture.bytes = c.bytes;
    picture.rasterFormat = c.format;
    // The picture is moved away here, which is why each case fills a new one.
    std::unique_ptr<CKVResourceData> data = MakeVisioPictureData(std::move(picture));
    const KVImageRecord* image = ImageOf(data);
    ASSERT_NE(image, nullptr) << c.name;
    EXPECT_EQ(image->width, 2) << c.name;
    EXPECT_EQ(image->height, 2) << c.name;
    // The bottom row comes first in the bitmap: blue, green; the top row red, white.
    EXPECT_EQ(Pixel(*image, 0, 1), (std::vector<int>{255, 0, 0})) << c.name;
    EXPECT_EQ(Pixel(*image, 1, 1), (std::vector<int>{0, 255, 0})) << c.name;
    EXPECT_EQ(Pixel(*image, 0, 0), (std::vector<int>{0, 0, 255})) << c.name;
    EXPECT_EQ(Pixel(*image, 1, 0), (std::vector<int>{255, 255, 255})) << c.name;
  }
}

TEST_F(VisioPictureTest, ACompressedBitmapIsDecodedByItsFormat) {
  KVImageRecord record;
  // The row size 12 is 3 pixels of 4 bytes. The pixel values don't matter, as only the decoded
  // size is compared.
  ASSERT_TRUE(MakeImageRecord(nullptr, 0, 3, 2, 12, record));
  std::vector<uint8_t> png;
  ASSERT_GT(EncodeRasterImage(record, png, "PNG"), 0);
  // `kind` keeps its default here, and the test relies on that default leading to a raster
  // picture.
  KVVisioPictureBytes picture;
  picture.bytes = png;
  picture.rasterFormat = "png";
  std::unique_ptr<CKVResourceData> data = MakeVisioPictureData(std::move(picture));
  ASSERT_NE(ImageOf(data), nullptr);
  EXPECT_EQ(ImageOf(data)->width, 3);
  EXPECT_EQ(ImageOf(data)->height, 2);
}

TEST_F(VisioPictureTest, DamagedPictureBytesMakeNoData) {
  std::vector<uint8_t> huge = Dib(40, 24);
  // The header claims about two thousand million pixels each way while only 16 bytes of pixels
  // follow, so the claimed size must not be taken on trust.
  Put32(huge, 4, 0x7FFFFFFF);
  Put32(huge, 8, 0x7FFFFFFF);
  const struct {
    const char* name;
    KVVisioForeignKind kind;
    std::vector<uint8_t> bytes;
    std::string format;
  } cases[] = {
      {"no bytes", KVVisioForeignKind::kBitmap, {}, "bmp"},
      {"noise as a bitmap", KVVisioForeignKind::kBitmap, {1, 2, 3, 4, 5, 6, 7, 8}, "bmp"},
      {"noise as a PNG", KVVisioForeignKind::kBitmap, {1, 2, 3, 4, 5, 6, 7, 8}, "png"},
      {"a bitmap claiming a huge size", KVVisioForeignKind::kBitmap, huge, "bmp"},
      {"noise as a metafile", KVVisioForeignKind::kMetafile, {1, 2, 3, 4, 5, 6, 7, 8}, "bmp"},
      {"noise as an enhanced metafile", KVVisioForeignKind::kEnhMetafile, {9, 9, 9}, "bmp"},
  };
  for (const auto& c : cases) {
    KVVisioPictureBytes picture;
    picture.kind = c.kind;
    picture.bytes = c.bytes;
    picture.rasterFormat = c.format;
    // Failure is a null pointer, not a data object without a picture, so callers can test the
    // pointer alone.
    EXPECT_EQ(MakeVisioPictureData(std::move(picture)), nullptr) << c.name;
  }
}

// A Windows metafile of its header and the end record.
std::vector<uint8_t> EmptyWmf() {
  // 18 bytes of header and 6 of end record. Sizes inside the format count 16-bit words, so the
  // header says 9 and the whole file 12.
  std::vector<uint8_t> wmf(18 + 6);
  Put16(wmf, 0, 1);
  Put16(wmf, 2, 9);
  Put16(wmf, 4, 0x0300);
  Put32(wmf, 6, static_cast<uint32_t>(wmf.size() / 2));
  Put32(wmf, 12, 3);
  // The end record is its length of 3 words followed by function number 0, which the zero fill
  // already supplies.
  Put32(wmf, 18, 3);
  return wmf;
}

// An enhanced metafile of its header, framed 0..2000 x 0..1000 (0.01 mm), and the end record.
std::vector<uint8_t> EmptyEmf() {
  std::vector<uint8_t> emf(88 + 20);
  Put32(emf, 0, 1);
  Put32(emf, 4, 88);
  // Right and bottom of the frame; left and top stay 0, so these two values are also its width and
  // height.
  Put32(emf, 32, 2000);
  Put32(emf, 36, 1000);
  Put32(emf, 40, 0x464D4520);
  Put32(emf, 44, 0x10000);
  Put32(emf, 48, static_cast<uint32_t>(emf.size()));
  Put32(emf, 52, 2);
  Put16(emf, 56, 1);
  // The reference device is 1024 x 768 pixels on 320 x 240 mm, the same 3.2 pixels per millimetre
  // both ways.
  Put32(emf, 72, 1024);
  Put32(emf, 76, 768);
  Put32(emf, 80, 320);
  Put32(emf, 84, 240);
  Put32(emf, 88, 14);
  Put32(emf, 92, 20);
  // The end record repeats its own length of 20 in its last four bytes.
  Put32(emf, 104, 20);
  return emf;
}

// Sizes go from 0.01 mm to 0.1 mm, a division by 10. An enhanced metafile takes its own frame,
// 2000 x 1000 to 200 x 100, and ignores the extents of 1000 x 1000. A Windows metafile takes the
// extents, 3000 x 500 to 300 x 50, even when the element calls it enhanced, so the bytes decide
// and not the declared kind.
TEST_F(VisioPictureTest, MetafilesKeepTheirSize) {
  const struct {
    const char* name;
    KVVisioForeignKind kind;
    std::vector<uint8_t> bytes;
    int32_t extentX, extentY;
    double width, height;
  } cases[] = {
      {"an enhanced metafile", KVVisioForeignKind::kEnhMetafile, EmptyEmf(), 1000, 1000, 200, 100},
      {"an 'enhanced' metafile that is a Windows one", KVVisioForeignKind::kEnhMetafile, EmptyWmf(),
       1000, 1000, 100, 100},
      {"a Windows metafile with its extents", KVVisioForeignKind::kMetafile, EmptyWmf(), 3000, 500,
       300, 50},
  };
  for (const auto& c : cases) {
    KVVisioPictureBytes picture;
    picture.kind = c.kind;
    picture.bytes = c.bytes;
    picture.extentX = c.extentX;
    picture.extentY = c.extentY;
    std::unique_ptr<CKVResourceData> data = MakeVisioPictureData(std::move(picture));
    auto* metafile = dynamic_cast<CKVResDataMF*>(data.get());
    ASSERT_NE(metafile, nullptr) << c.name;
    EXPECT_DOUBLE_EQ(metafile->m_size.x, c.width) << c.name;
    EXPECT_DOUBLE_EQ(metafile->m_size.y, c.height) << c.name;
  }
}

TEST_F(VisioPictureTest, APictureShowsTheDataItJoinsTheTableWith) {
  CKVPage* page = m_document.GetPageAt(0);
  auto picture = std::make_unique<CKVRasterPicture>(page, &m_document.GetResources());
  KVVisioPictureBytes bytes;
  bytes.bytes = Dib(40, 24);
  std::unique_ptr<CKVResourceData> data = MakeVisioPictureData(std::move(bytes));
  // The address is kept before ownership moves on, so that the checks below can show that link and
  // table hold this very object and not a copy.
  CKVResourceData* kept = data.get();
  ASSERT_TRUE(BindVisioPicture(*picture, std::move(data), m_document.GetResources()));
  ASSERT_NE(picture->GetLink(), nullptr);
  EXPECT_EQ(picture->GetLink()->GetData(), kept);
  EXPECT_EQ(m_document.GetResources().FindByHandle(picture->GetLink()->GetHandle()), kept);
  // Null data, as damaged bytes produce it, is reported as false.
  EXPECT_FALSE(BindVisioPicture(*picture, nullptr, m_document.GetResources()));
}

TEST_F(VisioPictureTest, AnEmbeddedObjectKeepsItsBytes) {
  CKVPage* page = m_document.GetPageAt(0);
  CKVOlePaint paint(page, m_document.NewObjectId());
  const std::vector<uint8_t> bytes = {0xD0, 0xCF, 0x11, 0xE0, 1, 2, 3};
  // Empty bytes are refused, and the same paint can still load an object afterwards.
  EXPECT_FALSE(LoadVisioOleObject(paint, {}));
  ASSERT_TRUE(LoadVisioOleObject(paint, bytes));
  ASSERT_NE(paint.GetItem(), nullptr);
  EXPECT_EQ(paint.GetItem()->GetStoredBytes(), bytes);
  // The item must refer back to the paint that was loaded.
  EXPECT_EQ(paint.GetItem()->GetPaint(), &paint);
}

TEST_F(VisioPictureTest, AnIconShowsGreyWhereItIsTransparent) {
  KVImageRecord record;
  ASSERT_TRUE(MakeImageRecord(nullptr, 0, 2, 1, 8, record));
  // Two pixels as blue, green, red, alpha: the first opaque, the second fully transparent.
  const uint8_t pixels[] = {10, 20, 30, 255, 40, 50, 60, 0};
  std::memcpy(record.rows.data(), pixels, sizeof pixels);
  std::vector<uint8_t> ico;
  ASSERT_GT(EncodeRasterImage(record, ico, "ICO"), 0);
  std::unique_ptr<KVImageBlock> icon = VisioMasterIconFromBytes(ico);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->bitsPerPixel, 32);
  EXPECT_EQ(icon->rowCount, 1);
  EXPECT_EQ(icon->bytesPerRow, 8);
  // The opaque pixel is unchanged. The transparent one has its colour replaced by grey 192 while
  // its alpha stays 0.
  EXPECT_EQ(std::vector<uint8_t>(icon->pixels.begin(), icon->pixels.end()),
            (std::vector<uint8_t>{10, 20, 30, 255, 192, 192, 192, 0}));
  EXPECT_EQ(VisioMasterIconFromBytes({}), nullptr);
  // The icon header announces one image, but the bytes end inside its directory entry.
  EXPECT_EQ(VisioMasterIconFromBytes({0, 0, 1, 0, 1, 0, 99}), nullptr);
}

}  // namespace
