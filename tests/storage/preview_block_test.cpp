/*
 * Checks the preview section byte by byte: what KVPreviewBlock stores for its kinds, which stored
 * pictures it rebuilds, and that a picture it can't use costs only that picture. Sections are
 * built by hand and passed through an in-memory archive; a byte placed behind a section shows
 * where reading resumed. The prologue tests then set the section between the file header and the
 * zero marker.
 */
#include "storage/preview_block.h"

#include <gtest/gtest.h>

#include "storage/bin_arch.h"
#include "storage/file_header.h"
#include "storage/native_document.h"
#include "tests/storage/byte_builders.h"
#include "tests/support/memory_archive.h"

namespace {

std::unique_ptr<KVPreviewBitmap> Gradient(int32_t width, int32_t height) {
  auto bitmap = KVPreviewBitmap::Create(width, height);
  // 7 is odd, so the values repeat only after 256 bytes, and moved or swapped pixels show up in a
  // comparison.
  for (size_t i = 0; i < bitmap->pixels.size(); ++i) bitmap->pixels[i] = static_cast<uint8_t>(i * 7 + 1);
  return bitmap;
}

Bytes PreviewSection(const Bytes& content) {
  // 13 is the section byte plus three int32 fields, so this is the position just past the content
  // for a section at the start of the archive. Kind 0 has 4 content bytes, which gives 17.
  int32_t end = static_cast<int32_t>(13 + content.size());
  return Concat({{kSectionPreview}, Le32(end), Le32(-1), Le32(-1), content});
}

// Section 1 with a picture header and the given pixel bytes, followed by a trailing byte 0x5A.
Bytes PictureSection(int32_t width, int32_t height, int32_t size, const Bytes& pixels) {
  Bytes content = Concat({Le32(kPreviewKindCustom), {1}, Le32(width), Le32(height), Le32(size), pixels});
  return Concat({PreviewSection(content), {0x5A}});
}

struct PreviewReadResult {
  bool readable = false;
  KVPreviewBlock block;
  int32_t after = -1;  // the byte read after the section
};

// The result's last field tells something only when the bytes go on past the section. Tests that
// pass a bare section leave it unchecked.
PreviewReadResult ReadPreview(const Bytes& bytes) {
  PreviewReadResult result;
  result.readable = LoadFromBytes(bytes, [&](CKVBinArch& archive) {
    EXPECT_TRUE(result.block.Serialize(archive));
    result.after = archive.ReadByte();
  });
  return result;
}

TEST(PreviewBlock, KindNoneIsASeventeenByteSection) {
  KVPreviewBlock block;
  block.SetPreviewKind(kPreviewKindNone);
  block.SetPreviewBitmap(Gradient(2, 2));  // a held picture is not stored for kind 0
  Bytes bytes = StoreToBytes([&](CKVBinArch& a) { block.Serialize(a); });
  EXPECT_EQ(bytes, PreviewSection(Le32(0)));
}

TEST(PreviewBlock, AutoKindWithoutPictureStoresItsAbsence) {
  // An untouched block has the auto kind and no picture. One 0 byte after the kind records that,
  // 18 bytes in all, and no size fields follow.
  KVPreviewBlock block;
  Bytes bytes = StoreToBytes([&](CKVBinArch& a) { block.Serialize(a); });
  EXPECT_EQ(bytes, PreviewSection(Concat({Le32(kPreviewKindAuto), {0}})));
  PreviewReadResult read = ReadPreview(bytes);
  EXPECT_TRUE(read.readable);
  EXPECT_EQ(read.block.GetPreviewKind(), kPreviewKindAuto);
  EXPECT_EQ(read.block.GetPreviewBitmap(), nullptr);
}

TEST(PreviewBlock, DefaultSizedPictureStoresItsPixelsAfterThreeFields) {
  KVPreviewBlock block;
  block.SetPreviewKind(kPreviewKindCustom);
  block.SetPreviewBitmap(Gradient(kPreviewDefaultSize, kPreviewDefaultSize));
  Bytes bytes = StoreToBytes([&](CKVBinArch& a) { block.Serialize(a); });
  // 13 bytes of section fields, 4 of kind, 1 for presence, 12 for width, height and size, then 128
  // * 128 * 4 = 65536 pixel bytes. The three size fields thus start at 13 + 4 + 1 = 18.
  ASSERT_EQ(bytes.size(), 13u + 4 + 1 + 12 + 65536);
  EXPECT_EQ(Bytes(bytes.begin() + 18, bytes.begin() + 30), Concat({Le32(128), Le32(128), Le32(65536)}));

  PreviewReadResult read = ReadPreview(bytes);
  ASSERT_TRUE(read.readable);
  EXPECT_EQ(read.block.GetPreviewKind(), kPreviewKindCustom);
  ASSERT_NE(read.block.GetPreviewBitmap(), nullptr);
  EXPECT_EQ(read.block.GetPreviewBitmap()->pixels, block.GetPreviewBitmap()->pixels);
}

TEST(PreviewBlock, RowsOfAnotherDepthKeepTheirWholeWords) {
  // Three pixels of 24 bits a row: nine bytes, of which the first eight are kept.
  Bytes pixels;
  // The row length comes from the size: 18 bytes over 2 rows is 9. The bitmap holds 4 bytes a
  // pixel, 12 a row, so four zeros fill each row. Byte 9 is dropped, and the second row starts at
  // 10, not at 9.
  for (uint8_t i = 1; i <= 18; ++i) pixels.push_back(i);
  PreviewReadResult read = ReadPreview(PictureSection(3, 2, 18, pixels));
  ASSERT_TRUE(read.readable);
  ASSERT_NE(read.block.GetPreviewBitmap(), nullptr);
  Bytes expected = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 17, 0, 0, 0, 0};
  EXPECT_EQ(read.block.GetPreviewBitmap()->pixels, expected);
  EXPECT_EQ(read.after, 0x5A);
}

TEST(PreviewBlock, PictureTooLargeToMakeIsSkippedAndReadingGoesOn) {
  // The size equals the bytes really stored in both cases, so the data is whole and only the
  // bitmap can't be made. In the second, 2 * 4 = 8 pixels share 4 bytes.
  struct TooLarge {
    const char* name;
    int32_t width, height, size;
  } cases[] = {
      {"wider than any picture kept", kPreviewMaxSide + 1, 1, kPreviewMaxSide + 1},
      {"more pixels than stored bytes", 2, 4, 4},
  };
  for (const TooLarge& c : cases) {
    PreviewReadResult read = ReadPreview(PictureSection(c.width, c.height, c.size, Bytes(c.size, 9)));
    EXPECT_TRUE(read.readable) << c.name;
    EXPECT_EQ(read.block.GetPreviewBitmap(), nullptr) << c.name;
    EXPECT_EQ(read.after, 0x5A) << c.name;
  }
}

TEST(PreviewBlock, ADamagedPictureIsLeftOutAndReadingGoesOn) {
  struct Damaged {
    const char* name;
    // The last number is how many pixel bytes are really there; it differs from the size in the
    // last two cases. For the overlong rows, 16 bytes over 2 rows is 8 a row, while a picture one
    // pixel wide has 4.
    int32_t width, height, size, stored;
  } cases[] = {
      {"height 0", 2, 0, 8, 8},
      {"negative height", 2, -1, 8, 8},
      {"rows longer than the picture's", 1, 2, 16, 16},
      {"negative size", 2, 2, -16, 0},
      {"fewer bytes than the size", 2, 2, 16, 8},
  };
  for (const Damaged& c : cases) {
    PreviewReadResult read = ReadPreview(PictureSection(c.width, c.height, c.size, Bytes(c.stored, 3)));
    EXPECT_TRUE(read.readable) << c.name;
    EXPECT_EQ(read.block.GetPreviewBitmap(), nullptr) << c.name;
    EXPECT_TRUE(read.block.WasDamaged()) << c.name;
    // The section's end position, not the picture's size, decides where reading goes on. A size of
    // 16 with 8 bytes stored would otherwise reach past the section.
    EXPECT_EQ(read.after, 0x5A) << c.name;
  }
  PreviewReadResult sound = ReadPreview(PictureSection(1, 1, 4, Bytes(4, 3)));
  EXPECT_NE(sound.block.GetPreviewBitmap(), nullptr);
  EXPECT_FALSE(sound.block.WasDamaged());
}

TEST(DocumentPrologue, PreviewIsTheFirstSectionAfterTheHeaderAndAZeroMarkerFollows) {
  KVCreatorInfo creator;
  creator.SetDefaults();
  KVFileHeader header = MakeNativeHeader(kMagicTemplate, creator);
  KVPreviewBlock preview;
  preview.SetPreviewKind(kPreviewKindNone);
  Bytes bytes = StoreToBytes([&](CKVBinArch& a) { EXPECT_TRUE(WriteDocumentPrologue(a, header, preview)); });
  size_t headerSize = 20 + 8 + (4 + 22) + (4 + 26) + 2;
  // The header takes 86 bytes, so the section starts at offset 86 and the marker is byte 103, the
  // last of 104.
  ASSERT_EQ(bytes.size(), headerSize + 17 + 1);
  EXPECT_EQ(bytes[headerSize], kSectionPreview);
  EXPECT_EQ(bytes.back(), 0);

  KVFileHeader readHeader;
  KVPreviewBlock readPreview;
  EXPECT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { EXPECT_TRUE(ReadDocumentPrologue(a, readHeader, readPreview)); }));
  EXPECT_EQ(readHeader.GetFileKind(), kFileKindTemplate);
  EXPECT_EQ(readPreview.GetPreviewKind(), kPreviewKindNone);

  bytes.back() = 1;
  // A marker other than 0 is reported by the return value and an archive flag. It is not a read
  // error, so LoadFromBytes still returns true.
  EXPECT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) {
    EXPECT_FALSE(ReadDocumentPrologue(a, readHeader, readPreview));
    EXPECT_EQ(a.GetErrorFlags() & kArchiveFlagBadBodyMarker, kArchiveFlagBadBodyMarker);
  }));
}

TEST(DocumentPrologue, OnlyDocumentAndTemplateHeadersOfTheNativeVersionsAreRead) {
  KVCreatorInfo creator;
  creator.SetDefaults();
  struct HeaderCase {
    int32_t magic, version;
    bool readable;
  } cases[] = {{kMagicDocument, 1006, true},  {kMagicTemplate, 200, true},   {kMagicDocument, 2000, false},
               {kMagicDocument, 199, false},  {kMagicLibrary, 1006, false}, {kMagicWorkspace, 1006, false}};
  for (const HeaderCase& c : cases) {
    KVFileHeader header = MakeNativeHeader(c.magic, creator);
    // Set after MakeNativeHeader so that the case's number replaces the one made there. 199 and
    // 200 fix the lower limit exactly; the upper one is only shown to lie between 1006 and 2000.
    header.version = c.version;
    EXPECT_EQ(IsReadableDocumentHeader(header), c.readable) << c.magic << " " << c.version;
  }
}

}  // namespace
