/*
 * Cuts a list formula into views of the caller's text and reads numbers from single items, so the
 * text must outlive the items.
 */
#include "formats/visio/visio_formula_items.h"

#include <cmath>

#include "model/base/number_text.h"

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string_view TrimWhiteSpace(std::u16string_view text) {
  while (!text.empty() && IsCWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsCWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::vector<std::u16string_view> SplitVisioFormula(std::u16string_view text, std::u16string_view head) {
  while (!text.empty() && head.find(text.front()) != std::u16string_view::npos) text.remove_prefix(1);
  while (!text.empty() && text.back() == u')') text.remove_suffix(1);
  std::vector<std::u16string_view> items;
  // Nothing but white space gives no items, whereas an empty place between commas stays as an
  // empty item: "1,,2" gives three.
  if (TrimWhiteSpace(text).empty()) return items;
  for (;;) {
    const size_t comma = text.find(u',');
    items.push_back(TrimWhiteSpace(text.substr(0, comma)));
    if (comma == std::u16string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return items;
}

std::optional<double> ReadVisioNumber(std::u16string_view item) {
  size_t i = 0;
  while (i < item.size() && IsCWhiteSpace(item[i])) ++i;
  if (i < item.size() && (item[i] == u'+' || item[i] == u'-')) ++i;
  if (i < item.size() && item[i] == u'.') ++i;
  // A digit must follow the optional sign and point, so "-.5" passes while "-" or "inf" never
  // reaches the parser.
  if (i >= item.size() || !IsDigit(item[i])) return std::nullopt;
  const double value = ParseFloatPrefix(item);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}
