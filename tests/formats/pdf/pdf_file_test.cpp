// Written PDF files as the independent readers see them, and the exports that fail: the target is
// then left as it was and no temporary file stays beside it.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "formats/pdf/pdf_file.h"
#include "tests/formats/pdf/pdf_document_fixture.h"
#include "tests/formats/pdf/pdf_read_back.h"
#include "tests/support/temp_folder.h"

namespace {

class PdfFile : public ::testing::Test {
 protected:
  std::filesystem::path Target() const { return m_folder.path() / "network plan.pdf"; }
  // The hook runs on the fresh writer before the fixture document is written, so a test can set a
  // limit or disturb the page order first. An empty hook is skipped. The callback's result tells
  // WritePdfFile whether the document was completed.
  bool Export(int pages, const std::function<void(PDFWriter&)>& before = {}) {
    return WritePdfFile(Target().string(), [&](PDFWriter& writer) {
      if (before) before(writer);
      return WriteFixtureDocument(writer, FixturePages(pages, 841.9f, 595.3f));
    });
  }
  void KeepAnEarlierFile() { std::ofstream(Target(), std::ios::binary) << "earlier export"; }
  size_t FilesInFolder() const {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder.path())) ++count;
    return count;
  }
  std::string Quoted() const { return "'" + Target().string() + "'"; }

  TempFolder m_folder;
};

TEST_F(PdfFile, QpdfFindsNoFaultInAWrittenDocument) {
  const std::string qpdf = PeerProgram(KV_QPDF_PROGRAM, "qpdf");
  if (qpdf.empty()) GTEST_SKIP() << "qpdf is not installed";
  // With an earlier file in place the export has to replace it, and the count of 1 at the end
  // shows that nothing else remains.
  KeepAnEarlierFile();
  ASSERT_TRUE(Export(3));
  const CommandResult check = RunProgram(qpdf + " --check " + Quoted());
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos) << check.output;
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(PdfFile, PdfinfoShowsPagesSizeAndTexts) {
  const std::string pdfinfo = PeerProgram(KV_PDFINFO_PROGRAM, "pdfinfo");
  if (pdfinfo.empty()) GTEST_SKIP() << "pdfinfo is not installed";
  ASSERT_TRUE(Export(3));
  const CommandResult info = RunProgram(pdfinfo + " -enc UTF-8 " + Quoted());
  ASSERT_EQ(info.status, 0) << info.output;
  // The pages are 841.9 x 595.3 points, which pdfinfo prints rounded as 842 x 595.
  for (const char* line : {"Title:           Rack \xD0\x96 plan\n", "Subject:         Core network\n",
                           "Author:          A. Engineer\n", "Pages:           3\n",
                           "Page size:       842 x 595 pts"})
    EXPECT_NE(info.output.find(line), std::string::npos) << line << "\n" << info.output;
}

TEST_F(PdfFile, ATargetInAMissingFolderIsNotWritten) {
  bool called = false;
  std::string failure;
  // The assignment in the callback also returns true, so a callback that did run would claim
  // success and break this expectation as well as the one on the flag.
  EXPECT_FALSE(WritePdfFile((m_folder.path() / "gone" / "plan.pdf").string(),
                            [&](PDFWriter&) { return called = true; }, &failure));
  EXPECT_FALSE(called) << "the writer ran without a file";
  EXPECT_FALSE(failure.empty());
  EXPECT_EQ(FilesInFolder(), 0u);
}

struct FailureCase {
  const char* name;
  // Left empty where the page count alone makes the export fail, as with zero pages.
  std::function<void(PDFWriter&)> before;
  int pages;
};

// Adds the parameter to the plain fixture, so the failure cases share its folder, its target and
// its Export.
class PdfFileFailure : public PdfFile, public ::testing::WithParamInterface<FailureCase> {};

// 1 page numbers 8 objects; 3 pages number 16.
const FailureCase kFailures[] = {
    {"NoPage", {}, 0},
    {"ObjectsPastTheLimit", [](PDFWriter& w) { w.SetObjectNumberLimitForTests(15); }, 3},
    {"PagesDrawnOutOfOrder", [](PDFWriter& w) { w.BeginPage(1); }, 2},
    {"APageLeftOpen", [](PDFWriter& w) { w.EndPage(0); }, 1},
};

TEST_P(PdfFileFailure, LeavesTheEarlierFileAsItWas) {
  KeepAnEarlierFile();
  // Three pages need 16 numbers, so a limit of 15 refuses them. The two page order cases call
  // BeginPage(1) or EndPage(0) before the fixture has begun page 0.
  EXPECT_FALSE(Export(GetParam().pages, GetParam().before));
  EXPECT_EQ(ReadFileBytes(Target()), "earlier export");
  EXPECT_EQ(FilesInFolder(), 1u);
}

// The case name becomes the end of the test's name, so it may hold just letters, digits and
// underscores, and no two cases may share one.
INSTANTIATE_TEST_SUITE_P(Writer, PdfFileFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PdfFile, TheLimitItselfIsStillWritten) {
  // The limit is inclusive. Three pages take 4 x 3 + 4 = 16 numbers, and the file's size entry is
  // one more, 17, because it also counts object 0.
  EXPECT_TRUE(Export(3, [](PDFWriter& w) { w.SetObjectNumberLimitForTests(16); }));
  EXPECT_EQ(ReadPdf(ReadFileBytes(Target())).size, 17u);
}

TEST_F(PdfFile, AWriteThatFailsMidwayLeavesTheEarlierFile) {
  KeepAnEarlierFile();
  // A file size limit makes the disk refuse the writes as a full one does.
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The limit is 4096 bytes. By the count above, 200 pages take 804 objects, and at 20 bytes an
    // entry their cross-reference table alone would need 16080 bytes.
    struct rlimit limit = {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Status 0 stands for an export that reported failure; a crash or a reported success both fail
    // the parent's check.
    _exit(Export(200) ? 1 : 0);
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the export into a full disk was reported done";
  EXPECT_EQ(ReadFileBytes(Target()), "earlier export");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(PdfFile, AnOffsetPastTheTablesTenDigitsFailsTheWriter) {
  // A file that has grown to the table's limit, without its bytes on the disk.
  KVByteStream* stream = ByteStreamOpenFile(Target().c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  // The seek returns the new position. It leaves 200 bytes below the limit, so the first objects
  // still get offsets that fit and later ones do not.
  ASSERT_EQ(ByteStreamSeek(stream, kPdfMaxOffset - 200, kStreamSeekSet), kPdfMaxOffset - 200);
  {
    // The inner block ends the writer before the stream it was given is closed; the test closes
    // the stream itself.
    PDFWriter writer(stream);
    ASSERT_TRUE(writer.AllocateObjectNumbers(1, 0, 0, 0, 0, 0));
    writer.WriteHeader();
    writer.WriteInfo(u"", u"", u"", u"", u"");
    // What counts is where an object starts, so the information object passes even if its end lies
    // close to the limit.
    EXPECT_FALSE(writer.Failed()) << "object 1 starts below the limit";
    writer.WriteCatalog();
    writer.WriteOutlines(FixturePages(1));
    EXPECT_TRUE(writer.Failed());
  }
  ByteStreamClose(stream);
}

TEST(PdfWriterOutput, AStreamInItsErrorStateFailsTheWriter) {
  KVByteStream* stream = ByteStreamOpenMemory(nullptr, 0);
  {
    PDFWriter writer(stream);
    ASSERT_TRUE(writer.AllocateObjectNumbers(1, 0, 0, 0, 0, 0));
    writer.WriteHeader();
    EXPECT_FALSE(writer.Failed());
    // The error is set by hand, so the writer has to ask the stream for its state; no write of its
    // own needs to fail first.
    ByteStreamSetError(stream);
    writer.WriteCatalog();
    EXPECT_TRUE(writer.Failed());
  }
  ByteStreamClose(stream);
}

TEST(PdfWriterOutput, AWriterWithoutAFileIsNotOpen) {
  PDFWriter writer(nullptr);
  EXPECT_FALSE(writer.IsOpen());
  // Writing without a stream has to be harmless and must leave the writer failed, so a caller that
  // checks just at the end still learns of it.
  writer.WriteHeader();
  EXPECT_TRUE(writer.Failed());
}

}  // namespace
