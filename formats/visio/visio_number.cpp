/*
 * Turns the text of a Visio cell into a number, a flag or a list of arguments. The Parse functions
 * for numbers go through the Read ones, so a caller's fallback stands in for every text that the
 * Read ones reject.
 */
#include "formats/visio/visio_number.h"

#include <cmath>
#include <string>

#include "model/base/number_text.h"
#include "model/cells/cell_rules.h"

std::optional<double> ReadVisioDouble(std::u16string_view text) {
  double value = 0.0;
  if (!TryParseFloatPrefix(text, value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int32_t> ReadVisioInt(std::u16string_view text) {
  int32_t value = 0;
  if (!TryParseIntegerPrefix(text, value)) return std::nullopt;
  return value;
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

// The view only shrinks from both ends before the split, so the caller's text is untouched:
// POLYLINE(0, 1) with the head "POLYLINE(" leaves "0, 1".
CAttributes VisioFormulaArguments(std::u16string_view formula, std::u16string_view head) {
  while (!formula.empty() && head.find(formula.front()) != std::u16string_view::npos) formula.remove_prefix(1);
  while (!formula.empty() && formula.back() == u')') formula.remove_suffix(1);
  return CAttributes(formula, u',');
}
