/*
 * Formats and parses numbers through to_chars and from_chars, which ignore the process locale, and
 * adds what those leave out, such as zero padding, capital hex digits, leading blanks and a plus
 * sign. Parsing stops at the first character that does not fit and gives 0 when there are no
 * digits. Floating text is first copied into a narrow string, so one template serves both 16-bit
 * and 8-bit input.
 */
#include "script/values/number_format.h"

#include <charconv>
#include <cmath>

namespace {

std::u16string Widen(const char* begin, const char* end) {
  return std::u16string(begin, end);
}

}  // namespace

std::u16string FormatScriptInteger(int64_t value, int minDigits) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // The sign is kept out of the count, so the padding goes between it and the digits: -5 with two
  // digits gives -05.
  const char* digits = value < 0 ? buffer + 1 : buffer;
  const auto count = static_cast<int>(result.ptr - digits);
  std::u16string text(value < 0 ? 1 : 0, u'-');
  if (count < minDigits) text.append(static_cast<size_t>(minDigits - count), u'0');
  text.append(Widen(digits, result.ptr));
  return text;
}

std::u16string FormatScriptGeneral(double value, int digits) {
  if (std::isnan(value)) return std::signbit(value) ? u"-nan" : u"nan";
  if (std::isinf(value)) return value < 0 ? u"-inf" : u"inf";
  // The precision must be low enough for sign, digits, point and exponent to fit in this buffer.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  return Widen(buffer, result.ptr);
}

std::u16string FormatScriptHex(uint64_t value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
  // to_chars writes hex digits in lower case.
  for (char* p = buffer; p != result.ptr; ++p) {
    if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
  }
  return Widen(buffer, result.ptr);
}

bool IsScriptBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

int32_t ParseScriptLong(std::u16string_view text) {
  // Blanks and the sign use up part of the 19 characters.
  text = text.substr(0, std::min<size_t>(text.size(), 19));
  size_t pos = 0;
  while (pos < text.size() && IsScriptBlank(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) negative = text[pos++] == u'-';
  int64_t value = 0;
  while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
    value = value * 10 + (text[pos++] - u'0');
    // The cap is one above INT32_MAX so that -2147483648 can still be reached; a positive value is
    // lowered after the sign is applied. Capping at each digit also prevents overflow.
    if (value > 2147483648LL) value = 2147483648LL;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

namespace {

// Whether a decimal number text ("-123.45e-6") that is out of a double's range is too large (and
// not too small): the power of ten of its first significant digit is at least 0.
bool MagnitudeAboveOne(const std::string& number) {
  const size_t e = number.find('e');
  const std::string mantissa = number.substr(0, e);
  const size_t point = mantissa.find('.');
  const size_t integerEnd = point == std::string::npos ? mantissa.size() : point;
  const size_t first = mantissa.find_first_of("123456789");
  // Zero has no significant digit and cannot be too large.
  if (first == std::string::npos) return false;
  // Power of ten of the first significant digit, before the exponent is applied.
  int64_t power = first < integerEnd ? static_cast<int64_t>(integerEnd - first - 1)
                                      : -static_cast<int64_t>(first - integerEnd);
  // For -123.45e-6 the first digit stands for 10 to the power 2, and the exponent brings that to
  // -4, so the answer is false.
  if (e != std::string::npos) {
    int64_t exponent = 0;
    size_t i = e + 1;
    const bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    for (; i < number.size(); ++i) {
      // Growth stops once the exponent is far beyond a double's range, which keeps the sum within
      // int64.
      if (exponent < 100000000) exponent = exponent * 10 + (number[i] - '0');
    }
    power += negative ? -exponent : exponent;
  }
  return power >= 0;
}

template <typename Char>
double ParseDouble(const Char* text, size_t size, size_t* consumed) {
  size_t pos = 0;
  while (pos < size && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) ++pos;
  std::string digits;
  if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
    // from_chars accepts a minus but no plus, so a plus is skipped without being copied.
    if (text[pos] == '-') digits += '-';
    ++pos;
  }
  size_t mantissa = 0;
  while (pos < size && text[pos] >= '0' && text[pos] <= '9') {
    digits += static_cast<char>(text[pos++]);
    ++mantissa;
  }
  if (pos < size && text[pos] == '.') {
    digits += '.';
    ++pos;
    while (pos < size && text[pos] >= '0' && text[pos] <= '9') {
      digits += static_cast<char>(text[pos++]);
      ++mantissa;
    }
  }
  // A lone sign or point is no number, and blanks already passed are not reported as consumed.
  if (mantissa == 0) {
    if (consumed != nullptr) *consumed = 0;
    return 0.0;
  }
  if (pos < size && (text[pos] == 'e' || text[pos] == 'E')) {
    // The exponent is read ahead and taken only if it has a digit: 1e+ gives 1 with one character
    // consumed.
    size_t look = pos + 1;
    std::string exponent = "e";
    if (look < size && (text[look] == '+' || text[look] == '-')) exponent += static_cast<char>(text[look++]);
    size_t exponentDigits = 0;
    while (look < size && text[look] >= '0' && text[look] <= '9') {
      exponent += static_cast<char>(text[look++]);
      ++exponentDigits;
    }
    if (exponentDigits > 0) {
      digits += exponent;
      pos = look;
    }
  }
  double value = 0.0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars leaves value unchanged for both overflow and underflow, so the text itself has to
  // tell them apart.
  if (result.ec == std::errc::result_out_of_range) {
    // Overflow gives infinity and underflow zero, as the C library reports them.
    const bool negative = !digits.empty() && digits[0] == '-';
    value = MagnitudeAboveOne(digits) ? (negative ? -HUGE_VAL : HUGE_VAL) : (negative ? -0.0 : 0.0);
  }
  // Blanks and the sign are included: " -1.5e3x" gives -1500 and 7.
  if (consumed != nullptr) *consumed = pos;
  return value;
}

}  // namespace

double ParseScriptDouble(std::u16string_view text, size_t* consumed) {
  return ParseDouble(text.data(), text.size(), consumed);
}

double ParseScriptDouble8(std::string_view text) {
  return ParseDouble(text.data(), text.size(), nullptr);
}
