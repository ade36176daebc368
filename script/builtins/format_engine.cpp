// FORMAT, FORMATDATETIME and FORMATNUMBER: date patterns, named date formats, numeric masks and
// text patterns. Dates are rendered with the names of the script locale, never with the process
// locale, so results are the same on every machine with the same locale record.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "script/values/date_record.h"
#include "script/values/number_format.h"
#include "script/values/variant.h"

namespace {

constexpr size_t kFormatLimit = 256;

std::u16string Lower(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  return text;
}

bool StartsWith(std::u16string_view text, size_t at, std::u16string_view token) {
  return text.substr(at, token.size()) == token;
}

// Length of the run of m/M letters at `at`.
size_t MonthRun(std::u16string_view text, size_t at) {
  size_t n = 0;
  while (at + n < text.size() && (text[at + n] == u'm' || text[at + n] == u'M')) ++n;
  return n;
}

// The weekday number 1..7 counted from the first day of the week (0: the locale's).
int32_t WeekdayNumber(int32_t weekday, int32_t firstDay) {
  if (firstDay == 0) firstDay = GetScriptLocale().firstDayOfWeek;
  int32_t n = weekday - firstDay + 2;
  if (weekday - firstDay + 9 <= 7) n += 7;
  return n;
}

int32_t WeekOfYear(const DateRecord& record, int32_t firstDay, int32_t rule) {
  DateRecord january = record;
  january.month = 1;
  january.day = 1;
  january.ComputeWeekday();
  const int32_t j = WeekdayNumber(january.weekday, firstDay);
  const int32_t n = record.DayOfYear() + j - 1;
  int32_t week = (n + 6) / 7;
  if ((rule == 2 && j > 4) || (rule == 3 && j > 1)) {
    --week;
    if (week == 0) week = 52;
  }
  return week;
}

// Step 1: the named parts expanded with the locale's formats.
std::u16string ExpandNamedParts(std::u16string_view pattern, const DateRecord& record) {
  const ScriptLocale& locale = GetScriptLocale();
  const bool baseDate = record.year == 1899 && record.month == 12 && record.day == 30;
  const bool midnight = record.hour == 0 && record.minute == 0 && record.second == 0;
  std::u16string out;
  for (size_t i = 0; i < pattern.size();) {
    if (pattern[i] == u'\\' && i + 1 < pattern.size()) {
      out.append(pattern.substr(i, 2));
      i += 2;
    } else if (StartsWith(pattern, i, u"dddddd")) {
      out += locale.longDateFormat;
      i += 6;
    } else if (StartsWith(pattern, i, u"ddddd")) {
      out += locale.shortDateFormat;
      i += 5;
    } else if (StartsWith(pattern, i, u"ttttt")) {
      out += Lower(locale.timeFormat);
      i += 5;
    } else if (pattern[i] == u'c') {
      if (baseDate) {
        out += locale.timeFormat;
      } else if (midnight) {
        out += locale.shortDateFormat;
      } else {
        out += locale.shortDateFormat + u" " + locale.timeFormat;
      }
      ++i;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

// Step 2: the pattern as a strftime-style pattern; numbers go in at once.
std::u16string TranslatePattern(std::u16string_view pattern, const DateRecord& record, int32_t firstDay,
                                int32_t firstWeek) {
  std::u16string out;
  bool afterHour = false;
  auto twelveHour = [&out] {
    for (size_t at = out.find(u"%H"); at != std::u16string::npos; at = out.find(u"%H", at)) out[at + 1] = u'I';
    for (size_t at = out.find(u"%#H"); at != std::u16string::npos; at = out.find(u"%#H", at)) out[at + 2] = u'I';
  };
  for (size_t i = 0; i < pattern.size();) {
    const char16_t c = pattern[i];
    bool hourToken = false;
    bool plain = false;
    if (StartsWith(pattern, i, u"dddd")) {
      out += u"%A";
      i += 4;
    } else if (StartsWith(pattern, i, u"ddd")) {
      out += u"%a";
      i += 3;
    } else if (StartsWith(pattern, i, u"dd")) {
      out += u"%d";
      i += 2;
    } else if (c == u'd') {
      out += FormatScriptInteger(record.day);
      ++i;
    } else if (StartsWith(pattern, i, u"ww")) {
      out += firstWeek != 0 ? FormatScriptInteger(WeekOfYear(record, firstDay, firstWeek)) : std::u16string(u"%U");
      i += 2;
    } else if (c == u'w') {
      out += FormatScriptInteger(WeekdayNumber(record.weekday, firstDay));
      ++i;
    } else if (StartsWith(pattern, i, u"AM/PM")) {
      out += record.hour >= 12 ? u"PM" : u"AM";
      twelveHour();
      i += 5;
    } else if (StartsWith(pattern, i, u"AMPM")) {
      out += u"%p";
      twelveHour();
      i += 4;
    } else if (StartsWith(pattern, i, u"A/P")) {
      out += record.hour >= 12 ? u"P" : u"A";
      twelveHour();
      i += 3;
    } else if ((c == u'm' || c == u'M') && MonthRun(pattern, i) >= 2) {
      const size_t run = MonthRun(pattern, i);
      if (run >= 4) {
        out += u"%B";
        i += 4;
      } else if (run == 3) {
        out += u"%b";
        i += 3;
      } else {
        out += afterHour ? u"%M" : u"%m";
        i += 2;
      }
    } else if (c == u'm') {
      out += FormatScriptInteger(afterHour ? record.minute : record.month);
      ++i;
    } else if (StartsWith(pattern, i, u"yyyy")) {
      out += FormatScriptInteger(record.year);
      i += 4;
    } else if (StartsWith(pattern, i, u"yy")) {
      out += u"%y";
      i += 2;
    } else if (c == u'y') {
      out += u"%j";
      ++i;
    } else if (StartsWith(pattern, i, u"hh")) {
      out += u"%H";
      hourToken = true;
      i += 2;
    } else if (c == u'h') {
      out += u"%#H";
      hourToken = true;
      ++i;
    } else if (c == u'q') {
      out += FormatScriptInteger((record.month - 1) / 3 + 1);
      ++i;
    } else if (StartsWith(pattern, i, u"nn")) {
      out += u"%M";
      i += 2;
    } else if (c == u'n') {
      out += FormatScriptInteger(record.minute);
      ++i;
    } else if (StartsWith(pattern, i, u"ss")) {
      out += u"%S";
      i += 2;
    } else if (c == u's') {
      out += FormatScriptInteger(record.second);
      ++i;
    } else if (c == u'\\' && i + 1 < pattern.size()) {
      out += pattern[i + 1] == u'%' ? std::u16string(u"%%") : std::u16string(1, pattern[i + 1]);
      i += 2;
    } else if (c == u'%') {
      out += u"%%";
      ++i;
    } else {
      out += c;
      plain = true;
      ++i;
    }
    if (hourToken) {
      afterHour = true;
    } else if (!plain) {
      afterHour = false;
    }
  }
  return out;
}

// Step 3: the strftime-style pattern rendered with the locale's names.
std::u16string Render(std::u16string_view pattern, const DateRecord& record) {
  const ScriptLocale& locale = GetScriptLocale();
  const int32_t weekday = record.weekday >= 0 && record.weekday <= 6 ? record.weekday : 0;
  const int32_t month = record.month >= 1 && record.month <= 12 ? record.month : 1;
  const int32_t hour12 = record.hour % 12 == 0 ? 12 : record.hour % 12;
  std::u16string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != u'%' || i + 1 >= pattern.size()) {
      out += pattern[i];
      continue;
    }
    char16_t code = pattern[++i];
    bool noZero = false;
    if (code == u'#' && i + 1 < pattern.size()) {
      noZero = true;
      code = pattern[++i];
    }
    const int width = noZero ? 1 : 2;
    switch (code) {
      case u'A': out += locale.dayNames[static_cast<size_t>(weekday)]; break;
      case u'a': out += locale.shortDayNames[static_cast<size_t>(weekday)]; break;
      case u'B': out += locale.monthNames[static_cast<size_t>(month - 1)]; break;
      case u'b': out += locale.shortMonthNames[static_cast<size_t>(month - 1)]; break;
      case u'd': out += FormatScriptInteger(record.day, width); break;
      case u'm': out += FormatScriptInteger(record.month, width); break;
      case u'M': out += FormatScriptInteger(record.minute, width); break;
      case u'S': out += FormatScriptInteger(record.second, width); break;
      case u'H': out += FormatScriptInteger(record.hour, width); break;
      case u'I': out += FormatScriptInteger(hour12, width); break;
      case u'p': out += record.hour >= 12 ? locale.pmDesignator : locale.amDesignator; break;
      case u'y': out += FormatScriptInteger(((record.year % 100) + 100) % 100, 2); break;
      case u'j': out += FormatScriptInteger(record.DayOfYear(), noZero ? 1 : 3); break;
      case u'U': out += FormatScriptInteger((record.DayOfYear() - 1 + 7 - weekday) / 7, width); break;
      case u'%': out += u'%'; break;
      default: out += u'%'; out += code; break;
    }
  }
  if (out.size() > kFormatLimit) out.resize(kFormatLimit);
  return out;
}

// ---------------------------------------------------------------- numbers

// Decimal digits of |value| as "%.16g" writes them: integer digits and fraction digits (no
// exponent form; a value written with an exponent has its fraction taken from the number).
void FractionDigits(double value, std::string& fraction) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::general, 16);
  const std::string text(buffer, result.ptr);
  fraction.clear();
  if (text.find('e') != std::string::npos) {
    const double f = std::fabs(value) - std::floor(std::fabs(value));
    if (f == 0.0) return;
    const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::fixed, 16);
    std::string digits(buffer, fixed.ptr);
    const size_t dot = digits.find('.');
    fraction = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
  } else {
    const size_t dot = text.find('.');
    if (dot != std::string::npos) fraction = text.substr(dot + 1);
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
}

std::string FixedDigits(double value) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
  return std::string(buffer, result.ptr);
}

// Rounds a digit string half away from zero to `digits` places; true when it carried into a whole.
bool RoundDigits(std::string& fraction, size_t digits) {
  if (fraction.size() <= digits) {
    fraction.resize(digits, '0');
    return false;
  }
  const bool up = fraction[digits] >= '5';
  fraction.resize(digits);
  if (!up) return false;
  for (size_t i = digits; i-- > 0;) {
    if (fraction[i] == '9') {
      fraction[i] = '0';
    } else {
      ++fraction[i];
      return false;
    }
  }
  return true;
}

// Adds one to a decimal digit string.
void Increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return;
    }
  }
  digits.insert(digits.begin(), '1');
}

std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::u16string FormatWithMask(double value, std::u16string_view pattern) {
  // Split the pattern into the digit mask and the literal text.
  std::u16string mask;
  std::u16string literal;
  size_t insertAt = 0;
  enum { kBefore, kInMask, kAfter } state = kBefore;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char16_t c = pattern[i];
    if (c == u'\\') {
      if (i + 1 < pattern.size() && pattern[i + 1] == u'\\') {
        literal += u'\\';
        ++i;
        if (state == kInMask) state = kAfter;
      }
      continue;
    }
    const bool maskChar = c == u'#' || c == u'0' || c == u'.';
    if (state == kBefore && maskChar) {
      state = kInMask;
      insertAt = literal.size();
      mask += c;
    } else if (state == kInMask && maskChar) {
      mask += c;
    } else if (state == kAfter && maskChar) {
      // dropped: only the first run of mask characters counts
    } else {
      if (state == kInMask) state = kAfter;
      literal += c;
    }
  }
  if (mask.empty()) return literal;

  const size_t dot = mask.find(u'.');
  const std::u16string integerMask = mask.substr(0, dot);
  const std::u16string fractionMask = dot == std::u16string::npos ? std::u16string() : mask.substr(dot + 1);
  int32_t minInteger = 0;
  const size_t firstZero = integerMask.find(u'0');
  if (firstZero != std::u16string::npos) {
    for (size_t k = firstZero; k < integerMask.size(); ++k) ++minInteger;
  }
  const size_t lastZero = fractionMask.rfind(u'0');
  const size_t required = lastZero == std::u16string::npos ? 0 : lastZero + 1;
  size_t optional = 0;
  for (size_t k = required; k < fractionMask.size(); ++k) {
    if (fractionMask[k] == u'#') ++optional;
  }

  const double magnitude = std::fabs(value);
  std::string whole = FixedDigits(std::trunc(magnitude));
  std::string fraction;
  FractionDigits(value, fraction);
  std::string decimals;
  if (fraction.empty()) {
    decimals.assign(required, '0');
  } else if (required + optional > 0) {
    if (RoundDigits(fraction, required + optional)) Increment(whole);
    decimals = fraction;
    const size_t room = whole.size() >= 15 ? 0 : 15 - whole.size();
    if (decimals.size() > room) decimals.resize(room);
    if (decimals.size() < required) decimals.resize(required, '0');
    size_t removable = optional;
    while (removable > 0 && decimals.size() > required && !decimals.empty() && decimals.back() == '0') {
      decimals.pop_back();
      --removable;
    }
  } else {
    whole = FixedDigits(magnitude);
  }
  if (minInteger == 0 && whole == "0") whole.clear();
  for (size_t k = 15; k < whole.size(); ++k) whole[k] = '0';
  while (static_cast<int32_t>(whole.size()) < minInteger) whole.insert(whole.begin(), '0');
  std::string number = whole;
  if (dot != std::u16string::npos) number += ',';
  number += decimals;
  if (value < 0 && number.find_first_not_of("-,0") != std::string::npos) number.insert(number.begin(), '-');
  literal.insert(std::min(insertAt, literal.size()), Widen(number));
  return literal;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::u16string PrintfStyle(double value, bool scientific) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    scientific ? std::chars_format::scientific : std::chars_format::fixed, 6);
  std::string text(buffer, result.ptr);
  if (scientific) {
    // "%e" writes at least two exponent digits.
    const size_t e = text.find('e');
    if (e != std::string::npos && text.size() - e == 3) text.insert(e + 2, "0");
  }
  return Widen(text);
}

std::u16string FormatText(std::u16string value, std::u16string_view pattern) {
  size_t at = 0;
  if (at < pattern.size() && (pattern[at] == u'>' || pattern[at] == u'<')) {
    value = MapScriptCase(value, pattern[at] == u'>');
    ++at;
  }
  bool left = false;
  if (at < pattern.size() && pattern[at] == u'!') {
    left = true;
    ++at;
  }
  const std::u16string_view rest = pattern.substr(at);
  std::u16string placeholders;
  std::vector<std::pair<size_t, char16_t>> literals;
  size_t backslashes = 0;
  for (size_t i = 0; i < rest.size(); ++i) {
    const char16_t c = rest[i];
    if (c == u'\\' && i + 1 < rest.size()) {
      ++backslashes;
      literals.emplace_back(i + 1 - backslashes, rest[i + 1]);
      ++i;
    } else if (c == u'@' || c == u'&') {
      placeholders += c;
    } else if (c != u'!' && c != u'<' && c != u'>') {
      literals.emplace_back(i - backslashes, c);
    }
  }
  std::u16string result;
  const size_t n = placeholders.size();
  if (value.size() >= n) {
    result = value.size() > n && left ? value.substr(value.size() - n) : value;
  } else {
    size_t blanks = 0;
    for (size_t k = value.size(); k < n; ++k) {
      if (placeholders[k] == u'@') ++blanks;
    }
    result = left ? value + std::u16string(blanks, u' ') : std::u16string(blanks, u' ') + value;
  }
  for (const auto& [index, c] : literals) result.insert(std::min(index, result.size()), 1, c);
  return result;
}

// Groups the digits of an integer text.
std::u16string Grouped(const std::string& digits, int32_t group, const std::u16string& separator) {
  std::u16string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    out += static_cast<char16_t>(digits[i]);
    const size_t left = n - 1 - i;
    if (group > 0 && left > 0 && left % static_cast<size_t>(group) == 0) out += separator;
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- DateRecord

std::u16string DateRecord::Format(std::u16string_view pattern, int32_t firstDayOfWeek,
                                  int32_t firstWeekOfYear) const {
  const std::u16string expanded = ExpandNamedParts(pattern, *this);
  return Render(TranslatePattern(expanded, *this, firstDayOfWeek, firstWeekOfYear), *this);
}

std::u16string DateRecord::FormatLongDate() const { return Format(u"dddddd", 1, 1); }
std::u16string DateRecord::FormatMediumDate() const { return Format(u"dd-mmm-yy", 1, 1); }
std::u16string DateRecord::FormatShortDate() const { return Format(u"ddddd", 1, 1); }
std::u16string DateRecord::FormatLongTime() const { return Format(u"ttttt", 1, 1); }
std::u16string DateRecord::FormatMediumTime() const { return Format(u"h:nn AMPM", 1, 1); }
std::u16string DateRecord::FormatShortTime() const { return Format(u"h:mm", 1, 1); }

// ---------------------------------------------------------------- Variant

void Variant::SetDateFromRecord(const DateRecord& record) { SetDate(record.ToSerial()); }

namespace {

std::u16string TodayText() {
  const DateRecord now = CurrentLocalTime();
  return FormatScriptInteger(now.month, 2) + u"-" + FormatScriptInteger(now.day, 2) + u"-" + FormatScriptInteger(now.year, 4);
}

std::u16string NowTimeText() {
  const DateRecord now = CurrentLocalTime();
  return FormatScriptInteger(now.hour, 2) + u":" + FormatScriptInteger(now.minute, 2) + u":" + FormatScriptInteger(now.second, 2);
}

}  // namespace

void Variant::SetTodayText() { SetTextValue(TodayText()); }
void Variant::SetNowTimeText() { SetTextValue(NowTimeText()); }
void Variant::SetTodayString() { SetStringValue(TodayText()); }
void Variant::SetNowTimeString() { SetStringValue(NowTimeText()); }

void Variant::FormatDate(std::u16string_view pattern, int32_t firstDayOfWeek, int32_t firstWeekOfYear) {
  Variant& v = Deref();
  const double serial = v.payload.doubleValue;
  DateRecord record;
  record.FromSerial(serial);
  std::u16string text;
  if (EqualsIgnoringCase(pattern, u"LONG TIME")) {
    text = record.FormatLongTime();
  } else if (EqualsIgnoringCase(pattern, u"MEDIUM TIME")) {
    text = record.FormatMediumTime();
  } else if (EqualsIgnoringCase(pattern, u"SHORT TIME")) {
    text = record.FormatShortTime();
  } else if (EqualsIgnoringCase(pattern, u"LONG DATE")) {
    text = record.FormatLongDate();
  } else if (EqualsIgnoringCase(pattern, u"MEDIUM DATE")) {
    text = record.FormatMediumDate();
  } else if (EqualsIgnoringCase(pattern, u"SHORT DATE")) {
    text = record.FormatShortDate();
  } else if (pattern.empty()) {
    const char16_t* named = serial >= 1.0 ? (serial != std::trunc(serial) ? u"ddddd ttttt" : u"ddddd") : u"ttttt";
    text = record.Format(named, firstDayOfWeek, firstWeekOfYear);
  } else {
    text = record.Format(pattern, firstDayOfWeek, firstWeekOfYear);
  }
  v.SetTextValue(text);
}

void Variant::FormatNumberPattern(std::u16string_view pattern) {
  Variant& v = Deref();
  v.ChangeType(kVtDouble);
  const double value = v.payload.doubleValue;
  std::u16string text;
  if (pattern.empty()) {
    text = PrintfStyle(value, false);
  } else if (EqualsIgnoringCase(pattern, u"Scientific")) {
    text = PrintfStyle(value, true);
  } else {
    text = FormatWithMask(value, pattern);
  }
  if (text.size() > kFormatLimit) text.resize(kFormatLimit);
  v.SetTextValue(text);
}

void Variant::FormatTextPattern(std::u16string_view pattern) {
  Variant& v = Deref();
  if (v.GetEffectiveType() != kVtText) v.ChangeType(kVtText);
  std::u16string text = FormatText(std::u16string(v.TextView()), pattern);
  if (text.size() > kFormatLimit) text.resize(kFormatLimit);
  v.SetTextValue(text);
}

void Variant::FormatDateTime(int32_t kind) {
  Variant& v = Deref();
  DateRecord record;
  record.FromSerial(v.payload.doubleValue);
  std::u16string text;
  switch (kind) {
    case 1: text = record.FormatLongDate(); break;
    case 2: text = record.FormatShortDate(); break;
    case 3: text = record.FormatLongTime(); break;
    case 4: text = record.FormatShortTime(); break;
    default: text = record.Format(u"c", 1, 1); break;
  }
  v.SetTextValue(text);
}

void Variant::FormatNumberLocale(int32_t digits, int32_t leadingDigit, int32_t parens, int32_t groupDigits) {
  Variant& v = Deref();
  const ScriptLocale& locale = GetScriptLocale();
  v.ChangeType(kVtText);
  const double value = ParseScriptDouble(v.TextView(), nullptr);
  const int32_t decimals = digits == -1 ? locale.decimals : std::abs(digits);
  const bool leading = leadingDigit == -2 ? locale.leadingZero != 0 : leadingDigit != 0;
  const int32_t negativeMode = parens == -2 ? locale.negativeMode : (parens == -1 ? 0 : 1);
  const int32_t group = groupDigits == 0 ? 0 : groupDigits == -1 ? 3 : groupDigits == -2 ? locale.grouping
                                                                                            : std::abs(groupDigits);
  std::string whole = FixedDigits(std::trunc(std::fabs(value)));
  std::string fraction;
  FractionDigits(value, fraction);
  if (RoundDigits(fraction, static_cast<size_t>(std::min(decimals, 60)))) Increment(whole);
  std::u16string number;
  if (!(whole == "0" && !leading)) number = Grouped(whole, group, locale.thousandsSeparator);
  if (decimals > 0) number += locale.decimalSeparator + Widen(fraction);
  const bool negative = value < 0 && (whole.find_first_not_of('0') != std::string::npos ||
                                      fraction.find_first_not_of('0') != std::string::npos);
  if (negative) {
    switch (negativeMode) {
      case 0: number = u"(" + number + u")"; break;
      case 2: number = u"- " + number; break;
      case 3: number += u"-"; break;
      case 4: number += u" -"; break;
      default: number = u"-" + number; break;
    }
  }
  if (number.size() > 64) number.resize(64);
  v.SetTextValue(number);
}

void Variant::ToWriteForm() {
  Variant& v = Deref();
  switch (v.GetEffectiveType()) {
    case kVtEmpty: v.Clear(); v.SetTextValue(u"#NULL#"); break;
    case kVtBoolean: v.SetTextValue(v.payload.integerValue != 0 ? u"#TRUE#" : u"#FALSE#"); break;
    case kVtDate: {
      DateRecord record;
      record.FromSerial(v.payload.doubleValue);
      v.SetTextValue(u"#" + record.FormatGeneral() + u"#");
      break;
    }
    default: break;
  }
}
