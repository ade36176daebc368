/*
 * Pins the table that turns preset shape types into item numbers, the path of the object library,
 * and the singleton that opens that library on demand. The holder cases hand Open a callback that
 * counts its calls and returns the fixture's own library, so no library file is read. The
 * singleton keeps this callback for later attempts, so each case ends by releasing it.
 */
#include "formats/powerpoint/import/library/ppt_object_library.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/document/containers/library.h"

namespace {

// Types with no item of their own give 0 and use up no number, so later items fall behind their
// type: 14 and 17 both give 0, hence 18 maps to 16. Outside the table the result is -1, as for
// 203.
TEST(PptObjectLibraryTable, MapsShapeTypesToItemsInTypeOrder) {
  struct Case {
    int type;
    int item;
  } const cases[] = {
      {0, 0},     {1, 1},     {13, 13},   {14, 0},    {15, 14},   {16, 15},   {17, 0},
      {18, 16},   {20, 18},   {23, 21},   {24, 0},    {31, 0},    {32, 22},   {74, 64},
      {75, 0},    {76, 65},   {99, 88},   {100, 0},   {101, 89},  {109, 97},  {128, 116},
      {129, 0},   {130, 117}, {135, 122}, {136, 0},   {175, 0},   {176, 123}, {200, 147},
      {201, 0},   {202, 148}, {203, -1},  {-1, -1},   {0x7fff, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(PptLibraryItemForShapeType(c.type), c.item) << "type " << c.type;
}

TEST(PptObjectLibraryTable, EveryItemStandsForOneTypeAndNoneIsLeftOut) {
  int seen[kPptObjectLibraryItemCount] = {};
  for (int type = 1; type <= kPptLastPresetShapeType; ++type) {
    const int item = PptLibraryItemForShapeType(type);
    ASSERT_GE(item, 0);
    ASSERT_LT(item, kPptObjectLibraryItemCount);
    // Item 0 is shared by several types, so it is not counted.
    if (item != 0) ++seen[item];
  }
  for (int item = 1; item < kPptObjectLibraryItemCount; ++item) EXPECT_EQ(seen[item], 1) << "item " << item;
}

TEST(PptObjectLibraryTable, PathIsTheDataFolderUnderTheProgram) {
  EXPECT_EQ(PptObjectLibraryPath(u"/opt/kv/bin/"), u"/opt/kv/bin/Data/PptObjsII.kvl");
  EXPECT_EQ(PptObjectLibraryPath(u"/opt/kv/bin"), u"/opt/kv/bin/Data/PptObjsII.kvl");
}

// A holder of its own for each case: the process-wide one is shared with other suites.
class PptObjectLibraryHolderTest : public ::testing::Test {
 protected:
  // The opener captures this fixture and returns a pointer to its m_library, so the singleton must
  // let go before the fixture is destroyed.
  void TearDown() override { CPptObjectLibrary::Instance().Release(); }
  CKVLibrary m_library;
  int m_opens = 0;
  bool m_fail = false;
  CPptObjectLibrary::Opener Opener() {
    return [this](const std::u16string& path) -> CKVLibrary* {
      ++m_opens;
      EXPECT_EQ(path, u"/p/Data/PptObjsII.kvl");
      return m_fail ? nullptr : &m_library;
    };
  }
};

TEST_F(PptObjectLibraryHolderTest, OpensOnceAndKeepsTheLibraryForLaterImports) {
  CPptObjectLibrary& holder = CPptObjectLibrary::Instance();
  ASSERT_TRUE(holder.Open(Opener(), PptObjectLibraryPath(u"/p/")));
  EXPECT_TRUE(holder.Open(Opener(), PptObjectLibraryPath(u"/p/")));
  EXPECT_EQ(holder.GetLibrary(), &m_library);
  EXPECT_EQ(m_opens, 1);
}

TEST_F(PptObjectLibraryHolderTest, TriesAgainAfterAFailedOpen) {
  CPptObjectLibrary& holder = CPptObjectLibrary::Instance();
  m_fail = true;
  EXPECT_FALSE(holder.Open(Opener(), PptObjectLibraryPath(u"/p/")));
  EXPECT_EQ(holder.GetLibrary(), nullptr);
  m_fail = false;
  EXPECT_EQ(holder.GetLibrary(), &m_library);
  // Open fails once, the first GetLibrary tries again and fails, and the second succeeds, which
  // makes three.
  EXPECT_EQ(m_opens, 3);
}

TEST_F(PptObjectLibraryHolderTest, NoMasterOutsideTheTableOrPastTheLibrarysEnd) {
  CPptObjectLibrary& holder = CPptObjectLibrary::Instance();
  ASSERT_TRUE(holder.Open(Opener(), PptObjectLibraryPath(u"/p/")));
  for (int i = 0; i < 3; ++i) {
    auto master = std::make_unique<CKVMasterObject>();
    master->SetName(u"m" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
    m_library.AddMaster(std::move(master));
  }
  ASSERT_NE(holder.GetMasterForShapeType(2), nullptr);
  EXPECT_EQ(holder.GetMasterForShapeType(2)->GetName(), u"m2");
  EXPECT_EQ(holder.GetMasterForShapeType(14)->GetName(), u"m0");
  // Only items 0 to 2 exist here, so item 3 lies past the library's end; type 203 already fails in
  // the table with -1.
  EXPECT_EQ(holder.GetMasterForShapeType(3), nullptr);
  EXPECT_EQ(holder.GetMasterForShapeType(203), nullptr);
}

}  // namespace
