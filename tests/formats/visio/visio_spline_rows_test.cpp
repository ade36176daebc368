// Visio SplineStart runs and NURBSTo rows into the program's spline rows, judged cell by cell in
// model units on the fixture's shape 2 inches wide and 1 inch high (a Visio y of 0 is 254): a
// SplineStart row with X, Y, A, B, then per piece a SplineKnot row with its end X, Y and its
// second inner point A, B.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "formats/visio/visio_geometry_conversion.h"
#include "tests/formats/visio/visio_geometry_fixture.h"

namespace {

struct SplineCase {
  const char* name;
  const char* visio;
  const char* expected;
  int warnings;
};

void PrintTo(const SplineCase& c, std::ostream* out) { *out << c.name; }

// The cubic through (0, 0), (1, 2), (3, 2), (4, 0) inches with knots 0, 0, 0, 0, 1: one piece.
constexpr const char* kCubicRows =
    "Start 0 254, SplineStart 0 254 254 -254, SplineKnot 1016 254 762 -254";
// The quadratic through the same points with knots 0, 0, 0, 1, 2: two pieces meeting at (2, 2).
constexpr const char* kQuadraticRows =
    "Start 0 254, SplineStart 0 254 254 -254, SplineKnot 508 -254 254 -254, "
    "SplineKnot 1016 254 762 -254";

const SplineCase kSplineCases[] = {
    {"a NURBS cubic",
     "MoveTo X=0 Y=0 | NURBSTo X=4 Y=0 A=0 B=1 C=0 D=1 E=NURBS(1,3,1,1,1,2,0,1,3,2,0,1)",
     kCubicRows, 0},
    {"every weight 2",
     "MoveTo X=0 Y=0 | NURBSTo X=4 Y=0 A=0 B=2 C=0 D=2 E=NURBS(1,3,1,1,1,2,0,2,3,2,0,2)",
     kCubicRows, 0},
    {"x relative to the width",
     "MoveTo X=0 Y=0 | NURBSTo X=4 Y=0 A=0 B=1 C=0 D=1 E=NURBS(1,3,0,1,0.5,2,0,1,1.5,2,0,1)",
     kCubicRows, 0},
    {"numbers not finite count as none",
     "MoveTo X=0 Y=0 | NURBSTo X=4 Y=0 A=0 B=1 C=0 D=1 E=NURBS(1,3,1,1,1e999,2,0,nan,3,2,0,1)",
     "Start 0 254, SplineStart 0 254 0 -254, SplineKnot 1016 254 762 -254", 0},
    {"a SplineStart run",
     "MoveTo X=0 Y=0 | SplineStart X=1 Y=2 A=0 B=0 C=2 D=2 | SplineKnot X=3 Y=2 A=0 | SplineKnot "
     "X=4 Y=0 A=1",
     kQuadraticRows, 0},
    {"a run closed by the row after it",
     "MoveTo X=0 Y=0 | SplineStart X=1 Y=2 A=0 B=0 C=2 D=2 | SplineKnot X=3 Y=2 A=0 | SplineKnot "
     "X=4 Y=0 A=1 "
     "| LineTo X=4 Y=1",
     "Start 0 254, SplineStart 0 254 254 -254, SplineKnot 508 -254 254 -254, "
     "SplineKnot 1016 254 762 -254, LineTo 1016 0",
     0},
    {"a SplineKnot without a run", "MoveTo X=0 Y=0 | SplineKnot X=3 Y=2 A=0 | LineTo X=1 Y=0",
     "Start 0 254, LineTo 254 254", 0},
    {"a SplineStart without a degree",
     "MoveTo X=0 Y=0 | SplineStart X=1 Y=2 A=0 B=0 C=2 | SplineKnot X=3 Y=2 A=0 | SplineKnot X=4 "
     "Y=0 A=1",
     "Start 0 254", 1},
    {"NURBS of degree 1",
     "MoveTo X=0 Y=0 | NURBSTo X=4 Y=0 A=0 B=1 C=0 D=1 E=NURBS(1,1,1,1,1,2,0,1,3,2,0,1)",
     "Start 0 254", 1},
    {"NURBS of seven items",
     "MoveTo X=0 Y=0 | NURBSTo X=4 Y=0 A=0 B=1 C=0 D=1 E=NURBS(1,3,1,1,1,2,0)", "Start 0 254", 1},
    // The degree sizes the knot padding and the evaluation's work: a large one makes no rows.
    {"NURBS of degree 32",
     "MoveTo X=0 Y=0 | NURBSTo X=4 Y=0 A=0 B=1 C=0 D=1 E=NURBS(1,32,1,1,1,2,0,1,3,2,0,1)",
     "Start 0 254", 1},
    {"NURBS of a degree at 32 bits",
     "MoveTo X=0 Y=0 | NURBSTo X=4 Y=0 A=0 B=1 C=0 D=1 E=NURBS(1,4294967295,1,1,1,2,0,1,3,2,0,1)",
     "Start 0 254", 1},
    {"NURBS of a degree as high as its points",
     "MoveTo X=0 Y=0 | NURBSTo X=4 Y=0 A=0 B=1 C=0 D=1 E=NURBS(1,4,1,1,1,2,0,1,3,2,0,1)",
     "Start 0 254", 1},
    {"a SplineStart of degree 32",
     "MoveTo X=0 Y=0 | SplineStart X=1 Y=2 A=0 B=0 C=2 D=32 | SplineKnot X=3 Y=2 A=0 | SplineKnot "
     "X=4 Y=0 A=1",
     "Start 0 254", 1},
    {"knots falling",
     "MoveTo X=0 Y=0 | NURBSTo X=4 Y=0 A=0 B=1 C=0 D=1 E=NURBS(1,2,1,1,1,2,0.8,1,3,2,0.2,1)",
     "Start 0 254", 1},
    {"a point beyond the model's numbers",
     "MoveTo X=0 Y=0 | NURBSTo X=1e307 Y=0 A=0 B=1 C=0 D=1 E=NURBS(1,3,1,1,1,2,0,1,3,2,0,1)",
     "Start 0 254", 1},
};

class VisioSplineRows : public VisioGeometryTest,
                        public ::testing::WithParamInterface<SplineCase> {};

TEST_P(VisioSplineRows, BecomeProgramSplineRows) {
  const SplineCase& c = GetParam();
  AddSection(c.visio);
  Convert();
  EXPECT_EQ(RowsText(Shape()), c.expected);
  EXPECT_TRUE(EveryCellFinite(Shape()));
  EXPECT_EQ(Reader().warnings.size(), static_cast<size_t>(c.warnings));
}

INSTANTIATE_TEST_SUITE_P(Curves, VisioSplineRows, ::testing::ValuesIn(kSplineCases));

}  // namespace
