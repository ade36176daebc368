/*
 * Builds blip records in memory and reads them back through PptReadBlip, checking the file
 * extension and byte count for bitmaps, metafiles and records that must be refused. Two builders
 * lay out the metafile and bitmap bodies, and the tests put the result into a picture stream at a
 * chosen offset. A last test covers the lookup from a blip index to such an offset.
 */
#include <gtest/gtest.h>

#include "formats/powerpoint/import/shapes/ppt_blips.h"
#include "formats/powerpoint/records/ppt_zstream.h"
#include "tests/formats/powerpoint/import/ppt_test_bytes.h"

namespace {

// A metafile blip of `picture`, compressed unless `compression` says it is stored (0xFE).
PptBytes PptMetafileBlip(uint16_t instance, const PptBytes& picture, uint8_t compression = 0,
                         uint32_t statedSize = 0) {
  PptBytes stored = picture;
  if (compression == 0) EXPECT_TRUE(PptDeflateBytes(picture.data(), picture.size(), stored));
  // An odd instance carries two 16-byte ids, so the header starts at byte 32 instead of 16.
  PptBytes body((instance & 1) != 0 ? 32 : 16, 0x11);
  // statedSize lets a case claim an uncompressed size other than the picture's own; 0 means the
  // true one. The stored size is the real one either way.
  const PptBytes header = PptJoin({PptLe32({statedSize != 0 ? statedSize : static_cast<uint32_t>(picture.size()), 0, 0,
                                            100, 100, 9000, 9000, static_cast<uint32_t>(stored.size())}),
                                   PptBytes{compression, 0xFE}});
  body.insert(body.end(), header.begin(), header.end());
  body.insert(body.end(), stored.begin(), stored.end());
  return PptRecord(0xF01A, instance, 0, body);
}

// A bitmap blip of 17 bytes of id and tag, then `data`.
PptBytes PptBitmapBlip(uint16_t instance, const PptBytes& data) {
  // With instance 0x6E1 the reader takes a second 16-byte id out of data, which leaves 1000 - 16 =
  // 984 bytes of picture.
  PptBytes body(17, 0x22);
  body.insert(body.end(), data.begin(), data.end());
  return PptRecord(0xF01E, instance, 0, body);
}

TEST(PptBlipsTest, KindsAndTheirFiles) {
  const PptBytes picture(400, 0x5A);
  const PptBytes png(1000, 0x89);
  // A 2 x 2 1-bit DIB: 40-byte header, two palette colours, 8 bytes of pixels.
  const PptBytes dib = PptJoin({PptLe32({40, 2, 2}), PptLe16({1, 1}), PptLe32({0, 8, 0, 0, 0, 0}), PptLe32({0, 0xFFFFFF}),
                                PptBytes(8, 0x80)});
  struct Case {
    const char* name;
    PptBytes blip;
    bool read;
    const char* extension;
    size_t size;
  };
  const Case cases[] = {
      {"PNG", PptBitmapBlip(0x6E0, png), true, "png", 1000},
      {"PNG with two ids", PptBitmapBlip(0x6E1, png), true, "png", 984},
      {"JPEG", PptBitmapBlip(0x46A, png), true, "jpg", 1000},
      {"CMYK JPEG", PptBitmapBlip(0x6E2, png), false, "", 0},
      {"TIFF", PptBitmapBlip(0x6E4, png), false, "", 0},
      {"DIB behind a file header", PptBitmapBlip(0x7A8, dib), true, "bmp", 14 + 56},
      {"EMF", PptMetafileBlip(0x3D4, picture), true, "emf", 400},
      {"WMF with two ids", PptMetafileBlip(0x217, picture), true, "wmf", 400},
      {"PICT gets its file header", PptMetafileBlip(0x542, picture), true, "pct", 912},
      {"stored metafile", PptMetafileBlip(0x3D4, picture, 0xFE), true, "emf", 400},
      {"metafile stating more than it holds", PptMetafileBlip(0x3D4, picture, 0, 401), false, "", 0},
      {"metafile stating a size past the ratio", PptMetafileBlip(0x3D4, PptBytes(10, 0), 0, 1'000'000), false, "", 0},
      {"metafile stating more than 64 MiB", PptMetafileBlip(0x3D4, PptBytes(10, 0), 0xFE, 0x4000001), false, "", 0},
      {"not a blip", PptAtom(0xF00B, PptBytes(40)), false, "", 0},
  };
  for (const Case& c : cases) {
    // Three bytes in front give the blip a non-zero offset, so a reader that ignores the offset
    // fails. The stream position must come back to 0 after a refusal as well.
    CPptStream pictures(PptJoin({PptBytes(3, 0), c.blip}));
    PptBlip blip;
    EXPECT_EQ(PptReadBlip(pictures, 3, blip), c.read) << c.name;
    EXPECT_EQ(blip.extension, c.extension) << c.name;
    EXPECT_EQ(blip.bytes.size(), c.size) << c.name;
    EXPECT_EQ(pictures.Tell(), 0u) << c.name;
  }
}

TEST(PptBlipsTest, DibFileHeaderPointsAtThePixels) {
  const PptBytes dib = PptJoin({PptLe32({40, 2, 2}), PptLe16({1, 1}), PptLe32({0, 8, 0, 0, 0, 0}), PptLe32({0, 0xFFFFFF}),
                                PptBytes(8, 0x80)});
  CPptStream pictures(PptBitmapBlip(0x7A8, dib));
  PptBlip blip;
  ASSERT_TRUE(PptReadBlip(pictures, 0, blip));
  EXPECT_EQ(blip.bytes[0], 'B');
  EXPECT_EQ(blip.bytes[1], 'M');
  EXPECT_EQ(blip.bytes[2], 70);   // file size
  EXPECT_EQ(blip.bytes[10], 62);  // 14 + 40 + 8
  // A colour table larger than the data is no bitmap.
  PptBytes damaged = dib;
  // Byte 32 starts the header's count of palette colours: 255 of them need 1020 bytes, and the
  // whole DIB has 56.
  damaged[32] = 0xFF;
  CPptStream bad(PptBitmapBlip(0x7A8, damaged));
  EXPECT_FALSE(PptReadBlip(bad, 0, blip));
}

TEST(PptBlipsTest, BlipOffsetsByIndex) {
  std::vector<PptBlipStoreEntry> entries(1);
  entries[0].offset = 77;
  // Indices count from 1, so 1 names entries[0], 0 finds nothing and 2 is past the single entry.
  EXPECT_EQ(PptBlipOffset(entries, 1), 77u);
  EXPECT_EQ(PptBlipOffset(entries, 0), std::nullopt);
  EXPECT_EQ(PptBlipOffset(entries, 2), std::nullopt);
}

}  // namespace
