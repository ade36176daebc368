// Raster and metafile pictures through the version-1 form, and the "DIB" image form they use.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/dib_image.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/uuid_generator.h"
#include "model/document_storage/version1/doc1x_file.h"
#include "storage/bin_arch.h"
#include "tests/model/pictures/vector/emf_builder.h"
#include "tests/storage/version1_byte_builders.h"
#include "tests/support/memory_archive.h"

namespace {

// Checks DIB decoding and encoding on hand-made bytes, then saves raster and metafile pictures in
// a document and compares what comes back. DibHeader supplies the headers for the first two tests.
// The picture tests share a fixture that holds the source and reopened documents; each places its
// picture first, then calls SaveAndOpen, and only after that looks into the reopened one.
Bytes DibHeader(int32_t width, int32_t height, int16_t bits, int32_t compression = 0, int32_t headerSize = 40) {
  // The fields always take 40 bytes whatever headerSize says, so a case can claim a header of 1000
  // bytes that the data does not have.
  return Concat({Le32(headerSize), Le32(width), Le32(height), Le16(1), Le16(bits), Le32(compression), Le32(0),
                 Le32(0), Le32(0), Le32(0), Le32(0)});
}

TEST(DibImage, RowsComeBottomUpAndPadded) {
  // 24-bit, 2 x 2, bottom-up: the first stored row is the lower one; rows pad to 8 bytes.
  const Bytes dib = Concat({DibHeader(2, 2, 24), Bytes{1, 2, 3, 4, 5, 6, 0, 0}, Bytes{7, 8, 9, 10, 11, 12, 0, 0}});
  KVImageRecord image;
  ASSERT_TRUE(DecodeDibImage(dib.data(), dib.size(), image));
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.rowSize, 8);
  // Two 24-bit pixels take 6 bytes, stored as 8. Decoding drops the 2 padding bytes, adds 255 as a
  // fourth byte to each pixel (7, 8, 9 becomes 7, 8, 9, 255) and puts the last stored row first.
  EXPECT_EQ(image.rows, (std::vector<uint8_t>{7, 8, 9, 255, 10, 11, 12, 255, 1, 2, 3, 255, 4, 5, 6, 255}));
  // Written back as 32-bit rows, bottom-up.
  EXPECT_EQ(EncodeDibImage(image),
            Concat({Le32(40), Le32(2), Le32(2), Le16(1), Le16(32), Le32(0), Le32(16), Le32(0), Le32(0), Le32(0),
                    Le32(0), Bytes{1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}}));
  // A negative height stores the rows top-down.
  const Bytes topDown = Concat({DibHeader(1, -2, 32), Bytes{1, 1, 1, 0, 2, 2, 2, 0}});
  ASSERT_TRUE(DecodeDibImage(topDown.data(), topDown.size(), image));
  // With height -2 the first stored row, 1 1 1 0, stays on top; a flipped read would give 2 here.
  EXPECT_EQ(image.rows[0], 1);
}

TEST(DibImage, FormsItCannotHoldAreRefused) {
  struct DibCase {
    const char* name;
    Bytes bytes;
  };
  // The near misses are exact: 39 bytes is one short of a header, and 4 x 4 pixels at 4 bytes need
  // 64 where 60 follow. The palette case has its full 256 * 4 = 1024 palette bytes and a padded
  // row, so only the bit depth can refuse it. The huge size multiplies out to just under 2^64
  // bytes, beyond a signed 64-bit number.
  const DibCase cases[] = {
      {"short header", Bytes(39, 0)},
      {"rows missing", Concat({DibHeader(4, 4, 32), Bytes(60, 0)})},
      {"8-bit palette image", Concat({DibHeader(1, 1, 8), Bytes(1024 + 4, 0)})},
      {"compressed", Concat({DibHeader(1, 1, 24, 1), Bytes(4, 0)})},
      {"header longer than the data", Concat({DibHeader(1, 1, 24, 0, 1000), Bytes(4, 0)})},
      {"huge size", Concat({DibHeader(0x7FFFFFFF, 0x7FFFFFFF, 32), Bytes(4, 0)})},
      {"zero width", Concat({DibHeader(0, 1, 32), Bytes(4, 0)})},
  };
  for (const DibCase& c : cases) {
    KVImageRecord image;
    EXPECT_FALSE(DecodeDibImage(c.bytes.data(), c.bytes.size(), image)) << c.name;
  }
}

struct Version1PictureTest : ::testing::Test {
  // The UUID context outlives the fixture, so it is reset before its folder is set and again in
  // the destructor, which keeps the folder from reaching later tests.
  Version1PictureTest() {
    ResetUuidContext();
    UuidContext().folder = std::filesystem::temp_directory_path().string();
    document.InitNewDocument();
    page = document.GetPageAt(0);
  }
  ~Version1PictureTest() override { ResetUuidContext(); }

  CKVDocument read;
  CKVDocument document;
  // Owned by document; valid once the constructor has made the first page.
  CKVPage* page = nullptr;

  void SaveAndOpen() {
    const Bytes bytes = StoreToBytes([&](CKVBinArch& archive) { WriteVersion1Document(archive, document); });
    CKVBinArch archive;
    archive.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, nullptr);
    // These bytes are the body alone, with no file header to carry the version, so it is set by
    // hand before reading.
    archive.SetVersion(37);
    ASSERT_TRUE(ReadVersion1Document(archive, read));
  }
};

TEST_F(Version1PictureTest, RasterPictureKeepsItsPixelsAndPlace) {
  auto picture = std::make_unique<CKVRasterPicture>(page->GetOwnerInterface(), &document.GetResources());
  picture->SetId(document.NewObjectId());
  // The raw pointer is taken before the move; the page then owns the picture, and the pointer
  // stays good for placing it and for comparing later.
  CKVRasterPicture* made = picture.get();
  page->AppendPaint(std::move(picture));
  const uint8_t pixels[8] = {10, 20, 30, 255, 40, 50, 60, 255};
  // Two pixels in one row: 2 * 4 = 8 bytes, which is also the row size. The 40 by 20 size is
  // separate from the pixel count, and the width of 40 is checked after reopening.
  ASSERT_TRUE(made->PlaceFromPixels(pixels, 8, {100, 80}, {40, 20}, 2, 1, 8, 0.0));
  SaveAndOpen();
  CKVRasterPicture* back = read.GetPageAt(0)->GetPaintAt(0)->AsRasterPicture();
  ASSERT_NE(back, nullptr);
  EXPECT_DOUBLE_EQ(back->GetWidthCell().GetDouble(), 40);
  EXPECT_DOUBLE_EQ(back->GetPinXCell().GetDouble(), made->GetPinXCell().GetDouble());
  auto* data = static_cast<CKVResDataRaster*>(back->GetLink()->GetData());
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->GetImage(), nullptr);
  EXPECT_EQ(data->GetImage()->rows, std::vector<uint8_t>(pixels, pixels + 8));
  EXPECT_EQ(data->m_name, u"From1x");
}

TEST_F(Version1PictureTest, MetafilePictureKeepsItsBytes) {
  EmfHeaderFields header;
  // An EMF frame is in hundredths of a millimetre, so 100 is 1 mm, and the device has 10 pixels to
  // 1 mm: the picture is 10 by 10 pixels.
  header.frame[2] = 100;
  header.frame[3] = 100;
  header.devicePixels[0] = 10;
  header.devicePixels[1] = 10;
  header.deviceMillimeters[0] = 1;
  header.deviceMillimeters[1] = 1;
  const std::vector<uint8_t> emf = EmfBuilder(header).Record(43, {2, 2, 8, 8}).Finish();
  auto picture = std::make_unique<CKVMFPicture>(page->GetOwnerInterface(), &document.GetResources());
  picture->SetId(document.NewObjectId());
  CKVMFPicture* made = picture.get();
  page->AppendPaint(std::move(picture));
  ASSERT_TRUE(made->PlaceFromEmfBits(emf.data(), static_cast<int32_t>(emf.size()), {50, 50}));
  SaveAndOpen();
  CKVMFPicture* back = read.GetPageAt(0)->GetPaintAt(0)->AsMFPicture();
  ASSERT_NE(back, nullptr);
  auto* data = static_cast<CKVResDataMF*>(back->GetLink()->GetData());
  ASSERT_NE(data, nullptr);
  // The whole metafile must come back byte for byte, header included.
  EXPECT_EQ(data->GetBytes(), emf);
  // The test states no height of its own, so the one that placement gave the original is the
  // expected value.
  EXPECT_DOUBLE_EQ(back->GetHeightCell().GetDouble(), made->GetHeightCell().GetDouble());
}

}  // namespace
