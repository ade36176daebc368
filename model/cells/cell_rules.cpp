/*
 * Converts between cell values of different kinds through overloads chosen by the cell's type: the
 * To functions read a cell, the From functions write into one. Fractions are truncated to a wide
 * integer before narrowing, texts go through the number parsers and formatters, and colours use
 * their number, word or text form. The functions keep no state, so a result depends on the
 * arguments alone.
 */
#include "model/cells/cell_rules.h"

#include "model/base/number_text.h"
#include "model/base/numeric_cast.h"

namespace kvcell {

namespace {

bool EqualsTrueIgnoringCase(const std::u16string& s) {
  static constexpr char16_t kTrue[] = u"TRUE";
  // The exact length is required, so "TRUE " with a trailing blank does not match.
  if (s.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    char16_t c = s[i];
    // Folds ASCII letters only, which keeps the comparison independent of the locale.
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != kTrue[i]) return false;
  }
  return true;
}

}  // namespace

// No number is tried here: the text "1" reads as false, although the integer reads parse it as a
// number.
bool ToBool(const std::u16string& v) { return EqualsTrueIgnoringCase(v); }
bool ToBool(const KV_COLOR& v) { return v.ToNumber() != 0; }

// Going through int32_t keeps the low byte of a value too large for one: 300.7 becomes 300, then
// 44. A direct cast from an out-of-range float would be undefined.
uint8_t ToByte(float v) { return static_cast<uint8_t>(TruncateToInt32(v)); }
uint8_t ToByte(double v) { return static_cast<uint8_t>(TruncateToInt32(v)); }
uint8_t ToByte(const std::u16string& v) { return static_cast<uint8_t>(ParseIntegerPrefix(v)); }
uint8_t ToByte(const KV_COLOR& v) { return static_cast<uint8_t>(v.ToNumber()); }

int16_t ToShort(float v) { return static_cast<int16_t>(TruncateToInt32(v)); }
// Wraps in the same way at 16 bits: 40000.0 reads as -25536.
int16_t ToShort(double v) { return static_cast<int16_t>(TruncateToInt32(v)); }
int16_t ToShort(const std::u16string& v) { return static_cast<int16_t>(ParseIntegerPrefix(v)); }
int16_t ToShort(const KV_COLOR& v) { return static_cast<int16_t>(v.ToNumber()); }

int32_t ToInt(float v) { return TruncateToInt32(v); }
int32_t ToInt(double v) { return TruncateToInt32(v); }
int32_t ToInt(const std::u16string& v) { return ParseIntegerPrefix(v); }
int32_t ToInt(const KV_COLOR& v) { return v.ToNumber(); }

double ToDouble(const std::u16string& v) { return ParseFloatPrefix(v); }
double ToDouble(const KV_COLOR& v) { return v.ToNumber(); }

float ToFloat(double v) { return ToNearestFloat(v); }
float ToFloat(const std::u16string& v) { return ToNearestFloat(ParseFloatPrefix(v)); }
float ToFloat(const KV_COLOR& v) { return static_cast<float>(v.ToNumber()); }

std::u16string ToText(bool v) { return v ? u"TRUE" : u"FALSE"; }
std::u16string ToText(uint8_t v) { return FormatDecimalText(v); }
std::u16string ToText(int16_t v) { return FormatDecimalText(v); }
std::u16string ToText(int32_t v) { return FormatDecimalText(v); }
std::u16string ToText(float v) { return FormatGeneralText(v); }
std::u16string ToText(double v) { return FormatGeneralText(v); }
std::u16string ToText(const std::u16string& v) { return v; }
std::u16string ToText(const KV_COLOR& v) { return v.ToFormulaText(); }

KV_COLOR ToColor(const std::u16string& v) {
  KV_COLOR color;
  color.FromText(v);
  return color;
}
// Preferred over the header's template, so a colour is passed on as it is and not rebuilt from its
// number.
KV_COLOR ToColor(const KV_COLOR& v) { return v; }

void FromBool(bool& v, bool b) { v = b; }
void FromBool(uint8_t& v, bool b) { v = b ? 1 : 0; }
void FromBool(int16_t& v, bool b) { v = b ? 1 : 0; }
void FromBool(int32_t& v, bool b) { v = b ? 1 : 0; }
void FromBool(float& v, bool b) { v = b ? 1.0f : 0.0f; }
void FromBool(double& v, bool b) { v = b ? 1.0 : 0.0; }
// Writes the spelling that ToBool recognises, so a boolean survives the trip through a text cell.
void FromBool(std::u16string& v, bool b) { v = b ? u"TRUE" : u"FALSE"; }
void FromBool(KV_COLOR& v, bool b) { v = KV_COLOR(b ? 0x10FFFFFF : 0x10000000); }

void FromByte(bool& v, uint8_t n) { v = n != 0; }
void FromByte(uint8_t& v, uint8_t n) { v = n; }
void FromByte(int16_t& v, uint8_t n) { v = n; }
void FromByte(int32_t& v, uint8_t n) { v = n; }
void FromByte(float& v, uint8_t n) { v = n; }
void FromByte(double& v, uint8_t n) { v = n; }
// Code 0 ends the C text at once, so it leaves the text empty.
void FromByte(std::u16string& v, uint8_t n) {
  // Other codes become one UTF-16 unit of the same value: 65 gives "A".
  v = n == 0 ? std::u16string() : std::u16string(1, static_cast<char16_t>(n));
}
// Builds the colour directly from the byte, while FromInt below applies the number rule.
void FromByte(KV_COLOR& v, uint8_t n) { v = KV_COLOR(n); }

void FromInt(bool& v, int32_t n) { v = n != 0; }
// Only the low byte is kept, so 256 stores 0 and then reads as false, whereas a boolean cell given
// 256 holds true.
void FromInt(uint8_t& v, int32_t n) { v = static_cast<uint8_t>(n); }
void FromInt(int16_t& v, int32_t n) { v = static_cast<int16_t>(n); }
void FromInt(int32_t& v, int32_t n) { v = n; }
void FromInt(float& v, int32_t n) { v = static_cast<float>(n); }
void FromInt(double& v, int32_t n) { v = n; }
void FromInt(std::u16string& v, int32_t n) { v = FormatDecimalText(n); }
void FromInt(KV_COLOR& v, int32_t n) { v = KV_COLOR::FromNumber(n); }

// Tested before any truncation: 0.5 is true here but stores 0 in an integer cell.
void FromDouble(bool& v, double x) { v = x != 0.0; }
void FromDouble(uint8_t& v, double x) { v = static_cast<uint8_t>(TruncateToInt32(x)); }
void FromDouble(int16_t& v, double x) { v = static_cast<int16_t>(TruncateToInt32(x)); }
void FromDouble(int32_t& v, double x) { v = TruncateToInt32(x); }
void FromDouble(float& v, double x) { v = ToNearestFloat(x); }
void FromDouble(double& v, double x) { v = x; }
// Uses the fixed format, whereas ToText of a double uses the general one, so the two texts can
// differ for the same number.
void FromDouble(std::u16string& v, double x) { v = FormatFixedText(x); }
void FromDouble(KV_COLOR& v, double x) {
  const int64_t whole = TruncateToInt64(x);
  // The test uses the untruncated value: 255.5 takes this branch with whole = 255, while exactly
  // 255.0 goes through the number rule, as do negative values. Above 255 only the low 24 bits
  // remain, so 16777216.0 leaves them all zero.
  if (x > 255.0) {
    v = KV_COLOR(KV_COLOR::kRgb | (static_cast<uint32_t>(whole) & 0xFFFFFF));
  } else {
    v = KV_COLOR::FromNumber(static_cast<int32_t>(whole));
  }
}

void FromText(bool& v, const std::u16string& s, bool referenceBool) {
  // With "12" an owning cell becomes true through the number, but a reference cell becomes false.
  v = EqualsTrueIgnoringCase(s) || (!referenceBool && ParseIntegerPrefix(s) != 0);
}
void FromText(uint8_t& v, const std::u16string& s) {
  v = static_cast<uint8_t>(ParseIntegerPrefix(s));
}
void FromText(int16_t& v, const std::u16string& s) {
  v = static_cast<int16_t>(ParseIntegerPrefix(s));
}
void FromText(int32_t& v, const std::u16string& s) { v = ParseIntegerPrefix(s); }
void FromText(float& v, const std::u16string& s) { v = ToNearestFloat(ParseFloatPrefix(s)); }
void FromText(double& v, const std::u16string& s) { v = ParseFloatPrefix(s); }
void FromText(std::u16string& v, const std::u16string& s) { v = s; }
void FromText(KV_COLOR& v, const std::u16string& s) { v.FromText(s); }

// Hands over the stored word itself, with no detour through the number or text form.
void FromColor(KV_COLOR& v, const KV_COLOR& c) { v.SetWord(c.GetWord()); }
void FromColor(std::u16string& v, const KV_COLOR& c) { v = c.ToFormulaText(); }

}  // namespace kvcell
