/*
 * Tests wildcard matching, the plain and recursive file searches, and the subfolder walker on real
 * folder trees. Each tree lives in a temporary folder owned by the fixture, and results are
 * compared as paths relative to it. A search starts with FindFile, which tells whether a match
 * exists, and each FindNextFile then steps onto a match and tells whether another follows.
 */
#include "storage/file_find.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

class FolderTree : public ::testing::Test {
 protected:
  // Creates missing parent folders first, since opening a file does not create them.
  void Touch(const std::string& relative) {
    std::filesystem::path path = m_folder.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
  }
  void MakeFolder(const std::string& relative) { std::filesystem::create_directories(m_folder.path() / relative); }
  std::u16string Pattern(const std::string& filePattern) const {
    return (m_folder.path() / filePattern).u16string();
  }
  // The paths, relative to the tree, of every match in the order they are reached.
  std::vector<std::string> Collect(CFileFind& find, const std::string& filePattern) {
    std::vector<std::string> found;
    bool more = find.FindFile(Pattern(filePattern));
    while (more) {
      // The result describes the match after the current one, so the path is recorded even when it
      // is false. With two files the calls return true, then false, and both are collected.
      more = find.FindNextFile();
      found.push_back(std::filesystem::relative(std::filesystem::path(find.GetFilePath()), m_folder.path()).string());
    }
    return found;
  }
  TempFolder m_folder;
};

// A ? needs exactly one character, so p?an rejects "pan". The pattern *.* also accepts names
// without a dot, and *a*b must end at a b, which rules out "xxaxxbxc".
TEST(FileWildcard, MatchesLikeTheShellPatternsWithoutCase) {
  struct WildcardCase {
    const char16_t* pattern;
    const char16_t* name;
    bool matches;
  } cases[] = {
      {u"*.kvd", u"plan.kvd", true},  {u"*.kvd", u"PLAN.KVD", true},  {u"*.kvd", u"plan.kvdx", false},
      {u"*.*", u"README", true},      {u"p?an*", u"plan.kvd", true},  {u"p?an", u"pan", false},
      {u"*a*b*", u"xxaxxbxx", true},  {u"*a*b", u"xxaxxbxc", false}, {u"", u"a", false},
  };
  for (const WildcardCase& c : cases)
    EXPECT_EQ(MatchFileWildcard(c.pattern, c.name), c.matches)
        << std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern));
}

// A folder's own matches come first, then each subfolder is finished before its next sibling
// starts: A/A1 is reached before B.
TEST_F(FolderTree, RecursiveSearchReachesEveryMatchOfEveryFolderInPreOrder) {
  for (const char* file : {"r1.kvd", "r2.kvd", "A/a1.kvd", "A/a2.kvd", "A/A1/deep.kvd", "B/b1.kvd", "B/notes.txt"})
    Touch(file);
  CFileFindEx find(true);
  std::vector<std::string> expected = {"r1.kvd", "r2.kvd", "A/a1.kvd", "A/a2.kvd", "A/A1/deep.kvd", "B/b1.kvd"};
  EXPECT_EQ(Collect(find, "*.kvd"), expected);
  EXPECT_FALSE(find.FindNextFile());  // asking again after the end starts no new walk
  EXPECT_EQ(Collect(find, "*.kvd"), expected);  // a new FindFile does
}

// FindFile has to descend through folders without matches before it can answer, here down to
// x/y/z.
TEST_F(FolderTree, RecursiveSearchFindsAMatchThreeLevelsDownOnTheFirstFindFile) {
  MakeFolder("empty");
  Touch("x/y/z/only.kvd");
  Touch("x/other.txt");
  CFileFindEx find(true);
  EXPECT_EQ(Collect(find, "*.kvd"), std::vector<std::string>{"x/y/z/only.kvd"});
  EXPECT_FALSE(find.FindFile(Pattern("*.kvl")));
}

TEST_F(FolderTree, NonRecursiveSearchIsThePlainOne) {
  Touch("b.kvd");
  Touch("a.kvd");
  Touch("sub/c.kvd");
  CFileFindEx find(false);
  CFileFind plain;
  std::vector<std::string> expected = {"a.kvd", "b.kvd"};
  EXPECT_EQ(Collect(find, "*.kvd"), expected);
  EXPECT_EQ(Collect(plain, "*.kvd"), expected);
  ASSERT_TRUE(plain.FindFile(Pattern("s*")));
  // The folder "sub" is the only match, so nothing follows it, yet it is now the current entry and
  // can be queried.
  EXPECT_FALSE(plain.FindNextFile());
  EXPECT_EQ(plain.GetFileName(), u"sub");
  EXPECT_TRUE(plain.IsDirectory());
}

TEST_F(FolderTree, WalkerListsSubfoldersButNeverDotsOrLinks) {
  MakeFolder("B");
  MakeFolder("A");
  Touch("file.kvd");
  // The link points back at the tree's own root, so following it would lead round in circles.
  std::filesystem::create_directory_symlink(m_folder.path(), m_folder.path() / "loop");
  KVFolderWalker walker;
  walker.SetFolder(m_folder.path().u16string() + u"/");
  std::vector<std::u16string> names;
  std::u16string name;
  // Unlike FindNextFile, true here means that a name is ready now, so it is fetched inside the
  // loop.
  while (walker.NextFolder()) {
    walker.GetFoundName(name);
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"A", u"B"}));

  CFileFindEx find(true);
  Touch("A/x.kvd");
  EXPECT_EQ(Collect(find, "*.kvd"), (std::vector<std::string>{"file.kvd", "A/x.kvd"}));
}

TEST_F(FolderTree, MissingFolderFindsNothing) {
  CFileFindEx find(true);
  EXPECT_FALSE(find.FindFile(Pattern("nowhere/*.kvd")));
  EXPECT_FALSE(find.FindNextFile());
}

}  // namespace
