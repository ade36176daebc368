// The script classes LIBRARY and MASTER run against a library the program sees as `thisLib`.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/document/containers/library.h"
#include "model/document/containers/library_script.h"
#include "script_run_support.h"

namespace {

// Reports every save as successful and keeps its path and kind, so a test can tell which calls
// reached the host and with what.
class SavingLibraryHost : public KVLibraryHost {
 public:
  void RedrawLibraryList(CKVLibrary&) override { ++listRedraws; }
  void RedrawLibraryContent(CKVLibrary&) override { ++contentRedraws; }
  bool SaveLibrary(CKVLibrary&, const std::u16string& path, int32_t kind) override {
    saved.push_back({path, kind});
    return true;
  }
  struct Save {
    std::u16string path;
    int32_t kind = 0;
    // Needed for comparing the whole list of saves in one EXPECT_EQ.
    bool operator==(const Save&) const = default;
  };
  std::vector<Save> saved;
  int listRedraws = 0;
  int contentRedraws = 0;
};

class LibraryScriptTest : public DocumentScriptRunTest {
 protected:
  void SetUp() override {
    DocumentScriptRunTest::SetUp();
    RegisterLibraryScriptClasses();
    // The host is a global pointer to a fixture member, so TearDown has to clear it before the
    // fixture is destroyed.
    SetLibraryHost(&host);
    document.extraObjects.push_back({"thisLib", &library, "LIBRARY"});
    document.extraObjects.push_back({"otherLib", &other, "LIBRARY"});
  }
  void TearDown() override {
    SetLibraryHost(nullptr);
    DocumentScriptRunTest::TearDown();
  }

  CKVLibrary library;
  CKVLibrary other;
  SavingLibraryHost host;
};

TEST_F(LibraryScriptTest, MastersAreAddedFoundAndRemovedByPosition) {
  // Scripts count masters from 1 and get 0 from FINDMASTER for a master the library does not hold.
  // Adding Nothing or asking for a position past the end gives Nothing, not a script error.
  const ScriptRun run = Run(
      "Dim pg As PAGE\n"
      "Dim m As MASTER\n"
      "Dim n As MASTER\n"
      "Set pg = thisDoc.PAGE(1)\n"
      "Set m = thisLib.ADDMASTER(pg.DRAWRECT(10, 10, 30, 20))\n"
      "m.NAME = \"Box\"\n"
      "Set n = thisLib.ADDMASTER(pg.DRAWOVAL(0, 0, 8, 8))\n"
      "n.NAME = \"Disc\"\n"
      "n.PROMPT = \"A round one\"\n"
      "Trace thisLib.MASTERSNUM() & \" \" & thisLib.FINDMASTER(thisLib.MASTER(1)) & \" \" & thisLib.FINDMASTER(n)\n"
      "Trace thisLib.MASTERBYNAME(\"Disc\").PROMPT\n"
      "Trace (thisLib.ADDMASTER(Nothing) Is Nothing) & \" \" & (thisLib.MASTER(3) Is Nothing)\n"
      "Trace (m.SHAPE Is Nothing) & \" \" & otherLib.FINDMASTER(m)\n"
      "Trace thisLib.REMOVEMASTERBYNAME(\"Box\") & \" \" & thisLib.MASTER(1).NAME\n"
      "Trace thisLib.REMOVEMASTER(1) & \" \" & thisLib.REMOVEMASTER(1)\n");
  // The message is built only when the check fails, so errors[0] is not read from an empty list.
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  // The removals return the number of masters left: 1 after Box goes, 0 after Disc, and 0 again
  // when there is none to remove.
  EXPECT_EQ(run.trace, "2 1 2\nA round one\nTRUE TRUE\nFALSE 0\n1 Disc\n0 0\n");
  EXPECT_TRUE(library.IsModified());
  EXPECT_GE(host.contentRedraws, 4);
  // The drawn shapes stay on the page; the masters held copies of them.
  EXPECT_EQ(document.GetPageAt(0)->GetPaintCount(), 2);
}

TEST_F(LibraryScriptTest, MastersCopyOneAnother) {
  // EQUAL copies rather than compares: n takes the name and prompt of m and the call gives TRUE,
  // while a master given itself gives FALSE.
  const ScriptRun run = Run(
      "Dim pg As PAGE\n"
      "Dim m As MASTER\n"
      "Dim n As MASTER\n"
      "Set pg = thisDoc.PAGE(1)\n"
      "Set m = thisLib.ADDMASTER(pg.DRAWRECT(10, 10, 30, 20))\n"
      "m.NAME = \"Box\"\n"
      "m.PROMPT = \"Square\"\n"
      "Set n = otherLib.ADDMASTER(pg.DRAWOVAL(0, 0, 8, 8))\n"
      "Trace n.EQUAL(m) & \" \" & n.NAME & \" \" & n.PROMPT & \" \" & m.EQUAL(m)\n"
      "n.SETSHAPE(pg.DRAWOVAL(0, 0, 4, 4))\n"
      "Trace n.SHAPE Is Nothing\n"
      "n.SETICON(\"\")\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "TRUE Box Square FALSE\nFALSE\n");
  // The script changed n through the master alone, and n belongs to otherLib.
  EXPECT_TRUE(other.IsModified());
}

TEST_F(LibraryScriptTest, PathPartsTextsAndSaving) {
  library.SetPathName(u"C:\\libs\\basic.kvl");
  library.SetTitle(u"Basics");
  library.SetModified(false);
  // PATH replaces the folder and keeps the file name, and NAME does the reverse. In the first
  // script line the C++ escapes leave a backslash followed by the quote that closes the script
  // string.
  const ScriptRun run = Run(
      "thisLib.PATH = \"D:\\shared\\\"\n"
      "Trace thisLib.FULLNAME\n"
      "thisLib.NAME = \"flow.kvl\"\n"
      "Trace thisLib.PATH & \" \" & thisLib.NAME\n"
      "Trace otherLib.FULLNAME\n"
      "thisLib.TITLE = \"Basics\"\n"
      "Trace thisLib.SAVE() & \" \" & thisLib.SAVEAS(\"x.kvl\", 150, True)\n"
      "Trace otherLib.SAVE() & \" \" & otherLib.SAVEAS(\"\", 0, True)\n"
      "otherLib.AUTHOR = \"Ann\"\n"
      "Trace otherLib.AUTHOR\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace,
            "D:\\shared\\basic.kvl\nD:\\shared\\ flow.kvl\n\nTRUE TRUE\nFALSE TRUE\nAnn\n");
  EXPECT_FALSE(library.IsModified());  // the same title changes nothing
  EXPECT_TRUE(other.IsModified());
  // Four saves are asked for but three reach the host. SAVE on otherLib has neither a path nor a
  // title and fails early, while the quiet SAVEAS passes its empty path on. Version 150 selects
  // the version 1 storage kind.
  EXPECT_EQ(host.saved, (std::vector<SavingLibraryHost::Save>{
                            {u"D:\\shared\\flow.kvl", CKVLibrary::kStorageNative},
                            {u"x.kvl", CKVLibrary::kStorageVersion1},
                            {u"", CKVLibrary::kStorageNative}}));
  EXPECT_EQ(host.listRedraws, 2);
}

}  // namespace
