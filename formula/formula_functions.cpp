/*
 * Computes the built-in functions of formulas and gathers them in a table indexed by opcode. A
 * handler receives its operands as an array, converts them in place to the kind it works on, and
 * writes or moves the outcome into the result. A failure is signalled through the shared
 * FormulaError() while the result still gets a usable value, so evaluation can go on. Because
 * conversion changes an operand's tag, handlers that treat text specially test the tag before they
 * convert anything. CoreFormulaFunctions() joins the opcodes to these handlers and leaves the rest
 * of the table empty for later registration.
 */
#include "formula/formula_functions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "formula/value_operators.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"
#include "model/base/geometry/plane_geometry.h"
#include "model/base/length_units.h"
#include "platform/random_generator.h"
#include "platform/text_encoding.h"

namespace {

using Value = KVFormulaValue;

// Converts the operand itself, not a copy, so an IsText() test made after this call no longer sees
// the original kind.
double AsDouble(Value& v) {
  v.ConvertTo(kTagDouble);
  return v.GetDoubleValue();
}

int32_t AsInt(Value& v) {
  v.ConvertTo(kTagInt);
  return v.GetIntValue();
}

// A text value may hold a null string pointer; it is read as empty text here.
std::u16string AsText(Value& v) {
  v.ConvertTo(kTagText);
  const std::u16string* text = v.GetText();
  return text != nullptr ? *text : std::u16string();
}

bool IsText(const Value& v) { return v.GetTag() == kTagText; }

// The offending argument becomes the result next to the error: _SQRT(-4) sets the error and yields
// -4.
void DomainError(Value& result, double x) {
  FormulaError() = kFormulaErrorFunction;
  result.SetDouble(x);
}

// A result the math library could not represent (overflow) from finite arguments.
void SetLibraryResult(Value& result, double value, bool finiteArguments) {
  // Only an infinity produced from finite input counts as an error: _SINH(1000) overflows and sets
  // it, while an argument that is already infinite passes through without one. The infinity is
  // stored as the result in both cases.
  if (finiteArguments && std::isinf(value)) FormulaError() = kFormulaErrorFunction;
  result.SetDouble(value);
}

// ---- arithmetic ----

void Abs(Value* a, Value& r) {
  if (IsText(a[0])) {
    // Text is handed back unchanged instead of being converted to a number.
    r = std::move(a[0]);
  } else {
    r.SetDouble(std::fabs(AsDouble(a[0])));
  }
}

// Same as _ABS: the absolute value, 0 for 0.
void Fabs(Value* a, Value& r) { Abs(a, r); }

void Sqrt(Value* a, Value& r) {
  double x = AsDouble(a[0]);
  // A NaN fails this comparison too and so takes the error branch. The range tests of the
  // logarithms and of the inverse sine and cosine are written in the same positive form for the
  // same effect.
  if (x >= 0.0) {
    r.SetDouble(std::sqrt(x));
  } else {
    DomainError(r, x);
  }
}

void Ln(Value* a, Value& r) {
  double x = AsDouble(a[0]);
  // Zero is refused as well, since its logarithm is minus infinity.
  if (x > 0.0) {
    r.SetDouble(std::log(x));
  } else {
    DomainError(r, x);
  }
}

void Lg10(Value* a, Value& r) {
  double x = AsDouble(a[0]);
  if (x > 0.0) {
    r.SetDouble(std::log10(x));
  } else {
    DomainError(r, x);
  }
}

void Acos(Value* a, Value& r) {
  double x = AsDouble(a[0]);
  if (x >= -1.0 && x <= 1.0) {
    r.SetDouble(std::acos(x));
  } else {
    DomainError(r, x);
  }
}

void Asin(Value* a, Value& r) {
  double x = AsDouble(a[0]);
  if (x >= -1.0 && x <= 1.0) {
    r.SetDouble(std::asin(x));
  } else {
    DomainError(r, x);
  }
}

void Atan(Value* a, Value& r) { r.SetDouble(std::atan(AsDouble(a[0]))); }
// The operands come in the order y, x, as in std::atan2: _ATAN2(1, 0) is a quarter turn.
void Atan2(Value* a, Value& r) {
  double y = AsDouble(a[0]);
  double x = AsDouble(a[1]);
  r.SetDouble(std::atan2(y, x));
}
void Sin(Value* a, Value& r) { r.SetDouble(std::sin(AsDouble(a[0]))); }
void Cos(Value* a, Value& r) { r.SetDouble(std::cos(AsDouble(a[0]))); }
void Tan(Value* a, Value& r) { r.SetDouble(std::tan(AsDouble(a[0]))); }

void Sinh(Value* a, Value& r) {
  double x = AsDouble(a[0]);
  SetLibraryResult(r, std::sinh(x), std::isfinite(x));
}
void Cosh(Value* a, Value& r) {
  double x = AsDouble(a[0]);
  SetLibraryResult(r, std::cosh(x), std::isfinite(x));
}
void Tanh(Value* a, Value& r) { r.SetDouble(std::tanh(AsDouble(a[0]))); }

void Hyp(Value* a, Value& r) {
  double x = AsDouble(a[0]);
  double y = AsDouble(a[1]);
  SetLibraryResult(r, std::hypot(x, y), std::isfinite(x) && std::isfinite(y));
}

void Deg(Value* a, Value& r) { r.SetDouble(AsDouble(a[0]) * 180.0 / KV_PI); }
void Rad(Value* a, Value& r) { r.SetDouble(KV_PI * AsDouble(a[0]) * 0.005555555555555556); }
void Ang360(Value* a, Value& r) { r.SetDouble(NormalizeAngle(AsDouble(a[0]))); }

// The kind of the result depends on the case: a short for a positive or negative argument, a
// double for zero. A NaN fails both comparisons and also gives 0.0.
void Sign(Value* a, Value& r) {
  double x = AsDouble(a[0]);
  if (x < 0.0) {
    r.SetShort(-1);
  } else if (x > 0.0) {
    r.SetShort(1);
  } else {
    r.SetDouble(0.0);
  }
}

// Positive values within 1e-9 below the next integer snap up to it.
void Floor(Value* a, Value& r) {
  double x = AsDouble(a[0]);
  double f = std::floor(x);
  // For x = 3 - 1e-10 the floor is 2 and the distance to 3 is 1e-10, so the result is 3. Negative
  // values are not adjusted: -1e-10 gives -1.
  if (x > 0.0 && f + 1.0 - x <= 1e-9) f += 1.0;
  r.SetDouble(f);
}

void Rand(Value*, Value& r) { r.SetInt(FormulaRandom()); }

// The scaled value cut toward zero; 0.5000001 rounds values half-way in their decimal form away
// from zero even when their binary form falls a little short.
double CutOrRound(double x, int32_t digits, bool round) {
  // With x = 1.005 and two digits the product is about 100.49999999999999; adding 0.5000001 passes
  // 101, so the result is 1.01, where adding a plain 0.5 would have been cut to 100. The offset
  // takes the sign of the value, so negatives round away from zero as well.
  auto cut = [round](double f) {
    if (round) f += f < 0.0 ? -0.5000001 : 0.5000001;
    return std::trunc(f);
  };
  if (digits == 0) return cut(x);
  if (digits > 0) {
    double scale = std::pow(10.0, digits);
    return cut(x * scale) / scale;
  }
  // Negative digits work to the left of the decimal point: 1250 with -2 is scaled to 12.5, which
  // cuts to 1200 and rounds to 1300. The count is widened to double before it is negated because
  // the smallest int32_t has no positive counterpart.
  double scale = std::pow(10.0, -static_cast<double>(digits));
  return cut(x / scale) * scale;
}

void Cut(Value* a, Value& r) {
  int32_t digits = AsInt(a[1]);
  r.SetDouble(CutOrRound(AsDouble(a[0]), digits, false));
}

void Round(Value* a, Value& r) {
  int32_t digits = AsInt(a[1]);
  r.SetDouble(CutOrRound(AsDouble(a[0]), digits, true));
}

void Pow(Value* a, Value& r) {
  // Both tags are read before AsDouble() can change them. With exactly one text operand the other
  // one is the result; with two, the base is converted to a number and the exponent is ignored.
  bool baseText = IsText(a[0]);
  bool exponentText = IsText(a[1]);
  if (baseText && !exponentText) {
    r = std::move(a[1]);
  } else if (baseText) {
    r.SetDouble(AsDouble(a[0]));
  } else if (exponentText) {
    r = std::move(a[0]);
  } else {
    FormulaPower(a[0], a[1]);
    r = std::move(a[0]);
  }
}

// When exactly one argument is text, the other one is the result as it is.
bool TakeTheNonText(Value* a, Value& r) {
  bool t0 = IsText(a[0]);
  bool t1 = IsText(a[1]);
  // Two texts or two non-texts leave the operands untouched for the caller to compute with. After
  // a true return the chosen operand has been moved out, so callers return at once.
  if (t0 == t1) return false;
  r = std::move(t0 ? a[1] : a[0]);
  return true;
}

void Mod(Value* a, Value& r) {
  if (TakeTheNonText(a, r)) return;
  FormulaMod(a[0], a[1]);
  r = std::move(a[0]);
}

// ---- logic ----

template <void (*Operation)(Value&, Value&)>
void LogicFunction(Value* a, Value& r) {
  if (TakeTheNonText(a, r)) return;
  Operation(a[0], a[1]);
  r = std::move(a[0]);
}

void Not(Value* a, Value& r) {
  // The conversion comes first so that FormulaNot() works on a bool whatever kind the operand had.
  a[0].ConvertTo(kTagBool);
  FormulaNot(a[0]);
  r = std::move(a[0]);
}

template <bool kMax>
void MaxMin(Value* a, Value& r) {
  // Two texts are compared by length and the answer is a number: for "abc" and "abcde" _MAX gives
  // 5 and _MIN gives 3.
  if (IsText(a[0]) && IsText(a[1])) {
    size_t l0 = a[0].GetText() ? a[0].GetText()->size() : 0;
    size_t l1 = a[1].GetText() ? a[1].GetText()->size() : 0;
    r.SetInt(static_cast<int32_t>(kMax ? std::max(l0, l1) : std::min(l0, l1)));
    return;
  }
  if (TakeTheNonText(a, r)) return;
  // FormulaLess() leaves its answer in its first argument, so the comparison runs on copies and
  // the chosen operand is returned in its original kind. For equal operands less is false: _MAX
  // then returns the first and _MIN the second.
  Value left = a[0];
  Value right = a[1];
  FormulaLess(left, right);
  bool less = left.GetBoolValue();
  if (kMax) {
    r = std::move(less ? a[1] : a[0]);
  } else {
    r = std::move(less ? a[0] : a[1]);
  }
}

// ---- text ----

void ValToText(Value* a, Value& r) {
  a[0].ConvertTo(kTagText);
  r = std::move(a[0]);
}

void EvalText(Value* a, Value& r) {
  a[0].ConvertTo(kTagText);
  const std::u16string* text = a[0].GetText();
  // The text is read as a length with units and expressed in kUnitInternal; a null text gives 0.
  r.SetDouble(text != nullptr ? ParseLengthWithUnits(*text, kUnitInternal) : 0.0);
}

void TextLeft(Value* a, Value& r) {
  int32_t n = AsInt(a[1]);
  std::u16string text = AsText(a[0]);
  // A negative count must be caught before the cast, which would turn it into a huge size and
  // return the whole text. A count beyond the end is clamped by substr().
  r.SetText(n <= 0 ? std::u16string() : text.substr(0, static_cast<size_t>(n)));
}

void TextRight(Value* a, Value& r) {
  int32_t n = AsInt(a[1]);
  std::u16string text = AsText(a[0]);
  // Both limits are tested before the subtraction below, because size_t would wrap for a count
  // longer than the text. For "abcde" and 2 the start is 5 - 2 = 3, giving "de".
  if (n <= 0) {
    r.SetText(std::u16string());
  } else if (static_cast<size_t>(n) >= text.size()) {
    r.SetText(text);
  } else {
    r.SetText(text.substr(text.size() - static_cast<size_t>(n)));
  }
}

void TextLength(Value* a, Value& r) {
  a[0].ConvertTo(kTagText);
  const std::u16string* text = a[0].GetText();
  // Counts UTF-16 code units, so a character stored as a surrogate pair counts as 2.
  r.SetInt(text != nullptr ? static_cast<int32_t>(text->size()) : 0);
}

void Chr(Value* a, Value& r) {
  a[0].ConvertTo(kTagShort);
  // Going through uint16_t restores codes above 32767, which a short holds as negative numbers: -1
  // becomes 0xFFFF. Code 0 gives empty text instead of a text holding a null character.
  char16_t code = static_cast<char16_t>(static_cast<uint16_t>(a[0].GetShortValue()));
  r.SetText(code == 0 ? std::u16string() : std::u16string(1, code));
}


// Local time in fixed English forms, whatever the process locale.
void FormatNow(Value& r, bool date) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // The month is checked because it indexes kMonths. If the clock or the conversion fails, the
  // result is empty text and no formula error is set.
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr ||
      local.tm_mon < 0 || local.tm_mon > 11) {
    r.SetText(std::u16string());
    return;
  }
  char buffer[64];
  if (date) {
    std::snprintf(buffer, sizeof buffer, "%02d %s %04d", local.tm_mday, kMonths[local.tm_mon],
                  local.tm_year + 1900);
  } else {
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", local.tm_hour, local.tm_min,
                  local.tm_sec);
  }
  r.SetText(kvplatform::Utf8ToUtf16String(buffer));
}

void Time(Value*, Value& r) { FormatNow(r, false); }
void Date(Value*, Value& r) { FormatNow(r, true); }

// ---- plane geometry ----

double GravityAngle(Value& v) {
  double a = NormalizeAngle(AsDouble(v));
  // Lifts negative angles by a full turn so that the three angles of Gravity() can be compared as
  // plain numbers: -pi/2 becomes 3*pi/2.
  return a < 0.0 ? a + 2.0 * KV_PI : a;
}

void Gravity(Value* a, Value& r) {
  double angle = GravityAngle(a[0]);
  double b1 = GravityAngle(a[1]);
  double b2 = GravityAngle(a[2]);
  // Sorting makes the order of the two bounds irrelevant. The range holds its lower bound and
  // excludes its upper one, within 1e-8: with bounds pi/2 and 3*pi/2, the angles pi/2 and pi give
  // pi, while 3*pi/2 gives 0.
  double lo = std::min(b1, b2);
  double hi = std::max(b1, b2);
  r.SetDouble(lo - 1e-8 < angle && angle < hi - 1e-8 ? KV_PI : 0.0);
}

KV_DPOINT CircleCentre(Value* a) {
  KV_DPOINT p[3];
  // The six operands are three points as x, y pairs, so point i sits at indexes 2i and 2i + 1.
  for (int i = 0; i < 3; ++i) p[i] = {AsDouble(a[2 * i]), AsDouble(a[2 * i + 1])};
  KV_DPOINT centre;
  CircleCenterThrough3Points(centre, p[0], p[1], p[2]);
  return centre;
}

void CircleCenterX(Value* a, Value& r) { r.SetDouble(CircleCentre(a).x); }
void CircleCenterY(Value* a, Value& r) { r.SetDouble(CircleCentre(a).y); }

// The first four operands are the two ends of the chord and the fifth is the offset passed to
// OffsetChordMidpoint().
KV_DPOINT ArcMiddle(Value* a) {
  double x1 = AsDouble(a[0]), y1 = AsDouble(a[1]), x2 = AsDouble(a[2]), y2 = AsDouble(a[3]);
  KV_DPOINT p;
  OffsetChordMidpoint(p, x1, y1, x2, y2, AsDouble(a[4]));
  return p;
}

void Circles3rdX(Value* a, Value& r) { r.SetDouble(ArcMiddle(a).x); }
void Circles3rdY(Value* a, Value& r) { r.SetDouble(ArcMiddle(a).y); }

// ---- colours ----

uint32_t AsByte(Value& v) {
  v.ConvertTo(kTagByte);
  return v.GetByteValue();
}

void Rgb(Value* a, Value& r) {
  uint32_t red = AsByte(a[0]), green = AsByte(a[1]), blue = AsByte(a[2]);
  // Red takes the lowest byte: 255, 128, 0 packs to 0x0080FF beneath the kRgb bits.
  r.SetColor(KV_COLOR(KV_COLOR::kRgb | blue << 16 | green << 8 | red));
}

void Cmyk(Value* a, Value& r) {
  // The remainder keeps each component within 0 to 100, which fits the 7 bits it gets in the word.
  // Larger values wrap instead of being clamped: 100 stays 100, 101 becomes 0 and 150 becomes 49.
  uint32_t c = AsByte(a[0]) % 101, m = AsByte(a[1]) % 101, y = AsByte(a[2]) % 101,
           k = AsByte(a[3]) % 101;
  r.SetColor(KV_COLOR(KV_COLOR::kCmyk | k << 21 | y << 14 | m << 7 | c));
}

char16_t UpperCase(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// "#RRGGBB" in either letter case; a shorter text is padded with zero digits at its end.
bool ReadHexColor(const std::u16string& text, uint32_t& word) {
  // The length limit guarantees that the resize below only ever lengthens the digits. Three digits
  // are not a shorthand here: "#FFF" is padded to FFF000, which reads as FF, F0, 00. The output
  // word is written only when all six digits are valid.
  if (text.empty() || text[0] != u'#' || text.size() > 7) return false;
  std::u16string digits = text.substr(1);
  digits.resize(6, u'0');
  uint32_t bytes[3];
  for (int i = 0; i < 3; ++i) {
    int hi = HexDigit(UpperCase(digits[2 * i]));
    int lo = HexDigit(UpperCase(digits[2 * i + 1]));
    if (hi < 0 || lo < 0) return false;
    bytes[i] = static_cast<uint32_t>(hi * 16 + lo);
  }
  word = KV_COLOR::kRgb | bytes[2] << 16 | bytes[1] << 8 | bytes[0];
  return true;
}

void Html2Rgb(Value* a, Value& r) {
  a[0].ConvertTo(kTagText);
  const std::u16string* text = a[0].GetText();
  uint32_t word = 0;
  if (text != nullptr && ReadHexColor(*text, word)) {
    r.SetColor(KV_COLOR(word));
  } else {
    // Text that is not a colour sets the error and is itself handed back as the result.
    FormulaError() = kFormulaErrorPower;
    r = std::move(a[0]);
  }
}

// A style opcode read as an operand gives the style name before it.
void StyleName(Value* a, Value& r) { r = std::move(a[0]); }

// The operand count must cover the highest index its handler reads, as in the circle functions,
// which read a[0] to a[5] and need 6. It must also stay within kMaxFormulaOperands.
struct InitialEntry {
  int32_t opcode;
  int32_t operands;  // the object operand included
  KVFormulaFunction function;
};

// The opcodes left out (79-82, 85-91, 96, 104, 107-110, 113, 119-126) are functions of objects.
const InitialEntry kInitialEntries[] = {
    {54, 1, Abs},          {55, 1, Acos},          {56, 2, LogicFunction<FormulaAnd>},
    {57, 1, Ang360},       {58, 1, Asin},          {59, 1, Atan},
    {60, 2, Atan2},        {61, 1, Not},           {62, 2, LogicFunction<FormulaOr>},
    {63, 1, Cos},          {64, 1, Cosh},          {65, 1, Deg},
    {66, 1, Ln},           {67, 1, Lg10},          {68, 2, MaxMin<true>},
    {69, 2, MaxMin<false>}, {70, 2, Pow},          {71, 1, Rad},
    {72, 0, Rand},         {73, 1, Sign},          {74, 1, Sin},
    {75, 1, Sinh},         {76, 1, Sqrt},          {77, 1, Tan},
    {78, 1, Tanh},         {83, 2, Hyp},           {84, 1, Fabs},
    {92, 2, Mod},          {93, 1, Floor},         {94, 1, EvalText},
    {95, 1, ValToText},    {97, 0, Time},          {98, 0, Date},
    {99, 2, TextLeft},     {100, 2, TextRight},    {101, 1, TextLength},
    {102, 2, LogicFunction<FormulaXor>}, {103, 3, Gravity},
    {105, 6, CircleCenterX}, {106, 6, CircleCenterY},
    {111, 5, Circles3rdX}, {112, 5, Circles3rdY},
    {114, 2, Cut},         {115, 2, Round},        {116, 3, Rgb},
    {117, 4, Cmyk},        {118, 1, Chr},          {166, 1, Html2Rgb},
};

}  // namespace

KVFormulaFunctionTable CoreFormulaFunctions() {
  // The braces matter: opcodes without an entry keep a null handler and a count of 0 until another
  // library registers them.
  KVFormulaFunctionTable table{};
  for (const InitialEntry& e : kInitialEntries) table[e.opcode] = {e.operands, e.function};
  // The style opcodes share one handler that passes its single operand through.
  for (int32_t opcode = 127; opcode <= 165; ++opcode) table[opcode] = {1, StyleName};
  return table;
}

int32_t FormulaRandom() { return kvplatform::ProcessRandom().Next(); }

void SeedFormulaRandom(uint32_t seed) { kvplatform::ProcessRandom().Seed(seed); }
