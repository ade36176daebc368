// The library body: items keep their ids, and ids that are missing or taken are renewed.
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

std::vector<uint8_t> StoreLibraryBody(CKVLibrary& library, int32_t version) {
  return StoreToBytes([&](CKVBinArch& archive) {
    // The version is set before Serialize runs because the layout depends on it. The loading
    // helper must be given the same number.
    archive.SetVersion(version);
    library.Serialize(archive);
  });
}

bool LoadLibraryBody(const std::vector<uint8_t>& bytes, CKVLibrary& library, int32_t version) {
  return LoadFromBytes(bytes, [&](CKVBinArch& archive) {
    // The same Serialize call reads here, since the archive's direction decides whether it loads
    // or stores.
    archive.SetVersion(version);
    library.Serialize(archive);
  });
}

}  // namespace

TEST(LibraryBodyTest, ItemsComeBackWithTheirIdsAndContent) {
  CKVLibrary library;
  library.SetTitle(u"Valves");
  for (const char16_t* name : {u"Gate", u"Ball", u"Check"}) {
    auto master = std::make_unique<CKVMasterObject>();
    master->SetName(name);
    CKVMasterObject* added = library.AddMaster(std::move(master));
    // The content names the item as its owner, so it is built from the pointer AddMaster returns;
    // `master` is empty after the move.
    added->SetContent(std::make_unique<CKVShape>(added));
  }
  // With the first item gone, the ids left in the library begin after a removed one, so the
  // comparison below tests stored ids and not just positions.
  std::unique_ptr<CKVMasterObject> removed = library.RemoveMaster(library.GetMaster(0));
  const std::vector<uint8_t> bytes = StoreLibraryBody(library, 1006);

  CKVLibrary loaded;
  ASSERT_TRUE(LoadLibraryBody(bytes, loaded, 1006));
  EXPECT_EQ(loaded.GetTitleCell().GetText(), u"Valves");
  ASSERT_EQ(loaded.GetMasterCount(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(loaded.GetMaster(i)->GetName(), library.GetMaster(i)->GetName());
    EXPECT_EQ(loaded.GetMaster(i)->GetId(), library.GetMaster(i)->GetId());
    EXPECT_NE(loaded.GetMaster(i)->GetContent(), nullptr);
  }
  // Storing the loaded library again must give identical bytes, which also covers stored fields
  // that have no check of their own here.
  EXPECT_EQ(StoreLibraryBody(loaded, 1006), bytes);
  // A new item never takes an id an item read back carries.
  CKVMasterObject* fresh = loaded.AddMaster(std::make_unique<CKVMasterObject>());
  EXPECT_GT(fresh->GetId(), loaded.GetMaster(1)->GetId());
}

TEST(LibraryBodyTest, OldFilesAndRepeatedIdsGetNewIds) {
  CKVLibrary library;
  for (int32_t i = 0; i < 2; ++i) library.AddMaster(std::make_unique<CKVMasterObject>());
  // Both items now carry one id. The load has to succeed all the same and give the two items
  // different ids.
  library.GetMaster(1)->SetId(library.GetMaster(0)->GetId());
  CKVLibrary repeated;
  ASSERT_TRUE(LoadLibraryBody(StoreLibraryBody(library, 1006), repeated, 1006));
  ASSERT_EQ(repeated.GetMasterCount(), 2);
  EXPECT_NE(repeated.GetMaster(0)->GetId(), repeated.GetMaster(1)->GetId());

  // Before version 204 no ids were stored: the trailing words are not read as ids.
  library.GetMaster(0)->SetId(40);
  library.GetMaster(1)->SetId(41);
  CKVLibrary old;
  std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& archive) {
    archive.SetVersion(203);
    library.Serialize(archive);
  });
  ASSERT_TRUE(LoadLibraryBody(bytes, old, 203));
  ASSERT_EQ(old.GetMasterCount(), 2);
  // Two items numbered afresh stay far below 40, so an id of 40 or more would mean that the stored
  // 40 or 41 had been picked up.
  EXPECT_LT(old.GetMaster(1)->GetId(), 40);
}
