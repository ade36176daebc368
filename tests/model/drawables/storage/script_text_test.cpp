// The stored form of a script level's source: its bytes, the module's file name, old and damaged
// records.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script/program.h"
#include "script/script_level.h"
#include "storage/bin_arch.h"
#include "tests/support/memory_archive.h"

namespace {

// The program is created up front because SetSource, Source and FileName go straight through
// GetProgram, which is null on a level that has none.
struct StoredScriptLevel {
  StoredScriptLevel() { EXPECT_TRUE(level.CreateProgram(nullptr, 16, 32)); }
  void SetSource(const std::string& utf8, const std::u16string& fileName) {
    level.GetProgram()->MainModule().SetText(utf8.data(), static_cast<int32_t>(utf8.size()));
    level.GetProgram()->MainModule().SetFileName(fileName.data(),
                                                 static_cast<int32_t>(fileName.size()));
  }
  std::string Source() const {
    const auto& text = level.GetProgram()->MainModule().Text();
    return text ? *text : std::string();
  }
  std::u16string FileName() const {
    const auto& name = level.GetProgram()->MainModule().FileName();
    return name ? *name : std::u16string();
  }
  CKVScriptLevel level{CKVScriptLevel::kDocument};
};

// Builds the expected record by hand: the source, then the name, each as a 32-bit byte count,
// lowest byte first, and its bytes without a terminator. "a = 1" and "b.bas" give 5, 0, 0, 0 and
// five bytes, twice: 18 bytes.
std::vector<uint8_t> ScriptRecord(const std::string& source, const std::string& fileName) {
  std::vector<uint8_t> bytes;
  for (const std::string* part : {&source, &fileName}) {
    const auto length = static_cast<uint32_t>(part->size());
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(length >> (8 * i)));
    bytes.insert(bytes.end(), part->begin(), part->end());
  }
  return bytes;
}

TEST(ScriptText, StoredBytesUseTheAnsiPageAndNoNameIsZero) {
  StoredScriptLevel source;
  source.SetSource("x = \"caf\xC3\xA9\"", u"");
  const std::vector<uint8_t> bytes =
      StoreToBytes([&](CKVBinArch& a) { source.level.WriteScriptText(a); });
  // The count is taken after conversion: the accented letter is two bytes in UTF-8 and one, E9, in
  // the record, so 11 source bytes are stored as 10. The empty name leaves only its zero count.
  EXPECT_EQ(bytes, ScriptRecord("x = \"caf\xE9\"", ""));

  StoredScriptLevel read;
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { read.level.ReadScriptText(a); }));
  EXPECT_EQ(read.Source(), "x = \"caf\xC3\xA9\"");
  EXPECT_EQ(read.FileName(), u"");
}

TEST(ScriptText, TextTheAnsiPageCannotHoldReadsBackWhole) {
  StoredScriptLevel source;
  const std::string cyrillic = "s = \"\xD0\x9F\xD1\x80\xD0\xB8\"";
  source.SetSource(cyrillic, u"\u041C\u043E\u0439.bas");
  const std::vector<uint8_t> bytes =
      StoreToBytes([&](CKVBinArch& a) { source.level.WriteScriptText(a); });
  StoredScriptLevel read;
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { read.level.ReadScriptText(a); }));
  EXPECT_EQ(read.Source(), cyrillic);
  EXPECT_EQ(read.FileName(), u"\u041C\u043E\u0439.bas");
}

TEST(ScriptText, TrailingNulsAreDroppedAndTheNameEndsAtItsFirstNul) {
  StoredScriptLevel read;
  // The lengths are given because a string built from the bare literal would end at its first NUL.
  // Of the 9 and 12 bytes, 7 each survive the read.
  const std::string source("print 1\0\0", 9);
  const std::string fileName("lib.bas\0junk", 12);
  ASSERT_TRUE(LoadFromBytes(ScriptRecord(source, fileName),
                            [&](CKVBinArch& a) { read.level.ReadScriptText(a); }));
  EXPECT_EQ(read.Source(), "print 1");
  EXPECT_EQ(read.FileName(), u"lib.bas");
}

TEST(ScriptText, ALevelWithoutProgramReadsPastTheRecord) {
  CKVScriptLevel level(CKVScriptLevel::kPage);
  std::vector<uint8_t> bytes = ScriptRecord("a = 1", "b.bas");
  // A marker behind the record: it is read correctly only if ReadScriptText consumes both strings
  // even with no program to put them in.
  bytes.push_back(0x5A);
  uint8_t after = 0;
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) {
    level.ReadScriptText(a);
    a.ReadUInt8(after);
  }));
  EXPECT_EQ(after, 0x5A);
  EXPECT_EQ(level.GetProgram(), nullptr);
}

TEST(ScriptText, DamagedLengthsGiveTheReadError) {
  const std::vector<uint8_t> good = ScriptRecord("a = 1", "b.bas");
  std::vector<uint8_t> negative = good;
  // Byte 3 tops the source length 5: 0x80 makes it 0x80000005, negative as a signed 32-bit value,
  // and 0x7F below gives 0x7F000005, far more than the 18 bytes there. The third record keeps its
  // name count of 5 with only three bytes left.
  negative[3] = 0x80;
  std::vector<uint8_t> huge = good;
  huge[3] = 0x7F;
  std::vector<uint8_t> cut(good.begin(), good.end() - 2);
  for (const std::vector<uint8_t>* bytes : {&negative, &huge, &cut}) {
    StoredScriptLevel read;
    EXPECT_FALSE(LoadFromBytes(*bytes, [&](CKVBinArch& a) { read.level.ReadScriptText(a); }));
  }
}

}  // namespace
