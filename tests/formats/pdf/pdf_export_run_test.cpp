// The whole PDF export of a drawing: every page at the page size, background pages under the
// pages that show them, the drawing's texts, and the file as the independent readers see it; a
// failed export leaves an earlier file of the name as it was.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "formats/pdf/pdf_export_device.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "tests/formats/pdf/pdf_read_back.h"
#include "tests/support/temp_folder.h"

namespace {

// Two pages of 100 x 50 mm: "Backdrop" with a hatched box, and "Floor" with a gradient box that
// shows Backdrop behind it.
struct TwoPageDrawing {
  CKVDocument document;
  TwoPageDrawing() {
    document.InitNewDocument();
    // Drawing units are tenths of a millimetre, so this paper is 1000 x 500 units and both boxes
    // below lie well inside it.
    document.SetCustomPaper(u"100 mm", u"50 mm", false);
    document.SetDocText(CKVDocument::DocText::kTitle, u"Rack \u0416 plan", false);
    document.SetDocText(CKVDocument::DocText::kAuthor, u"A. Engineer", false);
    document.BeginUserAction(true);
    CKVPage* backdrop = document.GetPageAt(0);
    backdrop->SetName(u"Backdrop");
    CKVPage* floor = document.InsertPage(nullptr, -1, false);
    floor->SetName(u"Floor");
    // The background is linked by page id, so the backdrop page has to exist before the floor page
    // can name it.
    floor->SetBackgroundId(backdrop->GetId());
    backdrop->DrawRect({100, 100}, {300, 200})->GetFillPart().SetPattern(5);
    floor->DrawRect({400, 100}, {600, 300})->GetFillPart().SetPattern(55);
    document.EndUserAction(false);
  }
};

class PdfExportRun : public ::testing::Test {
 protected:
  std::filesystem::path Target() const { return m_folder.path() / "rack plan.pdf"; }
  std::string Quoted() const { return "'" + Target().string() + "'"; }
  // The temporary stream closes at the end of the statement, so the text is in the file before an
  // export starts. Opening truncates, so a repeated call brings back exactly this text.
  void KeepAnEarlierFile() { std::ofstream(Target(), std::ios::binary) << "earlier export"; }
  // Counts what lies directly in the folder. A temporary file left beside the target would make it
  // 2 where the tests expect 1.
  size_t FilesInFolder() const {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder.path())) ++count;
    return count;
  }

  TempFolder m_folder;
};

TEST_F(PdfExportRun, APageWithABackgroundPageIsReadByQpdfAndPdfinfo) {
  TwoPageDrawing drawing;
  KeepAnEarlierFile();
  PDFExportDevice device;
  ASSERT_TRUE(device.Export(&drawing.document, Target().string()));
  EXPECT_EQ(FilesInFolder(), 1u);

  const PdfReadBack pdf = ReadPdf(ReadFileBytes(Target()));
  // The bookmarks name the pages: "Backdrop" and "Floor" in UTF-16.
  ASSERT_TRUE(pdf.objects.count(4) && pdf.objects.count(5));
  // Titles are hex strings of UTF-16, high byte first, after the mark FEFF: 0042 is B, 0061 is a.
  EXPECT_NE(pdf.objects.at(4).find("/Title <FEFF004200610063006B00640072006F0070>"), std::string::npos);
  EXPECT_NE(pdf.objects.at(5).find("/Title <FEFF0046006C006F006F0072>"), std::string::npos);

  // A missing qpdf drops just this check, while a missing pdfinfo skips the rest of the test, so
  // the checks that need no outside program come first.
  if (const std::string qpdf = PeerProgram(KV_QPDF_PROGRAM, "qpdf"); !qpdf.empty()) {
    const CommandResult check = RunProgram(qpdf + " --check " + Quoted());
    EXPECT_EQ(check.status, 0) << check.output;
  }
  const std::string pdfinfo = PeerProgram(KV_PDFINFO_PROGRAM, "pdfinfo");
  if (pdfinfo.empty()) GTEST_SKIP() << "pdfinfo is not installed";
  const CommandResult info = RunProgram(pdfinfo + " -enc UTF-8 " + Quoted());
  ASSERT_EQ(info.status, 0) << info.output;
  // The bytes D0 96 are U+0416 in UTF-8, as -enc asks for. The size has no line end because
  // pdfinfo may add a paper name after it.
  for (const char* line : {"Title:           Rack \xD0\x96 plan\n", "Author:          A. Engineer\n",
                           "Pages:           2\n", "Page size:       283 x 142 pts"})
    EXPECT_NE(info.output.find(line), std::string::npos) << line << "\n" << info.output;
}

TEST_F(PdfExportRun, TheDrawingScaleSizesTheDrawingNotThePage) {
  // An inch is 72 points or 254 units, so scale 1 gives 72/254 points a unit. The drawing scale
  // divides that: 0.5 doubles it to 144/254, and 4 quarters it to 18/254.
  const struct {
    double drawingScale;
    double pointsPerUnit;
  } cases[] = {{1.0, 72.0 / 254}, {0.5, 144.0 / 254}, {4.0, 18.0 / 254}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawingScale);
    TwoPageDrawing drawing;
    drawing.document.SetDrawingScale(c.drawingScale);
    ASSERT_DOUBLE_EQ(drawing.document.GetDrawingScale(), c.drawingScale);
    PDFExportDevice device;
    ASSERT_TRUE(device.Export(&drawing.document, Target().string()));
    EXPECT_DOUBLE_EQ(device.scale, c.pointsPerUnit);
    ASSERT_EQ(device.pages.size(), 2u);
    // The page keeps its size at each of the three scales: 1000 units are 283.46 points and 500
    // units are 141.73.
    EXPECT_FLOAT_EQ(device.pages[1].width, static_cast<float>(1000 * 72.0 / 254));
    EXPECT_FLOAT_EQ(device.pages[1].height, static_cast<float>(500 * 72.0 / 254));
    const PdfReadBack pdf = ReadPdf(ReadFileBytes(Target()));
    // The lookup below throws on a missing number, so the object is asked for first. Its MediaBox
    // holds whole points, 283.46 rounded down and 141.73 rounded up.
    ASSERT_TRUE(pdf.objects.count(8));
    EXPECT_NE(pdf.objects.at(8).find("/MediaBox [0 0 283 142]"), std::string::npos) << pdf.objects.at(8);
  }
}

TEST_F(PdfExportRun, WhatCannotBeExportedLeavesTheEarlierFile) {
  const struct {
    const char* label;
    bool document;
    // An empty path stands for the usual target; another path is taken relative to the test's
    // folder.
    std::filesystem::path target;
  } cases[] = {
      {"no drawing", false, {}},
      {"a folder that is not there", true, "gone/plan.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Written again on each turn, so that one case cannot hide damage done by the case before it.
    KeepAnEarlierFile();
    TwoPageDrawing drawing;
    PDFExportDevice device;
    const std::filesystem::path target = c.target.empty() ? Target() : m_folder.path() / c.target;
    std::string failure;
    EXPECT_FALSE(device.Export(c.document ? &drawing.document : nullptr, target.string(), &failure));
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(ReadFileBytes(Target()), "earlier export");
    // The count also shows that the missing folder was not created, since it would be a second
    // entry.
    EXPECT_EQ(FilesInFolder(), 1u);
  }
}

TEST_F(PdfExportRun, AFullDiskFailsTheExportAndLeavesTheEarlierFile) {
  KeepAnEarlierFile();
  // A file size limit makes the disk refuse the writes as a full one does.
  const pid_t child = ::fork();
  // The limit is set after the fork, so it binds the child alone. SIGXFSZ has to be ignored, or
  // the first write past the limit would kill the child instead of returning an error to the
  // export.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {600, 600};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    TwoPageDrawing drawing;
    PDFExportDevice device;
    // The status is turned round: 0 means the export reported failure. Leaving by _exit runs no
    // destructors, so the child's copy of the fixture does not touch the folder the parent still
    // reads.
    _exit(device.Export(&drawing.document, Target().string()) ? 1 : 0);
  }
  // If no child could be waited for, the status stays -1, which does not read as a normal exit, so
  // the test fails instead of passing unseen.
  int status = -1;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the export into a full disk was reported done";
  EXPECT_EQ(ReadFileBytes(Target()), "earlier export");
  EXPECT_EQ(FilesInFolder(), 1u);
}

}  // namespace
