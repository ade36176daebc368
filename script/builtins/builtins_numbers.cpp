// Built-in conversion, mathematics, type-test and error functions.
#include <cerrno>
#include <cfenv>
#include <cmath>

#include "script/builtins/builtin_support.h"
#include "script/vm/run_time_state.h"
#include "script/vm/vm_handlers.h"

using namespace builtin;

namespace {

// The target type is a template argument because a handler takes no parameters; each conversion
// name is bound to its own instance.
template <uint8_t type>
void Convert() {
  Variant& r = Result(1);
  r.ChangeType(type);
  // CVAR is bound with kVtEmpty and leaves both type fields as ChangeType set them; the other
  // conversions stamp the slot with the concrete type.
  if (type != kVtEmpty) {
    r.staticType = type;
    r.dynamicType = type;
  }
  Done(r);
}

void ConvertToDate() {
  Variant& r = Result(1);
  r.ChangeType(kVtDate);
  // The empty static type beside the dynamic type Date makes the result a variant that holds a
  // date, whereas Convert would fix both fields to one type.
  r.staticType = kVtEmpty;
  r.dynamicType = kVtDate;
  Done(r);
}

enum class Math { kExp, kLog, kSqrt, kAtn, kCos, kSin, kTan };

template <Math op>
void MathFn() {
  Variant& r = Result(1);
  const double x = DoubleOf(r);
  double y = 0.0;
  // The domain is tested before the call: LOG refuses 0, SQRT accepts it. A refused argument
  // raises error 5 and returns 0.
  if ((op == Math::kLog && x <= 0.0) || (op == Math::kSqrt && x < 0.0)) {
    RaiseRunTimeError(5);
  } else {
    switch (op) {
      case Math::kExp: y = std::exp(x); break;
      case Math::kLog: y = std::log(x); break;
      case Math::kSqrt: y = std::sqrt(x); break;
      case Math::kAtn: y = std::atan(x); break;
      case Math::kCos: y = std::cos(x); break;
      case Math::kSin: y = std::sin(x); break;
      case Math::kTan: y = std::tan(x); break;
    }
    // Catches results that are no finite number although the argument passed the test: EXP of 1000
    // overflows to infinity and raises error 5.
    if (std::isnan(y) || std::isinf(y)) RaiseRunTimeError(5);
  }
  r.Clear();
  r.SetDouble(y);
}

// A numeric text becomes a Double when it holds a ".", else a Long; false for other text.
bool NumberFromText(Variant& r, bool& wasDouble) {
  if (!r.IsNumeric()) {
    RaiseRunTimeError(13);
    return false;
  }
  // The view refers to the text inside r, so the search for the point must come before ChangeType
  // replaces that text. "12.50" becomes the Double 12.5, "12" the Long 12.
  const std::u16string_view text = r.TextView();
  wasDouble = text.find(u'.') != std::u16string_view::npos;
  r.ChangeType(wasDouble ? kVtDouble : kVtLong);
  return true;
}

// A number keeps its type, while a numeric text is turned into a Long or Double. Bytes and
// Booleans need no work.
void Abs() {
  Variant& r = Result(1);
  switch (r.GetEffectiveType()) {
    case kVtByte:
    case kVtBoolean: break;
    case kVtInteger: r.payload.integerValue = static_cast<int16_t>(std::abs(r.payload.integerValue)); break;
    case kVtLong:
      // The smallest Long has no positive counterpart, and std::abs of it would be undefined, so
      // it stays unchanged.
      if (r.payload.longValue != INT32_MIN) r.payload.longValue = std::abs(r.payload.longValue);
      break;
    case kVtSingle: r.payload.singleValue = std::fabs(r.payload.singleValue); break;
    case kVtDouble: r.payload.doubleValue = std::fabs(r.payload.doubleValue); break;
    case kVtString:
    case kVtText: {
      bool wasDouble = false;
      // Error 13 is already raised at this point; the text is left as it was.
      if (!NumberFromText(r, wasDouble)) break;
      if (wasDouble) {
        r.payload.doubleValue = std::fabs(r.payload.doubleValue);
      } else if (r.payload.longValue != INT32_MIN) {
        r.payload.longValue = std::abs(r.payload.longValue);
      }
      break;
    }
    default: r.ChangeType(kVtLong); break;
  }
  Done(r);
}

void Sgn() {
  Variant& r = Result(1);
  // The number is taken out before Clear empties the slot it came from.
  const double x = DoubleOf(r);
  r.Clear();
  r.SetInteger(static_cast<int16_t>(x > 0 ? 1 : (x < 0 ? -1 : 0)));
}

// Int, Fix and Round of a text: a text with a decimal point is rounded as a Double by `round`,
// a whole number stays as written; the result is text again. A text that is no number is error 13.
template <typename Rounding>
void RoundNumericText(Variant& r, Rounding round) {
  if (!r.IsNumeric()) return RaiseRunTimeError(13);
  if (r.TextView().find(u'.') != std::u16string_view::npos) {
    // The callback works on this same variant through its captured reference and expects a Double,
    // so the conversion has to come first.
    r.ChangeType(kVtDouble);
    round();
  }
  r.ChangeType(kVtString);
}

// FIX cuts towards zero and INT goes down: -2.5 gives -2 and -3. Dates use the Double payload, so
// they lose their fraction in the same way. Types not listed become a Long.
template <bool fix>
void IntFix() {
  Variant& r = Result(1);
  auto apply = [](double x) { return fix ? std::trunc(x) : std::floor(x); };
  switch (r.GetEffectiveType()) {
    case kVtSingle: r.payload.singleValue = static_cast<float>(apply(r.payload.singleValue)); break;
    case kVtDouble:
    case kVtDate: r.payload.doubleValue = apply(r.payload.doubleValue); break;
    case kVtString:
    case kVtText:
      RoundNumericText(r, [&] { r.payload.doubleValue = apply(r.payload.doubleValue); });
      break;
    default: r.ChangeType(kVtLong); break;
  }
  Done(r);
}

void Round() {
  // Read before Result pops it; an omitted count means no decimals.
  const int32_t decimals = Given(Arg(1, 2)) ? IntegerOf(Arg(1, 2)) : 0;
  Variant& r = Result(2);
  switch (r.GetEffectiveType()) {
    case kVtSingle:
      // A Single is widened for the rounding and then narrowed, so the result keeps its type.
      r.ChangeType(kVtDouble);
      r.RoundTo(decimals);
      r.ChangeType(kVtSingle);
      break;
    case kVtDouble:
    case kVtDate: r.RoundTo(decimals); break;
    case kVtString:
    case kVtText: RoundNumericText(r, [&] { r.RoundTo(decimals); }); break;
    default: r.ChangeType(kVtLong); break;
  }
  Done(r);
}

// A negative argument reseeds and then draws, 0 repeats the last number, and a positive or omitted
// one draws the next. Generator and last number are shared state, so equal negative arguments
// start the same series again.
void Rnd() {
  Variant& r = Result(1);
  const float x = Given(r) ? static_cast<float>(DoubleOf(r)) : 1.0f;
  ScriptRandom& random = GetScriptRandom();
  // The seed comes from the argument alone: -1 times -32767 gives 32767.
  if (x < 0) random.Seed(static_cast<uint32_t>(static_cast<int32_t>(std::trunc(x * -32767.0))));
  // A first call with 0 has nothing to repeat and draws a number after all.
  if (x != 0.0f || !random.haveLast) {
    random.last = static_cast<float>(random.Next() * 32769.0 / 1073741824.0);
    random.haveLast = true;
  }
  r.Clear();
  r.SetSingle(random.last);
}

// The test is a pointer to a const member function given as a template argument, which makes a
// handler without parameters from each of them. It runs before Clear, which would wipe out the
// value under test.
template <bool (Variant::*test)() const>
void IsTest() {
  Variant& r = Result(1);
  const bool value = (r.*test)();
  r.Clear();
  r.SetBoolean(value ? 1 : 0);
}

void IsEmptyFn() {
  Variant& r = Result(1);
  const bool value = !r.HasValue();
  r.Clear();
  r.SetBoolean(value ? 1 : 0);
}

void VarType() {
  Variant& r = Result(1);
  const uint8_t type = r.GetEffectiveType();
  // Only an empty type without a value gives 0; everything else goes through ToVarTypeCode.
  const int16_t code = type == kVtEmpty && !r.HasValue() ? 0 : static_cast<int16_t>(ToVarTypeCode(type));
  r.Clear();
  r.SetInteger(code);
}

// Err and Erl only read the current error and do not reset it, so they can be called one after the
// other.
void Err() { PushResult().SetLong(GetScriptError().Current().code); }
void Erl() { PushResult().SetLong(GetScriptError().Current().line); }

// With an argument, the message belongs to that code and has no inserted text; without one, it
// describes the current error, including the text it was raised with.
void ErrorText() {
  Variant& r = Result(1);
  std::string message;
  if (Given(r)) {
    message = FormatErrorMessage(LongOf(r), std::string_view());
  } else {
    const CBErrItem& current = GetScriptError().Current();
    message = FormatErrorMessage(current.code, current.text);
  }
  r.Clear();
  // Each byte becomes one character, which keeps ASCII messages as they are.
  r.SetStringValue(std::u16string(message.begin(), message.end()));
}

}  // namespace

// Some names are synonyms and share a handler: SQR and SQRT, CDATE and CVDATE.
void BindNumberBuiltins() {
  SetBuiltinHandler("CDBL", Convert<kVtDouble>);
  SetBuiltinHandler("CINT", Convert<kVtInteger>);
  SetBuiltinHandler("CLNG", Convert<kVtLong>);
  SetBuiltinHandler("CSNG", Convert<kVtSingle>);
  SetBuiltinHandler("CBOOL", Convert<kVtBoolean>);
  SetBuiltinHandler("CBYTE", Convert<kVtByte>);
  SetBuiltinHandler("CSTR", Convert<kVtText>);
  SetBuiltinHandler("CVAR", Convert<kVtEmpty>);
  SetBuiltinHandler("CDATE", ConvertToDate);
  SetBuiltinHandler("CVDATE", ConvertToDate);
  SetBuiltinHandler("EXP", MathFn<Math::kExp>);
  SetBuiltinHandler("LOG", MathFn<Math::kLog>);
  SetBuiltinHandler("SQRT", MathFn<Math::kSqrt>);
  SetBuiltinHandler("SQR", MathFn<Math::kSqrt>);
  SetBuiltinHandler("ATN", MathFn<Math::kAtn>);
  SetBuiltinHandler("COS", MathFn<Math::kCos>);
  SetBuiltinHandler("SIN", MathFn<Math::kSin>);
  SetBuiltinHandler("TAN", MathFn<Math::kTan>);
  SetBuiltinHandler("ABS", Abs);
  SetBuiltinHandler("SGN", Sgn);
  SetBuiltinHandler("INT", IntFix<false>);
  SetBuiltinHandler("FIX", IntFix<true>);
  SetBuiltinHandler("ROUND", Round);
  SetBuiltinHandler("RND", Rnd);
  SetBuiltinHandler("ISDATE", IsTest<&Variant::IsDate>);
  SetBuiltinHandler("ISNUMERIC", IsTest<&Variant::IsNumeric>);
  SetBuiltinHandler("ISNULL", IsTest<&Variant::IsNull>);
  SetBuiltinHandler("ISEMPTY", IsEmptyFn);
  SetBuiltinHandler("VARTYPE", VarType);
  SetBuiltinHandler("ERR", Err);
  SetBuiltinHandler("ERL", Erl);
  SetBuiltinHandler("ERROR$", ErrorText);
}
