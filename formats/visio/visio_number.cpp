#include "formats/visio/visio_number.h"

#include <cmath>
#include <string>

#include "model/base/number_text.h"
#include "model/cells/cell_rules.h"

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Where the number begins after white space and a sign, or npos.
size_t NumberStart(std::u16string_view text, bool allowPoint) {
  size_t i = 0;
  while (i < text.size() && IsCWhiteSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  if (i < text.size() && IsDigit(text[i])) return i;
  if (allowPoint && i + 1 < text.size() && text[i] == u'.' && IsDigit(text[i + 1])) return i;
  return std::u16string_view::npos;
}

}  // namespace

std::optional<double> ReadVisioDouble(std::u16string_view text) {
  if (NumberStart(text, true) == std::u16string_view::npos) return std::nullopt;
  const double value = ParseFloatPrefix(text);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int32_t> ReadVisioInt(std::u16string_view text) {
  if (NumberStart(text, false) == std::u16string_view::npos) return std::nullopt;
  return ParseIntegerPrefix(text);
}

double ParseVisioDouble(std::u16string_view text, double fallback) {
  return ReadVisioDouble(text).value_or(fallback);
}

int32_t ParseVisioInt(std::u16string_view text, int32_t fallback) {
  return ReadVisioInt(text).value_or(fallback);
}

bool ParseVisioBool(std::u16string_view text) {
  bool value = false;
  kvcell::FromText(value, std::u16string(text), false);
  return value;
}
