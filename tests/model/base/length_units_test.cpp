/*
 * Checks the conversion between stored lengths and the text shown to or typed by a user. Stored
 * lengths are tenths of a millimetre, so an inch is 254 and a foot 3048, while angles are radians.
 * Formatting divides by the unit's factor and parsing multiplies by it, which the round-trip test
 * ties together. There are two ways to parse: a lenient one that gives a number for any text, and
 * a typed one that can refuse, with options for fields that read just a leading number.
 */
#include "model/base/length_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace {

// Cuts each code unit down to a char, which keeps the text intact only for ASCII like that used
// here.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

TEST(LengthUnits, FormatsInEveryKindOfUnit) {
  // 3651.25 is one foot (3048) plus 603.25, which is 2.375 inches, shown as 2 3/8. Fractions that
  // round to a whole are carried: 253.746 is 0.999 inch and becomes "1 " with no fraction. 18288
  // is six feet, so one less is 5' 11.996"; as a fraction that rounds to 12 inches and must show
  // as 6' 0", while three decimals can still show 11.996.
  struct Case {
    double value;
    int unit;
    bool name;
    const char* text;
  } cases[] = {
      {254, kUnitInchesDecimal, true, "1 in"},
      {254, kUnitMillimeters, true, "25.4000 mm"},
      {0, kUnitMeters, false, "0"},
      {-254, kUnitInchesDecimal, false, "-1"},
      {4572, kUnitFeetFractionalInches, false, "1' 6\""},
      {3651.25, kUnitFeetFractionalInches, false, "1' 2 3/8\""},
      {4572, kUnitFeetDecimalInches, false, "1' 6.000\""},
      {253.746, kUnitInchesFractional, false, "1 "},
      {635, kUnitInchesFractional, false, "2 1/2"},
      {63.5, kUnitInchesFractional, false, "1/4"},
      {-63.5, kUnitInchesFractional, false, "-1/4"},
      {20000000, kUnitMillimeters, false, "2.0000e+06"},
      {0.005, kUnitMillimeters, false, "5.0000e-04"},
      {1e-11, kUnitMillimeters, true, "0 mm"},
      // Inches that round to 12 carry into the feet.
      {18288 - 1, kUnitFeetFractionalInches, false, "6' 0\""},
      {18288 - 0.01, kUnitFeetDecimalInches, false, "6' 0.000\""},
      {-(18288 - 1), kUnitFeetFractionalInches, false, "-6' 0\""},
      {18288 - 13, kUnitFeetFractionalInches, false, "5' 11 61/64\""},
      {18288 - 1, kUnitFeetDecimalInches, false, "5' 11.996\""},
      {std::numbers::pi / 90, kUnitDegrees, true, "2 deg"},
  };
  for (const auto& c : cases) {
    // The old text has to be replaced, so a formatter that appended to it would fail.
    std::u16string out = u"old";
    FormatLengthWithUnits(out, c.value, c.unit, c.name);
    EXPECT_EQ(Narrow(out), c.text) << c.value << " in unit " << c.unit;
  }
}

// A field may show a short number of the unit instead of the unit's own form ("%1.5g").
TEST(LengthUnits, FormatsInSignificantDigits) {
  // With a digit count the feet-and-inches form gives way to a plain number: 4572 is 1.5 ft.
  // 1234567 is 123456.7 mm, which five significant digits can show only with an exponent,
  // 1.2346e+05.
  struct Case {
    double value;
    int unit;
    bool name;
    int digits;
    const char* text;
  } cases[] = {
      {254, kUnitMillimeters, true, 5, "25.4 mm"},
      {127, kUnitInchesDecimal, true, 5, "0.5 in"},
      {4572, kUnitFeetFractionalInches, true, 5, "1.5 ft"},
      {3200, kUnitMillimeters, false, 5, "320"},
      {-200, kUnitMillimeters, true, 5, "-20 mm"},
      {1234567, kUnitMillimeters, false, 5, "1.2346e+05"},
      {12.25, kUnitPoints, true, 7, "12.25 pt"},
  };
  for (const auto& c : cases) {
    std::u16string out = u"old";
    FormatLengthWithUnits(out, c.value, c.unit, c.name, c.digits);
    EXPECT_EQ(Narrow(out), c.text) << c.value << " in unit " << c.unit;
  }
}

TEST(LengthUnits, CompactFormUsesFewerDigitsAndNoName) {
  // Where the full form gives 25.4000 mm this one gives 25.40. A whole number such as 30 loses its
  // decimals, and fractional inches keep their usual form.
  struct Case {
    double value;
    int unit;
    const char* text;
  } cases[] = {
      {0.5, kUnitMillimeters, "5.0e-02"},
      {254, kUnitMillimeters, "25.40"},
      {20000000, kUnitMillimeters, "2.0e+06"},
      {635, kUnitInchesFractional, "2 1/2"},
      {300, kUnitMillimeters, "30"},
  };
  for (const auto& c : cases) {
    std::u16string out;
    FormatLengthCompact(out, c.value, c.unit);
    EXPECT_EQ(Narrow(out), c.text) << c.value;
  }
}

TEST(LengthUnits, ParsesUnitsMarksAndFractions) {
  // Numbers with units are added up: 5' 3 1/2" is 5 * 3048 + 3.5 * 254 = 16129. A bare number
  // after yards is read as feet, so "+2 yd 1" is 18288 + 3048. An unknown name leaves the number
  // in the default unit, and a division by zero or an empty text gives 0, which callers cannot
  // tell from a typed zero.
  struct Case {
    const char16_t* text;
    int defaultUnit;
    double value;
  } cases[] = {
      {u"5' 3 1/2\"", kUnitMillimeters, 5 * 3048 + 3.5 * 254},
      {u"2m 30cm", kUnitMillimeters, 23000},
      {u"12", kUnitMillimeters, 120},
      {u"12", kUnitInternal, 12},
      {u"1/0", kUnitMillimeters, 0},
      {u"-3 ft", kUnitMillimeters, -9144},
      {u".5 in", kUnitMillimeters, 127},  // a leading decimal point is part of the number
      {u"  +2 yd 1", kUnitMillimeters, 2 * 9144 + 3048},
      {u"1 mi.", kUnitMillimeters, 16093440},
      {u"3 1/2", kUnitInchesFractional, 889},
      {u"2.0000e+06 mm", kUnitMillimeters, 20000000},
      {u"", kUnitMillimeters, 0},
      {u"5 furlongs", kUnitMillimeters, 50},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseLengthWithUnits(c.text, c.defaultUnit), c.value);
}

// A typed field reads what the plain parser reads, but a typo is refused instead of becoming 0
// or the number before it.
TEST(LengthUnits, TypedLengthsAreReadWholeOrRefused) {
  // An empty optional keeps a refused text apart from a real 0. A number too small for a double is
  // accepted as 0, but one too large is refused. In 1' 6" ft the closing name does not count
  // again, so the length stays 4572.
  struct Case {
    const char16_t* text;
    int defaultUnit;
    std::optional<double> value;
  } cases[] = {
      {u"12", kUnitMillimeters, 120},
      {u" 12 mm ", kUnitInchesDecimal, 120},
      {u"5' 3 1/2\"", kUnitMillimeters, 5 * 3048 + 3.5 * 254},
      {u"2m 30cm", kUnitMillimeters, 23000},
      {u"  +2 yd 1", kUnitMillimeters, 2 * 9144 + 3048},
      {u"3 1/2", kUnitInchesFractional, 889},
      {u"1' 6\" ft", kUnitFeetFractionalInches, 4572},  // as the formatter writes it
      {u"-.5 in", kUnitMillimeters, -127},
      {u"1 mi.", kUnitMillimeters, 16093440},
      {u"45.0 deg", kUnitDegrees, 45 * std::numbers::pi / 180},
      {u"", kUnitMillimeters, std::nullopt},
      {u"   ", kUnitMillimeters, std::nullopt},
      {u"abc", kUnitMillimeters, std::nullopt},
      {u"x5", kUnitMillimeters, std::nullopt},
      {u"5x", kUnitMillimeters, std::nullopt},
      {u"5 furlongs", kUnitMillimeters, std::nullopt},
      {u"5 6", kUnitMillimeters, std::nullopt},
      {u"1/0", kUnitMillimeters, std::nullopt},
      {u"1/", kUnitMillimeters, std::nullopt},
      {u"-", kUnitMillimeters, std::nullopt},
      {u"1e999", kUnitMillimeters, std::nullopt},
      {u"12 mm,", kUnitMillimeters, std::nullopt},
      {u"1e-400 mm", kUnitMillimeters, 0},
      {u"  2.5CM ", kUnitMillimeters, std::nullopt},  // names are small letters
      {u"3 pix", kUnitMillimeters, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    const std::optional<double> value = ParseTypedLength(c.text, c.defaultUnit);
    // This has to be an ASSERT: if only one side held a value, the comparison below could read an
    // empty optional, which is undefined.
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
      EXPECT_DOUBLE_EQ(*value, *c.value);
    }
  }
}

// A field that reads the number at its start and the unit named after it: a loose name of a
// length unit, and anything else after the number leaves it in the default unit.
TEST(LengthUnits, LeadingNumberFieldsReadTheNumberAndOneUnitName) {
  // A loose name may differ in case and contain spaces, as in "1 F t", but a final period is not
  // forgiven: "2 mm." stays in the default centimetres and gives 200. Units after miles are not
  // recognised, so "3 pt" with inches as the default is 3 * 254 = 762.
  const KVLengthReading loose{
      .form = KVLengthReading::Form::kLeadingNumber, .lastNamedUnit = kUnitMiles, .looseName = true};
  // Exact names accept the final period but neither capitals nor inner spaces. The default of
  // points has a factor of 1, so an unread name is easy to spot: "5 MM" gives 5, not 50.
  const KVLengthReading exact{.form = KVLengthReading::Form::kLeadingNumber};
  struct Case {
    const char16_t* text;
    const KVLengthReading& reading;
    int defaultUnit;
    std::optional<double> value;
  } cases[] = {
      {u"1 in", loose, kUnitMillimeters, 254},
      {u"  2.5CM ", loose, kUnitMillimeters, 250},
      {u"1 F t", loose, kUnitMillimeters, 3048},
      {u"12.5", loose, kUnitMillimeters, 125},
      {u"3 pix", loose, kUnitMillimeters, 30},  // pixels and later are no length unit here
      {u"3 pt", loose, kUnitInchesDecimal, 762},
      {u"7 furlongs", loose, kUnitMillimeters, 70},
      {u"2 mm.", loose, kUnitCentimeters, 200},
      {u"1e-400 mm", loose, kUnitMillimeters, 0},
      {u"1E1mm", loose, kUnitCentimeters, 100},
      {u"1e400", loose, kUnitMillimeters, HUGE_VAL},  // for the field's limits to refuse
      {u"-20 mm", loose, kUnitInchesDecimal, -200},
      {u"wide", loose, kUnitMillimeters, std::nullopt},
      {u"mm", loose, kUnitMillimeters, std::nullopt},
      {u"", loose, kUnitMillimeters, std::nullopt},
      {u"x12", exact, kUnitPoints, std::nullopt},
      {u"5 mm.", exact, kUnitPoints, 50},
      {u"5 MM", exact, kUnitPoints, 5},
      {u"5 m m", exact, kUnitPoints, 5},
      {u"90 deg", exact, kUnitPoints, 90 * std::numbers::pi / 180},
      {u"12 parsecs", exact, kUnitInternal, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    const std::optional<double> value = ParseTypedLength(c.text, c.defaultUnit, c.reading);
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
      EXPECT_DOUBLE_EQ(*value, *c.value);
    }
  }
}

TEST(LengthUnits, FormattedTextsParseBack) {
  // Values that every one of these units shows without rounding.
  for (int unit : {kUnitFeetDecimalInches, kUnitFeetFractionalInches, kUnitInchesDecimal, kUnitInchesFractional,
                   kUnitCentimeters, kUnitMillimeters}) {
    for (double value : {3651.25, -4572.0, 63.5}) {
      std::u16string text;
      FormatLengthWithUnits(text, value, unit, true);
      EXPECT_NEAR(ParseLengthWithUnits(text, unit), value, 1e-9) << Narrow(text);
      // A refused text turns into -1, which is none of the values tried, so it fails the check.
      EXPECT_NEAR(ParseTypedLength(text, unit).value_or(-1), value, 1e-9) << Narrow(text);
    }
  }
}

TEST(LengthUnits, SixtyFourthsRoundOnTheFirstDecimal) {
  // The fraction is counted in 64ths, rounded and then reduced: 0.375 is 24/64, or 3/8, and 1/128
  // is half a 64th and goes up to 1/64. 0.995 is 63.68 and becomes 1/1, which the formatter has to
  // carry into the inches. Zero stays 0/64.
  struct Case {
    double fraction;
    int32_t numerator;
    int32_t denominator;
  } cases[] = {{0.5, 1, 2}, {0.99, 63, 64}, {0.995, 1, 1}, {0, 0, 64}, {0.375, 3, 8}, {1.0 / 128, 1, 64}};
  for (const auto& c : cases) {
    int32_t n = -1, d = -1;
    RoundToSixtyFourths(c.fraction, n, d);
    EXPECT_EQ(n, c.numerator) << c.fraction;
    EXPECT_EQ(d, c.denominator) << c.fraction;
  }
}

TEST(LengthUnits, LongNamesAndConversions) {
  EXPECT_EQ(FindUnitByLongName(u"  meters."), kUnitMeters);
  // Unlike leading spaces and a final period, a capital letter is not overlooked here.
  EXPECT_EQ(FindUnitByLongName(u"Meters"), -1);
  EXPECT_EQ(FindUnitByLongName(u"radians"), kUnitRadians);
  EXPECT_EQ(FindUnitByLongName(u"degrees"), -1);
  EXPECT_DOUBLE_EQ(ConvertLengthText(u"3", kUnitFeetDecimal, kUnitInchesDecimal), 36);
  // The unit in the text wins over the feet passed as its default, while the unknown name below
  // falls back to that default and leaves 7 as it is.
  EXPECT_DOUBLE_EQ(ConvertLengthText(u"2 meters", kUnitFeetDecimal, kUnitCentimeters), 200);
  EXPECT_DOUBLE_EQ(ConvertLengthText(u"7 parsecs", kUnitMeters, kUnitMeters), 7);
}

TEST(LengthUnits, UnknownUnitCodesAreModelUnits) {
  std::u16string out;
  // An unknown code gets a factor of 1 and an empty name, but the space before the name is still
  // written.
  FormatLengthWithUnits(out, 12.5, 99, true);
  EXPECT_EQ(Narrow(out), "12.5000 ");
}

// Half a turn is pi to the last bit whichever way the degrees come in.
TEST(LengthUnits, HalfTurnInDegreesIsPi) {
  const double pi = std::numbers::pi;
  const double halfTurns[] = {180 * GetLengthUnit(kUnitDegrees).factor,
                              ParseLengthWithUnits(u"180 deg", kUnitMillimeters),
                              ParseLengthWithUnits(u"180", kUnitDegrees)};
  // The bounds are the doubles next to pi on either side, so a factor built from a shortened
  // decimal value of pi would fall outside them.
  for (double halfTurn : halfTurns) {
    EXPECT_GE(halfTurn, std::nextafter(pi, 0.0));
    EXPECT_LE(halfTurn, std::nextafter(pi, 4.0));
  }
  std::u16string out;
  FormatLengthWithUnits(out, pi, kUnitDegrees, true);
  EXPECT_EQ(Narrow(out), "180 deg");
}

}  // namespace
