/*
 * Converts lengths between model units and text in a named unit. Formatting divides by the unit's
 * factor; parsing multiplies by it. Parsing takes a run of number characters, then looks the rest
 * up as a unit name to choose the factor.
 */
#include "documents/gridsnap/grid_length.h"

#include <QString>

#include "model/base/length_units.h"
#include "model/base/number_text.h"

std::u16string FormatGridNumber(double value, int unit) {
  return QString::number(value / GetLengthUnit(unit).factor, 'g', 5).toStdU16String();
}

std::u16string FormatGridLength(double value, int unit) {
  return FormatGridNumber(value, unit) + u" " + GetLengthUnit(unit).short_name;
}

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == '+' || c == '-'; }

// Length units only: pixels, points and the angle units read as the document's unit.
double FactorOfName(const std::string& name, int documentUnit) {
  for (int unit = kUnitYards; unit <= kUnitMiles; ++unit) {
    // The match is exact, so the caller passes the name already lower-cased and without blanks.
    if (QString::fromUtf16(GetLengthUnit(unit).short_name).toStdString() == name) return GetLengthUnit(unit).factor;
  }
  return GetLengthUnit(documentUnit).factor;
}

}  // namespace

// " 25.4 M M " is trimmed and lower-cased to "25.4 m m"; the number run is "25.4", the rest joins
// to "mm", and the result is 25.4 times that unit's factor.
std::optional<double> ParseGridLength(std::u16string_view text, int documentUnit) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  std::string lower;
  for (size_t i = first; i < last; ++i) {
    const char16_t c = text[i];
    // A character outside ASCII becomes '?', which keeps one byte for one character.
    lower.push_back(c >= u'A' && c <= u'Z' ? static_cast<char>(c - u'A' + u'a') : c < 0x80 ? static_cast<char>(c) : '?');
  }
  size_t end = 0;
  while (end < lower.size() && IsNumberChar(lower[end])) ++end;
  if (end == 0) return std::nullopt;
  // Read as strtod reads it: an underflow is 0, an overflow is refused by the field's limits.
  const double number = ParseFloatPrefix(QString::fromStdString(lower.substr(0, end)).toStdU16String());
  std::string name;
  for (size_t i = end; i < lower.size(); ++i) {
    if (!IsBlank(static_cast<char16_t>(lower[i]))) name.push_back(lower[i]);
  }
  return number * FactorOfName(name, documentUnit);
}
