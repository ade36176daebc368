// Each drawing operation of the EPS writer and the lines it prints, beside the PDF writer's.
#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/formats/pdf/eps/memory_eps.h"

namespace {

// Checks the exact bytes printed by single operations of EPSFWriter. A table pairs a call with its
// expected text, and one parameterized test runs each row on a MemoryEps of its own, so no row
// sees state left by another. The lines are compared whole, with their line ends, so an extra
// operator fails as surely as a wrong number. A separate test repeats two operations under a
// locale that writes decimals with a comma.
struct EpsOperationCase {
  const char* name;
  std::function<void(EPSFWriter&)> call;
  const char* lines;
};

// Coordinates of paths get four decimals and the other numbers three, so 0.00004 rounds to 0.0000;
// a value that is not finite becomes 0. Characters are written as the octal of their low byte:
// u'A' is 65, or \101, and U+0141 also ends in 0x41 and prints the same. Angles come in radians:
// 0.5 is 28.648 degrees.
const EpsOperationCase kEpsOperations[] = {
    {"MoveTo", [](EPSFWriter& w) { w.MoveTo(1.5, -2); }, "1.5000 -2.0000 m\r\n"},
    {"LineTo", [](EPSFWriter& w) { w.LineTo(10.25, 0.00004); }, "10.2500 0.0000 l\r\n"},
    {"CurveTo", [](EPSFWriter& w) { w.CurveTo(1, 2, 3, 4, 5, 6); },
     "1.0000 2.0000 3.0000 4.0000 5.0000 6.0000 c\r\n"},
    {"NotFiniteCoordinate", [](EPSFWriter& w) { w.MoveTo(std::nan(""), std::numeric_limits<double>::infinity()); },
     "0.0000 0.0000 m\r\n"},
    {"Painting",
     [](EPSFWriter& w) {
       w.NewPath();
       w.ClosePath();
       w.Stroke();
       w.EoFill();
     },
     "newpath\r\nclosepath\r\nstroke\r\neofill\r\n"},
    {"LineWidth", [](EPSFWriter& w) { w.SetLineWidth(1.5f); }, "1.500 setlinewidth\r\n"},
    {"EmptyDash", [](EPSFWriter& w) { w.SetDash({}); }, "[] 0 setdash\r\n"},
    {"Dash", [](EPSFWriter& w) { w.SetDash({3, 1}); }, "[3.000 1.000 ] 0 setdash\r\n"},
    {"CapAndJoinAreRound",
     [](EPSFWriter& w) {
       // The arguments 0 and 2 are not passed on: both operators print 1, which is round in
       // PostScript.
       w.SetLineCap(0);
       w.SetLineJoin(2);
     },
     "1 setlinecap\r\n1 setlinejoin\r\n"},
    {"RgbFillAndStroke",
     [](EPSFWriter& w) {
       // PostScript has a single current colour, so the last argument, fill or stroke, leaves no
       // trace in the output. In the modes 0 and 2 the fourth component is dropped as well.
       w.SetColor(0, 0, 1, 0.5f, 0, true);
       w.SetColor(1, 0.5f, 0, 0, 2, false);
     },
     "0.000 0.000 1.000 setrgbcolor\r\n1.000 0.500 0.000 setrgbcolor\r\n"},
    {"Cmyk", [](EPSFWriter& w) { w.SetColor(0.1f, 0.2f, 0.3f, 0.4f, kColorModeCmyk, false); },
     "0.100 0.200 0.300 0.400 setcmykcolor\r\n"},
    {"PagesWriteNothing",
     [](EPSFWriter& w) {
       w.BeginPage(0);
       w.EndPage(0);
     },
     ""},
    {"Text",
     [](EPSFWriter& w) {
       // The gsave and grestore around the text keep its font and position from reaching whatever
       // is drawn next.
       w.BeginText();
       w.SetFont(7, 12);
       w.ShowChar(10, 20, u'A', 0);
       w.EndText();
     },
     "gsave\r\n/F7 findfont 12.000 scalefont setfont\r\n10.000 20.000 m\r\n(\\101) show\r\ngrestore\r\n"},
    // A key from 2^31 (a face with CJK names) is named alike where it is defined and selected.
    {"KeyFromTwoToTheThirtyFirst", [](EPSFWriter& w) { w.SetFont(static_cast<int>(0x80000001u), 10); },
     "/F2147483649 findfont 10.000 scalefont setfont\r\n"},
    // A turned text turns about its own start and leaves the page unturned for the next one.
    {"TurnedString", [](EPSFWriter& w) { w.ShowString(1, 2, u"A\u0141", 0.5f); },
     "gsave\r\n1.000 2.000 translate\r\n28.648 rotate\r\n0 0 m\r\n(\\101\\101) show\r\ngrestore\r\n"},
    {"EmptyString", [](EPSFWriter& w) { w.ShowString(1, 2, u"", 0); }, "1.000 2.000 m\r\n"},
};

class EpsOperations : public ::testing::TestWithParam<EpsOperationCase> {};

TEST_P(EpsOperations, PrintTheirLines) {
  MemoryEps eps;
  GetParam().call(eps.writer());
  EXPECT_EQ(eps.Bytes(), GetParam().lines);
  EXPECT_FALSE(eps.writer().Failed());
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Writer, EpsOperations, ::testing::ValuesIn(kEpsOperations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EpsOperationNumbers, KeepTheFullStopInALocaleWithADecimalComma) {
  // The name is copied because the next setlocale may overwrite the string the pointer refers to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  MemoryEps eps;
  eps.writer().MoveTo(1.5, 2.25);
  eps.writer().SetLineWidth(0.5f);
  // The locale holds for the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(eps.Bytes(), "1.5000 2.2500 m\r\n0.500 setlinewidth\r\n");
}

}  // namespace
