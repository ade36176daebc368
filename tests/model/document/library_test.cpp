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

TEST(LibraryTest, PathAndTextChangesKeepWhatTheyDoNotName) {
  CKVLibrary library;
  library.SetPathName(u"C:\\Shapes\\Pipes.kvl");
  library.SetFolder(u"D:\\Kept\\");
  EXPECT_EQ(library.GetPathName(), u"D:\\Kept\\Pipes.kvl");
  library.SetFileName(u"Valves.kvl");
  EXPECT_EQ(library.GetPathName(), u"D:\\Kept\\Valves.kvl");
  library.SetTitle(u"");  // the title it has
  EXPECT_FALSE(library.IsModified());
  library.SetTitle(u"Pipes");
  EXPECT_TRUE(library.IsModified());
  EXPECT_EQ(library.GetTitleCell().GetText(), u"Pipes");
}

TEST(LibraryTest, AMasterTakesAnothersNamePromptAndIcon) {
  CKVMasterObject master;
  CKVMasterObject other;
  other.SetName(u"Pump");
  other.SetDescription(u"Centrifugal");
  const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  other.SetIcon(pixels, 32, 2, 4);
  master.AssignFrom(other);
  EXPECT_EQ(master.GetName(), u"Pump");
  EXPECT_EQ(master.GetDescription(), u"Centrifugal");
  ASSERT_NE(master.GetIcon(), nullptr);
  EXPECT_NE(master.GetIcon(), other.GetIcon());  // a copy
  EXPECT_EQ(master.GetIcon()->pixels, other.GetIcon()->pixels);
  master.AssignFrom(master);
  EXPECT_EQ(master.GetName(), u"Pump");
  // Rows that are no whole number of words give no icon; neither do missing pixels.
  master.SetIcon(pixels, 32, 2, 3);
  EXPECT_EQ(master.GetIcon(), nullptr);
  master.SetIcon(pixels, 32, 2, 4);
  master.SetIcon(nullptr, 32, 2, 4);
  EXPECT_EQ(master.GetIcon(), nullptr);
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
