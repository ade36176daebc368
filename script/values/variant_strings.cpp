// String and number operations of the built-in functions on the script value. Each works in place
// on the value it is called on, after following references; a null holder or buffer stays null.
#include <locale.h>
#include <wctype.h>

#include <cmath>
#include <string>

#include "script/values/number_format.h"
#include "script/script_error.h"
#include "script/values/variant.h"

namespace {

// Case mapping by Unicode rules, whatever the process locale is.
locale_t CaseLocale() {
  // Built once, on the first call, and kept for the whole run. If C.UTF-8 is not available, the
  // plain C locale takes its place.
  static locale_t locale = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return made != static_cast<locale_t>(0) ? made : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  return locale;
}

char16_t MapCase(char16_t c, bool upper) {
  if (c < 0x80) {
    if (upper && c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    if (!upper && c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    return c;
  }
  // Half of a surrogate pair is no character by itself, so characters beyond 0xFFFF keep their
  // case.
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  const wint_t mapped = upper ? towupper_l(c, CaseLocale()) : towlower_l(c, CaseLocale());
  // One unit in gives one unit out: a mapping that does not fit 16 bits is dropped and the
  // character stays. Mapping therefore never changes a text's length, which MapTextCase relies on.
  return mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : c;
}

// Text trimming skips tabs, line feeds and blanks (not carriage returns); String trimming skips the
// C library's white space.
bool IsTextBlank(char16_t c) { return c == u'\t' || c == u'\n' || c == u' '; }

// Goes through the hex digits, four bits each. Only the first digit drops its leading zeros: 44 is
// 2C in hex, so "10" and "1100" join to "101100". The lookup needs upper-case hex digits, and a
// lower-case one would index past the tables.
std::u16string BinaryDigits(uint32_t value) {
  static const char16_t* const kNibbles[16] = {u"0000", u"0001", u"0010", u"0011", u"0100", u"0101",
                                               u"0110", u"0111", u"1000", u"1001", u"1010", u"1011",
                                               u"1100", u"1101", u"1110", u"1111"};
  static const char16_t* const kLeading[16] = {u"0", u"1", u"10", u"11", u"100", u"101", u"110", u"111",
                                               u"1000", u"1001", u"1010", u"1011", u"1100", u"1101",
                                               u"1110", u"1111"};
  const std::u16string hex = FormatScriptHex(value);
  std::u16string out;
  for (size_t i = 0; i < hex.size(); ++i) {
    const char16_t c = hex[i];
    const int digit = c <= u'9' ? c - u'0' : c - u'A' + 10;
    out += i == 0 ? kLeading[digit] : kNibbles[digit];
  }
  return out;
}

std::u16string OctalDigits(uint32_t value) {
  std::u16string out;
  // The test comes last so that 0 still yields one digit, "0". Digits come out lowest first, hence
  // the insertion at the front: 8 gives "0", then "10".
  do {
    out.insert(out.begin(), static_cast<char16_t>(u'0' + (value & 7)));
    value >>= 3;
  } while (value != 0);
  return out;
}

// Reads the payload as a Long without looking at the type, so the value must already hold one.
// Negative numbers appear as their 32-bit two's complement: -1 becomes 32 binary ones.
uint32_t LongBits(const Variant& v) { return static_cast<uint32_t>(v.Deref().payload.longValue); }

void MapTextCase(Variant& v, bool upper) {
  if (v.payload.text == nullptr) return;
  const uint16_t length = v.textLength;
  std::u16string mapped = MapScriptCase(v.TextView(), upper);
  // A fixed-length text may end before its length: the new buffer keeps the length, not more
  // characters than the text has.
  if (mapped.size() < length) mapped.resize(length, u'\0');
  v.SetFixedString(mapped.data(), length);
}

}  // namespace

std::u16string MapScriptCase(std::u16string_view text, bool upper) {
  std::u16string out(text);
  for (char16_t& c : out) c = MapCase(c, upper);
  return out;
}

// The old content is released before the new one is copied, so the view must not point into this
// value's own buffer.
void Variant::SetTextValue(std::u16string_view text) {
  Variant& v = Deref();
  v.Release();
  // A static type of kVtEmpty is left alone, and then only the dynamic type tells what the value
  // holds.
  if (v.staticType != kVtEmpty) v.staticType = kVtText;
  v.dynamicType = kVtText;
  v.SetExactText(text);
  v.flags |= kVariantValueSet;
}

void Variant::SetStringValue(std::u16string_view text) {
  Variant& v = Deref();
  v.Release();
  if (v.staticType != kVtEmpty) v.staticType = kVtString;
  v.dynamicType = kVtString;
  v.payload.string = new std::u16string(text);
  v.flags |= kVariantValueSet;
}

// ---------------------------------------------------------------- Text forms

void Variant::TextLeft(int32_t n) {
  Variant& v = Deref();
  if (v.payload.text == nullptr) return;
  const auto length = static_cast<int32_t>(v.TextView().size());
  // Clamping to the present length means the text can only get shorter; it is cut in place by
  // moving the terminator.
  n = std::max(0, std::min(n, length));
  v.payload.text[n] = u'\0';
  v.textLength = static_cast<uint16_t>(n);
}

void Variant::TextRight(int32_t n) {
  Variant& v = Deref();
  if (v.payload.text == nullptr) return;
  const auto length = static_cast<int32_t>(v.TextView().size());
  if (n >= length) return;
  if (n < 0) n = 0;
  // Source and target overlap in the same buffer, which move allows and a plain copy would not.
  // With "abcdef" and n = 4, the units from index 2 on go to the front, giving "cdef".
  std::char_traits<char16_t>::move(v.payload.text, v.payload.text + (length - n), static_cast<size_t>(n));
  v.payload.text[n] = u'\0';
  v.textLength = static_cast<uint16_t>(n);
}

void Variant::TextMid(int32_t skip, int32_t n) {
  Variant& v = Deref();
  if (v.payload.text == nullptr) return;
  const auto length = static_cast<int32_t>(v.TextView().size());
  // Drops the skipped characters first, then cuts the rest to n. A skip past the end makes the
  // argument negative, which TextRight turns into an empty text. For "abcdef", skip 2 and n 3:
  // "cdef", then "cde".
  v.TextRight(length - std::max(0, skip));
  // -1 asks for everything after the skip; 0 and other negative counts give an empty text.
  if (n == -1) return;
  v.TextLeft(n >= 1 ? n : 0);
}

void Variant::TextTrimLeft() {
  Variant& v = Deref();
  if (v.payload.text == nullptr) return;
  const std::u16string_view text = v.TextView();
  size_t start = 0;
  while (start < text.size() && IsTextBlank(text[start])) ++start;
  if (start > 0) v.TextRight(static_cast<int32_t>(text.size() - start));
}

void Variant::TextTrimRight() {
  Variant& v = Deref();
  if (v.payload.text == nullptr) return;
  const std::u16string_view text = v.TextView();
  size_t end = text.size();
  while (end > 0 && IsTextBlank(text[end - 1])) --end;
  v.TextLeft(static_cast<int32_t>(end));
}

void Variant::TextLower() { MapTextCase(Deref(), false); }
void Variant::TextUpper() { MapTextCase(Deref(), true); }

void Variant::TakeTextLength() { SetLong(static_cast<int32_t>(TextView().size())); }

void Variant::SetTextOfChar(int32_t n, char16_t character) {
  n = std::max(0, std::min<int32_t>(n, kMaxTextLength));
  SetTextValue(std::u16string(static_cast<size_t>(n), character));
}

// In these three the digits are complete before SetTextValue releases the old payload they are
// read from.
void Variant::SetHexText() { SetTextValue(FormatScriptHex(LongBits(*this))); }
void Variant::SetOctText() { SetTextValue(OctalDigits(LongBits(*this))); }
void Variant::SetBinText() { SetTextValue(BinaryDigits(LongBits(*this))); }

// ---------------------------------------------------------------- String forms

void Variant::StringLeft(int32_t n) {
  Variant& v = Deref();
  if (v.payload.string == nullptr) return;
  std::u16string& text = *v.payload.string;
  // Taking the smaller size keeps resize from padding the string with null characters when n
  // exceeds its length.
  text.resize(n <= 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), text.size()));
}

void Variant::StringRight(int32_t n) {
  Variant& v = Deref();
  if (v.payload.string == nullptr) return;
  std::u16string& text = *v.payload.string;
  if (n <= 0) {
    text.clear();
  } else if (static_cast<size_t>(n) < text.size()) {
    text.erase(0, text.size() - static_cast<size_t>(n));
  }
}

void Variant::StringMid(int32_t start, int32_t n) {
  Variant& v = Deref();
  if (v.payload.string == nullptr) return;
  std::u16string& text = *v.payload.string;
  // Counts from zero and is held to the string's size, because substr throws when the position
  // lies beyond the end.
  const size_t from = start < 0 ? 0 : std::min<size_t>(static_cast<size_t>(start), text.size());
  if (n == -1) {
    text.erase(0, from);
  } else if (n <= 0) {
    text.clear();
  } else {
    text = text.substr(from, static_cast<size_t>(n));
  }
}

void Variant::StringTrimLeft() {
  Variant& v = Deref();
  if (v.payload.string == nullptr) return;
  std::u16string& text = *v.payload.string;
  size_t start = 0;
  while (start < text.size() && IsScriptBlank(text[start])) ++start;
  text.erase(0, start);
}

void Variant::StringTrimRight() {
  Variant& v = Deref();
  if (v.payload.string == nullptr) return;
  std::u16string& text = *v.payload.string;
  size_t end = text.size();
  while (end > 0 && IsScriptBlank(text[end - 1])) --end;
  text.resize(end);
}

void Variant::StringLower() {
  Variant& v = Deref();
  if (v.payload.string != nullptr) *v.payload.string = MapScriptCase(*v.payload.string, false);
}

void Variant::StringUpper() {
  Variant& v = Deref();
  if (v.payload.string != nullptr) *v.payload.string = MapScriptCase(*v.payload.string, true);
}

void Variant::SetStringOfChar(int32_t n, char16_t character) {
  // Limits the result to 16,777,216 characters, so a huge count cannot ask for unbounded memory.
  n = std::max(0, std::min<int32_t>(n, 1 << 24));
  SetStringValue(std::u16string(static_cast<size_t>(n), character));
}

void Variant::SetSpaces(int32_t n) { SetStringOfChar(n, u' '); }

void Variant::SetCharString() {
  // Keeps the 16 bits of the Integer as the character code: 65 gives "A", -1 gives 0xFFFF. Code 0
  // gives a string of length 1, not an empty one.
  const auto code = static_cast<char16_t>(static_cast<uint16_t>(Deref().payload.integerValue));
  SetStringValue(std::u16string(1, code));
}

void Variant::SetHexString() { SetStringValue(FormatScriptHex(LongBits(*this))); }
void Variant::SetOctString() { SetStringValue(OctalDigits(LongBits(*this))); }
void Variant::SetBinString() { SetStringValue(BinaryDigits(LongBits(*this))); }

// ---------------------------------------------------------------- numbers

void Variant::RoundTo(int32_t decimals) {
  Variant& v = Deref();
  const double value = v.payload.doubleValue;
  // Decimals outside 0 to 14 leave the value as it is.
  if (decimals < 0 || decimals > 14 || value == 0.0) return;
  const double p = std::pow(10.0, decimals);
  double y = value * p;
  if (!std::isfinite(y)) return;  // too large to hold decimals: already a whole number
  // Halves go away from zero on both sides. With one decimal, 1.25 scales to 12.5 and becomes 1.3;
  // -1.25 scales to -12.5, whose distance of -0.5 from its ceiling is not above -0.5, so it goes
  // down to -13 and becomes -1.3.
  if (value > 0) {
    y = y - std::floor(y) >= 0.5 ? std::ceil(y) : std::floor(y);
  } else {
    y = y - std::ceil(y) > -0.5 ? std::ceil(y) : std::floor(y);
  }
  v.payload.doubleValue = y / p;
  v.CheckOverflow();
}
