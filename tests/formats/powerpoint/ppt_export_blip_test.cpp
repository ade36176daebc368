// The picture store: blips in the "Pictures" stream, BSE records in the drawing group.
#include <gtest/gtest.h>
#include <zlib.h>

#include "formats/powerpoint/export/ppt_blip_store.h"
#include "formats/powerpoint/records/ppt_stream.h"
#include "tests/formats/powerpoint/ppt_export_bytes.h"

TEST(PptBlipStore, EntriesPointAtTheirBlipsInCreationOrder) {
  CPptStream pictures;
  CPptBlipStore store;
  const uint8_t rows[8] = {0x80, 0x40, 0x20, 0x10, 8, 4, 2, 1};
  const uint8_t jpeg[5] = {0xFF, 0xD8, 0xFF, 0xD9, 0};
  // Numbers start at 1 and go up with each blip. The same rows added twice make two blips, as the
  // store does not look for equal ones.
  EXPECT_EQ(store.AddPatternBlip(pictures, rows, 8), 1u);
  EXPECT_EQ(store.AddPatternBlip(pictures, rows, 8), 2u);
  EXPECT_EQ(store.AddPictureBlip(pictures, jpeg, 5, kPptBlipJpeg), 3u);
  const std::vector<uint8_t> blips = pictures.Bytes();
  const PptExportBytes p{blips};
  // A pattern blip: header, uid, tag, BITMAPINFOHEADER, two colours, rows bottom-up.
  const uint32_t patternSize = 8 + 17 + 40 + 8 + 32;
  // A pattern blip is 105 bytes with its header and the JPEG one 30, so the stream holds 240.
  ASSERT_EQ(blips.size(), 2 * patternSize + 8 + 17 + 5);
  EXPECT_EQ(p.U16(0), 0x7A8u << 4);
  EXPECT_EQ(p.U16(2), 0xF01Fu);
  EXPECT_EQ(p.U32(4), 4u * 8 + 65);
  EXPECT_EQ(p.U32(8), 1u) << "uid";
  EXPECT_EQ(p.U8(24), 0xFFu);
  EXPECT_EQ(p.U32(25), 40u);
  EXPECT_EQ(p.U32(33), 8u) << "height";
  EXPECT_EQ(p.U32(65), 0x00FFFFFFu);
  EXPECT_EQ(p.U32(69), 0u);
  EXPECT_EQ(p.U32(73), 1u) << "the last row first";
  // Each 8-bit row is padded to 4 bytes, and the rows run from the last to the first, so the first
  // row, 0x80, is found 28 bytes after the last.
  EXPECT_EQ(p.U32(73 + 28), 0x80u);
  EXPECT_EQ(p.U32(patternSize + 8), 2u) << "the second blip's uid";
  EXPECT_EQ(p.U16(2 * patternSize), 0x46Au << 4);
  EXPECT_EQ(p.U32(2 * patternSize + 4), 5u + 17);

  CPptStream group;
  store.Write(group);
  const std::vector<uint8_t> bse = group.Bytes();
  const PptExportBytes g{bse};
  ASSERT_EQ(bse.size(), store.GetSize());
  EXPECT_EQ(g.U16(0), 0x1Fu);
  EXPECT_EQ(g.U16(2), 0xF001u);
  EXPECT_EQ(g.U32(4), 3u * 44);
  const uint32_t offsets[] = {0, patternSize, 2 * patternSize};
  const uint32_t sizes[] = {patternSize, patternSize, 8 + 17 + 5};
  const uint32_t types[] = {7, 7, 5};
  for (size_t i = 0; i < 3; ++i) {
    // An entry is an 8-byte header and 36 bytes of body. Its size and offset fields locate the
    // blip in the pictures stream: 0, 105 and 210, in the order of creation.
    const size_t at = 8 + 44 * i;
    EXPECT_EQ(g.U16(at), 2u | (types[i] << 4)) << i;
    EXPECT_EQ(g.U8(at + 8), types[i]) << i;
    EXPECT_EQ(g.U8(at + 9), types[i]) << i;
    EXPECT_EQ(g.U32(at + 10), i + 1) << i;
    EXPECT_EQ(g.U32(at + 28), sizes[i]) << i;
    EXPECT_EQ(g.U32(at + 32), 1u) << i;
    EXPECT_EQ(g.U32(at + 36), offsets[i]) << i;
  }
}

TEST(PptBlipStore, RefusedPicturesWriteNothing) {
  CPptStream pictures;
  CPptBlipStore store;
  const uint8_t bytes[4] = {1, 2, 3, 4};
  // The three refusals are an unsupported type, a length of 0 and a null pointer. 0 can stand for
  // failure because blip numbers start at 1.
  EXPECT_EQ(store.AddPictureBlip(pictures, bytes, 4, 6), 0u);
  EXPECT_EQ(store.AddPictureBlip(pictures, bytes, 0, kPptBlipJpeg), 0u);
  EXPECT_EQ(store.AddPictureBlip(pictures, nullptr, 4, kPptBlipEmf), 0u);
  EXPECT_EQ(pictures.GetSize(), 0u);
  EXPECT_EQ(store.GetSize(), 0u);
  CPptStream group;
  // An empty store writes nothing at all, not even the header of its container, which agrees with
  // its size of 0.
  store.Write(group);
  EXPECT_EQ(group.GetSize(), 0u);
}

TEST(PptBlipStore, MetafileIsStoredDeflated) {
  std::vector<uint8_t> emf(3000);
  for (size_t i = 0; i < emf.size(); ++i) emf[i] = static_cast<uint8_t>(i % 7);
  CPptStream pictures;
  CPptBlipStore store;
  ASSERT_EQ(store.AddPictureBlip(pictures, emf.data(), 3000, kPptBlipEmf), 1u);
  const std::vector<uint8_t> blip = pictures.Bytes();
  const PptExportBytes p{blip};
  EXPECT_EQ(p.U16(0), 0x3D4u << 4);
  EXPECT_EQ(p.U16(2), 0xF01Au);
  // The metafile data is preceded by the record header (8), the uid (16) and a 34-byte metafile
  // header, 58 bytes in all. The packed size is known from the blip alone, as zlib's result may
  // differ in length.
  const uint32_t packed = p.U32(8 + 16 + 28);
  EXPECT_EQ(p.U32(4), packed + 50);
  EXPECT_EQ(p.U32(8 + 16), 3000u);
  EXPECT_EQ(p.U8(8 + 16 + 32), 0u);
  EXPECT_EQ(p.U8(8 + 16 + 33), 0xFEu);
  ASSERT_EQ(blip.size(), 58u + packed);
  std::vector<uint8_t> inflated(3000);
  uLongf size = 3000;
  // `size` is the room in the buffer on entry and the length produced on return, so it has to be
  // set before the call.
  ASSERT_EQ(uncompress(inflated.data(), &size, blip.data() + 58, packed), Z_OK);
  EXPECT_EQ(inflated, emf);
  EXPECT_EQ(store.Entries()[0].fixedSize + store.Entries()[0].dataSize, blip.size());
}
