/*
 * Converts between day serials and calendar fields, reads dates from text and writes them back.
 * Serials go through integer day arithmetic whose year starts in March, so that a leap day falls
 * at the year's end. Parsing tries one text layout after another on the caller's DateRecord: each
 * attempt resets the record, PatternScanner fills its fields, and Finish checks and completes
 * them, the first success ending the search. The script locale decides which layout goes first, so
 * the same text can give different dates under different settings.
 */
#include "script/values/date_record.h"

#include <cmath>
#include <ctime>
#include <initializer_list>

#include "script/values/number_format.h"

namespace {

constexpr double kSerialLimit = 2147483647.0;

// C++ division truncates toward zero; this rounds down, so -1 by 4 gives -1 and not 0. The
// calendar formulas rely on that for negative operands.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// The subset of swscanf that the date patterns use: "%ld" (optional blanks, sign, digits), "%s"
// (optional blanks, then non-blank characters), a blank (any run of blanks, also none) and
// literal characters. Answers the number of fields assigned.
class PatternScanner {
 public:
  PatternScanner(std::u16string_view text, std::u16string& word) : m_text(text), m_word(word) {}

  // Fields read before a mismatch stay stored, so a caller may be left with a partly filled record
  // and has to judge it by the count and the values. Numbers go to the pointers in list order,
  // words to m_word.
  int Scan(std::u16string_view pattern, std::initializer_list<int32_t*> numbers) {
    auto number = numbers.begin();
    size_t pos = 0;
    int assigned = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
      const char16_t p = pattern[i];
      if (p == u'%' && i + 1 < pattern.size() && pattern[i + 1] == u's') {
        ++i;
        while (pos < m_text.size() && IsScriptBlank(m_text[pos])) ++pos;
        const size_t start = pos;
        while (pos < m_text.size() && !IsScriptBlank(m_text[pos])) ++pos;
        // An empty word leaves m_word untouched, which is how the parser's preset AM survives a
        // text without a designator.
        if (pos == start) return assigned;
        m_word.assign(m_text.substr(start, std::min<size_t>(pos - start, kMaxWord)));
        ++assigned;
      } else if (p == u'%') {  // "%ld"
        i += 2;
        while (pos < m_text.size() && IsScriptBlank(m_text[pos])) ++pos;
        bool negative = false;
        if (pos < m_text.size() && (m_text[pos] == u'+' || m_text[pos] == u'-')) {
          negative = m_text[pos] == u'-';
          ++pos;
        }
        const size_t start = pos;
        int64_t value = 0;
        while (pos < m_text.size() && m_text[pos] >= u'0' && m_text[pos] <= u'9') {
          // Once value reaches 10000000000, further digits are consumed but not added, so it
          // cannot overflow before the clamp below.
          if (value < 10000000000LL) value = value * 10 + (m_text[pos] - u'0');
          ++pos;
        }
        if (pos == start) return assigned;
        if (negative) value = -value;
        if (value > INT32_MAX) value = INT32_MAX;
        if (value < INT32_MIN) value = INT32_MIN;
        if (number != numbers.end()) **number++ = static_cast<int32_t>(value);
        ++assigned;
      } else if (p == u' ') {
        while (pos < m_text.size() && IsScriptBlank(m_text[pos])) ++pos;
      } else {
        if (pos >= m_text.size() || m_text[pos] != p) return assigned;
        ++pos;
      }
    }
    return assigned;
  }

 private:
  static constexpr size_t kMaxWord = 63;
  std::u16string_view m_text;
  std::u16string& m_word;
};

struct MonthName {
  const char16_t* full;
  const char16_t* shortName;
};
constexpr MonthName kMonths[12] = {
    {u"JANUARY", u"JAN"}, {u"FEBRUARY", u"FEB"}, {u"MARCH", u"MAR"},     {u"APRIL", u"APR"},
    {u"MAY", u"MAY"},     {u"JUNE", u"JUN"},     {u"JULY", u"JUL"},      {u"AUGUST", u"AUG"},
    {u"SEPTEMBER", u"SEP"}, {u"OCTOBER", u"OCT"}, {u"NOVEMBER", u"NOV"}, {u"DECEMBER", u"DEC"}};

std::u16string AsciiUpper(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return text;
}

// The 0 for an unknown word is no valid month, so the attempt later fails in IsValid.
int MonthFromName(const std::u16string& word) {
  const std::u16string name = AsciiUpper(word);
  for (int i = 0; i < 12; ++i) {
    if (name == kMonths[i].full || name == kMonths[i].shortName) return i + 1;
  }
  return 0;
}

class DateTextParser {
 public:
  DateTextParser(std::u16string_view text, DateRecord& record)
      : m_text(text), m_scanner(text, m_designator), m_record(record) {}

  bool Run() {
    const ScriptLocale& locale = GetScriptLocale();
    const std::u16string& d = locale.dateSeparator;
    const std::u16string& t = locale.timeSeparator;
    // The user's own order goes first, so an ambiguous text such as 3/4/2020 follows the locale.
    // The loop below catches what that order rejects: with month first, 13/4/2020 fails on month
    // 13, and the day-first pass reads 13 April.
    if (locale.dateOrder >= 0 && locale.dateOrder <= 2) {
      if (Group(d, t, locale.dateOrder)) return true;
    } else if (TimeOnly(u":", false)) {
      return true;
    }
    for (int order = 0; order < 3; ++order) {
      if (Group(d, t, order)) return true;
    }
    // Texts that do not use the locale's separators get their chance here, with a colon in the
    // time.
    for (const char16_t* sep : {u"/", u".", u"-"}) {
      for (int order = 0; order < 3; ++order) {
        if (Group(sep, u":", order)) return true;
      }
    }
    // A bare time lands on 1899-12-30, the day of serial 0, so its serial is just the fraction:
    // 6:00 becomes 0.25.
    if (TimeOnly(u":", true)) return true;
    if (TimeOnly(t, true)) return true;
    return MonthNameForm();
  }

 private:
  // The three date numbers in the given field order.
  void DateFields(int order, int32_t*& a, int32_t*& b, int32_t*& c) {
    switch (order) {
      case 1: a = &m_record.day; b = &m_record.month; c = &m_record.year; break;
      case 2: a = &m_record.year; b = &m_record.month; c = &m_record.day; break;
      default: a = &m_record.month; b = &m_record.day; c = &m_record.year; break;
    }
  }

  bool Group(std::u16string_view d, std::u16string_view t, int order) {
    const std::u16string date = u"%ld" + std::u16string(d) + u"%ld" + std::u16string(d) + u"%ld";
    const std::u16string hms = u"%ld" + std::u16string(t) + u"%ld" + std::u16string(t) + u"%ld";
    const std::u16string hm = u"%ld" + std::u16string(t) + u"%ld";
    int32_t *a, *b, *c;
    // Begin assigns to the record in place, so these references stay valid across the attempts.
    int32_t& h = m_record.hour;
    int32_t& m = m_record.minute;
    int32_t& s = m_record.second;

    // 1. date, time with seconds, designator (companion without seconds)
    Begin(true);
    DateFields(order, a, b, c);
    int got = m_scanner.Scan(date + u"  " + hms + u" %s", {a, b, c, &h, &m, &s});
    // Without a seconds part the first scan stops before the designator. For 3/4/2020 10:30 PM it
    // reads five numbers and leaves AM in place; the scan without seconds then reads PM, and
    // Finish makes the hour 22.
    if (m_record.second == 0 && StartsWithA()) {
      Begin(false);
      DateFields(order, a, b, c);
      got = m_scanner.Scan(date + u"  " + hm + u" %s", {a, b, c, &h, &m});
    }
    if (Finish(got)) return true;
    // 2. time with seconds, designator, date
    Begin(true);
    DateFields(order, a, b, c);
    if (Finish(m_scanner.Scan(hms + u"  %s  " + date, {&h, &m, &s, a, b, c}))) return true;
    // 3. time with seconds, date
    Begin(true);
    DateFields(order, a, b, c);
    if (Finish(m_scanner.Scan(hms + u"  " + date, {&h, &m, &s, a, b, c}))) return true;
    // 4. time without seconds, designator, date
    Begin(false);
    DateFields(order, a, b, c);
    if (Finish(m_scanner.Scan(hm + u"  %s  " + date, {&h, &m, a, b, c}))) return true;
    // 5. time without seconds, date
    Begin(false);
    DateFields(order, a, b, c);
    return Finish(m_scanner.Scan(hm + u"  " + date, {&h, &m, a, b, c}));
  }

  bool TimeOnly(std::u16string_view t, bool onBaseDate) {
    const std::u16string hms = u"%ld" + std::u16string(t) + u"%ld" + std::u16string(t) + u"%ld";
    const std::u16string hm = u"%ld" + std::u16string(t) + u"%ld";
    Begin(true);
    // This has to follow Begin, which zeroes the date fields.
    if (onBaseDate) SetBaseDate();
    int got = m_scanner.Scan(hms + u" %s", {&m_record.hour, &m_record.minute, &m_record.second});
    if (m_record.second == 0 && StartsWithA()) {
      Begin(false);
      if (onBaseDate) SetBaseDate();
      got = m_scanner.Scan(hm + u" %s", {&m_record.hour, &m_record.minute});
    }
    return Finish(got);
  }

  bool MonthNameForm() {
    Begin(true);
    std::u16string monthName;
    // A scanner stores every word in one target, so the month and the designator need two
    // scanners; the second starts right after the month word.
    PatternScanner monthScanner(m_text, monthName);
    // "%s %ld,%ld  %ld:%ld:%ld %s": the first word is the month, the last the designator.
    int got = monthScanner.Scan(u"%s", {});
    if (got == 1) {
      m_record.month = MonthFromName(monthName);
      PatternScanner tail(m_text.substr(SkipFirstWord(m_text)), m_designator);
      got += tail.Scan(u" %ld,%ld  %ld:%ld:%ld %s",
                       {&m_record.day, &m_record.year, &m_record.hour, &m_record.minute, &m_record.second});
    }
    return Finish(got);
  }

  static size_t SkipFirstWord(std::u16string_view text) {
    size_t pos = 0;
    while (pos < text.size() && IsScriptBlank(text[pos])) ++pos;
    while (pos < text.size() && !IsScriptBlank(text[pos])) ++pos;
    return pos;
  }

  void Begin(bool withSeconds) {
    m_record = DateRecord();
    // 60 is outside the valid minutes and stands for one that was not read. Finish turns it back
    // into 0 before the check, as a date without a time would fail otherwise.
    if (withSeconds) m_record.minute = 60;
  }

  void SetBaseDate() {
    m_record.year = 1899;
    m_record.month = 12;
    m_record.day = 30;
  }

  bool StartsWithA() const { return !m_designator.empty() && (m_designator[0] == u'A' || m_designator[0] == u'a'); }

  // An attempt that read nothing matches nothing, even where its preset date would be valid.
  bool Finish(int fieldsRead) {
    if (m_record.minute == 60) m_record.minute = 0;
    // Two-digit years are widened before IsValid, which rejects years below 100: 29 becomes 2029
    // and 30 becomes 1930.
    if (m_record.year >= 0 && m_record.year <= 29) {
      m_record.year += 2000;
    } else if (m_record.year >= 30 && m_record.year <= 99) {
      m_record.year += 1900;
    }
    if (fieldsRead == 0 || !m_record.IsValid()) return false;
    m_record.ComputeWeekday();
    // Hour 12 is left alone, so 12 PM stays noon while 11 PM becomes 23.
    if (AsciiUpper(m_designator) == u"PM" && m_record.hour < 12) m_record.hour += 12;
    if (m_record.hour > 23) m_record.hour -= 24;
    return true;
  }

  // The AM preset leaves the hour as read and also enables the rescans without seconds.
  std::u16string m_designator = u"AM";
  std::u16string_view m_text;
  PatternScanner m_scanner;
  DateRecord& m_record;
};

}  // namespace

void DateRecord::FromSerial(double serial) {
  *this = DateRecord();
  // The negated comparison also catches NaN, for which every ordering test is false.
  if (!(std::fabs(serial) < kSerialLimit)) return;
  const double whole = std::trunc(serial);
  const auto i = static_cast<int64_t>(whole);
  // The fraction counts forward from midnight even for negative serials: -1.25 is 6:00 on
  // 1899-12-29.
  const double f = std::fabs(serial - whole);
  hour = static_cast<int32_t>(std::trunc(24.0 * f));
  minute = static_cast<int32_t>(std::trunc(1440.0 * f - 60.0 * hour));
  // Adding 0.5 rounds to the nearest second, which can give 60. For 0.041666 the fields come out
  // as 0:59:60, and the carries below make that 1:00:00.
  second = static_cast<int32_t>(std::trunc(86400.0 * f - 3600.0 * hour - 60.0 * minute + 0.5));
  if (second == 60) {
    second = 0;
    ++minute;
  }
  if (minute == 60) {
    minute = 0;
    ++hour;
  }
  // a counts days from 1 March of the year -4800; b is the number of whole centuries in it, d the
  // years within the century and m the month with March as 0. For serial 0, a is 2447063, b 66, c
  // 36463, d 99, e 304 and m 9, which gives 30, 12 and 1899.
  const int64_t a = i + 2447063;
  const int64_t b = FloorDiv(4 * a + 3, 146097);
  const int64_t c = a - FloorDiv(146097 * b, 4);
  const int64_t d = FloorDiv(4 * c + 3, 1461);
  const int64_t e = c - FloorDiv(1461 * d, 4);
  const int64_t m = FloorDiv(5 * e + 2, 153);
  day = static_cast<int32_t>(e - FloorDiv(153 * m + 2, 5) + 1);
  // Values 10 and 11 of m are January and February; they wrap to months 1 and 2, and the year
  // below goes up by one.
  month = static_cast<int32_t>(m + 3 - 12 * FloorDiv(m, 10));
  year = static_cast<int32_t>(100 * b + d - 4800 + FloorDiv(m, 10));
  ComputeWeekday();
}

double DateRecord::ToSerial() const {
  // Reverses the steps of FromSerial. a is 1 for January and February, which moves them to the end
  // of the previous year, so m runs from 0 for March to 11 for February. The sum for 1899-12-30 is
  // 2447064, which the constant brings to 0.
  const int64_t a = FloorDiv(14 - month, 12);
  const int64_t y = static_cast<int64_t>(year) + 4800 - a;
  const int64_t m = month + 12 * a - 3;
  const int64_t days = day + FloorDiv(153 * m + 2, 5) + 365 * y + FloorDiv(y, 4) - FloorDiv(y, 100) +
                       FloorDiv(y, 400) - 2447064;
  const double t = (second + 60.0 * minute + 3600.0 * hour) / 86400.0;
  // Before the base date the time is subtracted, to match FromSerial: 6:00 on 1899-12-29 gives -1
  // - 0.25 = -1.25.
  return days >= 0 ? static_cast<double>(days) + t : static_cast<double>(days) - t;
}

// A default record fails here, since its year, month and day are 0; the parser and FromSerial use
// that as their sign of failure.
bool DateRecord::IsValid() const {
  return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
         hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
         weekday >= 0 && weekday <= 6;
}

void DateRecord::ComputeWeekday() {
  // January and February count as months 11 and 12 of the year before. For 1899-12-30 the sum is
  // 30 + 1899 + 474 - 18 + 4 + 25 = 2414, which leaves 6, a Saturday.
  const int64_t a = FloorDiv(14 - month, 12);
  const int64_t y = year - a;
  const int64_t m = month >= 3 ? month - 2 : month + 10;
  const int64_t w = (day + y + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400) + FloorDiv(31 * m, 12)) % 7;
  // The C++ remainder takes the sign of the dividend, so a negative one is moved into 0 to 6.
  weekday = static_cast<int32_t>(w < 0 ? w + 7 : w);
}

bool DateRecord::Parse(std::u16string_view text) {
  DateTextParser parser(text, *this);
  if (parser.Run()) return true;
  *this = DateRecord();
  return false;
}

std::u16string DateRecord::FormatGeneral() const {
  const ScriptLocale& locale = GetScriptLocale();
  int a = month, b = day, c = year;
  if (locale.dateOrder == 1) {
    a = day;
    b = month;
  } else if (locale.dateOrder == 2) {
    a = year;
    b = month;
    c = day;
  }
  // The base date marks a pure time and is left out, and midnight is left out after a real date.
  // Serial 0.25 gives 6:00:00 and serial 0 gives 0:00:00, while 4 March 2020 at midnight gives
  // 3/4/2020 with the default locale.
  const bool baseDate = year == 1899 && month == 12 && day == 30;
  const bool midnight = hour == 0 && minute == 0 && second == 0;
  std::u16string out;
  if (!baseDate) {
    out += FormatScriptInteger(a) + locale.dateSeparator + FormatScriptInteger(b) + locale.dateSeparator +
           FormatScriptInteger(c);
    if (midnight) return out;
    out += u' ';
  }
  out += FormatScriptInteger(hour) + locale.timeSeparator + FormatScriptInteger(minute, 2) +
         locale.timeSeparator + FormatScriptInteger(second, 2);
  return out;
}

void DateRecord::FromCTime(const struct tm& time) {
  // The C structure counts years from 1900 and months from 0.
  year = time.tm_year + 1900;
  month = time.tm_mon + 1;
  day = time.tm_mday;
  hour = time.tm_hour;
  minute = time.tm_min;
  second = time.tm_sec;
  weekday = time.tm_wday;
}

bool DateRecord::IsLeapYear() const {
  const double y = year;
  const bool by400 = std::fmod(y * 0.0025, 1.0) == 0.0;
  const bool by100 = std::fmod(y * 0.01, 1.0) == 0.0;
  const bool by4 = std::fmod(y * 0.25, 1.0) == 0.0;
  return by400 || (by4 && !by100);
}

int32_t DateRecord::DayOfYear() const {
  static constexpr int32_t kCommon[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  static constexpr int32_t kLeap[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
  // A month outside the tables must not index them, so the day comes back alone. Otherwise the
  // entry is the number of days before the month: 1 March of a leap year is 60 + 1 = 61.
  if (month < 1 || month > 12) return day;
  return (IsLeapYear() ? kLeap : kCommon)[month - 1] + day;
}

DateRecord CurrentLocalTime() {
  const std::time_t now = std::time(nullptr);
  struct tm local {};
  // localtime_r fills the caller's own structure instead of a shared static one, so calls on other
  // threads cannot overwrite it.
  localtime_r(&now, &local);
  DateRecord record;
  record.FromCTime(local);
  return record;
}
