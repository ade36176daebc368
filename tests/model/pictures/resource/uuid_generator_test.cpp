/*
 * Checks the generator of version 1 UUIDs, the node and state files it keeps between runs, the MD5
 * digest, and the identities given to picture data. The fixture gives the shared context a folder
 * of its own and a clock that reads a plain number, so time moves only when a test changes it.
 * Restart stands for a new process: it drops what the generator holds in memory and makes it read
 * its files again.
 */
#include "model/pictures/resource/uuid_generator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/pictures/resource/md5_digest.h"
#include "model/pictures/resource/resource_kinds.h"

namespace {

// 2026-01-01 00:00 UTC as 100-ns intervals since 1601.
constexpr uint64_t kNewYear = 134116992000000000ull;

struct UuidFixture : ::testing::Test {
  UuidFixture() {
    // Seed and test name make the folder differ from test to test, and what an earlier run left
    // there is removed before it is made anew.
    folder = std::filesystem::temp_directory_path() /
             ("kv_uuid_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Restart();
  }
  ~UuidFixture() override {
    // The clock in the context captures this fixture, so the context is reset before the fixture
    // goes away.
    ResetUuidContext();
    std::filesystem::remove_all(folder);
  }
  // A new process: the generator reads its files again.
  void Restart() {
    // The reset forgets the folder and the clock as well, so both are set again each time.
    ResetUuidContext();
    UuidContext().folder = folder.string();
    UuidContext().clock = [this] { return now; };
  }
  // A missing file gives an empty vector, which the size checks then report.
  std::vector<uint8_t> FileBytes(const char* name) const {
    std::ifstream file(folder / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
  }

  std::filesystem::path folder;
  uint64_t now = kNewYear;
};

TEST(Md5DigestTest, KnownDigests) {
  // An empty message needs no buffer: null with length 0 is accepted.
  const std::array<uint8_t, 16> empty = Md5Digest(nullptr, 0);
  EXPECT_EQ(empty[0], 0xd4);
  EXPECT_EQ(empty[15], 0x7e);
  const uint8_t abc[] = {'a', 'b', 'c'};
  const std::array<uint8_t, 16> digest = Md5Digest(abc, 3);
  const std::array<uint8_t, 16> expected = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                            0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
  EXPECT_EQ(digest, expected);
}

TEST_F(UuidFixture, VersionOneTextWithTheTimestampFields) {
  KVUuid uuid;
  CreateUuid(uuid);
  // Version 1 counts 100-ns steps from 15 October 1582, and the clock counts them from 1601. The
  // 6653 days between are the number added; timeLow holds the low 32 bits of the sum.
  const uint64_t timestamp = kNewYear + 5748192000000000ull;
  EXPECT_EQ(uuid.timeLow, static_cast<uint32_t>(timestamp));
  EXPECT_EQ(uuid.timeHiAndVersion >> 12, 1);
  // The top two bits are the variant and must read 10; the other six belong to the clock sequence.
  EXPECT_EQ(uuid.clockSeqHiAndReserved & 0xC0, 0x80);
  const std::u16string text = UuidText(uuid);
  ASSERT_EQ(text.size(), 36u);
  EXPECT_EQ(text[8], u'-');
  EXPECT_EQ(text[14], u'1');  // the version digit
  for (char16_t c : text)
    EXPECT_TRUE(c == u'-' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'));
}

TEST_F(UuidFixture, IdsOfOneClockTickDiffer) {
  KVUuid a;
  KVUuid b;
  CreateUuid(a);
  CreateUuid(b);
  EXPECT_NE(UuidText(a), UuidText(b));
  // The clock stands still between the two calls, so the generator itself moves the timestamp on
  // by one step.
  EXPECT_EQ(b.timeLow, a.timeLow + 1);
}

TEST_F(UuidFixture, TheNodeFileIsMadeOnceWithTheMulticastBit) {
  KVUuid first;
  CreateUuid(first);
  const std::vector<uint8_t> node = FileBytes("nodeid");
  ASSERT_EQ(node.size(), 6u);
  // Network cards do not have this bit set in their own addresses, so a made-up node cannot equal
  // a real one.
  EXPECT_EQ(node[0] & 1, 1);
  EXPECT_TRUE(std::equal(node.begin(), node.end(), first.node.begin()));
  EXPECT_EQ(FileBytes("state").size(), 16u);
  Restart();
  KVUuid second;
  CreateUuid(second);
  EXPECT_EQ(second.node, first.node);
}

TEST_F(UuidFixture, AClockSetBackRaisesTheStoredClockSequence) {
  KVUuid before;
  CreateUuid(before);
  // The sequence has 14 bits, six from the high byte and eight from the low. The mask below lets
  // 16383 + 1 wrap to 0.
  const int sequence = (before.clockSeqHiAndReserved & 0x3F) << 8 | before.clockSeqLow;
  Restart();
  // Time now runs again over values already used; the raised sequence keeps the new IDs apart from
  // those.
  now -= 10000000;  // a second earlier
  KVUuid after;
  CreateUuid(after);
  EXPECT_EQ((after.clockSeqHiAndReserved & 0x3F) << 8 | after.clockSeqLow, (sequence + 1) & 0x3FFF);
}

TEST_F(UuidFixture, NewIdentitiesCarryTheKindsSuffixAndOldOnesAreKept) {
  UuidContext().buildNumber = 812;
  CKVResDataMF metafile;
  CKVResDataPICT pict;
  CKVResDataRaster raster;
  for (CKVResourceData* data : std::initializer_list<CKVResourceData*>{&metafile, &pict, &raster}) {
    AssignNewResourceId(*data);
  }
  // 36 characters of UUID and 4 of suffix; the raster kind has no suffix and stays at 36.
  EXPECT_EQ(metafile.m_name.size(), 40u);
  EXPECT_EQ(metafile.m_name.substr(36), u".EMF");
  EXPECT_EQ(pict.m_name.substr(36), u".PCT");
  EXPECT_EQ(raster.m_name.size(), 36u);
  EXPECT_EQ(raster.m_build, 812);
  // The same moment as kNewYear, in seconds since 1970.
  EXPECT_EQ(raster.m_creationTime, 1767225600);
  const std::u16string kept = raster.m_name;
  AssignNewResourceId(raster);
  EXPECT_EQ(raster.m_name, kept);
}

// A program that never set a folder (one using the model without the editor's start-up) keeps
// the state in memory: nothing appears in the folder it runs in.
TEST_F(UuidFixture, WithoutAFolderNothingIsWrittenWhereTheProgramRuns) {
  const std::filesystem::path started = std::filesystem::current_path();
  // The working directory belongs to the whole process, so it is put back before the checks and
  // before the fixture deletes this folder.
  std::filesystem::current_path(folder);
  ResetUuidContext();
  KVUuid first;
  KVUuid second;
  CreateUuid(first);
  CreateUuid(second);
  std::filesystem::current_path(started);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  EXPECT_NE(UuidText(first), UuidText(second));
}

TEST(ResourceIdentityTest, EqualityIsExactAndCaseSensitive) {
  CKVResourceID a;
  EXPECT_TRUE(a.IsEmpty());
  a.m_name = u"picture.EMF";
  a.m_creationTime = 5;
  CKVResourceID b;
  b.AssignId(a);
  EXPECT_TRUE(a.IsEqual(b));
  b.m_name = u"picture.emf";
  EXPECT_FALSE(a.IsEqual(b));
  b.m_name = a.m_name;
  // A difference in this one field is enough to make two identities unequal, even with name and
  // time the same.
  b.m_reserved = 1;
  EXPECT_FALSE(a.IsEqual(b));
  b.Clear();
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_EQ(b.GetKind(), CKVResourceID::kKindPlain);
}

}  // namespace
