/*
 * Checks two things kept for the whole process: the image options last confirmed and the list of
 * known formats. Because tests share them, each test resets the context before it starts and
 * TearDown resets it afterwards.
 */
#include <gtest/gtest.h>

#include "formats/formats_context.h"

namespace {

class KeptImageExportOptionsTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetFormatsContext(); }
};

TEST_F(KeptImageExportOptionsTest, TheFirstExportStartsEmptyAndLaterOnesFromTheLastConfirmed) {
  ResetFormatsContext();
  EXPECT_EQ(GetKeptImageExportOptions(), nullptr);
  KeepImageExportOptions(nullptr);
  EXPECT_EQ(GetKeptImageExportOptions(), nullptr);

  KVImageSizeRecord first;
  first.sizeMode = 2;
  first.width = 640;
  first.height = 480;
  KeepImageExportOptions(&first);
  first.width = 1;  // the kept options are a copy
  const KVImageSizeRecord* kept = GetKeptImageExportOptions();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->width, 640);

  KVImageSizeRecord second;
  second.quality = 75;
  KeepImageExportOptions(&second);
  // A pointer obtained earlier stays valid and shows the new values. The whole record is replaced:
  // sizeMode falls from 2 to the second record's 0.
  EXPECT_EQ(GetKeptImageExportOptions(), kept);  // one copy, overwritten
  EXPECT_EQ(kept->quality, 75);
  EXPECT_EQ(kept->sizeMode, 0);
}

TEST_F(KeptImageExportOptionsTest, TheProcessRegistryIsBuiltOnce) {
  ResetFormatsContext();
  EXPECT_EQ(GetFormatRegistryHead(), nullptr);
  BuildFormatRegistry();
  const CKVFormatInfo* head = GetFormatRegistryHead();
  ASSERT_NE(head, nullptr);
  // Building again must keep the same list, so pointers into it stay good.
  BuildFormatRegistry();
  EXPECT_EQ(GetFormatRegistryHead(), head);
  EXPECT_EQ(head->GetDefaultExtension(), "kvd");
}

}  // namespace
