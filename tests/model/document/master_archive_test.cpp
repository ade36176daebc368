// The master archive section of library files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/drawables/shapes/shape.h"
#include "storage/bin_arch.h"
#include "tests/support/memory_archive.h"

namespace {

// CKVMasterObject has one Serialize for both directions; the tests pass these bytes to
// LoadFromBytes, where the same method reads them back.
std::vector<uint8_t> StoreMaster(CKVMasterObject& master) {
  return StoreToBytes([&](CKVBinArch& archive) { master.Serialize(archive); });
}

TEST(MasterArchiveTest, NamePromptScaleIconAndContentRoundTrip) {
  CKVMasterObject master;
  master.SetName(u"Valve");
  master.SetDescription(u"A valve of the plant");
  master.SetScale(2.5);
  std::vector<uint8_t> pixels(32 * 128);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7);
  master.SetIcon(pixels.data(), 32, 32, 128);
  auto shape = std::make_unique<CKVShape>(&master);
  shape->SetId(17);
  master.SetContent(std::move(shape));

  CKVMasterObject loaded;
  ASSERT_TRUE(LoadFromBytes(StoreMaster(master), [&](CKVBinArch& a) { loaded.Serialize(a); }));
  EXPECT_EQ(loaded.GetName(), u"Valve");
  EXPECT_EQ(loaded.GetDescription(), u"A valve of the plant");
  EXPECT_EQ(loaded.GetScale(), 2.5);
  ASSERT_NE(loaded.GetIcon(), nullptr);
  EXPECT_EQ(loaded.GetIcon()->bitsPerPixel, 32);
  EXPECT_EQ(loaded.GetIcon()->rowCount, 32);
  EXPECT_EQ(loaded.GetIcon()->bytesPerRow, 128);
  EXPECT_EQ(loaded.GetIcon()->pixels, pixels);
  ASSERT_NE(loaded.GetContent(), nullptr);
  EXPECT_EQ(loaded.GetContent()->GetKindCode(), kKindShape);
  EXPECT_EQ(loaded.GetContent()->GetId(), 17);  // the content stores itself behind its kind
}

TEST(MasterArchiveTest, AMasterWithoutIconOrContentReadsBackWithout) {
  CKVMasterObject master;
  master.SetName(u"Empty");
  // Without pixels the sizes count for nothing: the master stays without an icon.
  master.SetIcon(nullptr, 32, 32, 128);
  CKVMasterObject loaded;
  // The receiver starts with an icon, so the null found below proves that loading removes an old
  // one. The temporary vector lives only until this statement ends.
  loaded.SetIcon(std::vector<uint8_t>(16).data(), 32, 1, 16);
  ASSERT_TRUE(LoadFromBytes(StoreMaster(master), [&](CKVBinArch& a) { loaded.Serialize(a); }));
  EXPECT_EQ(loaded.GetName(), u"Empty");
  EXPECT_EQ(loaded.GetIcon(), nullptr);
  EXPECT_EQ(loaded.GetContent(), nullptr);
}

// Tries every byte offset, since fields need not be aligned, and copies with memcpy for the same
// reason. A value not found gives bytes.size(), which callers must check before indexing.
size_t FindInt32(const std::vector<uint8_t>& bytes, int32_t value, size_t from) {
  for (size_t at = from; at + 4 <= bytes.size(); ++at) {
    int32_t word = 0;
    std::memcpy(&word, &bytes[at], 4);
    if (word == value) return at;
  }
  return bytes.size();
}

TEST(MasterArchiveTest, DamagedIconsAndScalesAreRefused) {
  CKVMasterObject master;
  master.SetName(u"M");
  std::vector<uint8_t> pixels(3 * 12, 1);
  master.SetIcon(pixels.data(), 24, 3, 12);
  const std::vector<uint8_t> good = StoreMaster(master);
  // The icon's fields are found by its row length of 12. Around it lie the scale (8 bytes before),
  // the row count (4 after), the bits per pixel (8 after) and the pixels (12 after). The assertion
  // also stops the test when 12 was not found.
  const size_t bytesPerRow = FindInt32(good, 12, 0);
  ASSERT_LT(bytesPerRow + 12, good.size());
  const size_t scale = bytesPerRow - 8;
  // Each case overwrites a few bytes of the good data, low byte first: {0, 0, 0, 0x10} asks for
  // 0x10000000 rows where 3 are stored. 0xBF in the top byte of the scale sets its sign bit, and
  // the last case is the bit pattern of infinity.
  struct Damage {
    const char* what;
    size_t offset;
    std::vector<uint8_t> bytes;
  } const damages[] = {
      {"row not whole words", bytesPerRow, {6, 0, 0, 0}},
      {"negative rows", bytesPerRow + 4, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"rows beyond the data", bytesPerRow + 4, {0, 0, 0, 0x10}},
      {"bits per pixel 0", bytesPerRow + 8, {0, 0, 0, 0}},
      {"negative scale", scale + 7, {0xBF}},
      {"infinite scale", scale, {0, 0, 0, 0, 0, 0, 0xF0, 0x7F}},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    std::vector<uint8_t> bytes = good;
    std::copy(damage.bytes.begin(), damage.bytes.end(), bytes.begin() + static_cast<long>(damage.offset));
    CKVMasterObject loaded;
    EXPECT_FALSE(LoadFromBytes(bytes, [&](CKVBinArch& a) { loaded.Serialize(a); }));
  }
  // Cut anywhere, the section never reads past its data.
  for (size_t length = 0; length < good.size(); ++length) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(length));
    CKVMasterObject loaded;
    // The result is ignored on purpose; the loop only needs every shorter length to return.
    LoadFromBytes(cut, [&](CKVBinArch& a) { loaded.Serialize(a); });
  }
}

TEST(MasterArchiveTest, AContentKindTheFactoryDoesNotMakeIsPassedOver) {
  CKVMasterObject master;
  master.SetName(u"Odd");
  // Without content the kind code (-1) ends the data: the same place holds the content's kind.
  const size_t kind = StoreMaster(master).size() - 4;
  // The content is added after the offset was taken. Everything stored before the kind stays the
  // same, so the offset still fits the longer data.
  master.SetContent(std::make_unique<CKVShape>(&master));
  std::vector<uint8_t> bytes = StoreMaster(master);
  int32_t stored = 0;
  std::memcpy(&stored, &bytes[kind], 4);
  ASSERT_EQ(stored, kKindShape);
  const int32_t unknown = 9999;
  std::memcpy(&bytes[kind], &unknown, 4);
  CKVMasterObject loaded;
  // An unknown kind is no read error: loading succeeds, the name survives and only the content is
  // missing.
  EXPECT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { loaded.Serialize(a); }));
  EXPECT_EQ(loaded.GetName(), u"Odd");
  EXPECT_EQ(loaded.GetContent(), nullptr);
}

}  // namespace
