// The hatch tiling patterns and gradient shadings of the pattern block.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/pdf/gradient_samples.h"
#include "formats/pdf/gradient_tables.h"
#include "tests/formats/pdf/pdf_read_back.h"
#include "tests/formats/pdf/pdf_resource_fixture.h"

namespace {

// Writes small documents holding only hatches or gradients, reads them back and compares the
// pattern objects with the expected text and bytes. Each hatch and each gradient takes five object
// numbers in a row, starting at this one, hatches first; the tests find an object by adding its
// offset to this number. Other tests look at the gradient's sample grid, the blend tables behind
// it and the conversion of CMYK colours.
constexpr unsigned kPatterns = 9;  // the first pattern object of a one-page document without fonts

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  // Reading the bytes as unsigned keeps the shift below from giving a negative index for values
  // from 80 hex up.
  for (unsigned char b : bytes) {
    if (!hex.empty()) hex += ' ';
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0xF];
  }
  return hex;
}

TEST(PdfPatterns, ADocumentWithoutHatchesOrGradientsHasNoPatternObjects) {
  // The size counts object 0 too, so it equals the next free number: 9 here means that objects 0
  // to 8 are all there is.
  const PdfReadBack pdf = WrittenResourceDocument({});
  EXPECT_EQ(pdf.size, kPatterns);
  for (const auto& [number, object] : pdf.objects) EXPECT_EQ(object.find("/PatternType"), std::string::npos) << number;
}

// Each hatch cell as the screen shows it: the image rows are the fill's rows, top row first, and
// the cell is drawn unturned (an image's first row is the top of its square).
struct HatchCase {
  int hatch;
  // One byte per row, the leftmost pixel in the highest bit. In an image mask a 0 bit paints, so
  // 7F marks only the first pixel of its row and BF only the second.
  const char* rows;
};

const HatchCase kHatches[] = {
    {11, "AA 55 AA 55 AA 55 AA 55"},  // checkerboard
    {2, "FF FF FF 00 FF FF FF FF"},   // one horizontal line, below the middle
    {4, "7F BF DF EF F7 FB FD FE"},   // a diagonal from the top-left corner
    {38, "DF FF FD FF DF FF FD FF"},
};

TEST(PdfPatterns, AHatchIsATilingPatternOfItsCellDrawnTopRowFirst) {
  for (const HatchCase& c : kHatches) {
    SCOPED_TRACE(c.hatch);
    ResourceDocument document;
    document.hatches = {c.hatch};
    const PdfReadBack pdf = WrittenResourceDocument(document);
    // The five are the pattern, its stream length, its resources, the image and the image's
    // length. Asserted, as the lookups below need them to exist.
    ASSERT_EQ(pdf.size, kPatterns + 5);
    const std::string n = std::to_string(c.hatch);
    // The cell is a unit square that the matrix scales to 8 by 8 points, one point per image
    // pixel. Paint type 2 gives the cell no colour of its own; the page supplies it when it
    // selects the pattern.
    EXPECT_EQ(pdf.objects.at(kPatterns),
              "9 0 obj\r\n<<\r\n/Type /Pattern\r\n/PatternType 1\r\n/PaintType 2\r\n/Matrix [8 0 0 8 0 0]\r\n"
              "/Resources 11 0 R\r\n/TilingType 1\r\n/BBox [0 0 1 1]\r\n/XStep 1\r\n/YStep 1\r\n/Length 10 0 R\r\n"
              ">>\r\nstream\r\nq /KVPd" + n + " Do Q\r\nendstream\r\nendobj");
    // The drawing line has 12 characters besides the hatch number, and its line end adds 2: hatch
    // 11 gives 16, hatch 2 gives 15.
    EXPECT_EQ(pdf.objects.at(kPatterns + 1), "10 0 obj\r\n" + std::to_string(14 + n.size()) + "\r\nendobj");
    EXPECT_EQ(pdf.objects.at(kPatterns + 2), "11 0 obj\r\n<<\r\n/ProcSet [/PDF /ImageB]\r\n/XObject<<\r\n/KVPd" + n +
                                                 " 12 0 R\r\n>>\r\n>>\r\nendobj");
    const std::string& image = pdf.objects.at(kPatterns + 3);
    EXPECT_NE(image.find("/Width 8\r\n/Height 8\r\n/BitsPerComponent 1\r\n/ImageMask true\r\n/Length 13 0 R\r\n>>"),
              std::string::npos);
    // The image is stored unpacked, so its length is the plain 8 bytes of the cell.
    EXPECT_EQ(image.find("/Filter"), std::string::npos);
    EXPECT_EQ(Hex(StreamData(image)), c.rows);
    EXPECT_EQ(pdf.objects.at(kPatterns + 4), "13 0 obj\r\n8\r\nendobj");
  }
}

// The box runs from (10, 200) to (110, 150), so its width is 100 and its height is -50: the second
// corner lies lower on the page.
GradientEntry Gradient(int pattern, ExportColor c1, ExportColor c2) {
  GradientEntry gradient;
  gradient.key = 100;
  gradient.pattern = pattern;
  gradient.color1 = c1;
  gradient.color2 = c2;
  gradient.x1 = 10;
  gradient.y1 = 200;
  gradient.x2 = 110;
  gradient.y2 = 150;
  return gradient;
}

// Components run from 0 to 255 here, unlike the 0 to 1 that the writer's colour operators print.
ExportColor Rgb(float r, float g, float b) {
  ExportColor color;
  color.c0 = r;
  color.c1 = g;
  color.c2 = b;
  return color;
}

const ExportColor kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255);

TEST(PdfPatterns, AGradientIsAShadingPatternOverTheObjectsBoxWithAFreeFifthNumber) {
  ResourceDocument document;
  document.gradients = {Gradient(50, kRed, kBlue)};
  const PdfReadBack pdf = WrittenResourceDocument(document);
  ASSERT_EQ(pdf.size, kPatterns + 5);
  // The matrix carries the unit square onto the box: (0, 0) lands on (10, 200) and (1, 1) on (110,
  // 150).
  EXPECT_EQ(pdf.objects.at(kPatterns),
            "9 0 obj\r\n<<\r\n/Type /Pattern\r\n/PatternType 2\r\n/Shading 10 0 R\r\n"
            "/Matrix [100.000 0 0 -50.000 10.000 200.000]\r\n>>\r\nendobj");
  EXPECT_EQ(pdf.objects.at(kPatterns + 1),
            "10 0 obj\r\n<<\r\n/ShadingType 1\r\n/ColorSpace /DeviceRGB\r\n/Domain [0 1 0 1]\r\n/Function 11 0 R\r\n"
            "/AntiAlias true\r\n>>\r\nendobj");
  const std::string& function = pdf.objects.at(kPatterns + 2);
  EXPECT_NE(function.find("<<\r\n/FunctionType 0\r\n/Domain [0 1 0 1]\r\n/Range [ 0 1 0 1 0 1]\r\n/BitsPerSample 8\r\n"
                          "/Size [2 2]\r\n/Length 12 0 R\r\n/Filter /FlateDecode\r\n>>\r\nstream\r\n"),
            std::string::npos)
      << function;
  // Three bytes per sample, with x changing fastest: both rows read red, then blue, so the colour
  // runs from left to right.
  EXPECT_EQ(Hex(StreamData(function)), "FF 00 00 00 00 FF FF 00 00 00 00 FF");
  // A gradient needs only four objects. Its fifth number, 13, still has a line in the
  // cross-reference table, marked free.
  EXPECT_EQ(pdf.xrefLines[kPatterns + 4], "0000000000 00000 f");
}

struct MatrixCase {
  const char* name;
  float x1, y1, x2, y2;
  const char* matrix;
};

// A side that is zero, under 0.01 or not finite becomes 1; otherwise the matrix would flatten the
// unit square and could not be inverted. The other side and the origin keep their values.
const MatrixCase kMatrices[] = {
    {"zero width", 10, 200, 10, 150, "/Matrix [1.000 0 0 -50.000 10.000 200.000]"},
    {"below a hundredth high", 10, 200, 20, 200.005f, "/Matrix [10.000 0 0 1.000 10.000 200.000]"},
    {"not finite", 10, 200, std::numeric_limits<float>::infinity(), 150,
     "/Matrix [1.000 0 0 -50.000 10.000 200.000]"},
};

TEST(PdfPatterns, AGradientBoxWithoutExtentGetsUnitSides) {
  for (const MatrixCase& c : kMatrices) {
    ResourceDocument document;
    GradientEntry gradient = Gradient(50, kRed, kBlue);
    gradient.x1 = c.x1;
    gradient.y1 = c.y1;
    gradient.x2 = c.x2;
    gradient.y2 = c.y2;
    document.gradients = {gradient};
    EXPECT_NE(WrittenResourceDocument(document).objects.at(kPatterns).find(c.matrix), std::string::npos) << c.name;
  }
}

struct SampleCase {
  int pattern;
  // Grid width times height times three colour bytes: 2 x 2 gives 12, 3 x 3 gives 27 and 31 x 31
  // gives 2883.
  size_t bytes;
  const char* size;
  const char* first;  // the first samples, c1 red and c2 blue
};

// Kinds 51 to 55 are told apart by their opening samples: 52 fills its first row with red and
// starts the second with blue, so it runs along y. In the large grids the red and blue shares add
// up to 255, as in 17 and E8 hex.
const SampleCase kSamples[] = {
    {51, 12, "/Size [2 2]", "00 00 FF FF 00 00"},
    {52, 12, "/Size [2 2]", "FF 00 00 FF 00 00 00 00 FF"},
    {53, 12, "/Size [2 2]", "00 00 FF 00 00 FF FF 00 00"},
    {54, 27, "/Size [3 3]", "00 00 FF FF 00 00 00 00 FF"},
    {55, 27, "/Size [3 3]", "00 00 FF 00 00 FF 00 00 FF"},
    {56, 2883, "/Size [31 31]", "FF 00 00"},  // the first colour at the first corner
    {60, 2883, "/Size [31 31]", "17 00 E8"},  // the ring's border
    {67, 2883, "/Size [31 31]", "BC 00 43"},  // reversed blend
};

TEST(PdfPatterns, EachGradientKindHasItsGridAndSamples) {
  for (const SampleCase& c : kSamples) {
    SCOPED_TRACE(c.pattern);
    ResourceDocument document;
    document.gradients = {Gradient(c.pattern, kRed, kBlue)};
    const std::string function = WrittenResourceDocument(document).objects.at(kPatterns + 2);
    EXPECT_NE(function.find(c.size), std::string::npos);
    const std::string samples = StreamData(function);
    EXPECT_EQ(samples.size(), c.bytes);
    // Only as many characters as the case lists are compared, so a large grid is checked by its
    // first sample and its size.
    EXPECT_EQ(Hex(samples).substr(0, std::string(c.first).size()), c.first);
  }
}

TEST(PdfPatterns, TheBlendTablesHoldTheScreensRows) {
  // The two neighbours in the middle row pin a sharp jump, from F4 to 00, which a table shifted by
  // one column would miss.
  EXPECT_EQ(GradientBlend(GradientBlendTable('A'), 15, 14), 0xF4);
  EXPECT_EQ(GradientBlend(GradientBlendTable('A'), 15, 15), 0x00);
  EXPECT_EQ(GradientBlend(GradientBlendTable('B'), 15, 11), 0x10);
  EXPECT_EQ(GradientBlend(GradientBlendTable('C'), 15, 16), 0x68);
  EXPECT_EQ(GradientBlend(GradientBlendTable('D'), 30, 12), 0xBC);
  EXPECT_EQ(GradientBlend(GradientBlendTable('E'), 0, 15), 0x9C);
  // Compares each entry below the diagonal with its mirror image above it, which catches swapped
  // rows and columns. Table A is not in the list, so no symmetry is asked of it.
  for (char table : {'B', 'C', 'D', 'E'})
    for (int r = 0; r < kGradientTableSide; ++r)
      for (int c = 0; c < r; ++c)
        ASSERT_EQ(GradientBlend(GradientBlendTable(table), r, c), GradientBlend(GradientBlendTable(table), c, r))
            << table << " " << r << " " << c;
}

// A brush's CMYK colours become the RGB the screen shows for them, not RGB read from C, M and Y.
TEST(PdfPatterns, CmykGradientColoursAreConvertedToRgb) {
  // Full magenta and yellow must come out as FF 01 01, a red. Taken directly as RGB, the first
  // three components would give 00 FF FF instead.
  ExportColor magentaYellow;
  magentaYellow.c0 = 0;
  magentaYellow.c1 = 255;
  magentaYellow.c2 = 255;
  magentaYellow.c3 = 0;
  magentaYellow.mode = kColorModeCmyk;
  // The copy keeps the CMYK mode; only the inks change, to black alone.
  ExportColor black = magentaYellow;
  black.c1 = black.c2 = 0;
  black.c3 = 255;
  ResourceDocument document;
  document.gradients = {Gradient(50, magentaYellow, black)};
  EXPECT_EQ(Hex(StreamData(WrittenResourceDocument(document).objects.at(kPatterns + 2))),
            "FF 01 01 01 01 01 FF 01 01 01 01 01");
}

TEST(PdfPatterns, HatchesComeBeforeGradientsAndEachGradientHasItsOwnObjects) {
  ResourceDocument document;
  document.hatches = {5, 7};
  document.gradients = {Gradient(50, kRed, kBlue), Gradient(50, kBlue, kRed)};
  // The helper gives every gradient key 100, so the second needs another to stand as an entry of
  // its own.
  document.gradients[1].key = 102;
  const PdfReadBack pdf = WrittenResourceDocument(document);
  // Four patterns of five numbers: the hatches start at 9 and 14, the gradients at 19 and 24. Each
  // gradient's shading follows directly, at 20 and 25.
  ASSERT_EQ(pdf.size, kPatterns + 20);
  EXPECT_NE(pdf.objects.at(kPatterns + 5).find("/PatternType 1"), std::string::npos);
  EXPECT_NE(pdf.objects.at(kPatterns + 10).find("/Shading 20 0 R"), std::string::npos);
  EXPECT_NE(pdf.objects.at(kPatterns + 15).find("/Shading 25 0 R"), std::string::npos);
  // Object 26 is the second gradient's function; blue before red shows that it does not share the
  // first one's samples.
  EXPECT_EQ(Hex(StreamData(pdf.objects.at(kPatterns + 17))), "00 00 FF FF 00 00 00 00 FF FF 00 00");
}

}  // namespace
