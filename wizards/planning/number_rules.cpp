/*
 * Keeps one number and decides which typed characters may change it. AcceptChar builds the text as
 * it would stand, reads it with ReadNumber and stores the result if it is within the limits. The
 * stored value may still lie outside them, so GetValue and DisplayText clamp on the way out.
 * ReadNumber strips the prefix and suffix, but DisplayText doesn't add them.
 */
#include "wizards/planning/number_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/text_encoding.h"

namespace kvwiz {

double PPNumberRules::GetValue(const std::u16string& text) {
  double number = 0.0;
  if (ReadNumber(text, &number)) m_value = number;
  return Clamped(m_value);
}

void PPNumberRules::SetNumberKind(bool real, int decimals) {
  m_real = real;
  m_decimals = std::clamp(decimals, 0, 15);
}

void PPNumberRules::SetLimits(double minimum, double maximum) {
  m_minimum = minimum;
  m_maximum = maximum;
}

// Switching on a limit that the current value breaks moves the limit, not the value: with value 5
// and minimum 10, the minimum becomes 5. The old flags are compared first, so a limit that is
// already on stays put.
void PPNumberRules::EnableLimits(bool minimumOn, bool maximumOn) {
  if (minimumOn && !m_minimumOn && m_minimum > m_value) m_minimum = m_value;
  if (maximumOn && !m_maximumOn && m_maximum < m_value) m_maximum = m_value;
  m_minimumOn = minimumOn;
  m_maximumOn = maximumOn;
}

bool PPNumberRules::WithinLimits(double number) const {
  return !(m_minimumOn && number < m_minimum) && !(m_maximumOn && number > m_maximum);
}

double PPNumberRules::Clamped(double number) const {
  if (m_minimumOn && number < m_minimum) number = m_minimum;
  if (m_maximumOn && number > m_maximum) number = m_maximum;
  return number;
}

std::u16string PPNumberRules::DisplayText() const {
  const double value = Clamped(m_value);
  // The largest double has 309 digits before the point; with sign, point and 15 decimals it still
  // fits.
  char text[400];
  if (m_real) {
    std::snprintf(text, sizeof text, "%.*f", m_decimals, value);
  } else {
    const double whole = std::trunc(value);
    // Capped before the cast, since converting a double beyond the integer's range is undefined.
    // The fraction is cut toward zero, so -2.9 shows as -2.
    const long long integer = whole >= 2147483647.0 ? 2147483647LL : whole <= -2147483648.0 ? -2147483648LL : static_cast<long long>(whole);
    std::snprintf(text, sizeof text, "%lld", integer);
  }
  return kvplatform::Utf8ToUtf16String(text);
}

bool PPNumberRules::ReadNumber(const std::u16string& text, double* number) const {
  std::u16string_view body = text;
  if (!m_prefix.empty() && body.substr(0, m_prefix.size()) == m_prefix) body.remove_prefix(m_prefix.size());
  if (!m_suffix.empty()) {
    const size_t at = body.find(m_suffix);
    if (at != std::u16string_view::npos) body = body.substr(0, at);
  }
  std::string ascii;
  for (const char16_t c : body) {
    if (c > 127) break;
    ascii.push_back(static_cast<char>(c));
  }
  const char* start = ascii.c_str();
  char* end = nullptr;
  if (m_real) {
    // As "%lf" reads: leading blanks, then the longest number; no hexadecimal or named values.
    while (*start == ' ' || *start == '\t') ++start;
    const char* p = start;
    if (*p == '+' || *p == '-') ++p;
    // Checked before strtod, which would otherwise accept words such as "inf" and "nan".
    if (!(std::isdigit(static_cast<unsigned char>(*p)) || (*p == '.' && std::isdigit(static_cast<unsigned char>(p[1]))))) return false;
    const double value = std::strtod(start, &end);
    // A number too large for a double, such as 1e999, reads as infinity and is refused, leaving
    // the output untouched.
    if (end == start || !std::isfinite(value)) return false;
    *number = value;
    return true;
  }
  // Reading stops at the first character that doesn't fit, so "12.7" gives 12. Larger numbers are
  // held to the 32-bit range below.
  const long value = std::strtol(start, &end, 10);
  if (end == start) return false;
  *number = static_cast<double>(std::clamp<long>(value, -2147483647L - 1, 2147483647L));
  return true;
}

bool PPNumberRules::StartsText(char16_t typed) const {
  return (typed >= u'0' && typed <= u'9') || (typed == u'-' && AllowsNegative());
}

bool PPNumberRules::AcceptChar(const std::u16string& text, size_t from, size_t to, char16_t typed) {
  from = std::min(from, text.size());
  to = std::clamp(to, from, text.size());
  if (typed < 32) return true;  // editing keys: the value is read again from the text
  const bool digit = typed >= u'0' && typed <= u'9';
  if (!digit) {
    const bool minus = typed == u'-' && from == 0 && AllowsNegative();
    const bool point = typed == u'.' && text.find(u'.') == std::u16string::npos && m_real && m_decimals > 0;
    if (!minus && !point) return false;
  }
  const std::u16string result = text.substr(0, from) + typed + text.substr(to);
  double number = 0.0;
  // Text that is not yet a number, such as a lone "-", is kept while the value stays as it was.
  if (!ReadNumber(result, &number)) return true;
  // With a maximum of 100, typing 5 after "12" would make 125, so the character is refused.
  if (!WithinLimits(number)) return false;
  m_value = number;
  return true;
}

}  // namespace kvwiz
