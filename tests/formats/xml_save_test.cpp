// Saving to a file: the old file is replaced whole or left whole, and a failure names its cause.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "formats/xml/xml_arch.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "platform/text_encoding.h"
#include "tests/formats/xml_parsed.h"
#include "tests/support/temp_folder.h"

namespace {

// Gives each test its own folder holding one file with known text. A failed save is then judged by
// two facts: the text is still the old one and the folder still holds exactly one file.
class XmlSave : public ::testing::Test {
 protected:
  void SetUp() override {
    document.InitNewDocument();
    target = folder.path() / "drawing.kvx";
    // The unnamed stream closes at the end of the statement, so the text is in the file before a
    // test saves over it.
    std::ofstream(target) << "old content";
  }
  std::u16string Target() const { return kvplatform::Utf8ToUtf16String(target.string()); }
  std::string Content() const {
    // Binary mode hands over the bytes as they are stored, with no line end conversion.
    std::ifstream in(target, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A result of 1 means just the target is there; a temporary file left by a save would raise it.
  size_t FilesInFolder() const {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++count;
    return count;
  }
  static std::string Utf8(const std::u16string& text) { return kvplatform::Utf16ToUtf8String(text); }
  // Runs body in a child process (whose limits stay there) and gives its exit status.
  static int InChild(const std::function<int()>& body) {
    pid_t child = ::fork();
    // _exit ends the child without unwinding the stack or running exit handlers, so it does not go
    // on into the rest of the test run or destroy the fixture it shares with the parent by copy.
    if (child == 0) _exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal gives -1, which cannot be confused with the codes the body
    // returns.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  TempFolder folder;
  std::filesystem::path target;
  CKVDocument document;
};

}  // namespace

TEST_F(XmlSave, ASaveReplacesTheOldFileWithWellFormedXmlAndLeavesNoTemporaryFile) {
  CKVXmlArch arch;
  ASSERT_TRUE(arch.Write(&document, Target())) << Utf8(arch.GetErrorText());
  EXPECT_EQ(arch.GetErrorCode(), CKVXmlArch::kErrorNone);
  std::string written = Content();
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // declaration is the very first thing in the file.
  EXPECT_EQ(written.rfind("<?xml version='1.0' encoding='utf-8' ?>", 0), 0u);
  EXPECT_TRUE(XmlParsed(written).WellFormed());
  EXPECT_EQ(FilesInFolder(), 1u);
  // The outside check runs only where the shell finds xmllint; elsewhere the test rests on the
  // project's own parser above.
  if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
    std::string command = "xmllint --noout '" + target.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << "xmllint refused the file";
  }
}

TEST_F(XmlSave, ASaveIntoAFullDiskFailsWithItsCauseAndKeepsTheOldFile) {
  // A file size limit makes the disk refuse writes as a full one does.
  int status = InChild([this] {
    ::signal(SIGXFSZ, SIG_IGN);
    // Writing past 1024 bytes raises SIGXFSZ, which by default kills the process. With the signal
    // ignored above, the write fails with EFBIG instead, and its system text is the cause looked
    // for below.
    struct rlimit limit = {1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    CKVXmlArch arch;
    // Expectations failing in the child would not reach the parent's test result, so each failed
    // check becomes its own exit status.
    if (arch.Write(&document, Target())) return 1;
    if (arch.GetErrorCode() != CKVXmlArch::kErrorWriteFile) return 2;
    std::string text = Utf8(arch.GetErrorText());
    // The message has to begin with this sentence, not just contain it.
    if (text.find("Can not write file " + target.string() + "!") != 0) return 3;
    if (text.find("File too large") == std::string::npos) return 4;
    return 0;
  });
  EXPECT_EQ(status, 0) << "1: reported as saved, 2: wrong code, 3: no path, 4: no cause";
  // The child has ended by now, so the parent sees the folder as the failed save left it.
  EXPECT_EQ(Content(), "old content");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(XmlSave, FailuresBeforeWritingNameTheirCause) {
  // The cause is searched for as a part of the message, so the rest of its wording is free to
  // differ.
  struct XmlSaveFailureCase {
    const char* what;
    CKVDocument* document;
    std::u16string path;
    int32_t code;
    std::string cause;
  };
  // Appending to the target's name gives a folder, drawing.kvx.d, that nobody has made.
  const std::u16string missingFolder = Target() + u".d/inside.kvx";
  const XmlSaveFailureCase cases[] = {
      {"a folder that does not exist", &document, missingFolder, CKVXmlArch::kErrorWriteFile,
       "No such file or directory"},
      {"a folder as the target", &document, kvplatform::Utf8ToUtf16String(folder.path().string()),
       CKVXmlArch::kErrorWriteFile, "Is a directory"},
      {"no file name", &document, u"", CKVXmlArch::kErrorWriteFile, "No file name"},
      {"no document", nullptr, Target(), CKVXmlArch::kErrorNoDocument, "no document"},
  };
  for (const XmlSaveFailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new archive for each case keeps an error code of the case before from satisfying this one.
    CKVXmlArch arch;
    EXPECT_FALSE(arch.Write(c.document, c.path));
    EXPECT_EQ(arch.GetErrorCode(), c.code);
    EXPECT_NE(Utf8(arch.GetErrorText()).find(c.cause), std::string::npos) << Utf8(arch.GetErrorText());
    // Checked even where the save was aimed at another path, so a failure may not touch the old
    // file in any of the cases.
    EXPECT_EQ(Content(), "old content");
  }
}

namespace {

// Groups nested `levels` deep on the first page around one shape with text, the deepest content
// a shape writes.
void NestGroups(CKVDocument& document, int levels) {
  // Walks inward: each new group goes into the current container and then becomes it. With levels
  // 0 the loop does not run and the shape lies directly on the page; with 2 it is page, group,
  // group, shape.
  CKVMasterGroup* container = document.GetPageAt(0);
  for (int level = 0; level < levels; ++level) {
    auto group = CKVGroup::CreateGroup(container, document.NewObjectId(), {50, 50}, 100, 100);
    // Keeps a way to reach the group after its ownership moves into the container.
    CKVGroup* placed = group.get();
    container->AppendPaint(std::move(group));
    container = placed;
  }
  auto shape = CKVShape::CreateShapeWithGeometry(container, document.NewObjectId(), {10, 10}, 20, 20);
  const std::u16string text = u"Core";
  shape->GetTextBlock()->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
  container->AppendPaint(std::move(shape));
}

// Counts the groups down the chain that NestGroups builds. The walk stops at the first container
// that does not hold exactly one paint or whose paint is no group, so a page with only the shape
// gives 0.
int NestingOf(CKVDocument& document) {
  int levels = 0;
  CKVMasterGroup* container = document.GetPageAt(0);
  while (container != nullptr && container->GetPaintCount() == 1 && container->GetPaintAt(0)->AsGroup() != nullptr) {
    container = container->GetPaintAt(0)->AsGroup();
    ++levels;
  }
  return levels;
}

}  // namespace

// Whatever the save writes opens again; groups nested deeper than the reader takes are refused
// by the save with its cause, and the file saved before stays as it was.
TEST_F(XmlSave, GroupsNestedTooDeepForTheReaderAreRefusedByTheSave) {
  int firstRefused = 0;
  // The depths rise, and they lie close together around the expected bound so the change from
  // saved to refused is seen nearly exactly. The last ones show that far deeper nesting is refused
  // in an orderly way as well.
  for (int levels : {0, 1, 30, 55, 57, 58, 59, 60, 61, 62, 64, 100, 1000}) {
    SCOPED_TRACE(levels);
    CKVDocument nested;
    nested.InitNewDocument();
    NestGroups(nested, levels);
    CKVXmlArch arch;
    if (arch.Write(&nested, Target())) {
      // Once a depth was refused, no deeper one may be saved.
      EXPECT_EQ(firstRefused, 0) << "saved deeper than a refused nesting";
      CKVDocument loaded;
      CKVXmlArch reader;
      ASSERT_TRUE(reader.Read(&loaded, Target())) << Utf8(reader.GetErrorText());
      EXPECT_EQ(NestingOf(loaded), levels);
      // A successful save replaced the text, so it is put back for the refusals that compare
      // against it.
      std::ofstream(target) << "old content";
      continue;
    }
    if (firstRefused == 0) firstRefused = levels;
    EXPECT_EQ(arch.GetErrorCode(), CKVXmlArch::kErrorNestedTooDeep);
    EXPECT_EQ(Utf8(arch.GetErrorText()),
              "Can not write file " + target.string() + "!\nThe groups nest deeper than the file can hold.");
    EXPECT_EQ(Content(), "old content");
    EXPECT_EQ(FilesInFolder(), 1u);
  }
  // The bound falls inside the table: some nestings save, the deeper ones do not.
  EXPECT_GT(firstRefused, 30);
  // Together with the line above, 30 levels have to be saved and 64 have to be refused; the exact
  // bound in between is left open.
  EXPECT_LE(firstRefused, 64);
}
