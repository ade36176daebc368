#include "script/date_record.h"
#include "tests/script/script_test_support.h"

namespace {

struct Moment {
  int year, month, day, hour, minute, second;
};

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
  far.FromSerial(1e300);
  EXPECT_FALSE(far.IsValid());
}

TEST_F(DateRecordTest, ParsingDateTexts) {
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

  GetScriptLocale().dateOrder = 1;  // day-month-year
  DateRecord european;
  EXPECT_TRUE(european.Parse(u"31/12/1999"));
  ExpectMoment(european, {1999, 12, 31, 0, 0, 0}, "day first");
}

TEST_F(DateRecordTest, GeneralText) {
  DateRecord r;
  r.FromSerial(0);
  EXPECT_EQ(r.FormatGeneral(), u"0:00:00");
  r.FromSerial(36526.75);
  EXPECT_EQ(r.FormatGeneral(), u"1/1/2000 18:00:00");
  GetScriptLocale() = ScriptLocale{u".", u":", 1};
  EXPECT_EQ(r.FormatGeneral(), u"1.1.2000 18:00:00");
  r.FromSerial(36527);
  EXPECT_EQ(r.FormatGeneral(), u"2.1.2000");
}

}  // namespace
