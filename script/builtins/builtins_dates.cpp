// Built-in date, time and formatting functions.
#include <time.h>

#include "script/builtins/builtin_support.h"
#include "script/values/date_record.h"
#include "script/vm/vm_handlers.h"

using namespace builtin;

namespace {

// A tristate argument: -2 when omitted; outside -2..0 raises 5.
bool Tristate(Variant& value, int32_t& out) {
  out = Given(value) ? IntegerOf(value) : -2;
  if (out < -2 || out > 0) {
    RaiseRunTimeError(5);
    return false;
  }
  return true;
}

// The four options are read before Result(5) pops them; only the number is left in the slot then.
// The && chain stops at the first option out of range, so a call raises error 5 once at most, and
// the result is then an empty text.
void FormatNumber() {
  const int32_t digits = Given(Arg(1, 5)) ? IntegerOf(Arg(1, 5)) : -1;
  int32_t leading = -2;
  int32_t parens = -2;
  int32_t group = -2;
  const bool valid = Tristate(Arg(2, 5), leading) && Tristate(Arg(3, 5), parens) && Tristate(Arg(4, 5), group);
  Variant& r = Result(5);
  if (!valid) {
    r.SetTextValue(u"");
    return;
  }
  DoubleOf(r);
  r.FormatNumberLocale(digits, leading, parens, group);
  Done(r);
}

// Pattern, first day and first week are read before Result pops them. The value's effective type
// then picks the formatter, and the "$" form turns the finished text into a String at the end.
template <bool stringForm>
void Format() {
  std::u16string pattern = Given(Arg(1, 4)) ? TextOf(Arg(1, 4)) : std::u16string();
  // Longer patterns are cut to their first 256 characters without an error.
  if (pattern.size() > 256) pattern.resize(256);
  const int32_t firstDay = Given(Arg(2, 4)) ? LongOf(Arg(2, 4)) : 0;
  const int32_t firstWeek = Given(Arg(3, 4)) ? LongOf(Arg(3, 4)) : 0;
  Variant& r = Result(4);
  if (firstDay < 0 || firstDay > 7 || firstWeek < 0 || firstWeek > 3) {
    RaiseRunTimeError(5);
    r.SetTextValue(u"");
    return;
  }
  const uint8_t type = r.GetEffectiveType();
  if (type == kVtDate) {
    r.FormatDate(pattern, firstDay, firstWeek);
  } else if (type == kVtString || type == kVtText) {
    r.FormatTextPattern(pattern);
  } else if (type >= kVtByte && type <= kVtDouble) {
    // An empty or omitted pattern gives a number its plain text form.
    if (pattern.empty()) {
      r.ChangeType(kVtText);
    } else {
      r.FormatNumberPattern(pattern);
    }
  } else {
    r.ChangeType(kVtText);
  }
  if (stringForm) r.ChangeType(kVtString);
  Done(r);
}

// Today's date is written as text first and then converted, so the slot ends up holding a Date;
// Time below works the same way.
void Date() {
  Variant& r = PushResult();
  r.SetTodayText();
  r.ChangeType(kVtDate);
  Done(r);
}

void DateString() { PushResult().SetTodayString(); }

void Time() {
  Variant& r = PushResult();
  r.SetNowTimeText();
  r.ChangeType(kVtDate);
  Done(r);
}

void TimeString() { PushResult().SetNowTimeString(); }

void Now() { PushResult().SetDateFromRecord(CurrentLocalTime()); }

void Timer() {
  struct timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The integer division drops everything below a millisecond: 12 s and 345678901 ns make 12345,
  // returned as 12.345. The monotonic clock does not jump when the system time is set.
  const double milliseconds = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec / 1000000);
  PushResult().SetDouble(milliseconds * 0.001);
}

// An omitted kind counts as 0. It is read first because Result pops it.
void FormatDateTime() {
  const int32_t kind = Given(Arg(1, 2)) ? LongOf(Arg(1, 2)) : 0;
  Variant& r = Result(2);
  r.ChangeType(kVtDate);
  if (kind < 0 || kind > 4) {
    RaiseRunTimeError(5);
  }
  r.FormatDateTime(kind);
  Done(r);
}

}  // namespace

// The names must be spelled as in the built-in table; SetBuiltinHandler drops others without a
// word.
void BindDateBuiltins() {
  SetBuiltinHandler("FORMATNUMBER", FormatNumber);
  SetBuiltinHandler("FORMAT", Format<false>);
  SetBuiltinHandler("FORMAT$", Format<true>);
  SetBuiltinHandler("DATE", Date);
  SetBuiltinHandler("DATE$", DateString);
  SetBuiltinHandler("TIME", Time);
  SetBuiltinHandler("TIME$", TimeString);
  SetBuiltinHandler("NOW", Now);
  SetBuiltinHandler("TIMER", Timer);
  SetBuiltinHandler("FORMATDATETIME", FormatDateTime);
}
