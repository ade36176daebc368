/*
 * Maps a mode and a field to the labels and the kind of value they stand for, and converts between
 * typed text and model values. The readers cut the text at a percent sign, let ParseTypedLength
 * judge the rest and pass its refusal on as an empty optional; the formatters go the other way. No
 * state is kept here, so the panel hands in the mode and the unit with each call.
 */
#include "panels/forms/geometry_fields.h"

#include <charconv>
#include <cmath>

#include "model/base/app_strings.h"
#include "model/base/length_units.h"

namespace {

// The half turn the panel has always shown and stepped angles with.
constexpr double kGeometryPanelPi = 3.1415926535;

// Numbers of the application's texts, for GetAppString. The mode names need none here, since a
// mode's own value is the number of its text.
constexpr int32_t kGeometryWidthLabelText = 501;
constexpr int32_t kGeometryHeightLabelText = 502;
constexpr int32_t kGeometryPinLabelText = 211;
constexpr int32_t kGeometryLocPinLabelText = 212;
constexpr int32_t kGeometryBeginLabelText = 503;
constexpr int32_t kGeometryEndLabelText = 504;

// The text up to a '%' that follows at least one character.
std::u16string_view TextBeforePercent(std::u16string_view text) {
  // The search starts at the second character: "150%" gives "150", while a text that begins with
  // the sign keeps it. On an empty text the start lies past the end, which find answers with npos.
  const size_t percent = text.find(u'%', 1);
  return percent == std::u16string_view::npos ? text : text.substr(0, percent);
}

}  // namespace

KVGeometryModeTexts GeometryModeTexts(KVGeometryMode mode) {
  switch (mode) {
    case KVGeometryMode::kPosition:
      return {GetAppString(kGeometryPinLabelText), GetAppString(kGeometryLocPinLabelText), u"X", u"Y", u" ", u" "};
    case KVGeometryMode::kEndPoints:
      return {GetAppString(kGeometryBeginLabelText), GetAppString(kGeometryEndLabelText), u"X", u"Y", u" ", u" "};
    case KVGeometryMode::kNone:
    case KVGeometryMode::kDimensions: break;
  }
  // What a mode has no use for is a blank rather than left out, so that it overwrites the header
  // or sign of the mode shown before.
  return {GetAppString(kGeometryWidthLabelText), GetAppString(kGeometryHeightLabelText), u" ", u" ", u"%", u"%"};
}

const std::u16string& GeometryModeName(KVGeometryMode mode) {
  // kNone is 0 and not the number of a mode's text, so it borrows the one of Dimensions.
  return GetAppString(static_cast<int32_t>(mode == KVGeometryMode::kNone ? KVGeometryMode::kDimensions : mode));
}

// The row and column pick the cell and the mode picks the set: row 2, column 1 is the local pin's
// X in Position, the end's X in End points and otherwise the height. A mode that is neither of the
// two counts as Dimensions, kNone included.
KVGeometryKind GeometryFieldKind(KVGeometryField field, KVGeometryMode mode) {
  const bool position = mode == KVGeometryMode::kPosition;
  const bool ends = mode == KVGeometryMode::kEndPoints;
  switch (field) {
    case KVGeometryField::kRow1Column1:
      return position ? KVGeometryKind::kPinX : ends ? KVGeometryKind::kBeginX : KVGeometryKind::kWidth;
    case KVGeometryField::kRow2Column1:
      return position ? KVGeometryKind::kLocPinX : ends ? KVGeometryKind::kEndX : KVGeometryKind::kHeight;
    case KVGeometryField::kRow1Column2:
      return position ? KVGeometryKind::kPinY : ends ? KVGeometryKind::kBeginY : KVGeometryKind::kWidth;
    case KVGeometryField::kRow2Column2:
      return position ? KVGeometryKind::kLocPinY : ends ? KVGeometryKind::kEndY : KVGeometryKind::kHeight;
    case KVGeometryField::kAngle: break;
  }
  return KVGeometryKind::kAngle;
}

bool IsGeometryPercentField(KVGeometryField field, KVGeometryMode mode) {
  return mode != KVGeometryMode::kPosition && mode != KVGeometryMode::kEndPoints &&
         (field == KVGeometryField::kRow1Column2 || field == KVGeometryField::kRow2Column2);
}

std::optional<double> ReadGeometryLength(std::u16string_view text, int unit) {
  return ParseTypedLength(TextBeforePercent(text), unit);
}

std::optional<double> ReadGeometryPercent(std::u16string_view text, int unit) {
  const std::optional<double> length = ParseTypedLength(TextBeforePercent(text), unit);
  if (!length) return std::nullopt;
  // The parser takes a bare number as a length in the given unit and returns model units. Dividing
  // by the unit's factor undoes that, so "150%" gives 150 whatever the unit is.
  return *length / GetLengthUnit(unit).factor;
}

std::optional<double> ReadGeometryAngle(std::u16string_view text) {
  std::u16string typed(TextBeforePercent(text));
  int unit = kUnitDegrees;
  // "0.5 radians" leaves "0.5 " to be read in radians. The word may stand anywhere in the text but
  // has to be in lower case.
  if (const size_t word = typed.find(u"radians"); word != std::u16string::npos) {
    // The word is the unit, not part of the number.
    typed.erase(word, 7);
    unit = kUnitRadians;
  }
  return ParseTypedLength(typed, unit);
}

std::u16string FormatGeometryAngle(double radians) {
  double degrees = radians * 180 / kGeometryPanelPi;
  // An infinite or NaN angle shows as zero instead of as a word.
  if (!std::isfinite(degrees)) degrees = 0;
  // A tiny negative angle shows as 0.0, not -0.0.
  if (std::fabs(degrees) < 0.05) degrees = 0;
  char text[400];
  // The largest double has 309 digits before the point, so with sign, point and decimal it fits
  // the buffer and the result needs no error check. to_chars ignores the locale: a quarter turn is
  // "90.0" everywhere.
  const auto result = std::to_chars(text, text + sizeof text, degrees, std::chars_format::fixed, 1);
  std::u16string out(text, result.ptr);
  return out + u" deg";
}

std::u16string FormatGeometryLength(double value, int unit) {
  std::u16string out;
  FormatLengthWithUnits(out, value, unit, true);
  return out;
}

double StepGeometryAngle(double radians, int steps) {
  // One full turn is taken off or added at most, which is enough for a start within the half turn
  // and up to 360 steps. From 179.5 degrees one step up gives 180.5, which becomes -179.5.
  double angle = radians + steps * kGeometryPanelPi / 180;
  if (angle > kGeometryPanelPi) angle -= 2 * kGeometryPanelPi;
  if (angle < -kGeometryPanelPi) angle += 2 * kGeometryPanelPi;
  return angle;
}

std::u16string GeometryLengthRefusal() {
  return u"Enter a length: a number, optionally with its unit (for example 25 mm or 1.5 in).";
}

std::u16string GeometryPercentRefusal() { return u"Enter a percentage of the current size, for example 150."; }

std::u16string GeometryAngleRefusal() {
  return u"Enter an angle in degrees, for example 45, or in radians, for example 0.5 radians.";
}
