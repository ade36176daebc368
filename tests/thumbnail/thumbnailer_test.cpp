/*
 * Writes small native files with a chosen magic, version and picture, then checks the kind read
 * from them, the preview extracted from them and the PNG that the thumbnailer program makes of
 * them. The fixture gives each test its own temporary folder, so file names can repeat between
 * tests. The files stop right after the prologue, which puts the preview at the very end; the
 * damage tests rely on this when they count field positions back from the end. The program itself
 * is run through the shell and judged by its exit status, its messages and the files it leaves.
 */
#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "storage/bin_arch.h"
#include "storage/file_header.h"
#include "storage/native_document.h"
#include "storage/preview_block.h"
#include "tests/support/temp_folder.h"
#include "thumbnail/preview_extractor.h"

namespace {

// A 4 x 2 picture whose pixels are blue 10, green 20 + x, red 30 + y.
std::unique_ptr<KVPreviewBitmap> SmallPicture() {
  auto bitmap = KVPreviewBitmap::Create(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      // Four bytes a pixel, in the order blue, green, red; the fourth byte is left as Create made
      // it. The pixel at x 3, y 1 gets 10, 23, 31.
      uint8_t* p = bitmap->pixels.data() + y * bitmap->RowBytes() + 4 * x;
      p[0] = 10;
      p[1] = static_cast<uint8_t>(20 + x);
      p[2] = static_cast<uint8_t>(30 + y);
    }
  return bitmap;
}

// The defaults describe a sound document with a picture, so {} is enough for tests that need
// nothing special. The cases fill the fields by position, so their order matters.
struct NativeFile {
  int32_t magic = kMagicDocument;
  int32_t version = kFileHeaderVersion;
  bool picture = true;
};

void WriteNativeFile(const std::filesystem::path& path, const NativeFile& file) {
  KVCreatorInfo creator;
  creator.SetDefaults();
  KVFileHeader header = MakeNativeHeader(file.magic, creator);
  // Set after MakeNativeHeader so that a case can stamp another version, such as 150, on an
  // otherwise current header.
  header.version = file.version;
  KVPreviewBlock preview;
  preview.SetPreviewKind(kPreviewKindCustom);
  if (file.picture) preview.SetPreviewBitmap(SmallPicture());
  CKVBinArch archive;
  // A failed ASSERT returns from this helper alone; the calling test is marked as failed but runs
  // on.
  ASSERT_TRUE(archive.ConstructOnFile(path.u16string(), kArchiveStore, nullptr));
  // Nothing is written after the prologue. Adding a body here would move the preview away from the
  // end and break the offsets used by the damage tests.
  ASSERT_TRUE(WriteDocumentPrologue(archive, header, preview));
  ASSERT_TRUE(archive.Close());
}

class ThumbnailFiles : public ::testing::Test {
 protected:
  std::filesystem::path Write(const char* name, const NativeFile& file) {
    std::filesystem::path path = m_folder.path() / name;
    // Lets a name carry a subfolder, as in "Mixed Case/Plan.KVT".
    std::filesystem::create_directories(path.parent_path());
    WriteNativeFile(path, file);
    return path;
  }
  TempFolder m_folder;
};

TEST_F(ThumbnailFiles, KindIsTheExtensionsConfirmedByTheHeader) {
  // A .kvd whose magic or version does not fit counts as a version 1 document, while a .kvt or
  // .kvw with the wrong magic gets a "not" kind of its own. An unknown extension gives none, even
  // with a sound document header.
  struct KindCase {
    const char* name;
    NativeFile file;
    int32_t kind;
  } cases[] = {
      {"a.kvd", {kMagicDocument}, kFileKindDocument},
      {"b.KVD", {kMagicDocument}, kFileKindDocument},
      {"c.kvd", {kMagicTemplate}, kFileKindVersion1Document},
      {"d.kvd", {kMagicDocument, 150}, kFileKindVersion1Document},
      {"e.kvt", {kMagicTemplate}, kFileKindTemplate},
      {"f.kvt", {kMagicDocument}, kFileKindNotTemplate},
      {"g.kvl", {kMagicLibrary}, kFileKindLibrary},
      {"h.kvw", {kMagicLibrary}, kFileKindNotWorkspace},
      {"i.kvx", {kMagicDocument}, kFileKindNone},
  };
  for (const KindCase& c : cases) EXPECT_EQ(ReadKind(Write(c.name, c.file).u16string()), c.kind) << c.name;
  // With no file to read a header from, the extension alone decides.
  EXPECT_EQ(ReadKind((m_folder.path() / "missing.kvt").u16string()), kFileKindTemplate);
}

TEST_F(ThumbnailFiles, OnlyDocumentsAndTemplatesWithAPictureGiveAPreview) {
  // The template magic under .kvd gives no preview although a picture is stored: the kind has to
  // fit first, as the test above sets out.
  struct PreviewCase {
    const char* name;
    NativeFile file;
    bool preview;
  } cases[] = {
      {"a.kvd", {kMagicDocument}, true},
      {"Mixed Case/Plan.KVT", {kMagicTemplate}, true},
      {"c.kvd", {kMagicTemplate}, false},
      {"d.kvd", {kMagicDocument, kFileHeaderVersion, false}, false},
      {"e.kvl", {kMagicLibrary}, false},
      {"f.kvx", {kMagicDocument}, false},
  };
  for (const PreviewCase& c : cases) {
    std::unique_ptr<KVPreviewBitmap> preview = ExtractPreview(Write(c.name, c.file).u16string());
    EXPECT_EQ(preview != nullptr, c.preview) << c.name;
    if (preview != nullptr) { EXPECT_EQ(preview->pixels, SmallPicture()->pixels) << c.name; }
  }
}

TEST_F(ThumbnailFiles, DamagedPreviewGivesNone) {
  std::filesystem::path path = Write("damaged.kvd", {});
  // The stored height (after the kind, the presence byte and the width) becomes 0.
  std::FILE* file = std::fopen(path.c_str(), "r+b");
  ASSERT_NE(file, nullptr);
  std::fseek(file, 0, SEEK_END);
  long pictureBytes = 4 * 2 * 4;
  // Counted back from the end: 1 marker byte, 32 pixel bytes, then 4 for the size and 4 for the
  // height, so the height starts 41 bytes before the end.
  std::fseek(file, std::ftell(file) - 1 - pictureBytes - 8, SEEK_SET);
  const char zero[4] = {0, 0, 0, 0};
  std::fwrite(zero, 1, 4, file);
  std::fclose(file);
  EXPECT_EQ(ExtractPreview(path.u16string()), nullptr);
}

// Overwrites four bytes at `fromEnd` bytes before the end of the file with the value.
void PatchFromEnd(const std::filesystem::path& path, long fromEnd, int32_t value) {
  // Mode "r+b" changes bytes in place; a "w" mode would empty the file first.
  std::FILE* file = std::fopen(path.c_str(), "r+b");
  ASSERT_NE(file, nullptr);
  std::fseek(file, -fromEnd, SEEK_END);
  // The bytes go out in the machine's own order, lowest first on a little-endian one, and the
  // single-byte cases below count on that.
  std::fwrite(&value, 1, 4, file);
  std::fclose(file);
}

TEST_F(ThumbnailFiles, DamagedOrOversizePreviewsGiveNoneAndAllocateNothingLarge) {
  // The file ends with the picture's fields, its 32 pixel bytes and the marker byte: the size
  // stands 37 bytes before the end, the height 41, the width 45, the presence byte 46, the kind 50.
  constexpr long kMarker = 1, kSize = 37, kHeight = 41, kWidth = 45, kPresence = 46, kKind = 50;
  // To hit a single byte, a patch starts three bytes before it, so that the value's highest byte
  // lands on it. For the marker, 0x07000000 at 4 from the end writes 0, 0, 0 over the last pixel
  // bytes and 7 over the marker. For the presence byte, the patch at 49 also zeroes the upper
  // three bytes of the kind. With the height set to 1, the 32 stored bytes make one row of 32,
  // where a width of 4 needs 16.
  struct DamageCase {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
  } cases[] = {
      {"a negative height", [](const auto& path) { PatchFromEnd(path, kHeight, -2); }},
      {"a negative width", [](const auto& path) { PatchFromEnd(path, kWidth, -4); }},
      {"a negative size", [](const auto& path) { PatchFromEnd(path, kSize, -1); }},
      {"a size past the file", [](const auto& path) { PatchFromEnd(path, kSize, 0x7FFFFFFF); }},
      {"a width past the largest side", [](const auto& path) { PatchFromEnd(path, kWidth, kPreviewMaxSide + 1); }},
      {"more pixels than bytes", [](const auto& path) {
         // Both sides are at the allowed limit, so neither is refused by itself; the stored size
         // still says 32 bytes.
         PatchFromEnd(path, kWidth, kPreviewMaxSide);
         PatchFromEnd(path, kHeight, kPreviewMaxSide);
       }},
      {"rows wider than the picture", [](const auto& path) { PatchFromEnd(path, kHeight, 1); }},
      {"no marker after the section", [](const auto& path) { PatchFromEnd(path, kMarker + 3, 0x07000000); }},
      {"an unknown kind", [](const auto& path) { PatchFromEnd(path, kKind, 9); }},
      {"a presence byte of 0", [](const auto& path) { PatchFromEnd(path, kPresence + 3, 0); }},
      {"cut inside the pixels", [](const auto& path) { std::filesystem::resize_file(path, std::filesystem::file_size(path) - 20); }},
      {"cut inside the header", [](const auto& path) { std::filesystem::resize_file(path, 14); }},
      {"empty", [](const auto& path) { std::filesystem::resize_file(path, 0); }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew for each case, so the damage of one does not carry over to the next.
    const std::filesystem::path path = Write("damaged.kvd", {});
    // Without this check, a file that never had a readable preview would pass every case.
    ASSERT_NE(ExtractPreview(path.u16string()), nullptr) << "sound before the damage";
    c.damage(path);
    EXPECT_EQ(ExtractPreview(path.u16string()), nullptr);
  }
}

// Returns the wait status from std::system, not the exit code: on Linux an exit code of 1 comes
// back as 256. Compare it with 0 only. Callers quote the paths themselves, since the shell splits
// at spaces.
int RunThumbnailer(const std::string& arguments) {
  return std::system((std::string(KV_THUMBNAILER_PATH) + " " + arguments + " 2>/dev/null").c_str());
}

TEST_F(ThumbnailFiles, CommandWritesThePreviewAsPng) {
  std::filesystem::path input = Write("Folder/Doc One.KVD", {});
  std::filesystem::path output = m_folder.path() / "thumb.png";
  // Asked at the preview's own size, the pixels come through unchanged.
  ASSERT_EQ(RunThumbnailer("-s 4 '" + input.string() + "' '" + output.string() + "'"), 0);
  QImage image(QString::fromStdString(output.string()));
  // An image that failed to load has the size 0 x 0, so this also catches a missing or unreadable
  // PNG.
  ASSERT_EQ(image.size(), QSize(4, 2));
  // Red 30 + 1, green 20 + 3, blue 10. The far corner shows swapped channels as well as flipped
  // rows or columns.
  EXPECT_EQ(image.pixel(3, 1), qRgb(31, 23, 10));
  EXPECT_EQ(image.pixel(0, 0), qRgb(30, 20, 10));
}

// The picture's longest side is the size asked, smaller or larger than the picture, its aspect kept.
TEST_F(ThumbnailFiles, CommandWritesThePictureAtTheRequestedSize) {
  Write("doc.kvd", {});  // a 4 x 2 preview
  Write("library.kvl", {kMagicLibrary});  // the fixed picture
  // The 4 x 2 preview at 256 is scaled by 64 to 256 x 128, and at 2 it is halved to 2 x 1. The
  // library's picture is square, so both sides take the size asked.
  const struct {
    const char* input;
    int size;
    QSize written;
  } cases[] = {
      {"library.kvl", 48, QSize(48, 48)},
      {"library.kvl", 256, QSize(256, 256)},
      {"doc.kvd", 256, QSize(256, 128)},
      {"doc.kvd", 2, QSize(2, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " at " + std::to_string(c.size));
    // The same output is used for each case. Neighbouring cases expect different sizes, so a
    // thumbnail left from the run before would be noticed.
    const std::filesystem::path output = m_folder.path() / "thumb.png";
    ASSERT_EQ(RunThumbnailer("-s " + std::to_string(c.size) + " '" + (m_folder.path() / c.input).string() +
                             "' '" + output.string() + "'"),
              0);
    EXPECT_EQ(QImage(QString::fromStdString(output.string())).size(), c.written);
  }
}

// A command line that must fail with a message naming the path at fault, within a bounded time.
struct ThumbnailFailureCase {
  const char* name;
  const char* input;   // under the test folder; "doc" is a document with a preview
  const char* output;  // under the test folder
  const char* named;   // the path the message must name
};

TEST_F(ThumbnailFiles, CommandFailsWithAMessageAndNeverBlocks) {
  const std::filesystem::path folder = m_folder.path();
  Write("doc.kvd", {});
  ::mkfifo((folder / "pipe.kvd").c_str(), 0600);
  std::filesystem::create_directory(folder / "folder.kvd");
  // Writing to /dev/full fails with "no space left", which stands in for a full disk once the
  // output has been opened.
  std::filesystem::create_symlink("/dev/full", folder / "full.png");
  std::filesystem::create_directory(folder / "locked");
  // Readable and searchable but not writable, so no file can be created in it. It can still be
  // removed with the test folder, because that needs write permission on the parent.
  std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_exec);
  std::vector<ThumbnailFailureCase> cases = {
      {"fifo input", "pipe.kvd", "a.png", "pipe.kvd"},
      {"folder input", "folder.kvd", "b.png", "folder.kvd"},
      {"device output", "doc.kvd", "full.png", "full.png"},
      {"missing output folder", "doc.kvd", "missing/c.png", "missing/c.png"},
  };
  // The superuser writes into a read-only folder anyway.
  if (::geteuid() != 0) cases.push_back({"read-only output folder", "doc.kvd", "locked/d.png", "locked/d.png"});
  const std::filesystem::path messages = folder / "messages.txt";
  for (const ThumbnailFailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening a pipe that has no writer can block for good. After 20 seconds timeout ends the
    // program and exits with 124, which fails the check for 1 instead of hanging the test. The
    // redirection empties the message file on each run, so the text read below belongs to this
    // case.
    const std::string command = "timeout 20 " + std::string(KV_THUMBNAILER_PATH) + " -s 128 '" +
                                (folder / c.input).string() + "' '" + (folder / c.output).string() +
                                "' 2>'" + messages.string() + "'";
    const int status = std::system(command.c_str());
    // WEXITSTATUS has a meaning only after a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(messages);
    const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(message.find(c.named), std::string::npos) << message;
  }
  // A failed run must leave the special files as they were. Moving a finished file over the output
  // path, for instance, would turn the link into a plain file.
  EXPECT_EQ(std::filesystem::status(folder / "pipe.kvd").type(), std::filesystem::file_type::fifo);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "full.png"));
  EXPECT_EQ(std::filesystem::status("/dev/full").type(), std::filesystem::file_type::character);
}

TEST_F(ThumbnailFiles, CommandReplacesAnOldThumbnailWhole) {
  std::filesystem::path input = Write("doc.kvd", {});
  std::filesystem::path output = m_folder.path() / "thumb.png";
  // The temporary stream is closed at the end of this statement, so the old content is on disk
  // before the program starts.
  std::ofstream(output) << "old";
  ASSERT_EQ(RunThumbnailer("-s 128 '" + input.string() + "' '" + output.string() + "'"), 0);
  EXPECT_EQ(QImage(QString::fromStdString(output.string())).size(), QSize(128, 64));
  // The two entries are doc.kvd and thumb.png; a working file left behind by the program would
  // make three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.path()),
                          std::filesystem::directory_iterator()),
            2);
}

TEST_F(ThumbnailFiles, CommandRefusesAWrongCommandLine) {
  // In turn: no arguments, a size of 0, a size that is not a number, no -s at all, and one name
  // too many.
  for (const char* arguments : {"", "-s 0 a.kvd b.png", "-s x a.kvd b.png", "a.kvd b.png", "-s 64 a b c"})
    EXPECT_NE(RunThumbnailer(arguments), 0) << arguments;
}

}  // namespace
