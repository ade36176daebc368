/*
 * Turns lengths into text and text back into lengths, using one table of factors to internal units
 * of 0.1 mm. Formatting divides by the unit's factor and lays out the magnitude, adding the sign
 * at the end unless significant digits were asked for. Parsing walks the text with a shared
 * position, multiplies each number by the factor of the unit after it and sums the terms. The
 * forgiving parser skips what it does not understand; the typed one first checks the text with the
 * same token readers, then lets the forgiving parser compute the value. A change to what one
 * accepts must therefore be matched in the other.
 */
#include "model/base/length_units.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>

#include "model/base/number_text.h"

namespace {

// A unit number is an index into this table, so the order of rows matters. Several rows share a
// short name, and a search takes the first: "ft" means decimal feet and "in" decimal inches.
const KVLengthUnit kUnits[kLengthUnitCount] = {
    {u"yards", 9144, u"yd"},
    {u"feet, decimal", 3048, u"ft"},
    {u"feet, decimal inches", 3048, u"ft"},
    {u"feet, fractional inches", 3048, u"ft"},
    {u"inches, decimal", 254, u"in"},
    {u"inches, fractional", 254, u"in"},
    {u"meters", 10000, u"m"},
    {u"centimeters", 100, u"cm"},
    {u"millimeters", 10, u"mm"},
    {u"kilometers", 10000000, u"km"},
    {u"miles", 16093440, u"mi"},
    {u"pixels", 1, u"pix"},
    {u"points", 1, u"pt"},
    {u"radians", 1, u"rad"},
    {u"degrees", std::numbers::pi / 180, u"deg"},
};

// Stands in for unit numbers outside the table: factor 1 leaves the value unscaled and the name is
// empty.
const KVLengthUnit kNoUnit = {u"", 1, u""};

// printf's "%.<precision>f" and "%.<precision>e" in the C locale.
void AppendNumber(std::u16string& out, double value, std::chars_format format, int precision) {
  // Large enough for the longest double in fixed form, 309 digits before the point. to_chars
  // writes no terminator, so the copy ends at result.ptr.
  char text[400];
  auto result = std::to_chars(text, text + sizeof text, value, format, precision);
  for (const char* c = text; c != result.ptr; ++c) out += static_cast<char16_t>(*c);
}

void AppendWhole(std::u16string& out, double value) { AppendNumber(out, value, std::chars_format::fixed, 0); }

void AppendInt(std::u16string& out, int32_t value) {
  char text[16];
  auto result = std::to_chars(text, text + sizeof text, value);
  for (const char* c = text; c != result.ptr; ++c) out += static_cast<char16_t>(*c);
}

// The whole inches and the 64ths of fractional-inch forms; a fraction that rounds to a whole
// moves into the inches.
void SplitFractionalInches(double inches, double& whole, int32_t& numerator, int32_t& denominator) {
  whole = std::floor(inches);
  // The fraction comes back reduced, so a full inch is 1/1 and shows as equal parts. For 2.999
  // inches, 0.999 * 64 = 63.936 rounds to 64, which reduces to 1/1 and gives 3 inches with no
  // fraction.
  RoundToSixtyFourths(inches - whole, numerator, denominator);
  if (numerator == denominator) {
    whole += 1;
    numerator = 0;
  }
}

void FormatLength(std::u16string& out, double value, int unit, bool compact, bool appendUnitName,
                  int significantDigits) {
  out.clear();
  const KVLengthUnit& row = GetLengthUnit(unit);
  double v = value / row.factor;
  double a = std::fabs(v);
  // Clearing v as well as a keeps a tiny negative value from printing with a minus sign.
  if (a < 1e-10 && significantDigits <= 0) v = a = 0;
  if (significantDigits > 0) {
    AppendNumber(out, v, std::chars_format::general, significantDigits);  // "%1.<digits>g", with its sign
  } else if (!std::isfinite(a)) {
    // Infinity and NaN are handled before the layouts below, which cast to integers. The sign of
    // minus infinity is added at the end.
    AppendNumber(out, a, std::chars_format::general, 6);
  } else if (unit == kUnitFeetDecimalInches) {
    double feet = std::floor(a);
    double x = (a - feet) * kUnits[2].factor / kUnits[4].factor;
    int64_t n = static_cast<int64_t>(std::floor(x * 100000));
    // The fifth decimal decides how the fourth is rounded. 2.37508 gives n = 237508, whose last
    // digit 8 rounds up to 2.3751, printed as 2.375. 11.9998 stays 11.9998 here, but three
    // decimals would show 12.000, hence the carry below.
    double rounded = (n % 10 >= 5 ? std::ceil(x * 10000) : std::floor(x * 10000)) * 0.0001;
    // Inches that print as 12.000 are a whole foot more.
    if (std::round(rounded * 1000) >= 12000) {
      feet += 1;
      rounded = 0;
    }
    AppendWhole(out, feet);
    out += u"' ";
    AppendNumber(out, rounded, std::chars_format::fixed, 3);
    out += u'"';
  } else if (unit == kUnitFeetFractionalInches) {
    double feet = std::floor(a);
    double inches;
    int32_t numerator, denominator;
    // The factors 3048 and 254 make this a multiplication by 12.
    SplitFractionalInches((a - feet) * kUnits[3].factor / kUnits[5].factor, inches, numerator, denominator);
    if (inches >= 12) {  // the fraction rounded up to a whole foot
      feet += 1;
      inches -= 12;
    }
    AppendWhole(out, feet);
    out += u"' ";
    AppendWhole(out, inches);
    if (numerator != 0) {
      out += u' ';
      AppendInt(out, numerator);
      out += u'/';
      AppendInt(out, denominator);
    }
    out += u'"';
  } else if (unit == kUnitInchesFractional) {
    double inches;
    int32_t numerator, denominator;
    SplitFractionalInches(a, inches, numerator, denominator);
    if (inches != 0) {
      AppendWhole(out, inches);
      out += u' ';
    }
    if (numerator != 0) {
      AppendInt(out, numerator);
      out += u'/';
      AppendInt(out, denominator);
    }
    // Neither part was written, as for 0.001 inch, which is 0.064 of a 64th and rounds to nothing.
    if (out.empty()) out = u"0";
  } else {
    double large = 1e6;
    double small = compact ? 0.1 : 0.001;
    // Scientific form starts above a million, not at it, and zero is kept out of it. 0.05 prints
    // as 5.0e-02 when compact and as 0.0500 otherwise.
    if (a > large || (a > 0 && a < small)) {
      AppendNumber(out, a, std::chars_format::scientific, compact ? 1 : 4);
    } else if (a == std::floor(a)) {
      AppendWhole(out, a);
    } else {
      AppendNumber(out, a, std::chars_format::fixed, compact ? 2 : 4);
    }
  }
  // The layouts above wrote the magnitude, so the sign goes in front of the whole text, feet and
  // inches included. The significant-digits form already has its own.
  if (significantDigits <= 0 && v < 0) out.insert(out.begin(), u'-');
  if (appendUnitName && !compact) {
    out += u' ';
    out += row.short_name;
  }
}

// ---- parsing ----

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

void SkipBlanks(std::u16string_view text, size_t& at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
}

// Skips leading blanks and an optional sign; -1 for a minus, else 1.
double ReadLeadingSign(std::u16string_view text, size_t& at) {
  SkipBlanks(text, at);
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) return text[at++] == u'-' ? -1 : 1;
  return 1;
}

// Digits with an optional decimal point and exponent, from `at`.
double ReadDecimal(std::u16string_view text, size_t& at) {
  std::string number;
  auto takeDigits = [&] {
    while (at < text.size() && IsDigit(text[at])) number += static_cast<char>(text[at++]);
  };
  takeDigits();
  if (at < text.size() && text[at] == u'.') {
    number += '.';
    ++at;
    takeDigits();
  }
  if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
    size_t mark = at + 1;
    if (mark < text.size() && (text[mark] == u'+' || text[mark] == u'-')) ++mark;
    // The exponent is taken only when a digit follows. Otherwise the position stays at the letter,
    // which is left for the unit reader.
    if (mark < text.size() && IsDigit(text[mark])) {
      number += 'e';
      if (text[at + 1] == u'-') number += '-';
      at = mark;
      takeDigits();
    }
  }
  double value = 0;
  if (number == "." || number.empty()) return 0;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars leaves value untouched when the result is out of range, so the exponent's sign
  // picks the substitute: 1e-400 becomes 0 and 1e400 infinity.
  if (result.ec == std::errc::result_out_of_range) value = number.find("e-") != std::string::npos ? 0 : HUGE_VAL;
  return value;
}

// A number after skipping everything before it; a leading decimal point belongs to the number.
double ReadSkippedNumber(std::u16string_view text, size_t& at) {
  SkipBlanks(text, at);
  // Letters, signs and other marks are passed over, so a minus inside the text has no effect. A
  // point stops the scan only with a digit after it.
  while (at < text.size() && !IsDigit(text[at]) &&
         !(text[at] == u'.' && at + 1 < text.size() && IsDigit(text[at + 1])))
    ++at;
  if (at >= text.size()) return 0;
  return ReadDecimal(text, at);
}

// A number and the fractions that follow it ("3/8"); a division by 0 gives -1.
double ParseNumberWithFraction(std::u16string_view text, size_t& at) {
  double number = ReadSkippedNumber(text, at);
  for (;;) {
    // Looks ahead with a separate position, so blanks are not consumed when no slash follows.
    size_t slash = at;
    SkipBlanks(text, slash);
    if (slash >= text.size() || text[slash] != u'/') break;
    at = slash + 1;
    double divisor = ReadSkippedNumber(text, at);
    // A missing divisor reads as 0 and ends here too, as in "3/". The mark -1 cannot be mistaken
    // for a result, because the numbers read here carry no sign.
    if (divisor == 0) return -1;
    number /= divisor;
  }
  return number;
}

// A short unit name (and one '.' after it), a '"' (fractional inches) or a "'" (feet, fractional
// inches); -1 when none follows, and nothing is consumed then.
int ParseUnitToken(std::u16string_view text, size_t& at) {
  SkipBlanks(text, at);
  size_t end = at;
  while (end < text.size() && text[end] >= u'a' && text[end] <= u'z') ++end;
  if (end > at) {
    std::u16string_view name = text.substr(at, end - at);
    for (int unit = 0; unit < kLengthUnitCount; ++unit) {
      // The whole run of lowercase letters must equal a short name, so "inch" does not match "in".
      // The fractional units are reached through the quote marks below.
      if (name == kUnits[unit].short_name) {
        at = end;
        if (at < text.size() && text[at] == u'.') ++at;
        return unit;
      }
    }
    return -1;
  }
  if (at < text.size() && text[at] == u'"') {
    ++at;
    return kUnitInchesFractional;
  }
  if (at < text.size() && text[at] == u'\'') {
    ++at;
    return kUnitFeetFractionalInches;
  }
  return -1;
}

// The unit for a number that has none of its own, given the unit before it. In "2 m 50" the 50 is
// read as centimeters, so the sum is 20000 + 5000 = 25000.
int NextExpectedUnit(int unit) {
  switch (unit) {
    case kUnitYards: return kUnitFeetDecimal;
    case kUnitFeetDecimal:
    case kUnitFeetDecimalInches: return kUnitInchesDecimal;
    case kUnitFeetFractionalInches: return kUnitInchesFractional;
    case kUnitMeters: return kUnitCentimeters;
    case kUnitCentimeters: return kUnitMillimeters;
    case kUnitKilometers: return kUnitMeters;
    case kUnitMiles: return kUnitYards;
    default: return unit;
  }
}

}  // namespace

const KVLengthUnit& GetLengthUnit(int unit) {
  return unit >= 0 && unit < kLengthUnitCount ? kUnits[unit] : kNoUnit;
}

void FormatLengthWithUnits(std::u16string& out, double value, int unit, bool appendUnitName, int significantDigits) {
  FormatLength(out, value, unit, false, appendUnitName, significantDigits);
}

void FormatLengthCompact(std::u16string& out, double value, int unit) {
  FormatLength(out, value, unit, true, false, 0);
}

void RoundToSixtyFourths(double fraction, int32_t& numerator, int32_t& denominator) {
  double x = fraction * 64;
  // Written as a negated range so that NaN, which fails both comparisons, is caught as well.
  if (!(x >= 0 && x <= 64)) x = 0;  // outside 0..1 (or not a number): no fraction
  double whole = std::floor(x);
  // The first decimal of the 64ths decides the rounding, with 5 going up. A fraction of 0.37 is
  // 23.68 64ths, becomes 24/64, and the loop reduces it to 3/8.
  int firstDecimal = static_cast<int>(std::floor(x * 10) - whole * 10);
  numerator = static_cast<int32_t>(firstDecimal >= 5 ? std::ceil(x) : whole);
  denominator = 64;
  // The test for a positive numerator is needed because 0 is even and halving it would go on
  // forever.
  while (numerator > 0 && numerator % 2 == 0) {
    numerator /= 2;
    denominator /= 2;
  }
}

// The leading sign applies to the whole sum: -1' 6" is -(3048 + 1524) = -4572. A division by 0 in
// any term makes the result zero, whatever was summed before it.
double ParseLengthWithUnits(std::u16string_view text, int defaultUnit) {
  size_t at = 0;
  const double sign = ReadLeadingSign(text, at);
  double sum = 0;
  int expected = defaultUnit;
  while (at < text.size()) {
    double number = ParseNumberWithFraction(text, at);
    if (number == -1) return 0 * sign;
    int unit = ParseUnitToken(text, at);
    // With fractional inches expected, a number without a unit may be the whole part of a mixed
    // number. "2 3/8" reads 2, then adds 0.375. When nothing follows, the second read adds 0.
    if (unit < 0 && expected == kUnitInchesFractional) {
      double more = ParseNumberWithFraction(text, at);
      if (more == -1) return 0 * sign;
      number += more;
      unit = ParseUnitToken(text, at);
    }
    // A number without a unit ends the parse, and any text after it is ignored.
    if (unit < 0) {
      double factor = expected == kUnitInternal ? 1 : GetLengthUnit(expected).factor;
      return (sum + number * factor) * sign;
    }
    sum += number * kUnits[unit].factor;
    expected = NextExpectedUnit(unit);
  }
  return sum * sign;
}

namespace {

// Accepts the same beginnings at which ReadSkippedNumber stops, so the check and the later parse
// agree on where a number starts.
bool NumberStartsAt(std::u16string_view text, size_t at) {
  return at < text.size() && (IsDigit(text[at]) || (text[at] == u'.' && at + 1 < text.size() && IsDigit(text[at + 1])));
}

// One number and its fractions read only where it starts at `at` (after blanks); false for
// anything else or a division by 0.
bool ReadTypedNumber(std::u16string_view text, size_t& at) {
  SkipBlanks(text, at);
  if (!NumberStartsAt(text, at)) return false;
  // The value is discarded; this function only moves the position and judges the form.
  ReadDecimal(text, at);
  for (;;) {
    size_t slash = at;
    SkipBlanks(text, slash);
    if (slash >= text.size() || text[slash] != u'/') return true;
    at = slash + 1;
    SkipBlanks(text, at);
    if (!NumberStartsAt(text, at) || ReadDecimal(text, at) == 0) return false;
  }
}

// The steps of ParseLengthWithUnits, each required to find what it looks for.
bool IsTypedLength(std::u16string_view text, int defaultUnit) {
  size_t at = 0;
  ReadLeadingSign(text, at);
  int expected = defaultUnit;
  bool first = true;
  do {
    // The formatter names the unit once more after feet and inches ("1' 2.375\" ft").
    size_t name = at;
    // The first round is excluded so that a unit name alone is not taken for a length.
    // ParseLengthWithUnits finds no number in such a closing name and adds 0 for it.
    if (!first && ParseUnitToken(text, name) >= 0) {
      SkipBlanks(text, name);
      if (name == text.size()) return true;
    }
    first = false;
    // The loop body runs at least once, so empty or blank text fails here.
    if (!ReadTypedNumber(text, at)) return false;
    int unit = ParseUnitToken(text, at);
    if (unit < 0 && expected == kUnitInchesFractional) {
      size_t more = at;
      SkipBlanks(text, more);
      if (NumberStartsAt(text, more)) {
        if (!ReadTypedNumber(text, at)) return false;
        unit = ParseUnitToken(text, at);
      }
    }
    SkipBlanks(text, at);
    // Without a unit the number must be the last thing in the text, since the parser would stop
    // there and ignore the rest.
    if (unit < 0) return at == text.size();
    expected = NextExpectedUnit(unit);
  } while (at < text.size());
  return true;
}

bool IsNumberChar(char16_t c) { return IsDigit(c) || c == u'.' || c == u'e' || c == u'E' || c == u'+' || c == u'-'; }

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// The unit the text after a leading number names, or -1.
int NamedUnit(std::u16string_view rest, const KVLengthReading& reading) {
  std::u16string name;
  // The loose form drops white space anywhere and ignores ASCII case, so " M M" names millimeters.
  // The other form needs the exact name but allows one closing point.
  if (reading.looseName) {
    for (char16_t c : rest)
      if (!IsCWhiteSpace(c)) name += LowerAscii(c);
  } else {
    size_t at = 0;
    SkipBlanks(rest, at);
    name = rest.substr(at);
    if (!name.empty() && name.back() == u'.') name.pop_back();
  }
  if (name.empty()) return -1;
  for (int unit = 0; unit <= reading.lastNamedUnit && unit < kLengthUnitCount; ++unit)
    if (name == kUnits[unit].short_name) return unit;
  return -1;
}

std::optional<double> ReadLeadingLength(std::u16string_view text, int defaultUnit, const KVLengthReading& reading) {
  while (!text.empty() && IsCWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsCWhiteSpace(text.back())) text.remove_suffix(1);
  size_t end = 0;
  while (end < text.size() && IsNumberChar(text[end])) ++end;
  if (end == 0) return std::nullopt;
  // As strtod reads the characters: an underflow is 0, an overflow infinite.
  const double number = ParseFloatPrefix(text.substr(0, end));
  // A name that is not recognised is no error: the number is then read in the default unit. "3 cm"
  // gives 300 whatever the default, provided reading.lastNamedUnit takes in centimeters.
  const int unit = NamedUnit(text.substr(end), reading);
  if (unit >= 0) return number * kUnits[unit].factor;
  return defaultUnit == kUnitInternal ? number : number * GetLengthUnit(defaultUnit).factor;
}

}  // namespace

std::optional<double> ParseTypedLength(std::u16string_view text, int defaultUnit, const KVLengthReading& reading) {
  if (reading.form == KVLengthReading::Form::kLeadingNumber) return ReadLeadingLength(text, defaultUnit, reading);
  if (!IsTypedLength(text, defaultUnit)) return std::nullopt;
  const double value = ParseLengthWithUnits(text, defaultUnit);
  // Text in valid form can still overflow, as 1e999 does, and is refused. The leading-number form
  // returns before this check.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

double ConvertLengthText(std::u16string_view text, int fromUnit, int toUnit) {
  size_t at = 0;
  const double sign = ReadLeadingSign(text, at);
  double number = sign * ReadDecimal(text, at);
  SkipBlanks(text, at);
  if (at < text.size()) {
    // Whatever follows the number is looked up as a long name. If it is unknown, the caller's
    // fromUnit stands.
    int named = FindUnitByLongName(text.substr(at));
    if (named >= 0) fromUnit = named;
  }
  // Returning early avoids the rounding of a multiplication and a division that would cancel out.
  // Otherwise the value passes through internal units: "3 meters" to centimeters is 3 * 10000 /
  // 100 = 300.
  if (fromUnit == toUnit) return number;
  return number * GetLengthUnit(fromUnit).factor / GetLengthUnit(toUnit).factor;
}

int FindUnitByLongName(std::u16string_view text) {
  size_t at = 0;
  SkipBlanks(text, at);
  text.remove_prefix(at);
  if (!text.empty() && text.back() == u'.') text.remove_suffix(1);
  // Names are compared whole and with case, and rows after kUnitRadians are not searched.
  for (int unit = 0; unit <= kUnitRadians; ++unit)
    if (text == kUnits[unit].long_name) return unit;
  return -1;
}
