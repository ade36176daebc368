/*
 * Checks the functions that cut, join and compare path texts, then those that look for stored
 * paths on disk. The text functions take backslash, slash and colon as separators, and the paths
 * they build are joined with backslashes. The lookups accept backslashes too, but a path they find
 * comes back with '/'. The disk tests share a fixture that builds a small folder tree anew for
 * each test.
 */
#include "model/base/path_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/text_encoding.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(PathParts, Separators) {
  char16_t found = 0;
  // A start of -1 searches from the end of the text. The slash is at index 4; starting at 3 leaves
  // only the backslash at 2 to be found first.
  EXPECT_EQ(FindLastSeparator(u"C:\\a/b", -1, &found), 4);
  EXPECT_EQ(found, u'/');
  EXPECT_EQ(FindLastSeparator(u"C:\\a/b", 3, &found), 2);
  EXPECT_EQ(FindLastSeparator(u"plain"), -1);
  EXPECT_EQ(FindLastSeparator(u""), -1);
  EXPECT_EQ(FindNextSeparator(u"C:\\a", 0, &found), 1);
  EXPECT_EQ(found, u':');
  // Searching forward, -1 starts at the beginning, and a start past the end finds nothing.
  EXPECT_EQ(FindNextSeparator(u"a\\", -1), 1);
  EXPECT_EQ(FindNextSeparator(u"a\\b", 5), -1);
  EXPECT_EQ(FindNextSeparator(u"", 0), -1);
}

TEST(PathParts, FolderTitleAndExtension) {
  EXPECT_EQ(GetPathFolder(u"C:\\a\\b.txt"), u"C:\\a");
  // The folder comes without its last separator, so a file directly under the root gives an empty
  // text, the same as an empty path does.
  EXPECT_EQ(GetPathFolder(u"\\b.txt"), u"");
  EXPECT_EQ(GetPathFolder(u"C:b.txt"), u"C");
  EXPECT_EQ(GetPathFolder(u""), u"");

  EXPECT_EQ(GetPathFileTitle(u"report.txt", false), u"report");
  EXPECT_EQ(GetPathFileTitle(u"report.", false), u"report");
  // With false the extension is cut, as for .txt, .gz and a bare dot, but the four letters of
  // .html stay in the title.
  EXPECT_EQ(GetPathFileTitle(u"report.html", false), u"report.html");
  EXPECT_EQ(GetPathFileTitle(u"archive.tar.gz", false), u"archive.tar");
  EXPECT_EQ(GetPathFileTitle(u"C:\\docs\\net.kvd", true), u"net.kvd");
  // The dot belongs to a folder name, so it starts no extension.
  EXPECT_EQ(GetPathFileTitle(u"C:\\do.cs\\net", false), u"net");
  EXPECT_EQ(GetPathFileTitle(u"", false), u"");

  EXPECT_EQ(GetPathExtension(u"C:\\a.b\\file"), u"");
  EXPECT_EQ(GetPathExtension(u"x/y.tar.gz"), u"gz");
}

TEST(PathParts, SplitPath) {
  std::u16string folder = u"?", title = u"?", extension = u"?";
  EXPECT_TRUE(SplitPath(u"C:\\a.b\\file", &folder, &title, &extension));
  // Unlike GetPathFolder, SplitPath keeps the last separator on the folder, so folder and title
  // can be joined as they are.
  EXPECT_EQ(folder, u"C:\\a.b\\");
  EXPECT_EQ(title, u"file");
  EXPECT_EQ(extension, u"");
  EXPECT_TRUE(SplitPath(u"net.v2.kvd", nullptr, &title, &extension));
  EXPECT_EQ(title, u"net.v2");
  EXPECT_EQ(extension, u"kvd");
  folder = u"kept";
  // Both calls are refused: one has an empty path, the other no place to put the title. A refused
  // call leaves the folder text as it was.
  EXPECT_FALSE(SplitPath(u"", &folder, &title, nullptr));
  EXPECT_FALSE(SplitPath(u"a.b", nullptr, nullptr, &extension));
  EXPECT_EQ(folder, u"kept");
}

TEST(PathParts, NormalizeSeparators) {
  std::u16string path = u"C:\\a/b:c";
  NormalizeSeparators(path);
  EXPECT_EQ(path, u"C:\\a\\b\\c");
  path = u"x/y.txt";
  NormalizeSeparators(path);
  EXPECT_EQ(path, u"x\\y.txt");
}

// One row for both directions: the path to convert, the folder it is held against, and the text
// expected in the output.
struct RelativeCase {
  const char16_t* path;
  const char16_t* base;
  const char16_t* expected;
};

// Whole folder names are compared, so C:\a\b is no start of C:\a\bc. For C:\a\cc\dd\f.txt against
// C:\a\bb\xx the shared part is C:\a; the base has two more folders, which gives two "..\" and
// then cc\dd\f.txt. With nothing shared, or an empty base, only the file name is left.
TEST(RelativePaths, MakeRelative) {
  const RelativeCase cases[] = {
      {u"C:\\a\\bb\\f.txt", u"C:\\a\\bb", u"f.txt"},
      {u"C:\\a\\bb\\f.txt", u"C:\\a", u"bb\\f.txt"},
      {u"C:\\a\\cc\\dd\\f.txt", u"C:\\a\\bb\\xx", u"..\\..\\cc\\dd\\f.txt"},
      {u"D:\\x\\f.txt", u"C:\\a", u"f.txt"},
      {u"C:/a/bb/f.txt", u"C:\\a", u"bb\\f.txt"},  // any two separators are equal
      {u"C:\\a\\bc\\f.txt", u"C:\\a\\b", u"..\\bc\\f.txt"},
      {u"C:\\a\\b\\f.txt", u"C:\\a\\bc", u"..\\b\\f.txt"},
      {u"C:\\A\\f.txt", u"C:\\a", u"..\\A\\f.txt"},  // names compare with case
      {u"f.txt", u"C:\\a", u"f.txt"},
      {u"C:\\a\\f.txt", u"", u"f.txt"},
      {u"/home/u/docs/img/a.png", u"/home/u/docs", u"img\\a.png"},
  };
  for (const RelativeCase& c : cases) {
    // The old content shows that the result replaces the text and is not appended to it.
    std::u16string out = u"stale";
    MakeRelativePath(c.path, c.base, out);
    EXPECT_EQ(out, c.expected) << kvplatform::Utf16ToUtf8String(c.path) << " against "
                               << kvplatform::Utf16ToUtf8String(c.base);
  }
}

// Each leading "..\" takes one piece off the end of the base. C:\a becomes C:, then C, then
// nothing, and with an empty base the file name gets no separator in front. A separator at the end
// of the base or at the start of the path is not doubled.
TEST(RelativePaths, MakeAbsolute) {
  const RelativeCase cases[] = {
      {u"..\\cc\\f.txt", u"C:\\a\\bb", u"C:\\a\\cc\\f.txt"},
      {u"f.txt", u"C:\\a\\", u"C:\\a\\f.txt"},
      {u"x/y.txt", u"C:\\a", u"C:\\a\\x\\y.txt"},
      {u"..\\..\\f.txt", u"C:\\a", u"C\\f.txt"},  // out of folders: the base is cut at its colon
      {u"..\\..\\..\\f.txt", u"C:\\a", u"f.txt"},
      {u"\\f.txt", u"C:\\a", u"C:\\a\\f.txt"},
      {u"img\\a.png", u"/home/u", u"\\home\\u\\img\\a.png"},
  };
  for (const RelativeCase& c : cases) {
    std::u16string out = u"stale";
    MakeAbsolutePath(c.path, c.base, out);
    EXPECT_EQ(out, c.expected) << kvplatform::Utf16ToUtf8String(c.path);
  }
}

// A leading separator makes a path absolute; a drive letter does not.
TEST(AbsolutePaths, RootedPathsAreAbsolute) {
  EXPECT_TRUE(IsAbsolutePath(u"\\\\server\\share\\f"));
  EXPECT_TRUE(IsAbsolutePath(u"/home/user/f.kvd"));
  EXPECT_FALSE(IsAbsolutePath(u"f.txt"));
  EXPECT_FALSE(IsAbsolutePath(u"dir\\f.txt"));
  EXPECT_FALSE(IsAbsolutePath(u"C:\\f"));  // no drives here
  EXPECT_FALSE(IsAbsolutePath(u""));
}

// Gives each test an empty folder "first" and a folder "second" that holds sub/f.txt, so a lookup
// of sub\f.txt can succeed only in the second one.
class FindFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root / "first");
    std::filesystem::create_directories(root / "second" / "sub");
    // The unnamed stream closes at the end of the statement, so the file is complete before a test
    // looks for it.
    std::ofstream(root / "second" / "sub" / "f.txt") << "x";
  }

  std::u16string Text(const std::filesystem::path& path) {
    return kvplatform::Utf8ToUtf16String(path.string());
  }

  TempFolder m_folder;
  // Bound from m_folder, so it must stay declared after it: members are initialised in the order
  // of their declaration.
  const std::filesystem::path& root = m_folder.path();
};

TEST_F(FindFileTest, TriesTheFoldersInOrder) {
  const std::u16string folders[] = {Text(root / "first"), Text(root / "second")};
  std::u16string out = u"untouched";
  ASSERT_TRUE(FindFileInFolders(u"sub\\f.txt", out, folders, 2, false));
  EXPECT_EQ(out, Text(root / "second" / "sub" / "f.txt"));
  EXPECT_TRUE(std::filesystem::is_regular_file(kvplatform::Utf16ToUtf8String(out)));
  out = u"untouched";
  // The last argument says whether a folder counts as a hit. When nothing is found the output
  // keeps its old text.
  EXPECT_FALSE(FindFileInFolders(u"sub", out, folders, 2, false));  // a folder, not accepted
  EXPECT_EQ(out, u"untouched");
  EXPECT_TRUE(FindFileInFolders(u"sub", out, folders, 2, true));
  EXPECT_FALSE(FindFileInFolders(u"missing.txt", out, folders, 2, true));
  EXPECT_FALSE(FindFileInFolders(u"sub\\f.txt", out, nullptr, 0, false));
}

TEST_F(FindFileTest, AnAbsolutePathMustBeAFile) {
  std::u16string out;
  const std::u16string file = Text(root / "second" / "sub" / "f.txt");
  EXPECT_TRUE(FindFileInFolders(file, out, nullptr, 0, false));
  EXPECT_EQ(out, file);
  // For an absolute path the flag that accepts folders has no effect: the path must name a file.
  EXPECT_FALSE(FindFileInFolders(Text(root / "first"), out, nullptr, 0, true));
  std::u16string stored = file;
  for (char16_t& c : stored) {
    if (c == u'/') c = u'\\';
  }
  EXPECT_TRUE(FindFileInFolders(stored, out, nullptr, 0, false));  // backslashes read as '/'
  EXPECT_EQ(out, file);
}

TEST_F(FindFileTest, StoredPathsAreFoundWhereTheyWereOrBesideTheBase) {
  // root/first holds the documents, root/second/sub a library. A base is a document's path or a
  // folder with its last separator.
  std::ofstream(root / "first" / "lib.kvl") << "x";
  const std::u16string document = Text(root / "first" / "plan.kvd");
  const std::u16string folder = Text(root / "first") + u"/";
  const std::u16string library = Text(root / "second" / "sub" / "f.txt");
  const std::u16string moved = Text(root / "gone" / "lib.kvl");
  // The base may be null, and out is the text expected after a failure as well as after a success.
  struct StoredCase {
    const char* what;
    std::u16string stored;
    const std::u16string* base;
    bool relative;
    bool found;
    std::u16string out;
  } cases[] = {
      {"an absolute path that exists", library, &document, false, true, library},
      {"an absolute path in a folder that is gone", moved, &document, false, true, Text(root / "first" / "lib.kvl")},
      {"the same with the relative flag", moved, &document, true, true, Text(root / "first" / "lib.kvl")},
      {"gone, without a base", moved, nullptr, false, false, moved},
      {"relative to the folder", u"..\\second\\sub\\f.txt", &folder, true, true, library},
      {"relative but the flag off: beside the base", u"..\\second\\sub\\lib.kvl", &document, false, true,
       Text(root / "first" / "lib.kvl")},
      {"found nowhere", u"\\nowhere\\none.kvl", &folder, false, false, Text(root / "first" / "none.kvl")},
      {"a stored folder name", u"sub\\", &document, false, false, folder},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::u16string out = u"untouched";
    EXPECT_EQ(ResolveStoredFilePath(c.stored, c.base, c.relative, out), c.found);
    // A failed search still writes its output: the path beside the base if there is one, otherwise
    // the stored path. With the relative flag off, ..\second\sub\lib.kvl is reduced to lib.kvl and
    // looked for in root/first. A stored name that ends in a separator has no file name, which
    // leaves just the folder of the base.
    EXPECT_EQ(out, c.out);
  }
  std::u16string out;
  const std::u16string noSeparator = u"plan.kvd";
  EXPECT_FALSE(ResolveStoredFilePath(moved, &noSeparator, false, out)) << "a base without a folder";
}

// The result, not the text, tells whether the default was found: a default found nowhere is still
// put into the text, but the call returns false. A text that is not empty is kept and gives true,
// even though no file mine.kvl exists here.
TEST_F(FindFileTest, AnEmptyTextTakesTheDefaultPathWhenItIsFound) {
  const std::u16string document = Text(root / "first" / "plan.kvd");
  const std::u16string library = Text(root / "second" / "sub" / "f.txt");
  struct DefaultCase {
    const char* what;
    std::u16string text;
    std::u16string defaultString;
    bool result;
    std::u16string after;
  } cases[] = {
      {"a text of its own", u"mine.kvl", library, true, u"mine.kvl"},
      {"no default", u"", u"", false, u""},
      {"a default that is found", u"", library, true, library},
      {"a default found nowhere", u"", u"\\nowhere\\none.kvl", false, u"\\nowhere\\none.kvl"},
  };
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::u16string text = c.text;
    EXPECT_EQ(UseDefaultStringIfEmpty(c.defaultString, false, &document, text), c.result);
    EXPECT_EQ(text, c.after);
  }
}

}  // namespace
