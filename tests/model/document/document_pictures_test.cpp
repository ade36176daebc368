/*
 * Exercises three document calls against real files and raw bytes: inserting a picture file,
 * building a raster picture from memory, and resolving a file name through a chain of folders.
 * PictureTestFolder gives a test a scratch folder on disk, and the fixture supplies a new document
 * with its first page. The format finder and the model context are shared by the whole process, so
 * tests set them up as needed and TearDown puts them back. Failure is read from a null picture or
 * a false result, not from an exception.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/base/model_context.h"
#include "model/pictures/picture/picture.h"
#include "model/base/preferences.h"
#include "platform/text_encoding.h"
#include "storage/file_header.h"

namespace {

namespace fs = std::filesystem;

std::u16string PictureTestText(const fs::path& path) {
  return kvplatform::Utf8ToUtf16String(path.string());
}

// A folder of its own under the temporary folder, removed with everything in it.
class PictureTestFolder {
 public:
  // The process id keeps test processes running side by side out of each other's folders. Ids are
  // reused, so anything left by an earlier run that ended abruptly is deleted before the folder is
  // created.
  explicit PictureTestFolder(const char* name)
      : m_path(fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()))) {
    fs::remove_all(m_path);
    fs::create_directories(m_path);
  }
  ~PictureTestFolder() {
    // The error_code overload reports failure without throwing, since an exception leaving a
    // destructor would end the test program.
    std::error_code error;
    fs::remove_all(m_path, error);
  }
  const fs::path& Path() const { return m_path; }
  // The name may hold subfolders, as in "user/kv_here.txt", so the parent is created first. The
  // stream is a temporary that closes at the end of its statement, which puts the bytes in the
  // file before the path is returned.
  fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    const fs::path file = m_path / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

 private:
  fs::path m_path;
};

// A plain Windows metafile header: a 100 x 100 picture whatever it draws.
const std::vector<uint8_t> kPlainWmf = {1, 0, 9, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

class DocumentPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document.InitNewDocument();
    page = document.GetPageAt(0);
  }
  // These settings outlive the test. The preferences pointer may refer to a local of the test
  // body, so it must not be carried into the next test.
  void TearDown() override {
    SetDocumentFormatFinder({});
    KVModelContext& context = ModelContext();
    context.preferences = nullptr;
    context.appPathSetting.clear();
    context.userDataFolder.clear();
  }

  CKVDocument document;
  CKVPage* page = nullptr;
};

TEST_F(DocumentPicturesTest, PictureFilesGivePicturesOfTheirKindOrNull) {
  const PictureTestFolder folder("kv_insert_picture");
  const std::u16string wmf = PictureTestText(folder.Write("plain.wmf", kPlainWmf));
  const std::u16string damaged =
      PictureTestText(folder.Write("damaged.emf", {'n', 'o', 't', ' ', 'e', 'm', 'f'}));
  const std::u16string missing = PictureTestText(folder.Path() / "missing.wmf");
  // The registry knows metafiles by their extension only.
  SetDocumentFormatFinder([](int32_t mask, std::u16string_view path) {
    // The length test comes first because size() - 4 is unsigned and would wrap for a shorter
    // path. "plain.wmf" passes, while "damaged.emf" and a bare ".wmf" do not.
    const bool metafile = path.size() > 4 && path.substr(path.size() - 4) == u".wmf";
    return metafile && (mask & CKVDocument::kPictureFileMetafile) != 0
               ? CKVDocument::kPictureFileMetafile
               : 0;
  });
  struct PictureFileCase {
    const char* what;
    std::u16string path;
    // The kind asked for; 0 leaves the choice to the format finder, so plain.wmf becomes a
    // metafile and damaged.emf gives nothing.
    int32_t kind;
    int32_t madeKind;  // 0: no picture
  };
  const PictureFileCase cases[] = {
      {"empty path", u"", CKVDocument::kPictureFileMetafile, 0},
      {"metafile", wmf, CKVDocument::kPictureFileMetafile, kKindMFPicture},
      {"detected metafile", wmf, 0, kKindMFPicture},
      {"undetected file", damaged, 0, 0},
      {"missing file", missing, CKVDocument::kPictureFileMetafile, 0},
      {"damaged vector file", damaged, CKVDocument::kPictureFileVector, 0},
      {"raster without a decoder", wmf, CKVDocument::kPictureFileRaster, 0},
      {"no picture kind", wmf, 8192, 0},
      {"native kind", wmf, 1, 0},
  };
  for (const PictureFileCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The caller owns the picture. It is pinned at the given point but not added to the page,
    // which is why the paint count is still 0 after the loop.
    std::unique_ptr<CKVPicture> picture = document.InsertPictureFile(c.path, c.kind, {500, 400}, *page);
    if (c.madeKind == 0) {
      EXPECT_EQ(picture, nullptr);
      continue;
    }
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetKindCode(), c.madeKind);
    EXPECT_EQ(picture->GetWorldPin().x, 500);
    EXPECT_EQ(picture->GetWorldPin().y, 400);
    picture->Clear(false);
  }
  EXPECT_EQ(page->GetPaintCount(), 0);
}

TEST_F(DocumentPicturesTest, RasterBytesThatCannotMakeAPictureGiveNull) {
  // The first four bytes of the eight-byte PNG signature: enough to look like the format, too
  // little to decode.
  const uint8_t bytes[4] = {0x89, 'P', 'N', 'G'};
  struct RasterBytesCase {
    const char* what;
    const uint8_t* bytes;
    int32_t length;
    const char* format;
    bool withContainer;
  };
  const RasterBytesCase cases[] = {
      {"no container", bytes, 4, "PNG", false},
      {"no bytes", nullptr, 4, "PNG", true},
      {"no format name", bytes, 4, nullptr, true},
      {"empty", bytes, 0, "PNG", true},
      {"negative length", bytes, -4, "PNG", true},
      {"unknown format", bytes, 4, "XYZ", true},
      {"bytes that do not decode", bytes, 4, "png", true},
  };
  for (const RasterBytesCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(document.CreateRasterPictureFromMemory(c.bytes, c.length, c.format, {0, 0},
                                                     c.withContainer ? page : nullptr),
              nullptr);
  }
}

TEST_F(DocumentPicturesTest, ScriptFilesAreLookedForInTheFoldersInOrder) {
  const PictureTestFolder root("kv_resolve_order");
  // Each folder holds the file until the step that removes it; the first left answers.
  const char* order[] = {"given", "document", "app", "libraries", "templates", "user"};
  for (const char* name : order) root.Write(std::string(name) + "/kv_wanted.txt", {'x'});
  CKVPreferences preferences;
  preferences.m_librariesFolder = PictureTestText(root.Path() / "libraries");
  preferences.m_templatesFolder = PictureTestText(root.Path() / "templates");
  KVModelContext& context = ModelContext();
  // The context holds a bare pointer to this local until TearDown clears it.
  context.preferences = &preferences;
  context.appPathSetting = PictureTestText(root.Path() / "app");
  context.userDataFolder = PictureTestText(root.Path() / "user");
  // drawing.kvd is never written; what counts is the folder part of the path.
  document.SetPathName(PictureTestText(root.Path() / "document" / "drawing.kvd"));
  const std::u16string given = PictureTestText(root.Path() / "given");

  // With all six copies in place the first round must find "given". Deleting that copy makes the
  // second round fall through to "document", and so on to "user". After the last round no copy is
  // left, which the failing lookup below relies on.
  for (const char* expected : order) {
    SCOPED_TRACE(expected);
    std::u16string found;
    ASSERT_TRUE(document.ResolveFilePath(u"kv_wanted.txt", found, &given, false));
    EXPECT_EQ(fs::path(kvplatform::Utf16ToUtf8String(found)),
              root.Path() / expected / "kv_wanted.txt");
    fs::remove(root.Path() / expected / "kv_wanted.txt");
  }
  // Then the current working folder; a name found nowhere leaves the result alone.
  const fs::path before = fs::current_path();
  fs::current_path(root.Path() / "user");
  root.Write("user/kv_here.txt", {'x'});
  // Both lookups share this string: the first replaces it with a path, and the second fails and
  // must leave that path standing.
  std::u16string found = u"unchanged";
  const bool inCurrent = document.ResolveFilePath(u"kv_here.txt", found, nullptr, false);
  const bool nowhere = document.ResolveFilePath(u"kv_wanted.txt", found, nullptr, false);
  // The working folder belongs to the process, so it is restored before the checks and before the
  // scratch folder is deleted.
  fs::current_path(before);
  EXPECT_TRUE(inCurrent);
  EXPECT_FALSE(nowhere);
  EXPECT_EQ(fs::path(kvplatform::Utf16ToUtf8String(found)), root.Path() / "user" / "kv_here.txt");
}

TEST_F(DocumentPicturesTest, EmptyFoldersAreSkippedAndFoldersFoundOnlyWhenAllowed) {
  const PictureTestFolder root("kv_resolve_skip");
  root.Write("sub/inner/kv_file.txt", {'x'});
  const std::u16string sub = PictureTestText(root.Path() / "sub");
  const std::u16string empty;
  std::u16string found;
  // No document path, no preferences: only the given folder can hold it.
  EXPECT_FALSE(document.ResolveFilePath(u"inner/kv_file.txt", found, &empty, false));
  // A backslash in the name works as a folder separator here.
  EXPECT_TRUE(document.ResolveFilePath(u"inner\\kv_file.txt", found, &sub, false));
  // "inner" exists but is a folder, so it is a hit only when the last argument allows folders.
  EXPECT_FALSE(document.ResolveFilePath(u"inner", found, &sub, false));
  EXPECT_TRUE(document.ResolveFilePath(u"inner", found, &sub, true));
}

}  // namespace
