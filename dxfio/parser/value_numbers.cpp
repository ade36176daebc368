/*
 * Reads numbers with std::from_chars, which takes a length and needs no NUL after the text. Group
 * codes are read strictly, so that a stray line isn't mistaken for a code, while values are read
 * leniently and always give a number. ClassifyGroupCode tells GroupRecord::Add which of the value
 * readers to use, if any.
 */
#include "dxfio/parser/value_numbers.h"

#include <charconv>
#include <limits>

namespace dxfio {

namespace {

bool IsLineBlank(char c) { return c == ' ' || c == '\t'; }

// The text from its first non-blank, a '+' sign dropped (from_chars takes only '-').
std::string_view NumberStart(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && IsLineBlank(text[at])) ++at;
  if (at < text.size() && text[at] == '+') ++at;
  // The result is a tail of the input, so callers can find the last skipped character from the
  // lengths: for "+-1" it is at 3 - 2 - 1 = 0, the '+'.
  return text.substr(at);
}

}  // namespace

std::optional<int32_t> ParseGroupCode(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && IsLineBlank(line[at])) ++at;
  const std::string_view digits = line.substr(at);
  if (digits.empty()) return 0;
  // from_chars would accept a '-' and stop quietly at other text, so each character is checked
  // first. A code from here is therefore never negative.
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int32_t code = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return code;
}

double ParseLeadingReal(std::string_view text) {
  const std::string_view number = NumberStart(text);
  // "+-1" is no number for strtod either.
  if (text.size() != number.size() && !number.empty() && number.front() == '-' &&
      text[text.size() - number.size() - 1] == '+') {
    return 0.0;
  }
  double value = 0.0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
  if (error == std::errc()) return value;
  if (error != std::errc::result_out_of_range) return 0.0;
  // Out of range: an underflow (a negative exponent) is 0, an overflow an infinity.
  const std::string_view taken(number.data(), static_cast<size_t>(end - number.data()));
  // from_chars leaves value unchanged when out of range, so the text itself decides: "1e-400"
  // gives 0, "1e400" an infinity.
  const size_t exponent = taken.find_first_of("eE");
  if (exponent != std::string_view::npos && exponent + 1 < taken.size() && taken[exponent + 1] == '-') {
    return 0.0;
  }
  const bool negative = !number.empty() && number.front() == '-';
  return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

int32_t ParseLeadingInteger(std::string_view text) {
  const std::string_view number = NumberStart(text);
  if (text.size() != number.size() && !number.empty() && number.front() == '-' &&
      text[text.size() - number.size() - 1] == '+') {
    return 0;
  }
  // Reading stops at the first non-digit, so "12.7" gives 12; "3000000000" is out of range and
  // gives 2147483647.
  int32_t value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc()) return value;
  if (error != std::errc::result_out_of_range) return 0;
  const bool negative = !number.empty() && number.front() == '-';
  return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

GroupValueClass ClassifyGroupCode(int32_t code) {
  // Tested before the remainder, as 330 % 100 = 30 would make a real of it. Elsewhere 140 leaves
  // 40, a real, and 1070 leaves 70, an integer.
  if (code >= 300 && code <= 399) return GroupValueClass::kText;
  const int32_t rest = code % 100;
  if (rest < 10) return GroupValueClass::kText;
  if (rest < 60) return GroupValueClass::kReal;
  return GroupValueClass::kInteger;
}

}  // namespace dxfio
