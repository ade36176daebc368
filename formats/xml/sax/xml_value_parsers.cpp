/*
 * Reads numbers and booleans from optional texts, where a null pointer means the value is absent.
 */
#include "formats/xml/sax/xml_value_parsers.h"

#include <cmath>

#include "formats/xml/xml_text.h"
#include "model/base/number_text.h"

bool TryParseInt(const std::u16string* text, int32_t& out) {
  return text != nullptr && TryParseIntegerPrefix(*text, out);
}

bool TryParseDouble(const std::u16string* text, double& out) {
  // Parsed into a local, so out keeps its value when the text fails or gives an infinity or NaN.
  double value = 0.0;
  if (text == nullptr || !TryParseFloatPrefix(*text, value) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

int32_t ParseInt(const std::u16string* text, int32_t fallback) {
  int32_t value = fallback;
  TryParseInt(text, value);
  return value;
}

int32_t ParseLong(const std::u16string* text, int32_t fallback) { return ParseInt(text, fallback); }

int32_t ParseShort(const std::u16string* text, int16_t fallback) { return ParseInt(text, fallback); }

// Only the fallback is limited to a byte; a parsed 300 comes back as 300.
int32_t ParseByte(const std::u16string* text, uint8_t fallback) { return ParseInt(text, fallback); }

double ParseDouble(const std::u16string* text, double fallback) {
  double value = fallback;
  TryParseDouble(text, value);
  return value;
}

bool ParseBool(const std::u16string* text, bool fallback) {
  if (text == nullptr) return fallback;
  // The fallback serves only a null text: "FALSE" is no number, counts as 0 and gives false even
  // when the fallback is true.
  return XmlNamesEqualNoCase(*text, "TRUE") || ParseInt(text, 0) != 0;
}
