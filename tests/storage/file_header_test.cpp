/*
 * Covers the native file header: its exact bytes, how it reads back, how damage is rejected, and
 * how a file's kind is derived from it. HeaderBytes builds expected headers by hand, and these are
 * compared with written ones or fed to the reader. Detection combines the flag registered for a
 * file with what its header says. Reading depends on order: the archive is opened, the header
 * initialised, and then read.
 */
#include "storage/file_header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "storage/bin_arch.h"
#include "tests/storage/byte_builders.h"
#include "tests/support/temp_folder.h"

namespace {

// The length prefix counts bytes, not characters, and no terminator follows: the 11 letters of
// "Kalvenstrom" give 22.
Bytes Utf16String(const char* ascii) {
  Bytes b = Le32(static_cast<int32_t>(2 * std::strlen(ascii)));
  for (const char* c = ascii; *c; ++c) {
    b.push_back(static_cast<uint8_t>(*c));
    b.push_back(0);
  }
  return b;
}

// Three 32-bit numbers and eight magic bytes make a fixed part of 20 bytes, with the kind letter
// last. From version 200 on, creator details, a 16-bit count and that many extra bytes follow.
Bytes HeaderBytes(int32_t version, char kind, int16_t extra = 0) {
  Bytes fixed = Concat({Le32(version), Le32(0), Le32(0), {'K', 'A', 'L', 'V', 'E', 'N', 'T', uint8_t(kind)}});
  if (version < 200) return fixed;
  Bytes creator = Concat({Le32(100000), Le32(500000), Utf16String("Kalvenstrom"), Utf16String("Kalvenstrom V")});
  Bytes tail = {static_cast<uint8_t>(extra), static_cast<uint8_t>(extra >> 8)};
  // A negative count adds no filler, because it could not be used as a size.
  return Concat({fixed, creator, tail, Bytes(extra > 0 ? extra : 0, 0xCC)});
}

bool ReadHeader(const Bytes& bytes, KVFileHeader& header, CKVBinArch& archive) {
  archive.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, nullptr);
  header.Init();
  return header.Read(archive);
}

TEST(FileHeader, DocumentHeaderIsWrittenByteForByte) {
  KVCreatorInfo creator;
  creator.SetDefaults();
  KVFileHeader header;
  header.Set(kMagicNative, kMagicDocument, &creator, kFileHeaderVersion, 0, 0);
  CKVBinArch a;
  a.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr);
  // Starting from another version shows that Write itself sets the archive to 1006.
  a.SetVersion(30);
  ASSERT_TRUE(header.Write(a));
  EXPECT_EQ(a.GetVersion(), 1006);
  const uint8_t* block;
  int64_t size;
  ASSERT_TRUE(a.GetMemoryBuffer(&block, &size));
  Bytes written(block, block + size);
  EXPECT_EQ(written, HeaderBytes(1006, '\0'));
  EXPECT_EQ(Bytes(written.begin(), written.begin() + 12), Concat({Le32(1006), Le32(0), Le32(0)}));
}

TEST(FileHeader, ReadSetsTheArchiveVersionAndKeepsTheCreator) {
  // The marker 0x42 directly follows the extra bytes. Skipping too few of them would return the
  // filler 0xCC instead.
  Bytes bytes = Concat({HeaderBytes(1006, 'L', 5), {0x42}});
  CKVBinArch a;
  KVFileHeader header;
  ASSERT_TRUE(ReadHeader(bytes, header, a));
  EXPECT_FALSE(header.empty);
  EXPECT_EQ(a.GetVersion(), 1006);
  EXPECT_EQ(header.creator.edited_by, u"Kalvenstrom V");
  EXPECT_EQ(header.creator.created_version, 100000);
  EXPECT_EQ(a.ReadByte(), 0x42);  // the 5 extra bytes were skipped exactly
  EXPECT_EQ(header.GetFileKind(), kFileKindLibrary);
}

TEST(FileHeader, KindsFollowMagicAndVersion) {
  struct Case {
    Bytes bytes;
    int32_t kind;
  } cases[] = {
      {HeaderBytes(199, '\0'), kFileKindVersion1Document},
      {HeaderBytes(150, '\0'), kFileKindVersion1Document},
      {HeaderBytes(200, '\0'), kFileKindDocument},
      {HeaderBytes(1006, 'T'), kFileKindTemplate},
      {HeaderBytes(1006, 'W'), kFileKindWorkspace},
      {HeaderBytes(1006, 'X'), kFileKindNone},
      {Concat({Le32(1006), Le32(0), Le32(0), {'K', 'A', 'L', 'X', 'E', 'N', 'T', 0}}), kFileKindNone},
  };
  // Version 200 is the first counted as a current document. An unknown letter or wrong magic still
  // reads successfully and merely yields no kind. The header with wrong magic has no creator part,
  // so reading must stop after its 20 fixed bytes.
  for (const auto& c : cases) {
    CKVBinArch a;
    KVFileHeader header;
    ASSERT_TRUE(ReadHeader(c.bytes, header, a));
    EXPECT_EQ(header.GetFileKind(), c.kind);
  }
}

TEST(FileHeader, ShortOrDamagedHeadersReadAsFalse) {
  Bytes full = HeaderBytes(1006, '\0');
  Bytes bad_string = full;
  // Byte 28 is the low byte of the first text's length, after 20 fixed bytes and two numbers. It
  // changes from 22 to 127, while only 54 bytes remain behind the length.
  bad_string[28] = 0x7F;  // first creator text claims far more than the file holds
  Bytes negative_extra = full;
  // Sets the high byte of the extra count, turning 0 into 0xFF00, which is -256 as a signed value.
  negative_extra[full.size() - 1] = 0xFF;
  // The cuts leave 19 bytes, one short of the fixed part, and a header missing half of its extra
  // count.
  for (const Bytes& bytes : {Bytes(full.begin(), full.begin() + 19), Bytes(full.begin(), full.end() - 1), bad_string,
                             negative_extra}) {
    CKVBinArch a;
    KVFileHeader header;
    EXPECT_FALSE(ReadHeader(bytes, header, a));
    EXPECT_TRUE(header.empty);
  }
}

TEST(FileHeader, VersionNumbersAsDottedText) {
  struct Case {
    int32_t number;
    std::u16string text;
  } cases[] = {
      {500123, u"5.0.0.123"}, {501000, u"5.0.1"}, {100000, u"1.0.0"}, {512034, u"5.1.2.34"}, {500100, u"5.0.0.100"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatVersionNumber(c.number), c.text) << c.number;
    EXPECT_EQ(ParseVersionNumber(c.text), c.number);
  }
  EXPECT_EQ(ParseVersionNumber(u"7"), 700000);
  // A leading dot is completed with 5.0, so ".2" is read as 5.0.2.
  EXPECT_EQ(ParseVersionNumber(u".2"), 502000);
}

class DetectFileKind : public ::testing::Test {
 protected:
  std::u16string Write(const char* name, const Bytes& bytes) {
    std::ofstream out(m_folder.path() / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return (m_folder.path() / name).u16string();
  }
  // Stands in for the format lookup and gives the same flag whatever it is asked.
  static KVFindFormatFlag Registry(int32_t flag) {
    return [flag](int32_t, std::u16string_view) { return flag; };
  }
  TempFolder m_folder;
};

TEST_F(DetectFileKind, ExpectedKindsAreConfirmedOrGiveTheirMismatchCode) {
  std::u16string library = Write("x.kvt", HeaderBytes(1006, 'L'));
  std::u16string oldDoc = Write("old.kvd", HeaderBytes(37, '\0'));
  std::u16string doc = Write("new.kvd", HeaderBytes(1006, '\0'));
  struct Case {
    int32_t registered;
    // Held by reference, so the path strings must outlive the table.
    const std::u16string& path;
    int32_t kind;
  } cases[] = {
      {kFileKindTemplate, library, kFileKindNotTemplate},
      {kFileKindLibrary, library, kFileKindLibrary},
      {kFileKindNone, library, kFileKindLibrary},
      {kFileKindDocument, oldDoc, kFileKindVersion1Document},
      {kFileKindDocument, doc, kFileKindDocument},
      {kFileKindWorkspace, doc, kFileKindNotWorkspace},
      {0x1000, doc, 0x1000},  // a format without the native header answers at once
  };
  // A registered template or workspace whose header disagrees gets its own mismatch code, while a
  // registered document of version 37 becomes a version 1 document. Without a registered kind the
  // header alone decides.
  for (const auto& c : cases) EXPECT_EQ(DetectNativeFileKind(Registry(c.registered), -1, c.path), c.kind);
}

TEST_F(DetectFileKind, UnreadableFilesKeepTheRegisteredFlag) {
  std::u16string missing = (m_folder.path() / "missing.kvd").u16string();
  EXPECT_EQ(DetectNativeFileKind(Registry(kFileKindDocument), -1, missing), kFileKindDocument);
  std::u16string tiny = Write("tiny.kvd", Bytes{1, 2, 3});
  // The file opens but holds 3 of the 20 fixed bytes, and a registered document then counts as
  // version 1. A missing file keeps its flag unchanged.
  EXPECT_EQ(DetectNativeFileKind(Registry(kFileKindDocument), -1, tiny), kFileKindVersion1Document);
  EXPECT_EQ(DetectNativeFileKind(nullptr, -1, tiny), kFileKindNone);
  EXPECT_EQ(DetectDocumentFormat(Write("t.bin", HeaderBytes(1006, 'T'))), kFileKindTemplate);
}

}  // namespace
