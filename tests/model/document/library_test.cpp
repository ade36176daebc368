#include <gtest/gtest.h>

#include <memory>

#include "model/containers.h"
#include "model/library.h"

namespace {

std::unique_ptr<CKVMasterObject> NamedMaster(const std::u16string& name) {
  auto master = std::make_unique<CKVMasterObject>();
  master->SetName(name);
  return master;
}

TEST(LibraryTest, MastersAreFoundByIndexIdAndName) {
  CKVLibrary library;
  CKVMasterObject* box = library.AddMaster(NamedMaster(u"Box"));
  CKVMasterObject* circle = library.AddMaster(NamedMaster(u"Circle"));
  EXPECT_TRUE(library.IsModified());
  EXPECT_GT(box->GetId(), 0);
  EXPECT_NE(box->GetId(), circle->GetId());
  EXPECT_EQ(library.IndexOfMaster(circle), 1);
  EXPECT_EQ(library.GetMaster(0), box);
  EXPECT_EQ(library.GetMaster(2), nullptr);
  EXPECT_EQ(library.FindMasterById(circle->GetId()), circle);
  EXPECT_EQ(library.FindMasterByName(u"Circle"), circle);
  EXPECT_EQ(library.FindMasterByName(u"circle"), nullptr);  // names compare exactly
  EXPECT_EQ(box->GetLibrary(), &library);
}

// A removed master is handed over with its content; nothing is leaked whether the caller keeps
// it or drops it (the sanitizer build checks the second).
TEST(LibraryTest, ARemovedMasterGoesToTheCaller) {
  CKVLibrary library;
  CKVMasterObject* box = library.AddMaster(NamedMaster(u"Box"));
  box->SetContent(std::make_unique<CKVShape>(box));
  library.SetModified(false);
  std::unique_ptr<CKVMasterObject> taken = library.RemoveMaster(box);
  ASSERT_EQ(taken.get(), box);
  EXPECT_EQ(taken->GetLibrary(), nullptr);
  EXPECT_NE(taken->GetContent(), nullptr);
  EXPECT_TRUE(library.IsModified());
  EXPECT_EQ(library.GetMasterCount(), 0);
  EXPECT_EQ(library.RemoveMaster(box), nullptr);  // no longer held

  CKVMasterObject* other = library.AddMaster(NamedMaster(u"Other"));
  other->SetContent(std::make_unique<CKVShape>(other));
  library.RemoveMaster(other);  // dropped: destroyed with its content
  EXPECT_EQ(library.GetMasterCount(), 0);
}

TEST(LibraryTest, PathPartsSplitAtTheLastBackslash) {
  CKVLibrary library;
  library.SetPathName(u"C:\\libs\\basic.kvl");
  EXPECT_EQ(library.GetFileName(), u"basic.kvl");
  EXPECT_EQ(library.GetFolder(), u"C:\\libs\\");
}

TEST(LibraryTest, TheLibraryListKeepsPanelOrder) {
  CKVLibrary a, b, c, d;
  a.SetPathName(u"x\\a.kvl");
  CKVLibList list;
  list.Append(&a);
  list.InsertAfter(&c, nullptr);
  list.InsertAfter(&b, &a);
  list.InsertAfter(&d, &d);  // `after` not in the list: nothing
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.IndexOf(&b), 1);
  EXPECT_EQ(list.IndexOf(&d), -1);
  EXPECT_EQ(list.FindByFileName(u"a.kvl"), &a);
  EXPECT_TRUE(list.Remove(&b));
  EXPECT_FALSE(list.Remove(&b));
  EXPECT_EQ(list.GetLibrary(1), &c);
  EXPECT_EQ(list.GetLibrary(5), nullptr);
}

}  // namespace
