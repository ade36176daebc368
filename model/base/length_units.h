// Lengths as the user sees and types them: the unit table, the two formatters and the parser.
// Values are model units of 0.1 mm (angles: radians). Formatting and parsing are the same whatever
// the process locale is; exponents are written with at least two digits ("2.0000e+06").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Unit codes: the script constants kvYard to kvMile, then four display units.
inline constexpr int kUnitYards = 0;
inline constexpr int kUnitFeetDecimal = 1;
inline constexpr int kUnitFeetDecimalInches = 2;
inline constexpr int kUnitFeetFractionalInches = 3;
inline constexpr int kUnitInchesDecimal = 4;
inline constexpr int kUnitInchesFractional = 5;
inline constexpr int kUnitMeters = 6;
inline constexpr int kUnitCentimeters = 7;
inline constexpr int kUnitMillimeters = 8;
inline constexpr int kUnitKilometers = 9;
inline constexpr int kUnitMiles = 10;
inline constexpr int kUnitPixels = 11;
inline constexpr int kUnitPoints = 12;
inline constexpr int kUnitRadians = 13;  // angle units: factor in radians per unit
inline constexpr int kUnitDegrees = 14;
inline constexpr int kLengthUnitCount = 15;
inline constexpr int kUnitInternal = -1;  // a bare number is already in model units

struct KVLengthUnit {
  const char16_t* long_name;
  double factor;  // model units (or radians) per unit
  const char16_t* short_name;
};

// The row of a unit code; codes outside the table give a row of factor 1 with empty names.
const KVLengthUnit& GetLengthUnit(int unit);

// With `significantDigits` above 0 the number alone in the unit, in that many significant digits
// at most ("%1.5g": "25.4", "0.5"), whatever form the unit has of its own.
void FormatLengthWithUnits(std::u16string& out, double value, int unit, bool appendUnitName,
                           int significantDigits = 0);
// Fewer digits, never a unit name.
void FormatLengthCompact(std::u16string& out, double value, int unit);

// Reads numbers with unit names, feet and inch marks and fractions ("5' 3 1/2\"", "2m 30cm");
// a number without a unit is in the unit expected after the previous one, at first the default.
double ParseLengthWithUnits(std::u16string_view text, int defaultUnit);

// How a field reads what the user typed into it.
struct KVLengthReading {
  enum class Form {
    // Nothing unless the whole text is numbers, fractions and short unit names in the form
    // ParseLengthWithUnits reads (blanks between) and the value is finite.
    kWhole,
    // The number at the start and at most one unit name after it; text after the number that
    // names no unit leaves it in the default unit. Nothing when no number starts the text; an
    // overflow stays infinite, for the field's limits to refuse.
    kLeadingNumber,
  };
  Form form = Form::kWhole;
  // kLeadingNumber: names of the units after this one read as no name.
  int lastNamedUnit = kUnitDegrees;
  // kLeadingNumber: the name in any case, with blanks anywhere in it; otherwise as written, after
  // leading blanks and without one trailing '.'.
  bool looseName = false;
};

// The same reading for text a user typed into a field, where a typo must not become 0.
std::optional<double> ParseTypedLength(std::u16string_view text, int defaultUnit, const KVLengthReading& reading = {});
// A number read from the text, converted between units; a long unit name after the number
// replaces `fromUnit`.
double ConvertLengthText(std::u16string_view text, int fromUnit, int toUnit);
// Code of the unit whose long name is the text (leading blanks and one trailing '.' ignored,
// case counts, codes 0 to 13), or -1.
int FindUnitByLongName(std::u16string_view text);
// 0 <= fraction < 1 in 64ths, reduced: 0.5 gives 1/2, 0.99 63/64, 0.995 a whole (1/1).
void RoundToSixtyFourths(double fraction, int32_t& numerator, int32_t& denominator);
