/*
 * Checks the small free routines that other code shares: paths and program folders, subfolder
 * listing, text conversion, rectangle fitting, curve flattening and view flag bits. Most of them
 * return their result through an output argument, so several tests fill that argument first to see
 * whether a call replaces it, appends to it or leaves it alone. The subfolder tests work on a real
 * temporary folder from a fixture, and one path test changes the process environment and puts it
 * back at its end.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "model/base/shared_geometry.h"
#include "model/base/shared_paths.h"
#include "model/text/shared_text.h"
#include "model/document/shared_view_flags.h"
#include "platform/code_pages.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(SharedPaths, FileNameIsThePartAfterTheLastSeparator) {
  EXPECT_EQ(GetFileNameFromPath(u"C:\\a\\b.kvd"), u"b.kvd");
  EXPECT_EQ(GetFileNameFromPath(u"b.kvd"), u"b.kvd");
  EXPECT_EQ(GetFileNameFromPath(u"C:\\a\\"), u"");
  EXPECT_EQ(GetFileNameFromPath(u"/home/u/c.kvt"), u"c.kvt");
}

TEST(SharedPaths, ProgramFolderHoldsTheProgram) {
  std::u16string folder, path;
  GetProgramFolder(folder);
  GetProgramPath(path);
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), u'/');
  EXPECT_EQ(path.substr(0, folder.size()), folder);
  EXPECT_EQ(GetFileNameFromPath(path), u"model_document_tests");
}

TEST(SharedPaths, ProgramFilesFolderReadsTheEnvironmentAsWritten) {
  const char* saved = getenv("ProgramFiles");
  // The value is copied because setenv and unsetenv may invalidate the pointer from getenv.
  // Further down that pointer is tested for null but not read through.
  std::string kept = saved ? saved : "";
  std::u16string out = u"unchanged";
  unsetenv("ProgramFiles");
  GetProgramFilesFolder(out);
  // With the variable unset the output argument keeps its old content; it isn't emptied.
  EXPECT_EQ(out, u"unchanged");
  setenv("ProgramFiles", "/opt/progs", 1);
  GetProgramFilesFolder(out);
  EXPECT_EQ(out, u"/opt/progs/");
  if (saved) setenv("ProgramFiles", kept.c_str(), 1);
  else unsetenv("ProgramFiles");
}

class SubfolderIteratorTest : public ::testing::Test {
 protected:
  std::u16string Folder() const { return m_root.u16string() + u"/"; }
  TempFolder m_folder;
  // This reference points into m_folder, so m_folder must stay declared above it: members are
  // initialised in the order of their declaration.
  const std::filesystem::path& m_root = m_folder.path();
};

TEST_F(SubfolderIteratorTest, ListsFoldersOnly) {
  std::filesystem::create_directory(m_root / "one");
  std::filesystem::create_directory(m_root / "two");
  std::ofstream(m_root / "file.txt") << "x";
  // The link leads back to the folder being listed. It must not show up among the names, although
  // its target is a folder.
  std::filesystem::create_directory_symlink(m_root, m_root / "loop");
  KVSubfolderIterator it;
  EXPECT_FALSE(it.Next());  // no folder set yet
  EXPECT_TRUE(it.SetFolder(Folder()));
  // A set is used because the file system gives entries in no fixed order.
  std::set<std::u16string> names;
  while (it.Next()) {
    std::u16string name;
    it.GetName(name);
    names.insert(name);
  }
  EXPECT_EQ(names, (std::set<std::u16string>{u"one", u"two"}));
}

TEST_F(SubfolderIteratorTest, FolderWithFilesOnlyEndsAtOnce) {
  std::ofstream(m_root / "a.kvd") << "x";
  KVSubfolderIterator it;
  it.SetFolder(Folder());
  EXPECT_FALSE(it.Next());
  // The same iterator is pointed at a folder that doesn't exist, which must end the listing at
  // once like a folder without subfolders.
  it.SetFolder(Folder() + u"missing/");
  EXPECT_FALSE(it.Next());
}

TEST(SharedText, RemoveAndInsertReportWhetherTheCharacterWasThere) {
  std::u16string text = u"a\"b\"c";
  EXPECT_TRUE(InsertBeforeChar(text, u'"', u'"'));
  EXPECT_EQ(text, u"a\"\"b\"\"c");
  EXPECT_TRUE(RemoveChar(text, u'"'));
  EXPECT_EQ(text, u"abc");
  EXPECT_FALSE(RemoveChar(text, u'x'));
  EXPECT_FALSE(InsertBeforeChar(text, u'x', u'y'));
  EXPECT_EQ(text, u"abc");
}

TEST(SharedText, MultiByteTextComesFromItsCodePage) {
  std::u16string out = u"old";
  // The count is in bytes: 4 takes "caf" and 0xE9 and leaves out " menu". In code page 1252 the
  // byte 0xE9 is U+00E9.
  AssignMultiByteText(out, "caf\xE9 menu", 4, 1252);
  EXPECT_EQ(out, u"caf\u00e9");
  // A length of -1 reads up to the terminating null. Code page 1251 maps 0xC0 to U+0410 and 0xE1
  // to U+0431.
  AssignMultiByteText(out, "\xC0\xE1", -1, 1251);
  EXPECT_EQ(out, u"\u0410\u0431");
  // A null source gives empty text and doesn't keep the earlier content, and so does a length of 0
  // below.
  AssignMultiByteText(out, nullptr, 3, 1252);
  EXPECT_EQ(out, u"");
  AssignMultiByteText(out, "abc", 0, 1252);
  EXPECT_EQ(out, u"");
}

TEST(SharedText, TimeAndDateTexts) {
  std::u16string time, date;
  CurrentTimeText(time);
  CurrentDateText(date);
  ASSERT_EQ(time.size(), 8u);
  EXPECT_EQ(time[2], u':');
  EXPECT_EQ(time[5], u':');
  ASSERT_EQ(date.size(), 11u);  // "16 Dec 2026"
  EXPECT_EQ(date[2], u' ');
  EXPECT_EQ(date[6], u' ');
}

TEST(SharedGeometry, FitsAndCentres) {
  KVIntRect out;
  // The 100 by 50 source fits 200 by 200 at the smaller of the scales 2 and 4. That makes it 200
  // by 100, so 50 is left above and below.
  FitRectCentred(out, 0, 0, 100, 50, 0, 0, 200, 200);
  EXPECT_EQ(out.left, 0);
  EXPECT_EQ(out.top, 50);
  EXPECT_EQ(out.right, 200);
  EXPECT_EQ(out.bottom, 150);

  KV_DRECT source{0, 0, 10, 10};
  EXPECT_EQ(ScaleToFit(source, KV_DRECT{5, 0, 5, 10}), 0);
  KV_DRECT fitted;
  // A target without width gives scale 0, and the result shrinks to the target's centre, (5, 5).
  FitRect(fitted, source, KV_DRECT{5, 0, 5, 10});
  EXPECT_EQ(fitted.left, 5);
  EXPECT_EQ(fitted.top, 5);
  EXPECT_EQ(fitted.right, 5);
  EXPECT_EQ(fitted.bottom, 5);
  // The scale is min(30/10, 20/10) = 2, so the width is 20 and (30 - 20) / 2 = 5 remains on either
  // side.
  FitRect(fitted, source, KV_DRECT{0, 0, 30, 20});
  EXPECT_EQ(fitted.left, 5);
  EXPECT_EQ(fitted.right, 25);
}

TEST(SharedGeometry, BezierGivesThirtyFourPoints) {
  const KV_DPOINT control[4] = {{0, 0}, {0, 32}, {32, 32}, {32, 0}};
  // The point already in the vector shows that the routine appends: 1 + 34 = 35.
  std::vector<KV_DPOINT> points = {{-1, -1}};
  FlattenCubicBezier(points, control);
  ASSERT_EQ(points.size(), 35u);
  EXPECT_EQ(points[1].x, 0);
  EXPECT_EQ(points[2].x, 0);
  EXPECT_EQ(points[2].y, 0);
  EXPECT_EQ(points[34].x, 32);
  EXPECT_EQ(points[34].y, 0);
  // The samples run from points[2] at t = 0 to points[34] at t = 1 in 32 steps, so points[18] is t
  // = 16/32. There x = (3*32 + 32) / 8 = 16 and y = (3*32 + 3*32) / 8 = 24.
  EXPECT_EQ(points[18].x, 16);  // t = 1/2
  EXPECT_EQ(points[18].y, 24);
}

TEST(SharedViewFlags, BitTests) {
  EXPECT_TRUE(TestViewFlagBits01(2));
  EXPECT_FALSE(TestViewFlagBits01(4));
  EXPECT_TRUE(TestViewFlagBit2(4));
  EXPECT_TRUE(TestViewFlagBit3(8));
  EXPECT_FALSE(TestViewFlagBit0(2));
}

}  // namespace
