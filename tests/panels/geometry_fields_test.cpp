// What the geometry panel's fields set in each mode and how their typed texts read: lengths in
// the document's unit, percentages of the stored size, angles in degrees or radians, and the
// texts a typo makes, which are refused instead of sent as 0.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "model/base/length_units.h"
#include "panels/forms/geometry_fields.h"
#include "platform/text_encoding.h"

namespace {

// Converting to std::string lets EXPECT_EQ compare characters with the tables' narrow literals;
// two char pointers would be compared by address.
std::string GeometryFieldsUtf8(const std::u16string& text) { return kvplatform::Utf16ToUtf8String(text); }

// Rows pick the object or the end, and columns pick the axis, except in Dimensions: there column 2
// repeats the kind of column 1 as a percentage.
TEST(GeometryFieldsTest, EachFieldSetsTheCellItsModeNames) {
  using F = KVGeometryField;
  using K = KVGeometryKind;
  using M = KVGeometryMode;
  struct Case {
    F field;
    M mode;
    K kind;
    // In Dimensions the kind alone cannot tell a length from a percentage, as both width fields
    // map to kWidth, so this flag is checked beside it.
    bool percent;
  };
  const Case cases[] = {
      {F::kRow1Column1, M::kDimensions, K::kWidth, false},  {F::kRow2Column1, M::kDimensions, K::kHeight, false},
      {F::kRow1Column2, M::kDimensions, K::kWidth, true},   {F::kRow2Column2, M::kDimensions, K::kHeight, true},
      {F::kRow1Column1, M::kPosition, K::kPinX, false},     {F::kRow2Column1, M::kPosition, K::kLocPinX, false},
      {F::kRow1Column2, M::kPosition, K::kPinY, false},     {F::kRow2Column2, M::kPosition, K::kLocPinY, false},
      {F::kRow1Column1, M::kEndPoints, K::kBeginX, false},  {F::kRow2Column1, M::kEndPoints, K::kEndX, false},
      {F::kRow1Column2, M::kEndPoints, K::kBeginY, false},  {F::kRow2Column2, M::kEndPoints, K::kEndY, false},
      {F::kAngle, M::kDimensions, K::kAngle, false},        {F::kAngle, M::kEndPoints, K::kAngle, false},
  };
  for (const Case& c : cases) {
    // Packs both enum values into one number to identify the failing row: field value 2 with mode
    // value 1 would trace as 2001.
    SCOPED_TRACE(static_cast<int>(c.field) * 1000 + static_cast<int>(c.mode));
    EXPECT_EQ(GeometryFieldKind(c.field, c.mode), c.kind);
    EXPECT_EQ(IsGeometryPercentField(c.field, c.mode), c.percent);
  }
}

TEST(GeometryFieldsTest, EveryModeNamesItsRowsAndColumns) {
  struct Case {
    KVGeometryMode mode;
    const char* entry;
    const char* row1;
    const char* row2;
    const char* column1;
    // Outside Dimensions the expected text is a single space, not an empty string, and the
    // comparison is exact.
    const char* percent1;
  };
  const Case cases[] = {
      {KVGeometryMode::kDimensions, "Dimensions", "Width:", "Height:", " ", "%"},
      {KVGeometryMode::kPosition, "Position", "GPin:", "LocPin:", "X", " "},
      {KVGeometryMode::kEndPoints, "End points", "Begin:", "End:", "X", " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const KVGeometryModeTexts texts = GeometryModeTexts(c.mode);
    EXPECT_EQ(GeometryFieldsUtf8(GeometryModeName(c.mode)), c.entry);
    EXPECT_EQ(GeometryFieldsUtf8(texts.row1), c.row1);
    EXPECT_EQ(GeometryFieldsUtf8(texts.row2), c.row2);
    EXPECT_EQ(GeometryFieldsUtf8(texts.column1), c.column1);
    // Column 2 follows from column 1: "X" must pair with "Y", while the blank heading of
    // Dimensions must repeat in both columns.
    EXPECT_EQ(texts.column2, texts.column1 == u"X" ? u"Y" : texts.column1);
    EXPECT_EQ(GeometryFieldsUtf8(texts.percent1), c.percent1);
    EXPECT_EQ(texts.percent2, texts.percent1);
  }
}

// What the user typed and what the field sends: model units of 0.1 mm, radians.
TEST(GeometryFieldsTest, TypedTextsReadInTheirUnitOrAreRefused) {
  enum Reader { kLength, kPercent, kAngle };
  struct Case {
    Reader reader;
    const char16_t* text;
    // Applies to a number typed without a unit; a unit in the text wins. "1.5" in inches gives 1.5
    // * 254 = 381, while "2 in" in a millimeter document gives 508. The angle rows ignore it.
    int unit;
    // Empty means the text is refused, which keeps a typo distinct from a typed 0.
    std::optional<double> value;
  };
  const Case cases[] = {
      {kLength, u"80", kUnitMillimeters, 800},
      {kLength, u"2 in", kUnitMillimeters, 508},
      {kLength, u"1.5", kUnitInchesDecimal, 381},
      {kLength, u"50 mm", kUnitInchesDecimal, 500},  // the shown text reads back
      {kLength, u"-3", kUnitCentimeters, -300},
      {kLength, u"25%", kUnitMillimeters, 250},  // a percent sign ends the number
      {kLength, u"abc", kUnitMillimeters, std::nullopt},
      {kLength, u"", kUnitMillimeters, std::nullopt},
      {kLength, u"12 apples", kUnitMillimeters, std::nullopt},
      {kLength, u"%12", kUnitMillimeters, std::nullopt},
      {kPercent, u"150", kUnitMillimeters, 150},
      {kPercent, u"150%", kUnitInchesDecimal, 150},
      {kPercent, u"many", kUnitMillimeters, std::nullopt},
      {kAngle, u"90", kUnitMillimeters, 1.5707963267948966},
      {kAngle, u"45", kUnitMillimeters, 0.7853981633974483},
      {kAngle, u"-30.0 deg", kUnitMillimeters, -0.5235987755982988},
      {kAngle, u"1 radians", kUnitMillimeters, 1.0},
      {kAngle, u"0.5 rad", kUnitMillimeters, 0.5},
      {kAngle, u"north", kUnitMillimeters, std::nullopt},
      {kAngle, u"radians", kUnitMillimeters, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(GeometryFieldsUtf8(c.text));
    std::optional<double> value;
    if (c.reader == kLength) value = ReadGeometryLength(c.text, c.unit);
    if (c.reader == kPercent) value = ReadGeometryPercent(c.text, c.unit);
    if (c.reader == kAngle) value = ReadGeometryAngle(c.text);
    // Must be an ASSERT: past this point a filled value implies a filled c.value, so the
    // dereference below never reads an empty optional. A mismatch also ends the test, skipping the
    // remaining rows.
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
      EXPECT_NEAR(*value, *c.value, 1e-9);
    }
  }
}

TEST(GeometryFieldsTest, AnglesShowInDegreesWithOneDecimal) {
  struct Case {
    double radians;
    const char* text;
  };
  // The value is rounded before its sign shows: -1e-9 radians is a tiny negative angle, yet must
  // not read "-0.0 deg". NAN also shows as zero, and 1.0 radian is 57.2958 degrees, hence 57.3.
  const Case cases[] = {
      {0.0, "0.0 deg"},
      {0.7853981633974483, "45.0 deg"},
      {-1.5707963267948966, "-90.0 deg"},
      {1.0, "57.3 deg"},
      {-1e-9, "0.0 deg"},
      {NAN, "0.0 deg"},
  };
  for (const Case& c : cases) EXPECT_EQ(GeometryFieldsUtf8(FormatGeometryAngle(c.radians)), c.text) << c.radians;
  // What the field shows reads back to the same shown text.
  const std::u16string shown = FormatGeometryAngle(0.4);
  // Texts are compared, not angles, because one decimal loses precision: 0.4 radians shows as 22.9
  // deg, which reads back as about 0.39968. The fallback 99 is a different angle, so a refused
  // text fails here.
  EXPECT_EQ(FormatGeometryAngle(ReadGeometryAngle(shown).value_or(99)), shown);
}

TEST(GeometryFieldsTest, SpinStepsAreOneDegreeAndStayWithinAHalfTurn) {
  const double degree = 3.1415926535 / 180;
  struct Case {
    double degrees;
    int steps;
    double expected;  // degrees
  };
  // A step past the half turn comes back from the other side by 360 degrees: 180 + 1 = 181 becomes
  // -179, and -179.5 - 1 = -180.5 becomes 179.5.
  const Case cases[] = {
      {0, 1, 1}, {0, -1, -1}, {45, 3, 48}, {180, 1, -179}, {-180, -1, 179}, {-179.5, -1, 179.5},
  };
  for (const Case& c : cases) {
    // Tells rows apart by one number, so 45 degrees with 3 steps traces as 4503.
    SCOPED_TRACE(c.degrees * 100 + c.steps);
    const double angle = StepGeometryAngle(c.degrees * degree, c.steps);
    EXPECT_NEAR(angle / degree, c.expected, 1e-6);
    // The small slack allows for rounding in the degree conversion when a result lies right at the
    // half turn.
    EXPECT_LE(std::fabs(angle), 3.1415926535 + 1e-12);
  }
}

}  // namespace
