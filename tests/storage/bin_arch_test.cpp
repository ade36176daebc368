/*
 * Checks the stored section format in both directions: what the archive writes is compared with
 * byte strings built by hand, and intact or damaged bytes are loaded back. A section opens with a
 * tag byte and the absolute position of its end; tags below 100 add the positions of the first
 * child and the next sibling, with -1 for none. Store tests take their result from the memory
 * block or, for files, from disk after Close has succeeded. Load tests mostly run over a Loader,
 * which owns the bytes under its archive. Each BeginSection that succeeds is paired with an
 * EndSection unless an expected exception ends the test.
 */
#include "storage/bin_arch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <fstream>
#include <vector>

#include "tests/storage/byte_builders.h"
#include "tests/support/temp_folder.h"

namespace {

// Builds the long header: 1 tag byte and three 4-byte positions, 13 bytes in all. The braces
// around the tag make a one-byte Bytes, so content starts 13 past the section start.
Bytes Linked(uint8_t tag, int32_t end, int32_t child, int32_t sibling) {
  return Concat({{tag}, Le32(end), Le32(child), Le32(sibling)});
}

// Builds the short header without links, 1 + 4 = 5 bytes. The end position counts from the start
// of the data and includes the header, so an empty section at 0 ends at 5.
Bytes Leaf(uint8_t tag, int32_t end) { return Concat({{tag}, Le32(end)}); }

// Copies the archive's block, so the result stays valid after the archive is gone. An archive that
// yields no memory buffer gives an empty result, which then fails the comparison in the caller.
Bytes Finish(CKVBinArch& archive) {
  const uint8_t* block = nullptr;
  int64_t size = 0;
  if (!archive.GetMemoryBuffer(&block, &size)) return {};
  return Bytes(block, block + size);
}

// Copies the bytes out because the offset need not be a multiple of 4, as with 13 + 4 * 9999. The
// caller keeps offset + 4 within the bytes.
int32_t Int32At(const Bytes& bytes, size_t offset) {
  int32_t v;
  std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

// A loading archive over bytes kept alive by the fixture.
class Loader {
 public:
  explicit Loader(Bytes bytes) : m_bytes(std::move(bytes)) {
    archive.ConstructOnMemory(m_bytes.data(), static_cast<int64_t>(m_bytes.size()), kArchiveLoad, nullptr);
  }
  // Declared before the archive so that it is destroyed after it; the archive is constructed on
  // this vector's storage, which therefore must not be resized or replaced.
  Bytes m_bytes;
  CKVBinArch archive;
};

TEST(BinArchStore, NestedAndSiblingSectionsAreLinkedAsTheyAreWritten) {
  CKVBinArch a;
  ASSERT_TRUE(a.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr));
  a.BeginSection(10);
  a.BeginSection(12);
  a.WriteInt32(0x01020304);
  a.EndSection();
  a.BeginSection(11);
  a.WriteByte(0xEE);
  a.EndSection();
  a.EndSection();
  // Section 12 starts at 13, right after its parent's header, and ends at 13 + 13 + 4 = 30, where
  // its sibling 11 begins. Section 11 ends at 30 + 13 + 1 = 44, and so does the parent.
  Bytes expected = Concat({Linked(10, 44, 13, -1), Linked(12, 30, -1, 30), {4, 3, 2, 1},
                           Linked(11, 44, -1, -1), {0xEE}});
  EXPECT_EQ(Finish(a), expected);
}

TEST(BinArchStore, TopLevelSiblingsAreFinalAtClose) {
  TempFolder folder;
  std::u16string path = (folder.path() / "a.bin").u16string();
  CKVBinArch a;
  ASSERT_TRUE(a.ConstructOnFile(path, kArchiveStore, nullptr));
  a.BeginSection(3);
  a.EndSection();
  a.BeginSection(4);
  a.WriteInt16(7);
  a.EndSection();
  // The file is read only after Close. By then the link from section 3 to its sibling at 13 must
  // be in place, though section 3 had already ended when section 4 began.
  EXPECT_TRUE(a.Close());
  std::ifstream in(folder.path() / "a.bin", std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, Concat({Linked(3, 13, -1, 13), Linked(4, 28, -1, -1), {7, 0}}));
}

TEST(BinArchStore, SectionsOfTag100AndAboveAreShortAndTransparentToLinks) {
  CKVBinArch a;
  a.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr);
  a.BeginSection(5);     // 0
  a.BeginSection(120);   // 13
  a.BeginSection(7);     // 18
  a.EndSection();        // 7 ends at 31
  a.EndSection();        // 120 ends at 31
  a.BeginSection(102);   // 31
  a.WriteByte(1);
  a.EndSection();        // 102 ends at 37
  a.BeginSection(8);     // 37
  a.EndSection();        // 50
  a.EndSection();
  // Section 5 names 18 as its child, the position of section 7 inside the short section 120, not
  // 13 where 120 itself starts. Likewise 7 has 8 at 37 as its sibling, although 7 lies within 120
  // and 102 stands between them.
  Bytes expected = Concat({Linked(5, 50, 18, -1), Leaf(120, 31), Linked(7, 31, -1, 37), Leaf(102, 37), {1},
                           Linked(8, 50, -1, -1)});
  EXPECT_EQ(Finish(a), expected);
}

// Puts 40000 bytes between a header and the moment its child and end positions become known, so
// the archive must go back and patch bytes written long before. Memory, a file opened by name and
// a caller's descriptor must give the same result.
TEST(BinArchStore, HeadersPatchedAcrossFlushedBufferBoundaries) {
  enum Target { kMemory, kFile, kDescriptor };
  for (Target target : {kMemory, kFile, kDescriptor}) {
    const bool onFile = target != kMemory;
    TempFolder folder;
    std::u16string path = (folder.path() / "big.bin").u16string();
    CKVBinArch a;
    switch (target) {
      case kMemory: ASSERT_TRUE(a.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr)); break;
      case kFile: ASSERT_TRUE(a.ConstructOnFile(path, kArchiveStore, nullptr)); break;
      case kDescriptor: {
        const int fd = ::open((folder.path() / "big.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        // The descriptor decides where the bytes go; the path is handed over as the name that
        // GetFileName returns.
        ASSERT_TRUE(a.ConstructOnDescriptor(fd, path, nullptr));
        EXPECT_EQ(a.GetFileName(), path);
        break;
      }
    }
    a.BeginSection(1);
    for (int i = 0; i < 10000; ++i) a.WriteInt32(i);
    a.BeginSection(2);
    a.EndSection();
    a.EndSection();
    Bytes bytes;
    if (onFile) {
      ASSERT_TRUE(a.Close());
      std::ifstream in(folder.path() / "big.bin", std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
      bytes = Finish(a);
    }
    ASSERT_EQ(bytes.size(), 13u + 40000u + 13u);
    // The child starts at 13 + 40000 = 40013 and, being empty, ends 13 bytes later at 40026, where
    // the parent ends too.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 13), Linked(1, 40026, 40013, -1)) << target;
    EXPECT_EQ(Int32At(bytes, 13 + 4 * 9999), 9999);
  }
}

// From version 38 on, the cases store two bytes per character and a length counted in bytes, so
// three characters give 6. Version 37 stores one byte per character and a length of 3. The
// character 0xE9 shows that values above ASCII survive in both forms.
TEST(BinArchStore, StringFormsFollowTheVersion) {
  struct Case {
    int32_t version;
    Bytes expected;
  } cases[] = {
      {1006, Concat({Le32(6), {'a', 0, 'b', 0, 0xE9, 0}})},
      {38, Concat({Le32(6), {'a', 0, 'b', 0, 0xE9, 0}})},
      {37, Concat({Le32(3), {'a', 'b', 0xE9}})},
  };
  for (const auto& c : cases) {
    CKVBinArch a;
    a.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr);
    a.SetVersion(c.version);
    a.WriteString(u"ab\u00e9");
    EXPECT_EQ(Finish(a), c.expected) << c.version;

    Loader l(c.expected);
    l.archive.SetVersion(c.version == 37 ? 30 : c.version);
    std::u16string read;
    l.archive.ReadString(read);
    EXPECT_EQ(read, u"ab\u00e9") << c.version;
    // A length taken in the wrong unit would leave the position short of the end or beyond it,
    // even if the text happened to match.
    EXPECT_EQ(l.archive.Tell(), static_cast<int64_t>(c.expected.size()));
  }
}

TEST(BinArchStore, WideStringsAndBlocksKeepTheirCounts) {
  CKVBinArch a;
  a.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr);
  a.SetVersion(30);  // the wide form does not depend on the version
  // The count is in characters, unlike the byte length of WriteString: two characters give Le32(2)
  // followed by 4 bytes.
  a.WriteWideString(u"xy");
  a.WriteWideString(u"");
  std::vector<uint8_t> block = {9, 8, 7};
  a.WriteGlobalBlock(&block);
  a.WriteGlobalBlock(nullptr);
  Bytes expected = Concat({Le32(2), {'x', 0, 'y', 0}, Le32(0), Le32(3), {9, 8, 7}, Le32(0)});
  ASSERT_EQ(Finish(a), expected);

  Loader l(expected);
  // Starts with other text so that the first read has to replace it and the second, with a count
  // of 0, has to clear it.
  std::u16string text = u"old";
  l.archive.ReadWideString(text);
  EXPECT_EQ(text, u"xy");
  l.archive.ReadWideString(text);
  EXPECT_EQ(text, u"");
  std::vector<uint8_t> read;
  l.archive.ReadGlobalBlock(read);
  EXPECT_EQ(read, block);
  // The vector still holds three bytes here, so a block stored from a null pointer, with a count
  // of 0, must empty it.
  l.archive.ReadGlobalBlock(read);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(l.archive.Tell(), static_cast<int64_t>(expected.size()));
}

// Writing to /dev/full fails with ENOSPC, so an error that shows up only when buffered bytes go
// out must still reach the caller through the result of Close.
TEST(BinArchStore, CloseReportsAFailedSave) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  CKVBinArch a;
  ASSERT_TRUE(a.ConstructOnFile(u"/dev/full", kArchiveStore, nullptr));
  a.BeginSection(1);
  a.WriteDouble(1.5);
  a.EndSection();
  EXPECT_FALSE(a.Close());

  // A store through a descriptor writes only at Close, which tells the system's reason.
  const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(a.ConstructOnDescriptor(fd, u"/dev/full", nullptr));
  a.WriteDouble(1.5);
  // Cleared first so that the ENOSPC checked below can only have been set during this Close, not
  // left over from the failed one above.
  errno = 0;
  EXPECT_FALSE(a.Close());
  EXPECT_EQ(errno, ENOSPC);
}

// Loading takes regular files only: a FIFO would block the open until a writer came, and a folder
// or a device is no document.
TEST(BinArchLoad, OnlyRegularFilesAreOpenedForReading) {
  TempFolder folder;
  const std::filesystem::path fifo = folder.path() / "pipe.kvd";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::u16string& path : {fifo.u16string(), folder.path().u16string(), std::u16string(u"/dev/zero")}) {
    CKVBinArch archive;
    EXPECT_FALSE(archive.ConstructOnFile(path, kArchiveLoad, nullptr));
    EXPECT_FALSE(archive.IsOpen());
  }
}

TEST(BinArchLoad, AbsentSectionConsumesNothing) {
  Loader l(Concat({Leaf(141, 5)}));
  EXPECT_FALSE(l.archive.BeginSection(37));
  EXPECT_EQ(l.archive.Tell(), 0);
  EXPECT_TRUE(l.archive.BeginSection(141));
  l.archive.EndSection();
  // The short section 141 covered all 5 bytes, so no header is left to read. At top level this
  // counts as an absent section, while the same situation inside a section throws.
  EXPECT_FALSE(l.archive.BeginSection(1));  // at the end of the data: absent, no error
  EXPECT_EQ(l.archive.GetErrorFlags(), 0);
}

TEST(BinArchLoad, EndSectionSkipsWhatTheReaderLeft) {
  // Section 110 holds three integers and ends at 5 + 12 = 17. The reader takes only one and stands
  // at 9, so EndSection has to jump to the stored end for section 111 to be found.
  Bytes data = Concat({Leaf(110, 17), Le32(1), Le32(2), Le32(3), Leaf(111, 26), Le32(4)});
  Loader l(data);
  ASSERT_TRUE(l.archive.BeginSection(110));
  int32_t v = 0;
  l.archive.ReadInt32(v);
  EXPECT_EQ(v, 1);
  l.archive.EndSection();
  EXPECT_EQ(l.archive.Tell(), 17);
  ASSERT_TRUE(l.archive.BeginSection(111));
  l.archive.ReadInt32(v);
  EXPECT_EQ(v, 4);
  l.archive.EndSection();
}

TEST(BinArchLoad, ReadAcrossTheSectionEndRaisesTheReadError) {
  // The section ends at 8 and leaves 3 bytes after its 5-byte header, one too few for an int32.
  // The read must throw, leave the variable as it was and also raise the flag.
  Loader l(Concat({Leaf(120, 8), {1, 2, 3}}));
  ASSERT_TRUE(l.archive.BeginSection(120));
  int32_t v = 77;
  try {
    l.archive.ReadInt32(v);
    FAIL() << "no read error";
  } catch (const KVArchiveException& e) {
    EXPECT_EQ(e.code(), kArchiveErrorReadPastEnd);
  }
  EXPECT_EQ(v, 77);
  EXPECT_EQ(l.archive.GetErrorFlags() & kArchiveFlagReadPastEnd, kArchiveFlagReadPastEnd);
}

// Outside any section no end position is broken, so a short read neither throws nor sets a flag.
// The caller can tell only from the value being unchanged.
TEST(BinArchLoad, TopLevelShortReadLeavesTheValue) {
  Loader l(Bytes{1, 2, 3});
  int32_t v = 77;
  l.archive.ReadInt32(v);
  EXPECT_EQ(v, 77);
  EXPECT_EQ(l.archive.GetErrorFlags(), 0);
}

TEST(BinArchLoad, DamagedCountsRaiseTheReadErrorBeforeAnyAllocation) {
  struct Case {
    const char* what;
    Bytes data;
    int kind;  // 0 string, 1 wide string, 2 block, 3 section
  } cases[] = {
      {"string longer than the data", Concat({Le32(0x7FFFFFF0), {'a', 0}}), 0},
      {"negative string length", Le32(-2), 0},
      {"string longer than its section", Concat({Leaf(130, 11), Le32(8), {'a', 0}, Le32(0)}), 4},
      {"wide string count", Concat({Le32(0x40000000)}), 1},
      {"negative wide string count", Le32(-1), 1},
      {"block larger than the data", Concat({Le32(1000), {1, 2}}), 2},
      {"section ending before its content", Leaf(130, 2), 3},
      {"section ending past the data", Concat({Leaf(130, 900), {0}}), 3},
  };
  for (const auto& c : cases) {
    Loader l(c.data);
    // The exception type matters: a count passed on to resize would raise a standard library
    // exception instead and fail the case.
    EXPECT_THROW(
        {
          std::u16string text;
          std::vector<uint8_t> block;
          switch (c.kind) {
            case 0: l.archive.ReadString(text); break;
            case 1: l.archive.ReadWideString(text); break;
            case 2: l.archive.ReadGlobalBlock(block); break;
            case 3: l.archive.BeginSection(130); break;
            // Opens the section first, so the string length is checked with a section end in
            // force.
            case 4:
              l.archive.BeginSection(130);
              l.archive.ReadString(text);
              break;
          }
        },
        KVArchiveException)
        << c.what;
  }
}

TEST(BinArchLoad, NestedSectionMayNotReachPastItsParent) {
  // The inner section starts at 5 and claims to end at 30. The data is 30 bytes long, so only the
  // parent's end at 20 makes this invalid.
  Loader l(Concat({Leaf(130, 20), Leaf(131, 30), Bytes(20, 0)}));
  ASSERT_TRUE(l.archive.BeginSection(130));
  EXPECT_THROW(l.archive.BeginSection(131), KVArchiveException);
}

TEST(BinArchLoad, HeaderAtTheVeryEndOfASectionRaisesTheReadError) {
  // Section 130 ends at 5, right after its own header. The next header lies in the data but
  // outside the open section, so looking for it throws instead of reporting the section absent.
  Loader l(Concat({Leaf(130, 5), Leaf(131, 10)}));
  ASSERT_TRUE(l.archive.BeginSection(130));
  EXPECT_THROW(l.archive.BeginSection(131), KVArchiveException);
}

TEST(BinArchLoad, ValuesRoundTripInTheirWidths) {
  CKVBinArch a;
  a.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr);
  a.BeginSection(200);
  a.WriteBool(true);
  a.WriteInt8(-3);
  a.WriteUInt16(0xBEEF);
  a.WriteInt16(-2);
  a.WriteUInt32(0xDEADBEEF);
  a.WriteFloat(1.25f);
  a.WriteDouble(-0.1);
  const int32_t ints[3] = {1, -1, 5};
  a.WriteInt32Array(ints, 3);
  a.WriteWideChars(u"hi", 2);
  a.WriteBytes("\x01\x02\x03\x04", 4);
  a.EndSection();
  Bytes bytes = Finish(a);
  // The 5-byte header and 42 bytes of values, with no padding between fields of different widths.
  ASSERT_EQ(bytes.size(), 5u + 1 + 1 + 2 + 2 + 4 + 4 + 8 + 12 + 4 + 4);

  Loader l(bytes);
  CKVBinArch& r = l.archive;
  ASSERT_TRUE(r.BeginSection(200));
  bool b = false;
  int8_t i8 = 0;
  uint16_t u16 = 0;
  int16_t i16 = 0;
  uint32_t u32 = 0;
  float f = 0;
  double d = 0;
  int32_t read_ints[3] = {};
  char16_t chars[2] = {};
  uint8_t reversed[4] = {};
  r.ReadBool(b);
  r.ReadInt8(i8);
  r.ReadUInt16(u16);
  r.ReadInt16(i16);
  r.ReadUInt32(u32);
  r.ReadFloat(f);
  r.ReadDouble(d);
  r.ReadInt32Array(read_ints, 3);
  r.ReadWideChars(chars, 2);
  r.ReadBytesReversed(reversed, 4);
  EXPECT_TRUE(b);
  EXPECT_EQ(i8, -3);
  EXPECT_EQ(u16, 0xBEEF);
  EXPECT_EQ(i16, -2);
  EXPECT_EQ(u32, 0xDEADBEEFu);
  EXPECT_EQ(f, 1.25f);
  EXPECT_EQ(d, -0.1);
  EXPECT_EQ(std::vector<int32_t>(read_ints, read_ints + 3), std::vector<int32_t>(ints, ints + 3));
  EXPECT_EQ(std::u16string(chars, 2), u"hi");
  EXPECT_EQ(Bytes(reversed, reversed + 4), (Bytes{4, 3, 2, 1}));
  // All values have been read, so the position is at the section end. There ReadByte throws,
  // whereas after EndSection, at the end of the data, it returns -1.
  EXPECT_THROW(r.ReadByte(), KVArchiveException);
  r.EndSection();
  EXPECT_EQ(r.ReadByte(), -1);
}

// Section 1 starts at 0, section 2 at 17 and section 3 at 52. Section 20 starts at 35 inside the
// short section 150 at 30, so it is reached by the child link of section 2, which passes over 150.
Bytes ThreeTopLevelSectionsWithNestedTarget() {
  CKVBinArch a;
  a.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr);
  a.BeginSection(1);
  a.WriteInt32(11);
  a.EndSection();
  a.BeginSection(2);
  a.BeginSection(150);
  a.BeginSection(20);
  a.WriteInt32(20);
  a.EndSection();
  a.EndSection();
  a.EndSection();
  a.BeginSection(3);
  a.WriteInt32(33);
  a.EndSection();
  return Finish(a);
}

TEST(BinArchFind, WalksChildAndSiblingLinks) {
  Bytes bytes = ThreeTopLevelSectionsWithNestedTarget();
  struct Case {
    uint8_t tag;
    int32_t value;  // the first int32 of the section found; 0 when absent
  } cases[] = {{1, 11}, {3, 33}, {20, 20}, {9, 0}};
  for (const auto& c : cases) {
    Loader l(bytes);
    KVSectionSearch search;
    search.tag = c.tag;
    int32_t start = l.archive.FindSectionInTree(search);
    if (c.value == 0) {
      EXPECT_EQ(start, -1);
      continue;
    }
    ASSERT_GE(start, 0) << int(c.tag);
    int32_t v = 0;
    l.archive.ReadInt32(v);  // the stream stands after the header found
    EXPECT_EQ(v, c.value);
    // The search left the stream behind the header, while BeginSection reads the header itself, so
    // the stream goes back to the returned start first.
    ASSERT_TRUE(l.archive.Seek(start));
    ASSERT_TRUE(l.archive.BeginSection(c.tag));
    l.archive.EndSection();
  }
}

TEST(BinArchFind, ALinkLoopEndsTheSearchAsAnExhaustedTree) {
  // Sibling links 0 -> 13 -> 0 would loop for ever if followed again.
  struct LoopCase {
    const char* label;
    uint8_t tag;
    int32_t start;
  };
  const LoopCase cases[] = {{"a tag the loop lacks", 9, -1}, {"the second header", 2, 13}, {"the first header", 1, 0}};
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Both headers are intact and lie within the 26 bytes; only the sibling link of the second,
    // back to 0, is bad. Tags 1 and 2 must still be found, and tag 9 must give -1 instead of
    // hanging.
    Loader l(Concat({Linked(1, 13, -1, 13), Linked(2, 26, -1, 0)}));
    KVSectionSearch search;
    search.tag = c.tag;
    EXPECT_EQ(l.archive.FindSectionInTree(search), c.start);
  }
}

}  // namespace
