/*
 * Checks CKVFile on real files in a temporary folder and CKVMemFile on memory alone. The fixture
 * writes and reads raw bytes with standard streams, so most expectations rest on bytes that
 * CKVFile did not handle on both sides. A written file is closed before its bytes are compared.
 */
#include "storage/kv_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "storage/byte_stream.h"
#include "tests/support/temp_folder.h"

namespace {

class KVFileTest : public ::testing::Test {
 protected:
  std::u16string Path(const char* name) { return (m_folder.path() / name).u16string(); }
  std::u16string WriteFile(const char* name, const std::string& bytes) {
    std::ofstream(m_folder.path() / name, std::ios::binary) << bytes;
    return Path(name);
  }
  std::string ReadFile(const char* name) {
    std::ifstream in(m_folder.path() / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // An empty line is dropped only when the end of the file came with it. "a\n\nb" therefore keeps
  // its middle line, while "b\r\n" at the end adds no extra one.
  static std::vector<std::string> Lines(CKVFile& file) {
    std::vector<std::string> lines;
    char buffer[64];
    while (!file.IsEOF()) {
      file.ReadLine(buffer, sizeof buffer);
      if (file.IsEOF() && buffer[0] == '\0') break;
      lines.push_back(buffer);
    }
    return lines;
  }
  TempFolder m_folder;
};

// Two different characters, "\r\n" or "\n\r", make one line end; the same character twice makes
// two, with an empty line between.
TEST_F(KVFileTest, ReadLineTakesEveryLineEndPair) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb", {"a", "b"}},
      {"a\n\rb", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\rb\r\n", {"a", "", "b"}},
      {"only", {"only"}},
  };
  for (int flags : {kFileRead, kFileRead | kFileBinary}) {
    for (const auto& c : cases) {
      CKVFile file;
      ASSERT_TRUE(file.Open(WriteFile("lines.txt", c.text), flags));
      EXPECT_EQ(Lines(file), c.lines) << c.text << " flags " << flags;
    }
  }
}

TEST_F(KVFileTest, ReadLineStopsAtTheBufferLength) {
  CKVFile file;
  file.Open(WriteFile("long.txt", "abcdef\n"), kFileRead);
  char buffer[4];
  // The length includes the terminator, so 4 leaves room for three characters. The rest of the
  // line stays for the next call.
  EXPECT_EQ(file.ReadLine(buffer, 4), 4);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(file.ReadLine(buffer, 4), 4);
  EXPECT_STREQ(buffer, "def");
}

TEST_F(KVFileTest, TextNumbersReadAndWriteWhateverTheLocale) {
  CKVFile out;
  ASSERT_TRUE(out.Open(Path("n.txt"), kFileWrite));
  out << int32_t{-12} << ' ' << 2.5 << ' ' << 0.1f << " x" << u" \u00e9";
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(ReadFile("n.txt"), "-12 2.500000 0.100000 x \xC3\xA9");

  CKVFile in;
  ASSERT_TRUE(in.Open(Path("n.txt"), kFileRead));
  int32_t i = 0;
  double d = 0, e = 0, untouched = 7;
  in >> i >> d >> e >> untouched;
  EXPECT_EQ(i, -12);
  EXPECT_EQ(d, 2.5);
  // Holds because "0.100000" is parsed as a double; 0.1f widened to double would not equal 0.1.
  EXPECT_EQ(e, 0.1);
  EXPECT_EQ(untouched, 7);  // "x" is no number: the position went back
  char rest[16];
  in.ReadLine(rest, sizeof rest);
  EXPECT_STREQ(rest, " x \xC3\xA9");
}

TEST_F(KVFileTest, TextRealsTakeExponentsAndSaturatingIntegers) {
  CKVFile in;
  // "1e" has no exponent digits and reads as 1, without stopping the integer after it, which is
  // clamped to INT32_MAX.
  ASSERT_TRUE(in.Open(WriteFile("r.txt", "-3.5e2 1e 99999999999 +4"), kFileRead));
  double a = 0, b = 0;
  int32_t big = 0, plus = 0;
  in >> a >> b >> big >> plus;
  EXPECT_EQ(a, -350);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(big, INT32_MAX);
  EXPECT_EQ(plus, 4);
}

TEST_F(KVFileTest, BinaryFilesWriteValuesAsBytes) {
  CKVFile out;
  ASSERT_TRUE(out.Open(Path("b.bin"), kFileWrite | kFileBinary));
  out << int32_t{0x01020304} << 'z';
  ASSERT_TRUE(out.Close());
  // Low byte first, with no separator between the values.
  EXPECT_EQ(ReadFile("b.bin"), std::string("\x04\x03\x02\x01z", 5));
  EXPECT_FALSE(out.Open(Path("missing.bin"), kFileRead | kFileBinary));
  EXPECT_EQ(out.GetChar(), -1);
}

TEST(KVMemFile, GrowingFileHandsItsBlockOver) {
  CKVMemFile file(nullptr, 0);
  ASSERT_TRUE(file.IsOpen());
  std::string text(5000, 'q');
  file << text.c_str();
  EXPECT_TRUE(file.Close());  // a memory file stays open
  int64_t size = 0;
  KVMemoryBlock block = file.DetachBlock(&size);
  ASSERT_TRUE(block);
  EXPECT_EQ(size, 5000);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block.get()), 5000), text);
}

TEST(KVMemFile, CallersBlockIsReadInPlaceAndNeverHandedOver) {
  char data[] = "l1\nl2";
  // Length 5 leaves out the string's terminator. The array stays the caller's, so DetachBlock
  // returns nothing and replaces -1 with 0.
  CKVMemFile file(data, 5);
  char line[8];
  file.ReadLine(line, sizeof line);
  EXPECT_STREQ(line, "l1");
  int64_t size = -1;
  EXPECT_FALSE(file.DetachBlock(&size));
  EXPECT_EQ(size, 0);
}

}  // namespace
