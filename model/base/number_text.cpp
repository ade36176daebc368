/*
 * Turns numbers into UTF-16 text and back through std::to_chars and std::from_chars, which ignore
 * the locale. The Parse functions start from zero and call their Try versions, so zero is also the
 * answer for text without a number. The float reader copies the number it recognises into a narrow
 * string first, because from_chars does not read UTF-16.
 */
#include "model/base/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

std::u16string Widen(const char* begin, const char* end) { return std::u16string(begin, end); }

bool IsDecimalDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

bool IsCWhiteSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

std::u16string FormatDecimalText(int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion always fits.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Widen(buffer, result.ptr);
}

std::u16string FormatGeneralText(double value) {
  char buffer[64];
  // 1234567.0 gives "1.23457e+06" and 0.5 gives "0.5".
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return Widen(buffer, result.ptr);
}

std::u16string FormatFixedText(double value, int decimals) {
  // A double's fixed form has at most 309 integer digits.
  char buffer[400];
  // The clamp to 0 to 17 decimals also bounds the length: sign, 309 digits, point and 17 decimals
  // make 328 characters.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                               decimals < 0 ? 0 : (decimals > 17 ? 17 : decimals));
  return Widen(buffer, result.ptr);
}

int32_t ParseIntegerPrefix(std::u16string_view text) {
  int32_t value = 0;
  TryParseIntegerPrefix(text, value);
  return value;
}

double ParseFloatPrefix(std::u16string_view text) {
  double value = 0.0;
  TryParseFloatPrefix(text, value);
  return value;
}

bool TryParseIntegerPrefix(std::u16string_view text, int32_t& out) {
  size_t i = 0;
  while (i < text.size() && IsCWhiteSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int64_t magnitude = 0;
  // One above the largest int32_t, so that "-2147483648" keeps its exact value.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  const size_t firstDigit = i;
  for (; i < text.size() && IsDecimalDigit(text[i]); ++i) {
    magnitude = magnitude * 10 + (text[i] - u'0');
    // Clamping after each digit keeps the next multiplication inside 64 bits, however many digits
    // follow.
    if (magnitude > kLimit) magnitude = kLimit;
  }
  if (i == firstDigit) return false;
  int64_t value = negative ? -magnitude : magnitude;
  // Only a positive value can still be too large here: "2147483648" becomes 2147483647.
  if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  out = static_cast<int32_t>(value);
  return true;
}

bool TryParseFloatPrefix(std::u16string_view text, double& out) {
  size_t i = 0;
  while (i < text.size() && IsCWhiteSpace(text[i])) ++i;
  std::string number;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    // A '+' is skipped but not copied, since from_chars accepts only a minus sign.
    if (text[i] == u'-') number += '-';
    ++i;
  }
  size_t digits = 0;
  for (; i < text.size() && IsDecimalDigit(text[i]); ++i, ++digits) number += static_cast<char>(text[i]);
  if (i < text.size() && text[i] == u'.') {
    number += '.';
    for (++i; i < text.size() && IsDecimalDigit(text[i]); ++i, ++digits) {
      number += static_cast<char>(text[i]);
    }
  }
  // Digits on both sides of the point count together, so ".5" and "5." are numbers while "-" and
  // "." are not.
  if (digits == 0) return false;
  bool hasExponent = false;
  bool negativeExponent = false;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    // The exponent is read ahead with its own index and joined only if it has a digit: "2em" reads
    // as 2.
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) {
      negativeExponent = text[j] == u'-';
      exponent += static_cast<char>(text[j++]);
    }
    if (j < text.size() && IsDecimalDigit(text[j])) {
      for (; j < text.size() && IsDecimalDigit(text[j]); ++j) exponent += static_cast<char>(text[j]);
      number += exponent;
      hasExponent = true;
    }
  }
  double value = 0.0;
  const char* first = number.data();
  const char* last = number.data() + number.size();
  auto result = std::from_chars(first, last, value, std::chars_format::general);
  // from_chars leaves the value unchanged when out of range, so the result is chosen here: "1e400"
  // gives infinity, "-1e-400" a negative zero.
  if (result.ec == std::errc::result_out_of_range) {
    // strtod's answers: an overflow is infinite, an underflow zero.
    const bool negative = number[0] == '-';
    // Without an exponent, a first non-zero digit after the point means the number was too small;
    // without a point, find gives npos and the number counts as too large.
    const bool underflow = hasExponent
                               ? negativeExponent
                               : number.find_first_of("123456789") > number.find('.');
    value = underflow ? 0.0 : std::numeric_limits<double>::infinity();
    if (negative) value = -value;
  }
  out = value;
  return true;
}
