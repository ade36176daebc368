#include "app/textsheet/text_page_fields.h"

#include <QLineEdit>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_template.h"
#include "model/base/length_units.h"

void ShowLength(QWidget* page, int32_t id, double value, int unit) {
  std::u16string text;
  FormatLengthWithUnits(text, value, unit, true);
  CKVControl(page, id).SetText(text);
}

double ReadLength(QWidget* page, int32_t id, int defaultUnit) {
  std::u16string text;
  CKVControl(page, id).GetText(text);
  return ParseLengthWithUnits(text, defaultUnit);
}

double ReadDecimal(std::u16string_view text) {
  std::string narrow;
  size_t at = 0;
  while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
  if (at < text.size() && text[at] == u'+') ++at;
  // Only the characters a number can hold; anything else ends it.
  for (; at < text.size() && text[at] < 0x80; ++at) narrow.push_back(static_cast<char>(text[at]));
  double value = 0.0;
  // Not the process locale: a point is the decimal mark.
  const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  return error == std::errc() && std::isfinite(value) ? value : 0.0;
}

void OnEditTyped(QWidget* page, int32_t id, std::function<void()> handler) {
  auto* edit = qobject_cast<QLineEdit*>(FindDialogItem(page, id));
  if (edit == nullptr) return;
  QObject::connect(edit, &QLineEdit::textEdited, page, [handler = std::move(handler)] { handler(); });
}
