/*
 * Checks dates in three forms: a serial day number, a record of calendar fields, and text. The
 * first tests take `DateRecord` from serials and texts to fields and back to general text; the
 * later ones format values through `Variant` with date, number and text patterns. The script
 * locale is shared state that decides field order and separators, so tests that change it do so
 * after the checks that need the default.
 */
#include <cmath>

#include "script/values/date_record.h"
#include "tests/script/script_test_support.h"

namespace {

// The rows below fill this by position, so the order of the fields matters.
struct Moment {
  int year, month, day, hour, minute, second;
};

// The weekday is not compared here; `what` identifies the row in a failure message.
void ExpectMoment(const DateRecord& r, const Moment& m, const std::string& what) {
  EXPECT_EQ(r.year, m.year) << what;
  EXPECT_EQ(r.month, m.month) << what;
  EXPECT_EQ(r.day, m.day) << what;
  EXPECT_EQ(r.hour, m.hour) << what;
  EXPECT_EQ(r.minute, m.minute) << what;
  EXPECT_EQ(r.second, m.second) << what;
}

class DateRecordTest : public ScriptTest {};

TEST_F(DateRecordTest, SerialsAndRecords) {
  // The whole part counts days from 1899-12-30 and the fraction is the time of day, counted
  // forward even for negative serials: -1.25 is one day back, then 0.25 * 24 = 6 o'clock.
  const struct {
    double serial;
    Moment moment;
  } rows[] = {{0, {1899, 12, 30, 0, 0, 0}}, {2.75, {1900, 1, 1, 18, 0, 0}}, {-1.25, {1899, 12, 29, 6, 0, 0}},
              {36526.5, {2000, 1, 1, 12, 0, 0}}, {60, {1900, 2, 28, 0, 0, 0}}, {61, {1900, 3, 1, 0, 0, 0}}};
  for (const auto& row : rows) {
    DateRecord r;
    r.FromSerial(row.serial);
    ExpectMoment(r, row.moment, std::to_string(row.serial));
    EXPECT_TRUE(r.IsValid());
    EXPECT_DOUBLE_EQ(r.ToSerial(), row.serial);
  }
  DateRecord base;
  base.FromSerial(0);
  EXPECT_EQ(base.weekday, 6);  // a Saturday
  DateRecord late;
  late.FromSerial(0.999995);  // 23:59:59.6: the second rounds up and carries into the hour only
  EXPECT_EQ(late.hour, 24);
  EXPECT_FALSE(late.IsValid());
  DateRecord far;
  // A serial far beyond any calendar date must give an invalid record.
  far.FromSerial(1e300);
  EXPECT_FALSE(far.IsValid());
}

TEST_F(DateRecordTest, ParsingDateTexts) {
  // Two-digit years fall in different centuries (99 is 1999, 29 is 2029), and a time alone gets
  // the date of serial 0. Without a leading year the month comes first, even with dots: "5.3.2001"
  // is May 3.
  const struct {
    const char16_t* text;
    Moment moment;
  } rows[] = {
      {u"12/31/99", {1999, 12, 31, 0, 0, 0}},
      {u"1/2/29", {2029, 1, 2, 0, 0, 0}},
      {u"10:30 PM", {1899, 12, 30, 22, 30, 0}},
      {u"MAR 5,2001  10:00:00 AM", {2001, 3, 5, 10, 0, 0}},
      {u"2001-03-05", {2001, 3, 5, 0, 0, 0}},
      {u"5.3.2001 13:14:15", {2001, 5, 3, 13, 14, 15}},
      {u"13:14:15", {1899, 12, 30, 13, 14, 15}},
  };
  for (const auto& row : rows) {
    DateRecord r;
    EXPECT_TRUE(r.Parse(row.text)) << kvplatform::Utf16ToUtf8String(row.text);
    ExpectMoment(r, row.moment, kvplatform::Utf16ToUtf8String(row.text));
  }
  DateRecord bad;
  EXPECT_FALSE(bad.Parse(u"not a date"));
  EXPECT_FALSE(bad.IsValid());

  // Set only after the rows above, which need the month first. In the text below 31 can only be
  // the day.
  GetScriptLocale().dateOrder = 1;  // day-month-year
  DateRecord european;
  EXPECT_TRUE(european.Parse(u"31/12/1999"));
  ExpectMoment(european, {1999, 12, 31, 0, 0, 0}, "day first");
}

TEST_F(DateRecordTest, GeneralText) {
  DateRecord r;
  // Midnight on day 0 prints as a time alone; other whole serials print as a date alone, and a
  // serial with both parts prints both.
  r.FromSerial(0);
  EXPECT_EQ(r.FormatGeneral(), u"0:00:00");
  r.FromSerial(36526.75);
  EXPECT_EQ(r.FormatGeneral(), u"1/1/2000 18:00:00");
  // The record keeps its value, so only the separators differ in the next text. The day order
  // shows with 36527, January 2, which prints as "2.1.2000".
  GetScriptLocale() = ScriptLocale{u".", u":", 1};
  EXPECT_EQ(r.FormatGeneral(), u"1.1.2000 18:00:00");
  r.FromSerial(36527);
  EXPECT_EQ(r.FormatGeneral(), u"2.1.2000");
}

TEST_F(DateRecordTest, DatePatterns) {
  DateRecord march;
  ASSERT_TRUE(march.Parse(u"3/5/2001 14:07:09"));  // a Monday, day 64 of the year
  const double serial = march.ToSerial();
  const struct {
    double serial;
    // An m after an hour means minutes, otherwise the month: "yyyy-mm-dd hh:mm" gives 03 and then
    // 07. An AM/PM token turns the hour 14 into 02.
    const char16_t* pattern;
    // For "ww", `firstDay` 1 starts weeks on Sunday and 2 on Monday. `first_week` 1 takes the week
    // containing January 1, 2 the first with at least four days, 3 the first full one. Monday
    // 2001-01-01 lies in a Sunday-based week with six days in 2001, so it is week 1 under the
    // first two rules but 52 under the third, whose week 1 starts on January 7.
    int32_t firstDay, first_week;
    const char16_t* text;
  } rows[] = {
      {serial, u"yyyy-mm-dd hh:mm", 0, 0, u"2001-03-05 14:07"},
      {serial, u"m/d/yy h:m:s", 0, 0, u"3/5/01 14:7:9"},
      {serial, u"hh:nn AM/PM|h A/P|h AMPM", 0, 0, u"02:07 PM|2 P|2 PM"},
      {serial, u"dddd ddd mmmm mmm MMM", 0, 0, u"Monday Mon March Mar Mar"},
      {serial, u"y q w", 0, 0, u"064 1 2"},
      {serial, u"w", 2, 0, u"1"},  // counted from Monday
      {serial, u"\\d\\m % M", 0, 0, u"dm % M"},
      {serial, u"c|ddddd|ttttt", 0, 0, u"3/5/2001 14:07:09|3/5/2001|14:07:09"},
      {std::trunc(serial), u"c", 0, 0, u"3/5/2001"},
      {0.25, u"c", 0, 0, u"6:00:00"},
      {serial, u"", 0, 0, u"3/5/2001 14:07:09"},
      {std::trunc(serial), u"", 0, 0, u"3/5/2001"},
      {serial, u"LONG date", 0, 0, u"Monday, March 05, 2001"},
      {serial, u"Medium Date|", 0, 0, u"Me5iu3 Date|"},  // not a named format: its letters are tokens
      // Week of the year: 2001-01-01 is a Monday, 2005-01-01 a Saturday.
      {36892, u"ww", 1, 1, u"1"},
      {36892, u"ww", 1, 2, u"1"},
      {36892, u"ww", 1, 3, u"52"},
      {38353, u"ww", 1, 2, u"52"},
      {38360, u"ww", 1, 2, u"1"},
      {serial, u"ww", 2, 1, u"10"},
  };
  for (const auto& row : rows) {
    // Formatting replaces the Variant's date with the text, so each row needs a fresh value.
    Variant v = Variant::FromDate(row.serial);
    v.FormatDate(row.pattern, row.firstDay, row.first_week);
    EXPECT_EQ(std::u16string(v.TextView()), row.text) << kvplatform::Utf16ToUtf8String(row.pattern);
  }
  Variant general = Variant::FromDate(serial);
  general.FormatDateTime(0);
  Variant beyond = Variant::FromDate(serial);
  // A format number outside the named ones gives the same text as 0.
  beyond.FormatDateTime(7);
  EXPECT_EQ(beyond.TextView(), general.TextView());
  EXPECT_EQ(general.TextView(), u"3/5/2001 14:07:09");
}

TEST_F(DateRecordTest, NumberAndTextPatterns) {
  // The dot in a pattern marks the decimal place but prints here as a comma; the empty pattern and
  // "scientific" keep a dot. A # prints no padding zero, yet the separator stays: 5 under "000.##"
  // is "005,".
  const struct {
    double value;
    const char16_t* pattern;
    const char16_t* text;
  } numbers[] = {
      {1234.5, u"", u"1234.500000"},     {1234.5, u"scientific", u"1.234500e+03"},
      {5, u"\\$0.0", u"$5,0"},           {2.5, u"0.0#", u"2,5"},
      {2.254, u"0.0#", u"2,25"},         {5, u"000.##", u"005,"},
      {-1234.5, u"0.0", u"-1234,5"},     {0, u"#", u""},
      {1234.5, u"0", u"1234"},           {7, u"abc", u"abc"},
      {12.5, u"x0.0y0", u"x12,5y"},      {0.00005, u"0.0000", u"0,0001"},
  };
  for (const auto& row : numbers) {
    Variant v = Variant::FromDouble(row.value);
    v.FormatNumberPattern(row.pattern);
    EXPECT_EQ(std::u16string(v.TextView()), row.text) << row.value << " " << kvplatform::Utf16ToUtf8String(row.pattern);
  }
  // Characters fill the placeholders from the right, so "ab" in "(@@@)" leaves the first one
  // blank; a leading ! fills from the left. An unfilled @ prints a space, an unfilled & nothing.
  const struct {
    const char16_t* value;
    const char16_t* pattern;
    const char16_t* text;
  } texts[] = {
      {u"a", u"&&&", u"a"},      {u"ab", u"(@@@)", u"( ab)"}, {u"AB", u"<@@", u"ab"},
      {u"x", u"\\@@", u"@x"},     {u"ab", u"!@@@-", u"ab -"},  {u"", u"@@", u"  "},
  };
  for (const auto& row : texts) {
    Variant v = Variant::FromString(row.value);
    v.FormatTextPattern(row.pattern);
    EXPECT_EQ(std::u16string(v.TextView()), row.text) << kvplatform::Utf16ToUtf8String(row.pattern);
  }
}

}  // namespace
