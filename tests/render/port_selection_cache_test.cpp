// The port keeps the pens and brushes it made; these cases change what a selection means between
// two selections of one pen or brush object, and check the second one draws the new values.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cctype>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/base/draw/region.h"
#include "render/raster/path_region_box.h"
#include "render/ports/port_dc.h"
#include "render/raster/region_qt.h"
#include "tests/render/pixel_colors.h"

namespace {

// Draws twice with one pen or brush object, changes something between the two selections, and
// reads pixels back to see what the second selection drew. Each parameterised case gets a fresh
// SelectionCacheFixture and hands it to a `between` function, which may change the object, the
// port's state, or the painter together with the image that is read. The first drawing, and what
// the cases draw in between, stays away from the place that is measured. The path tests at the end
// compare PathRegionBox with the box of a region really built from the same path, for chosen
// shapes and for seeded random ones.
constexpr QRgb kSelRed = 0xFFFF0000;
constexpr QRgb kSelBlue = 0xFF0000FF;
constexpr QRgb kSelCyan = 0xFF00FFFF;  // red drawn in XOR over white

struct SelectionCacheFixture {
  SelectionCacheFixture() {
    EnsureGuiApplication();
    first = QImage(64, 24, QImage::Format_RGB32);
    first.fill(Qt::white);
    // Copied before a painter opens on `first`, so both images start as the same blank white page.
    second = first.copy();
    firstPainter = std::make_unique<QPainter>(&first);
    secondPainter = std::make_unique<QPainter>(&second);
    port = std::make_unique<CKVPortDC>(nullptr, firstPainter.get());
    // Pins the width scale so that weight 1 means one pixel row. The case that raises it to 3.0
    // expects three rows from the same pen.
    port->ExchangeWidthScale(1.0);
    // These setters take red in the low byte, while QRgb has it in the third: 0x0000FF here reads
    // back as 0xFFFF0000, and 0xFF0000 as the blue 0xFF0000FF.
    pen.SetRGB(0x0000FF);  // red
    pen.SetWeight(1);
    brush.SetFillRGB(0x0000FF);
    brush.SetPattern(1);
  }
  // The port goes first because it draws through a raw painter pointer, and either painter may be
  // the attached one by now. The images are declared before the painters, so they outlive them
  // too.
  ~SelectionCacheFixture() {
    port.reset();
    firstPainter->end();
    secondPainter->end();
  }
  void Line(int y) {
    port->MoveTo(4, y);
    port->LineTo(60, y);
  }
  void Box(int top) {
    // Box(8) covers rows 8 to 12 with (30, 10) well inside, while Box(0) and Box(16) do not reach
    // row 10.
    const POINT box[4] = {{4, top}, {60, top}, {60, top + 4}, {4, top + 4}};
    port->Polygon(box, 4);
  }
  // Rows of column 30 around row 10 in the colour: the line drawn there, away from what the
  // cases draw above and below.
  int RowsAroundTen(QRgb colour) const {
    int rows = 0;
    // Counting rows checks colour and width at once: a five-pixel line at 10 covers rows 8 to 12.
    // The lines at 2 and 20 lie outside the window.
    for (int y = 5; y <= 15; ++y) rows += target->pixel(30, y) == colour ? 1 : 0;
    return rows;
  }

  QImage first;
  QImage second;
  std::unique_ptr<QPainter> firstPainter;
  std::unique_ptr<QPainter> secondPainter;
  std::unique_ptr<CKVPortDC> port;
  // Must follow the port when a case attaches the second painter, or the checks would read the
  // page drawn on earlier. It points into the fixture, which the declared destructor and the
  // unique_ptr members keep from being moved or copied.
  QImage* target = &first;
  CKVPen pen;
  CKVBrush brush;
};

struct PenCacheCase {
  const char* name;
  // Runs after the red one-pixel pen has been selected and drawn with.
  void (*between)(SelectionCacheFixture&);
  QRgb colour;  // of the line drawn after the pen is selected again
  int rows;
};

const PenCacheCase kPenCacheCases[] = {
    {"same pen twice", [](SelectionCacheFixture&) {}, kSelRed, 1},
    {"colour changed", [](SelectionCacheFixture& f) { f.pen.SetRGB(0xFF0000); }, kSelBlue, 1},
    {"width changed", [](SelectionCacheFixture& f) { f.pen.SetWeight(5); }, kSelRed, 5},
    {"width scale changed", [](SelectionCacheFixture& f) { f.port->ExchangeWidthScale(3.0); },
     kSelRed, 3},
    {"no pen between",
     [](SelectionCacheFixture& f) {
       CKVPen none;
       none.SetPattern(0);
       f.port->SelectPen(&none);
       f.Line(20);
     },
     kSelRed, 1},
    {"XOR drawing between",
     [](SelectionCacheFixture& f) {
       // Puts the earlier mode back before the pen is selected again. If the XOR state stuck to
       // the kept pen, the line on white would be cyan and no red row would be counted.
       const int rop = f.port->SetROP2(kR2XorPen);
       f.Line(20);
       f.port->SetROP2(rop);
     },
     kSelRed, 1},
    {"fill without a pen between",
     [](SelectionCacheFixture& f) {
       f.port->SelectBrush(&f.brush);
       // Clear of column 30 and of rows 5 to 15, since this fill is red as well and would
       // otherwise be counted as part of the line.
       const POINT box[4] = {{40, 16}, {50, 16}, {50, 22}, {40, 22}};
       f.port->FillPolygon(box, 4);
     },
     kSelRed, 1},
    {"new painter attached",
     [](SelectionCacheFixture& f) {
       f.port->AttachDC(f.secondPainter.get());
       f.target = &f.second;
     },
     kSelRed, 1},
};

class PenSelectionCache : public ::testing::TestWithParam<PenCacheCase> {};

TEST_P(PenSelectionCache, SecondSelectionDrawsCurrentValues) {
  const PenCacheCase& c = GetParam();
  SelectionCacheFixture f;
  f.port->SelectPen(&f.pen);
  f.Line(2);
  c.between(f);
  f.port->SelectPen(&f.pen);
  f.Line(10);
  EXPECT_EQ(f.RowsAroundTen(c.colour), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, PenSelectionCache, ::testing::ValuesIn(kPenCacheCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts letters, digits and underscores in these names and
                           // needs them unique, so two case names must not differ by punctuation
                           // alone. The cast is needed because isalnum is undefined for negative
                           // char values.
                           for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

TEST(PenSelectionCacheXor, XorLineIsCyanAndCopyComesBack) {
  SelectionCacheFixture f;
  f.port->SelectPen(&f.pen);
  const int rop = f.port->SetROP2(kR2XorPen);
  // Selected again under XOR, so the port meets a pen it first saw in its starting mode.
  f.port->SelectPen(&f.pen);
  f.Line(20);
  f.port->SetROP2(rop);
  // White XOR red is 0xFFFFFF ^ 0xFF0000 = 0x00FFFF.
  EXPECT_EQ(f.first.pixel(30, 20), kSelCyan);
}

struct BrushCacheCase {
  const char* name;
  void (*between)(SelectionCacheFixture&);
  QRgb colour;
};

const BrushCacheCase kBrushCacheCases[] = {
    {"same brush twice", [](SelectionCacheFixture&) {}, kSelRed},
    {"colour changed", [](SelectionCacheFixture& f) { f.brush.SetFillRGB(0xFF0000); },
     kSelBlue},
    {"no brush between",
     [](SelectionCacheFixture& f) {
       CKVBrush none;
       none.SetPattern(0);
       f.port->SelectBrush(&none);
       f.Box(16);
     },
     kSelRed},
    {"inverted polygon between",
     [](SelectionCacheFixture& f) {
       const POINT box[4] = {{40, 16}, {50, 16}, {50, 22}, {40, 22}};
       f.port->InvertPolygon(box, 4);
     },
     kSelRed},
    {"new painter attached",
     [](SelectionCacheFixture& f) {
       f.port->AttachDC(f.secondPainter.get());
       f.target = &f.second;
     },
     kSelRed},
};

class BrushSelectionCache : public ::testing::TestWithParam<BrushCacheCase> {};

TEST_P(BrushSelectionCache, SecondSelectionFillsWithCurrentColour) {
  const BrushCacheCase& c = GetParam();
  SelectionCacheFixture f;
  CKVPen none;
  none.SetPattern(0);
  // Stays selected for the whole test, so the boxes show what the brush does without a red or blue
  // outline.
  f.port->SelectPen(&none);
  f.port->SelectBrush(&f.brush);
  f.Box(0);
  c.between(f);
  f.port->SelectBrush(&f.brush);
  f.Box(8);
  EXPECT_EQ(f.target->pixel(30, 10), c.colour);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrushSelectionCache, ::testing::ValuesIn(kBrushCacheCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// The box found from the path's outermost points is the built region's box, also where it must
// fall back to building the region.
RECT BuiltRegionBox(const QPainterPath& path) {
  CRgn region;
  // Curves are flattened and the points rounded to whole coordinates before the region is made:
  // (5.3, 7.8) becomes (5, 8). PathRegionBox has to agree with the box after this rounding.
  SetRegionFromPolygon(&region, path.toFillPolygon().toPolygon());
  return region.GetRgnBox();
}

QPainterPath PolygonPath(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(points));
  path.closeSubpath();
  return path;
}

TEST(PathRegionBoxTest, SameAsTheBuiltRegionsBox) {
  QPainterPath ring;
  ring.setFillRule(Qt::OddEvenFill);
  ring.addEllipse(QRectF(2, 3, 40, 30));
  ring.addEllipse(QRectF(12, 10, 20, 14));
  QPainterPath curves;
  curves.moveTo(5.3, 7.8);
  // The control points at y -4 and 40 lie beyond the curve itself, so a box taken from control
  // points would come out too large.
  curves.cubicTo(30, -4, 45, 40, 12.6, 28.2);
  curves.quadTo(0, 20, 5.3, 7.8);
  QPainterPath rounded;
  rounded.addRoundedRect(QRectF(-20.5, -7.25, 33, 17), 6, 6);
  QPainterPath twoApart;
  twoApart.setFillRule(Qt::OddEvenFill);
  twoApart.addRect(QRectF(0, 0, 10, 10));
  twoApart.addRect(QRectF(30, 20, 5, 2));
  // Some shapes enclose nothing once rounded: the sliver becomes (0, 0), (40, 0), (0, 0).
  const std::vector<std::pair<const char*, QPainterPath>> paths = {
      {"rectangle", PolygonPath({{3, 4}, {40, 4}, {40, 20}, {3, 20}})},
      {"ellipse", [] { QPainterPath p; p.addEllipse(QRectF(1.5, 2.5, 31, 17)); return p; }()},
      {"ring with a hole", ring},
      {"curves", curves},
      {"rounded, negative", rounded},
      {"two apart", twoApart},
      {"sharp apex", PolygonPath({{50, 0}, {51, 100}, {49, 100}})},
      {"flat diamond", PolygonPath({{0, 10}, {30, 9}, {60, 10}, {30, 11}})},
      {"sliver between centres", PolygonPath({{0, 0}, {40, 0.2}, {0, 0.4}})},
      {"line", PolygonPath({{0, 0}, {20, 20}})},
      {"empty", QPainterPath()},
      // Taller than a region's bands allow: built as a region, which holds it as one band.
      {"tall", PolygonPath({{0, 0}, {10, 0}, {10, 200000}, {0, 200000}})},
  };
  for (const auto& [name, path] : paths) {
    SCOPED_TRACE(name);
    EXPECT_EQ(PathRegionBox(path), BuiltRegionBox(path));
  }
}

TEST(PathRegionBoxTest, SameAsTheBuiltRegionsBoxForRandomPaths) {
  std::mt19937 random(20);
  std::uniform_real_distribution<double> coordinate(-5.0, 45.0);
  for (int round = 0; round < 300; ++round) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.moveTo(coordinate(random), coordinate(random));
    // Gives 2 to 8 pieces, and every third one is a curve: two pieces are lines alone, eight hold
    // two curves.
    const int pieces = 2 + round % 7;
    for (int i = 0; i < pieces; ++i) {
      if (i % 3 == 2) {
        // The compiler chooses the order in which these arguments are evaluated, so a round number
        // names the same path within one build, not across compilers. Both functions still get the
        // same path.
        path.cubicTo(coordinate(random), coordinate(random), coordinate(random),
                     coordinate(random), coordinate(random), coordinate(random));
      } else {
        path.lineTo(coordinate(random), coordinate(random));
      }
    }
    path.closeSubpath();
    SCOPED_TRACE(round);
    EXPECT_EQ(PathRegionBox(path), BuiltRegionBox(path));
  }
}

}  // namespace
