// Built-in string functions: characters, codes, number texts, case, padding, cutting, searching
// and comparing.
#include <cmath>

#include "script/builtins/builtin_support.h"
#include "script/values/number_format.h"
#include "script/vm/vm_handlers.h"

using namespace builtin;

namespace builtin {

int32_t LongOf(Variant& value) {
  if (value.GetEffectiveType() != kVtLong) value.ChangeType(kVtLong);
  return value.Deref().payload.longValue;
}

int16_t IntegerOf(Variant& value) {
  if (value.GetEffectiveType() != kVtInteger) value.ChangeType(kVtInteger);
  return value.Deref().payload.integerValue;
}

double DoubleOf(Variant& value) {
  if (value.GetEffectiveType() != kVtDouble) value.ChangeType(kVtDouble);
  return value.Deref().payload.doubleValue;
}

std::u16string TextOf(Variant& value, bool* present) {
  const uint8_t type = value.GetEffectiveType();
  if (type != kVtText && type != kVtString) value.ChangeType(kVtText);
  const Variant& v = value.Deref();
  if (present != nullptr) {
    *present = v.GetEffectiveType() == kVtString ? v.payload.string != nullptr : v.payload.text != nullptr;
  }
  return std::u16string(v.TextView());
}

}  // namespace builtin

namespace {

template <bool string_form>
void Chr() {
  Variant& r = Result(1);
  IntegerOf(r);
  r.SetCharString();
  if (!string_form) r.ChangeType(kVtText);
  Done(r);
}

enum class Radix { kHex, kOct, kBin };

template <Radix radix, bool string_form>
void RadixText() {
  Variant& r = Result(1);
  LongOf(r);
  switch (radix) {
    case Radix::kHex: string_form ? r.SetHexString() : r.SetHexText(); break;
    case Radix::kOct: string_form ? r.SetOctString() : r.SetOctText(); break;
    case Radix::kBin: string_form ? r.SetBinString() : r.SetBinText(); break;
  }
  Done(r);
}

template <bool string_form>
void Str() {
  Variant& r = Result(1);
  std::u16string text;
  switch (r.GetEffectiveType()) {
    case kVtInteger:
    case kVtLong: {
      const int32_t n = LongOf(r);
      text = (n >= 0 ? u" " : u"") + FormatScriptInteger(n);
      break;
    }
    case kVtSingle: {
      const double d = r.payload.singleValue;
      text = (d >= 0 ? u" " : u"") + FormatScriptGeneral(d, 7);
      break;
    }
    case kVtDouble: {
      const double d = r.payload.doubleValue;
      text = (d >= 0 ? u" " : u"") + FormatScriptGeneral(d, 15);
      break;
    }
    default:
      r.ChangeType(string_form ? kVtString : kVtText);
      Done(r);
      return;
  }
  SetResultText(r, text, string_form);
}

void Asc() {
  Variant& r = Result(1);
  const std::u16string text = TextOf(r);
  const int16_t code = text.empty() ? 0 : static_cast<int16_t>(text[0]);
  r.Clear();
  r.SetInteger(code);
}

// VAL: "&H" and "&O" numbers, else a decimal number (Double with a fraction, else Long).
void Val() {
  Variant& r = Result(1);
  bool present = false;
  TextOf(r, &present);
  if (r.GetEffectiveType() != kVtText) r.ChangeType(kVtText);
  r.RemoveBlanks();
  r.TextUpper();
  const std::u16string text(r.TextView());
  r.Clear();
  if (!present) {
    r.SetLong(0);
    return;
  }
  const size_t hex = text.find(u"&H");
  const size_t oct = text.find(u"&O");
  if (oct != std::u16string::npos && (hex == std::u16string::npos || oct < hex)) {
    uint32_t value = 0;
    for (size_t i = oct + 2; i < text.size() && text[i] >= u'0' && text[i] <= u'7'; ++i) value = value * 8 + (text[i] - u'0');
    r.SetLong(static_cast<int32_t>(value));
    return;
  }
  if (hex != std::u16string::npos) {
    uint32_t value = 0;
    size_t digits = 0;
    for (size_t i = hex + 2; i < text.size(); ++i) {
      const char16_t c = text[i];
      int d;
      if (c >= u'0' && c <= u'9') {
        d = c - u'0';
      } else if (c >= u'A' && c <= u'F') {
        d = c - u'A' + 10;
      } else {
        break;
      }
      value = value * 16 + static_cast<uint32_t>(d);
      ++digits;
    }
    int32_t result = static_cast<int32_t>(value);
    if ((digits == 3 || digits == 4) && value >= 32768 && value <= 65535) result = static_cast<int32_t>(value) - 65536;
    if ((digits == 1 || digits == 2) && value >= 128 && value <= 255) result = static_cast<int32_t>(value) - 256;
    r.SetLong(result);
    return;
  }
  const double d = ParseScriptDouble(text, nullptr);
  if (d != std::trunc(d)) {
    r.SetDouble(d);
  } else {
    r.SetLong(ParseScriptLong(text));
  }
}

template <bool upper, bool string_form>
void CaseMap() {
  Variant& r = Result(1);
  r.ChangeType(string_form ? kVtString : kVtText);
  if (string_form) {
    upper ? r.StringUpper() : r.StringLower();
  } else {
    upper ? r.TextUpper() : r.TextLower();
  }
  Done(r);
}

template <bool string_form>
void Space() {
  Variant& r = Result(1);
  const int32_t n = LongOf(r);
  r.SetSpaces(n);
  if (!string_form) r.ChangeType(kVtText);
  Done(r);
}

template <bool string_form>
void StringFn() {
  Variant& second = Arg(1, 2);
  char16_t c = 0;
  const uint8_t type = second.GetEffectiveType();
  if (type == kVtString || type == kVtText) {
    const std::u16string_view text = second.TextView();
    c = text.empty() ? 0 : text[0];
  } else {
    c = static_cast<char16_t>(LongOf(second));
  }
  Variant& r = Result(2);
  const int32_t n = LongOf(r);
  if (string_form) {
    r.SetStringOfChar(n, c);
  } else {
    r.SetTextOfChar(n, c);
  }
  Done(r);
}

void Len() {
  Variant& r = Result(1);
  int32_t n;
  switch (r.GetEffectiveType()) {
    case kVtByte: n = 1; break;
    case kVtBoolean:
    case kVtInteger: n = 2; break;
    case kVtDouble:
    case kVtDate: n = 8; break;
    case kVtString: n = r.TextLength(); break;
    case kVtText: r.TakeTextLength(); return;
    default: n = 4; break;
  }
  r.Clear();
  r.SetLong(n);
}

bool IsLongMarker(const Variant& v) {
  return v.GetEffectiveType() == kVtLong && v.payload.longValue == -1 && v.HasValue();
}

// INSTR (text, search), (start, text, search) or (start, text, search, compare).
void InStr() {
  Variant& a = Arg(0, 4);
  Variant& b = Arg(1, 4);
  Variant& c = Arg(2, 4);
  Variant& d = Arg(3, 4);
  int32_t start = 1;
  int32_t compare = 0;
  std::u16string text;
  std::u16string search;
  bool textPresent = false;
  if (IsLongMarker(c) && IsLongMarker(d)) {
    text = TextOf(a, &textPresent);
    search = TextOf(b);
  } else {
    start = LongOf(a);
    text = TextOf(b, &textPresent);
    search = TextOf(c);
    if (!IsLongMarker(d)) compare = LongOf(d);
  }
  Variant& r = Result(4);
  r.Clear();
  if (start < 1) start = 1;
  if (compare != 0) {
    text = MapScriptCase(text, true);
    search = MapScriptCase(search, true);
  }
  if (!textPresent || text.empty()) {
    r.SetLong(0);
  } else if (search.empty()) {
    r.SetLong(start);
  } else if (static_cast<size_t>(start) > text.size()) {
    RaiseRunTimeError(5);
    r.SetLong(0);
  } else {
    const size_t at = text.find(search, static_cast<size_t>(start - 1));
    r.SetLong(at == std::u16string::npos ? 0 : static_cast<int32_t>(at + 1));
  }
}

template <bool right, bool string_form>
void LeftRight() {
  const int32_t n = LongOf(Arg(1, 2));
  Variant& r = Result(2);
  r.ChangeType(string_form ? kVtString : kVtText);
  if (string_form) {
    right ? r.StringRight(n) : r.StringLeft(n);
  } else {
    right ? r.TextRight(n) : r.TextLeft(n);
  }
  Done(r);
}

template <bool string_form>
void Mid() {
  int32_t start = LongOf(Arg(1, 3));
  const int32_t length = LongOf(Arg(2, 3));
  Variant& r = Result(3);
  if (start > 0) --start;
  r.ChangeType(string_form ? kVtString : kVtText);
  if (string_form) {
    r.StringMid(start, length);
  } else {
    r.TextMid(start, length);
  }
  Done(r);
}

enum class Trim { kLeft, kRight, kBoth };

template <Trim which, bool string_form>
void TrimFn() {
  Variant& r = Result(1);
  r.ChangeType(string_form ? kVtString : kVtText);
  const bool nullText = string_form ? r.payload.string == nullptr : r.payload.text == nullptr;
  if (nullText) SetResultText(r, u"", string_form);
  if (which != Trim::kRight) string_form ? r.StringTrimLeft() : r.TextTrimLeft();
  if (which != Trim::kLeft) string_form ? r.StringTrimRight() : r.TextTrimRight();
  Done(r);
}

void StrComp() {
  bool aPresent = false;
  bool bPresent = false;
  std::u16string a = TextOf(Arg(0, 3), &aPresent);
  std::u16string b = TextOf(Arg(1, 3), &bPresent);
  const int32_t mode = Given(Arg(2, 3)) ? LongOf(Arg(2, 3)) : 0;
  Variant& r = Result(3);
  r.Clear();
  if (!aPresent || !bPresent) return;
  if (mode != 0) {
    a = MapScriptCase(a, true);
    b = MapScriptCase(b, true);
  }
  const int c = a.compare(b);
  r.SetInteger(static_cast<int16_t>(c < 0 ? -1 : (c > 0 ? 1 : 0)));
}

template <char16_t fill>
void Repeat() {
  Variant& r = Result(1);
  int32_t n = LongOf(r);
  r.Clear();
  if (n > 65535) {
    r.SetTextValue(u"");
    r.SetFixedString(nullptr, 1);
    Done(r);
    return;
  }
  if (n < 1) n = 1;
  r.SetTextOfChar(n, fill);
}

}  // namespace

void BindStringBuiltins() {
  SetBuiltinHandler("CHR", Chr<false>);
  SetBuiltinHandler("CHR$", Chr<true>);
  SetBuiltinHandler("HEX", RadixText<Radix::kHex, false>);
  SetBuiltinHandler("HEX$", RadixText<Radix::kHex, true>);
  SetBuiltinHandler("OCT", RadixText<Radix::kOct, false>);
  SetBuiltinHandler("OCT$", RadixText<Radix::kOct, true>);
  SetBuiltinHandler("BIN", RadixText<Radix::kBin, false>);
  SetBuiltinHandler("BIN$", RadixText<Radix::kBin, true>);
  SetBuiltinHandler("STR", Str<false>);
  SetBuiltinHandler("STR$", Str<true>);
  SetBuiltinHandler("ASC", Asc);
  SetBuiltinHandler("VAL", Val);
  SetBuiltinHandler("LCASE", CaseMap<false, false>);
  SetBuiltinHandler("LCASE$", CaseMap<false, true>);
  SetBuiltinHandler("UCASE", CaseMap<true, false>);
  SetBuiltinHandler("UCASE$", CaseMap<true, true>);
  SetBuiltinHandler("SPACE", Space<false>);
  SetBuiltinHandler("SPACE$", Space<true>);
  SetBuiltinHandler("STRING", StringFn<false>);
  SetBuiltinHandler("STRING$", StringFn<true>);
  SetBuiltinHandler("LEN", Len);
  SetBuiltinHandler("INSTR", InStr);
  SetBuiltinHandler("LEFT", LeftRight<false, false>);
  SetBuiltinHandler("LEFT$", LeftRight<false, true>);
  SetBuiltinHandler("RIGHT", LeftRight<true, false>);
  SetBuiltinHandler("RIGHT$", LeftRight<true, true>);
  SetBuiltinHandler("MID", Mid<false>);
  SetBuiltinHandler("MID$", Mid<true>);
  SetBuiltinHandler("LTRIM", TrimFn<Trim::kLeft, false>);
  SetBuiltinHandler("LTRIM$", TrimFn<Trim::kLeft, true>);
  SetBuiltinHandler("RTRIM", TrimFn<Trim::kRight, false>);
  SetBuiltinHandler("RTRIM$", TrimFn<Trim::kRight, true>);
  SetBuiltinHandler("TRIM", TrimFn<Trim::kBoth, false>);
  SetBuiltinHandler("TRIM$", TrimFn<Trim::kBoth, true>);
  SetBuiltinHandler("STRCOMP", StrComp);
  SetBuiltinHandler("SPC", Repeat<u' '>);
  SetBuiltinHandler("TAB", Repeat<u'\t'>);
}
