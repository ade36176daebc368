// Each drawing operation of the PDF writer and the lines it prints into a page's content.
#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "formats/pdf/export_records.h"
#include "tests/formats/pdf/pdf_document_fixture.h"

namespace {

// Runs each table row's call on the writer of a fresh in-memory document and compares everything
// printed with the row's text, so a missing or an extra byte fails. As no two rows share a writer,
// a font or colour set by one can't reach the next. A separate test prints numbers while the
// process's locale has a decimal comma and puts the old locale back before comparing.
struct OperationCase {
  // Ends the generated test's name, so it must be unique in the table and hold letters, digits or
  // underscores only.
  const char* name;
  std::function<void(PDFWriter&)> call;
  // The whole output, line ends included; an empty text means that the call must print nothing.
  const char* lines;
};

const ImageEntry kImage{.key = 3};
const GradientEntry kGradient{.key = 101};
// A vector picture's brush: its key lies below zero, named as the page's patterns name it.
const GradientEntry kBrushGradient{.key = -3};

// Path coordinates take four decimals, so 0.00004 prints as 0.0000, while widths, dashes and
// colours take three. Numbers that are not finite print as zero, since PDF has no way to write
// them. Hatch styles 1 and 39 print nothing, whereas 5 and 38 do. A colour mode other than CMYK
// drops the fourth component.
const OperationCase kOperations[] = {
    {"MoveTo", [](PDFWriter& w) { w.MoveTo(1.5, -2); }, "1.5000 -2.0000 m\r\n"},
    {"LineTo", [](PDFWriter& w) { w.LineTo(10.25, 0.00004); }, "10.2500 0.0000 l\r\n"},
    {"CurveTo", [](PDFWriter& w) { w.CurveTo(1, 2, 3, 4, 5, 6); },
     "1.0000 2.0000 3.0000 4.0000 5.0000 6.0000 c\r\n"},
    {"NotFiniteCoordinate", [](PDFWriter& w) { w.MoveTo(std::nan(""), std::numeric_limits<double>::infinity()); },
     "0.0000 0.0000 m\r\n"},
    {"Painting",
     [](PDFWriter& w) {
       w.NewPath();
       w.ClosePath();
       w.Stroke();
       w.EoFill();
     },
     "n\r\nh\r\nS\r\nf*\r\n"},
    {"LineWidth", [](PDFWriter& w) { w.SetLineWidth(1.5f); }, "1.500 w\r\n"},
    {"EmptyDash", [](PDFWriter& w) { w.SetDash({}); }, "[] 0 d\r\n"},
    {"Dash", [](PDFWriter& w) { w.SetDash({3, 1}); }, "[3.000 1.000 ] 0 d\r\n"},
    {"CapAndJoin",
     [](PDFWriter& w) {
       w.SetLineCap(0);
       w.SetLineJoin(1);
     },
     "0 J\r\n1 j\r\n"},
    {"RgbFill", [](PDFWriter& w) { w.SetColor(0, 0, 1, 0.5f, 0, true); }, "0.000 0.000 1.000 rg\r\n"},
    {"RgbStroke", [](PDFWriter& w) { w.SetColor(1, 0.5f, 0, 0, 2, false); }, "1.000 0.500 0.000 RG\r\n"},
    {"CmykFill", [](PDFWriter& w) { w.SetColor(0.1f, 0.2f, 0.3f, 0.4f, kColorModeCmyk, true); },
     "0.100 0.200 0.300 0.400 k\r\n"},
    {"CmykStroke", [](PDFWriter& w) { w.SetColor(0.1f, 0.2f, 0.3f, 0.4f, kColorModeCmyk, false); },
     "0.100 0.200 0.300 0.400 K\r\n"},
    {"HatchRgb", [](PDFWriter& w) { w.SetPatternFill(0, 0, 1, 0, 0, 5); },
     "/KVCl cs\r\n0.000 0.000 1.000 /KVPD5 scn\r\n"},
    {"HatchCmyk", [](PDFWriter& w) { w.SetPatternFill(0, 1, 0, 0.5f, kColorModeCmyk, 38); },
     "/KVKl cs\r\n0.000 1.000 0.000 0.500 /KVPD38 scn\r\n"},
    {"HatchStyleBelowTheHatches", [](PDFWriter& w) { w.SetPatternFill(0, 0, 1, 0, 0, 1); }, ""},
    {"HatchStyleAboveTheHatches", [](PDFWriter& w) { w.SetPatternFill(0, 0, 1, 0, 0, 39); }, ""},
    {"Shading", [](PDFWriter& w) { w.SetShading(kGradient); }, "/KVCl cs\r\n/KVPD101 scn\r\n"},
    {"BrushShading", [](PDFWriter& w) { w.SetShading(kBrushGradient); }, "/KVCl cs\r\n/KVPD-3 scn\r\n"},
    {"Image", [](PDFWriter& w) { w.DrawImage(kImage, 10, 20, 30, 40, 0); },
     "q\r\n1 0 0 1 10.000 20.000 cm\r\n30.000 0 0 40.000 0 0 cm\r\n/KVI3 Do\r\nQ\r\n"},
    {"TurnedImage", [](PDFWriter& w) { w.DrawImage(kImage, 0, 0, 1, 2, 0.5f); },
     "q\r\n1 0 0 1 0.000 0.000 cm\r\n0.8776 0.4794 -0.4794 0.8776 0 0 cm\r\n1.000 0 0 2.000 0 0 cm\r\n"
     "/KVI3 Do\r\nQ\r\n"},
    {"Text",
     [](PDFWriter& w) {
       w.BeginText();
       w.SetFont(7, 12);
       // The character goes out as its UTF-16 code in four hex digits: u'A' is 0041.
       w.ShowChar(10, 20, u'A', 0);
       w.EndText();
     },
     "BT\r\n/F7 12.000 Tf\r\n10.000 20.000 Td\r\n<0041> Tj\r\nET\r\n"},
    {"FontWithoutKey", [](PDFWriter& w) { w.SetFont(-1, 10); }, "/F 10.000 Tf\r\n"},
    {"TurnedString", [](PDFWriter& w) { w.ShowString(1, 2, u"A\u0416", 0.5f); },
     "0.878 0.479 -0.479 0.878 1.000 2.000 Tm\r\n<00410416> Tj\r\n"},
};

class PdfOperations : public ::testing::TestWithParam<OperationCase> {};

TEST_P(PdfOperations, PrintTheirLines) {
  MemoryPdf pdf;
  GetParam().call(pdf.writer());
  EXPECT_EQ(pdf.Bytes(), GetParam().lines);
  EXPECT_FALSE(pdf.writer().Failed());
}

INSTANTIATE_TEST_SUITE_P(Writer, PdfOperations, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PdfOperationNumbers, KeepTheFullStopInALocaleWithADecimalComma) {
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // A failed setlocale changes nothing, so skipping here leaves no locale to restore.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  MemoryPdf pdf;
  pdf.writer().MoveTo(1.5, 2.25);
  pdf.writer().SetLineWidth(0.5f);
  // The locale belongs to the whole process; left in place, it would reach the tests that run
  // after this one.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(pdf.Bytes(), "1.5000 2.2500 m\r\n0.500 w\r\n");
}

}  // namespace
