// The header of an EPS file and the resources its writer makes where they are used: hatch
// patterns, gradient shadings and inline pictures.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/formats/pdf/eps/memory_eps.h"

namespace {

// Checks the text of the EPS header and of the patterns, shadings and pictures the writer prints
// inline. The tests drive a MemoryEps directly, without a document, and mostly look for whole
// lines: Lines cuts the output at its CRLF ends, adding no empty line after the last one, and
// HasLine compares complete lines. Gradient and Pixels supply the small inputs. Where the order of
// neighbouring lines matters, a test searches the raw bytes or steps on from a line it has found.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    // A last line without an ending is kept; the start then passes the end of the text and the
    // loop stops.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Whole lines are compared because many expected lines could begin a longer one, as "0 0 1 0"
// begins "0 0 1 00".
bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& l : Lines(text))
    if (l == line) return true;
  return false;
}

// The bounding box in whole points grows outwards; the high-resolution box keeps the decimals.
struct BoxCase {
  float width, height;
  const char* box;
  const char* hiRes;
};

TEST(EpsHeader, TheBoundingBoxIsTheWholePointsAroundThePage) {
  // A page of 595.3 by 841.9 needs 596 by 842 whole points, a whole size stays as it is, and 0.2
  // becomes 1 while 0 remains 0.
  const BoxCase cases[] = {
      {595.3f, 841.9f, "%%BoundingBox: 0 0 596 842", "%%HiResBoundingBox: 0 0 595.300 841.900"},
      {612, 792, "%%BoundingBox: 0 0 612 792", "%%HiResBoundingBox: 0 0 612.000 792.000"},
      {0.2f, 0, "%%BoundingBox: 0 0 1 0", "%%HiResBoundingBox: 0 0 0.200 0.000"},
  };
  for (const BoxCase& c : cases) {
    MemoryEps eps;
    eps.writer().WriteHeader(c.width, c.height, 0);
    const std::string bytes = eps.Bytes();
    EXPECT_TRUE(HasLine(bytes, c.box)) << bytes;
    EXPECT_TRUE(HasLine(bytes, c.hiRes)) << bytes;
  }
}

TEST(EpsHeader, OpensAsEpsAndDefinesThePathOperatorsInItsSetup) {
  MemoryEps eps;
  eps.writer().WriteHeader(100, 50, 1700000000);
  eps.writer().WriteTrailer();
  const std::vector<std::string> lines = Lines(eps.Bytes());
  // Stops the test on a short output, because front and back must not be called on an empty list.
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines.front(), "%!PS-Adobe-3.0 EPSF-3.0");
  EXPECT_TRUE(HasLine(eps.Bytes(), "%%CreationDate: 2023/11/14 22:13:20"));
  EXPECT_TRUE(HasLine(eps.Bytes(), "/re { rectfill } def"));
  EXPECT_EQ(lines.back(), "%%EOF");
  // An EPS is placed in another page, so the file leaves the showing of the page to whoever
  // includes it.
  EXPECT_EQ(eps.Bytes().find("showpage"), std::string::npos);
}

TEST(EpsHeader, TheCreationDateIsTheExportTime) {
  EXPECT_EQ(EpsDate(0), "1970/01/01 00:00:00");
  // The leap day checks the calendar: 2000 divides by 400, so it does have a 29 February.
  EXPECT_EQ(EpsDate(951782400), "2000/02/29 00:00:00");
}

// Each hatch cell as the screen draws it: a mask of the fill's rows, row 0 at the top of the
// cell, the highest bit leftmost, a 0 bit in the pattern's colour.
struct EpsHatchCase {
  int hatch;
  int mode;
  const char* color;
  const char* mask;
};

// Hatch 4 has one 0 bit a row, moving right by one from 7F to FE, which gives a falling diagonal.
// Hatch 22 alternates two empty rows (FF) with two full ones (00). The fourth colour component,
// 0.5, appears only in the CMYK case.
TEST(EpsHatches, TheCellIsTheFillsRowsDrawnAsTheScreenDrawsThem) {
  const EpsHatchCase cases[] = {
      {4, 0, "0.000 0.000 1.000 setrgbcolor", "8 8 false [1 0 0 -1 0 8] {<7FBFDFEFF7FBFDFE>} imagemask"},
      {22, kColorModeCmyk, "0.000 0.000 1.000 0.500 setcmykcolor",
       "8 8 false [1 0 0 -1 0 8] {<FFFF0000FFFF0000>} imagemask"},
  };
  for (const EpsHatchCase& c : cases) {
    MemoryEps eps;
    eps.writer().SetPatternFill(0, 0, 1, 0.5f, c.mode, c.hatch);
    const std::vector<std::string> lines = Lines(eps.Bytes());
    const auto color = std::find(lines.begin(), lines.end(), c.color);
    ASSERT_NE(color, lines.end()) << eps.Bytes();
    // Makes sure two more lines follow the colour before they are read as color[1] and color[2].
    ASSERT_GT(lines.end() - color, 2);
    EXPECT_EQ(color[1], "0 setlinewidth");
    EXPECT_EQ(color[2], c.mask);
    const std::string style = std::to_string(c.hatch);
    // The pattern is named after its hatch number, so the definition and the setcolor that selects
    // it have to agree on it.
    EXPECT_TRUE(HasLine(eps.Bytes(), "/cp" + style + " exch def"));
    EXPECT_TRUE(HasLine(eps.Bytes(), "cp" + style + " setcolor"));
    EXPECT_TRUE(HasLine(eps.Bytes(), "/BBox [0 0 8.0000 8.0000]"));
  }
}

TEST(EpsHatches, AStyleThatIsNoHatchPaintsADotInTheCell) {
  MemoryEps eps;
  eps.writer().SetPatternFill(0, 0, 0, 0, 0, 0);
  // The dot is centred on 4 4 with a radius of 2.5, so it reaches from 1.5 to 6.5 both ways.
  EXPECT_TRUE(HasLine(eps.Bytes(), "4 4 2.5000 0 360 arc eofill"));
  EXPECT_TRUE(HasLine(eps.Bytes(), "/cp0 exch def"));
}

// The first corner is the upper left and the second the lower right, with y running up, so y1 is
// normally the larger. The colours come out as 00 for the first and FF for the second.
GradientEntry Gradient(int pattern, float x1, float y1, float x2, float y2) {
  GradientEntry gradient;
  gradient.pattern = pattern;
  gradient.color1 = ExportColor(0);
  gradient.color2 = ExportColor(255);
  gradient.x1 = x1;
  gradient.y1 = y1;
  gradient.x2 = x2;
  gradient.y2 = y2;
  return gradient;
}

// The axial and radial shadings and where their ends lie.
struct ShadingCase {
  const char* name;
  GradientEntry gradient;
  const char* type;
  const char* coords;
};

TEST(EpsShadings, AxialAndRadialShadingsRunBetweenTheirEnds) {
  // The linear cases run through the middle of the box, so 10 to 110 gives 60 on the other axis.
  // Radial coordinates are centre and radius twice: the box of 100 by 40 starts at 50 20 with
  // radius 20, half its height, and ends at 0. The corner case lies 20 in from the left and 20
  // below the top.
  const ShadingCase cases[] = {
      {"left to right", Gradient(50, 10, 110, 110, 10), "/ShadingType 2", "/Coords [110.000 60.000 10.000 60.000]"},
      {"from the top", Gradient(52, 10, 110, 110, 10), "/ShadingType 2", "/Coords [60.000 10.000 60.000 110.000]"},
      {"about the centre", Gradient(65, 0, 40, 100, 0), "/ShadingType 3",
       "/Coords [50.000 20.000 20.000 50.000 20.000 0.000]"},
      {"near the first corner", Gradient(61, 0, 100, 100, 0), "/ShadingType 3",
       "/Coords [20.000 80.000 100.000 20.000 80.000 10.000]"},
      // A box of no width would make the two ends one point: the shading gets one point of width.
      {"no width", Gradient(51, 10, 110, 10, 10), "/ShadingType 2", "/Coords [10.000 60.000 11.000 60.000]"},
  };
  for (const ShadingCase& c : cases) {
    MemoryEps eps;
    eps.writer().SetShading(c.gradient);
    const std::string bytes = eps.Bytes();
    EXPECT_TRUE(HasLine(bytes, c.type)) << c.name;
    EXPECT_TRUE(HasLine(bytes, c.coords)) << c.name << "\n" << bytes;
    // The coordinates are already those of the page, so a matrix would move them a second time.
    EXPECT_EQ(bytes.find("/Matrix"), std::string::npos) << c.name;
    // From the second colour at the first end to the first colour at the second.
    EXPECT_NE(bytes.find("/DataSource <\r\nFF FF FF\r\n00 00 00\r\n>\r\n"), std::string::npos) << c.name;
    EXPECT_TRUE(HasLine(bytes, "kv5_shad setpattern")) << c.name;
  }
}

TEST(EpsShadings, ASampledShadingHoldsThePdfSamplesOverTheBox) {
  MemoryEps eps;
  eps.writer().SetShading(Gradient(55, 10, 110, 110, 10));
  const std::string bytes = eps.Bytes();
  EXPECT_TRUE(HasLine(bytes, "/ShadingType 1"));
  EXPECT_TRUE(HasLine(bytes, "/Size [ 3 3 ]"));
  // Maps the unit square onto the box with y turned over: 0 0 lands on the upper left corner, 10
  // 110, and 1 1 on the lower right, 110 10.
  EXPECT_TRUE(HasLine(bytes, "/Matrix [100.000 0 0 -100.000 10.000 110.000]"));
  std::string rows;
  // The first coordinate varies fastest, so the nine samples are three rows across the box: second
  // colour, first colour, second colour.
  for (const char* sample : {"FF", "FF", "FF", "00", "00", "00", "FF", "FF", "FF"})
    rows += std::string(sample) + " " + sample + " " + sample + "\r\n";
  EXPECT_NE(bytes.find("/DataSource <\r\n" + rows + ">\r\n"), std::string::npos) << bytes;
}

TEST(EpsShadings, ABoxOfNoSizeKeepsTheShadingMatrixInvertible) {
  MemoryEps eps;
  eps.writer().SetShading(Gradient(60, 10, 20, 10, 20));
  // Width and height are both 0 here and are raised to 1, since a matrix with a zero scale has no
  // inverse.
  EXPECT_TRUE(HasLine(eps.Bytes(), "/Matrix [1.000 0 0 -1.000 10.000 20.000]")) << eps.Bytes();
  EXPECT_TRUE(HasLine(eps.Bytes(), "/Size [ 31 31 ]"));
}

TEST(EpsShadings, TwoGradientsEachDefineThePatternTheirFillUses) {
  MemoryEps eps;
  eps.writer().SetShading(Gradient(50, 0, 10, 10, 0));
  eps.writer().SetShading(Gradient(66, 0, 10, 10, 0));
  const std::string bytes = eps.Bytes();
  // Both gradients share one name. That works because a definition is used straight after it is
  // made, before the next one replaces it.
  const size_t first = bytes.find("/kv5_shad exch def");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(bytes.find("/kv5_shad exch def", first + 1), std::string::npos);
}

std::vector<uint8_t> Pixels(int width, int height) {
  // The fourth byte of a pixel stays 0, and the pictures are still written in full, so it plays no
  // part in the output.
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
  for (size_t k = 0; k < pixels.size(); k += 4) {
    pixels[k] = 0x10;      // blue
    pixels[k + 1] = 0x20;  // green
    pixels[k + 2] = 0x30;  // red
  }
  return pixels;
}

TEST(EpsPictures, APixelIsWrittenAsItsRedGreenAndBlue) {
  const std::vector<uint8_t> pixels = Pixels(1, 1);
  MemoryEps eps;
  // The last five numbers are x, y, width, height and turn; with a turn of 0 no rotate line is
  // printed.
  eps.writer().DrawImage({.width = 1, .height = 1, .rowBytes = 4, .data = pixels.data()}, 10, 20, 30, 40, 0);
  EXPECT_EQ(eps.Bytes(),
            "gsave\r\n10.000 20.000 translate\r\n30.000 40.000 scale\r\n1 1 8 [1 0 0 -1 0 1]\r\n"
            "{ currentfile 1 string readhexstring pop }\r\nfalse 3 colorimage\r\n302010\r\ngrestore\r\n");
}

TEST(EpsPictures, DataLinesStayWithinTheDscLimitAndEachRowStartsALine) {
  constexpr int kWidth = 100, kHeight = 3;
  const std::vector<uint8_t> pixels = Pixels(kWidth, kHeight);
  MemoryEps eps;
  eps.writer().DrawImage({.width = kWidth, .height = kHeight, .rowBytes = kWidth * 4, .data = pixels.data()}, 0, 0,
                         1, 1, 0.5f);
  const std::vector<std::string> lines = Lines(eps.Bytes());
  EXPECT_TRUE(HasLine(eps.Bytes(), "28.648 rotate"));
  size_t hex = 0, dataLines = 0;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), kEpsDataLineLimit) << line;
    // A line of nothing but hexadecimal digits is taken as picture data; operator lines contain
    // other characters and are passed over.
    if (line.find_first_not_of("0123456789ABCDEF") != std::string::npos) continue;
    hex += line.size();
    ++dataLines;
  }
  EXPECT_EQ(hex, size_t{kWidth * kHeight * 6});
  // A pixel takes six digits, so 42 pixels fill 252 of a line and a 43rd would make 258. Three
  // lines for each of three rows make nine.
  EXPECT_EQ(dataLines, 9u);  // 42 + 42 + 16 pixels a row
}

TEST(EpsPictures, APictureWithoutDecodedPixelsIsLeftOut) {
  const uint8_t jpeg[4] = {0xFF, 0xD8, 0xFF, 0xD9};
  MemoryEps eps;
  eps.writer().DrawImage({.format = kImageFormatJpeg, .width = 1, .height = 1, .data = jpeg, .dataLength = 4}, 0, 0,
                         1, 1, 0);
  // Two pixels need 8 bytes a row but only 4 are given, so drawing them would read past the end of
  // the array.
  eps.writer().DrawImage({.width = 2, .height = 1, .rowBytes = 4, .data = jpeg}, 0, 0, 1, 1, 0);  // rows too short
  EXPECT_EQ(eps.Bytes(), "");
}

}  // namespace
