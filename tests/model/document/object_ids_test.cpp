/*
 * Checks two things: how ids are handed out, and how objects that carry ids store, copy and change
 * their texts. The manager works from a highest id and a list of released ids; allocation empties
 * the list before it raises the highest, and 0 stands for "no id". The holder tests go through a
 * stored archive block, a copy between two classes, and setters that write undo commands into an
 * open history group.
 */
#include "model/cells/objects/object_ids.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/drawables/shapes/shape.h"
#include "storage/bin_arch.h"

namespace {

TEST(IdManager, AllocatesFromOneAndReusesTheLastReleasedFirst) {
  CKVIDManager ids;
  EXPECT_EQ(ids.AllocateId(), 1);
  EXPECT_EQ(ids.AllocateId(), 2);
  EXPECT_EQ(ids.AllocateId(), 3);
  // Released ids behave as a stack. After releasing 2 and then 1, the next calls return 1 and 2,
  // and with the list empty the highest moves from 3 to 4.
  ids.ReleaseId(2);
  ids.ReleaseId(1);
  EXPECT_EQ(ids.AllocateId(), 1);
  EXPECT_EQ(ids.AllocateId(), 2);
  EXPECT_EQ(ids.AllocateId(), 4);
}

TEST(IdManager, ReserveRaisesTheHighestAndTakesTheIdOffTheFreeList) {
  CKVIDManager ids;
  ids.Reset(3);
  // Reserving past the highest skips the gap: 4 to 9 are not put on the free list, so the next id
  // is 11.
  EXPECT_TRUE(ids.ReserveId(10));
  EXPECT_EQ(ids.AllocateId(), 11);

  CKVIDManager reused;
  reused.Reset(5);
  reused.ReleaseId(2);
  reused.ReleaseId(4);
  // Releasing does not check for duplicates, so the list is now 2, 4, 2.
  reused.ReleaseId(2);
  EXPECT_TRUE(reused.ReserveId(2));  // the last occurrence only
  EXPECT_EQ(reused.GetFreeIds(), (std::vector<int32_t>{2, 4}));
  EXPECT_TRUE(reused.ReserveId(3));  // not free: only the highest is checked
  EXPECT_EQ(reused.GetHighest(), 5);
}

TEST(IdManager, ResetEmptiesTheFreeList) {
  CKVIDManager ids;
  ids.ReleaseId(7);
  ids.ReleaseId(8);
  // Had the released ids survived the reset, the next allocation would return 8 instead of 51.
  ids.Reset(50);
  EXPECT_EQ(ids.AllocateId(), 51);
}

TEST(IdManager, ZeroAndNegativeIdsAreRefused) {
  CKVIDManager ids;
  ids.Reset(3);
  ids.ReleaseId(0);
  ids.ReleaseId(-5);
  EXPECT_TRUE(ids.GetFreeIds().empty());
  EXPECT_FALSE(ids.ReserveId(0));
  // A negative id read from a file must not look like a huge one.
  EXPECT_FALSE(ids.ReserveId(-1));
  EXPECT_FALSE(ids.ReserveId(std::numeric_limits<int32_t>::min()));
  // The refused calls left the highest at 3 as well as the list empty.
  EXPECT_EQ(ids.AllocateId(), 4);
}

TEST(IdManager, TheLastIdIsHandedOutOnce) {
  CKVIDManager ids;
  EXPECT_TRUE(ids.ReserveId(std::numeric_limits<int32_t>::max()));
  EXPECT_EQ(ids.AllocateId(), 0);  // used up: no id, not an overflow
  CKVIDSuperManager counter;
  counter.Reset(std::numeric_limits<int32_t>::max() - 1);
  EXPECT_EQ(counter.AllocateId(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(counter.AllocateId(), 0);
}

TEST(IdHolders, TextsAndStoredForm) {
  CKVPage page;
  CKVShape shape(&page);
  shape.SetId(-12);
  shape.SetSubId(3);
  shape.GetNameCell().SetText(u"Router");
  shape.GetDescriptionCell().SetText(u"core");
  shape.SetLayerDirect(4);
  EXPECT_EQ(shape.GetIdText(), u"-12");
  EXPECT_EQ(shape.GetSubIdText(), u"3");
  EXPECT_EQ(shape.GetLayer(), 4);

  CKVBinArch store;
  ASSERT_TRUE(store.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr));
  // The qualified call bypasses the shape's own override, so the block holds just the id part and
  // its size can be counted exactly.
  shape.CKVSubIdObj::Serialize(store);
  const uint8_t* block = nullptr;
  int64_t size = 0;
  ASSERT_TRUE(store.GetMemoryBuffer(&block, &size));
  std::vector<uint8_t> bytes(block, block + size);
  // Router takes 6 * 2 = 12 bytes and core 4 * 2 = 8, each after a 4-byte count, which makes 36
  // bytes with the two ids.
  store.Close();
  // id, sub-id, then two wide strings (count and UTF-16); the layer is not part of it.
  EXPECT_EQ(bytes.size(), 4u + 4u + (4u + 12u) + (4u + 8u));

  CKVBinArch load;
  ASSERT_TRUE(load.ConstructOnMemory(bytes.data(), size, kArchiveLoad, nullptr));
  CKVShape copy(&page);
  copy.CKVSubIdObj::Serialize(load);
  load.Close();
  EXPECT_EQ(copy.GetId(), -12);
  EXPECT_EQ(copy.GetSubId(), 3);
  EXPECT_EQ(copy.GetNameCell().GetText(), u"Router");
  EXPECT_EQ(copy.GetDescriptionCell().GetText(), u"core");
  EXPECT_EQ(copy.GetLayer(), 0);
}

TEST(IdHolders, CopyNameAndDescriptionTakesTextsAndMarks) {
  CKVPage page;
  CKVShape source(&page);
  source.GetNameCell().SetText(u"A");
  source.GetNameCell().SetReferenced();
  source.GetDescriptionCell().SetText(u"B");
  CKVGuide target(&page);
  // Marked beforehand so that the copy has something to clear: marks are overwritten from the
  // source, not merged.
  target.GetDescriptionCell().SetReferenced();
  target.CopyNameAndDescription(source);
  EXPECT_EQ(target.GetNameCell().GetText(), u"A");
  EXPECT_TRUE(target.GetNameCell().IsReferenced());
  EXPECT_EQ(target.GetDescriptionCell().GetText(), u"B");
  EXPECT_FALSE(target.GetDescriptionCell().IsReferenced());
}

TEST(IdHolders, PaintSettersRecordValueCommands) {
  CKVPage page;
  CKVShape shape(&page);
  CKVCommandHistory history;
  // The setters add to the group being recorded, so one must be open before they run.
  history.BeginGroup();
  shape.SetName(&history, u"New");
  shape.SetDescription(&history, u"Text");
  shape.SetLayer(&history, 2);
  shape.SetLayer(&history, 2);  // unchanged: nothing recorded
  const auto& recorded = *history.GetRecordingGroup();
  ASSERT_EQ(recorded.size(), 3u);
  EXPECT_EQ(recorded[0]->GetType(), kCmdObjName);
  // The record keeps the value from before the change, here the empty name, while the cell already
  // holds the new one. That is what an undo needs.
  EXPECT_EQ(recorded[0]->GetRecord<KVCellValueRecord<std::u16string>>()->value, u"");
  EXPECT_EQ(recorded[1]->GetType(), kCmdObjDescription);
  EXPECT_EQ(recorded[2]->GetType(), kCmdPaintLayer);
  EXPECT_EQ(recorded[2]->GetRecord<KVCellValueRecord<int32_t>>()->cell, &shape.GetLayerCell());
  EXPECT_EQ(shape.GetLayer(), 2);
  EXPECT_EQ(shape.GetNameCell().GetText(), u"New");
}

}  // namespace
