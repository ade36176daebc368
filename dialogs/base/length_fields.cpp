#include "dialogs/base/length_fields.h"

#include <QLineEdit>
#include <charconv>
#include <string>
#include <utility>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_template.h"
#include "model/base/app_strings.h"
#include "model/base/length_units.h"
#include "platform/ui_host.h"

void ShowLength(QWidget* page, int32_t id, double value, int unit) {
  std::u16string text;
  FormatLengthWithUnits(text, value, unit, true);
  CKVControl(page, id).SetText(text);
}

namespace {

// A typo would otherwise become 0 without a word: the user retypes.
void RefuseTypedField(CKVEditControl& edit, const std::u16string& message) {
  kvplatform::GetUiHost().ShowAppMessage(message.empty() ? GetAppString(kAppStringNumberNotValid) : message,
                                         kvplatform::kMessageOkOnly | kvplatform::kMessageIconInformation, {});
  edit.SetFocus();
  edit.SetSel(0, -1);
}

}  // namespace

std::optional<int32_t> ParseTypedInteger(const std::u16string& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && (text[first] == u' ' || text[first] == u'\t')) ++first;
  while (last > first && (text[last - 1] == u' ' || text[last - 1] == u'\t')) --last;
  if (first == last || last - first > 12) return std::nullopt;
  std::string ascii;
  for (size_t i = first; i < last; ++i) {
    if (text[i] > 0x7F) return std::nullopt;
    ascii.push_back(static_cast<char>(text[i]));
  }
  int32_t value = 0;
  const char* begin = ascii.data() + (ascii[0] == '+' ? 1 : 0);
  const auto [end, error] = std::from_chars(begin, ascii.data() + ascii.size(), value);
  if (error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
  return value;
}

std::optional<double> ReadTypedField(QWidget* page, int32_t id, int defaultUnit, double minimum) {
  CKVEditControl edit(page, id);
  std::u16string text;
  edit.GetText(text);
  const std::optional<double> value = ParseTypedLength(text, defaultUnit);
  if (value && *value >= minimum) return value;
  RefuseTypedField(edit, {});
  return std::nullopt;
}

std::optional<int32_t> ReadTypedInteger(QWidget* page, int32_t id, int32_t minimum, int32_t maximum,
                                        const std::u16string& message) {
  CKVEditControl edit(page, id);
  std::u16string text;
  edit.GetText(text);
  const std::optional<int32_t> value = ParseTypedInteger(text);
  if (value && *value >= minimum && *value <= maximum) return value;
  RefuseTypedField(edit, message);
  return std::nullopt;
}

void OnEditTyped(QWidget* page, int32_t id, std::function<void()> handler) {
  auto* edit = qobject_cast<QLineEdit*>(FindDialogItem(page, id));
  if (edit == nullptr) return;
  QObject::connect(edit, &QLineEdit::textEdited, page, [handler = std::move(handler)] { handler(); });
}
