/*
 * Moves lengths between numbers and the edit items of a page, which are looked up by page and item
 * id. Reading either yields a usable value or tells the user and leaves the item ready for
 * retyping, so callers need only stop on an empty result.
 */
#include "app/textsheet/text_page_fields.h"

#include <QLineEdit>
#include <string>
#include <utility>

#include "app/message_box.h"
#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_template.h"
#include "model/base/app_strings.h"
#include "model/base/length_units.h"

void ShowLength(QWidget* page, int32_t id, double value, int unit) {
  std::u16string text;
  FormatLengthWithUnits(text, value, unit, true);
  CKVControl(page, id).SetText(text);
}

std::optional<double> ReadTypedField(QWidget* page, int32_t id, int defaultUnit, double minimum) {
  CKVEditControl edit(page, id);
  std::u16string text;
  edit.GetText(text);
  const std::optional<double> value = ParseTypedLength(text, defaultUnit);
  // The limit itself is accepted: with a minimum of 0, a typed 0 passes and -1 is refused.
  if (value && *value >= minimum) return value;
  // A typo would otherwise become 0 without a word: the user retypes.
  KVMessageBox(GetAppString(kAppStringNumberNotValid), kvplatform::kMessageOkOnly | kvplatform::kMessageIconInformation);
  edit.SetFocus();
  // 0 to -1 selects the whole text, so the next key typed replaces it.
  edit.SetSel(0, -1);
  return std::nullopt;
}

void OnEditTyped(QWidget* page, int32_t id, std::function<void()> handler) {
  // Gives null for an item that is missing or is not a QLineEdit; no handler is connected then.
  auto* edit = qobject_cast<QLineEdit*>(FindDialogItem(page, id));
  if (edit == nullptr) return;
  // The page is the connection's context object, so the handler is dropped when the page is
  // destroyed. textEdited, unlike textChanged, stays silent on setText.
  QObject::connect(edit, &QLineEdit::textEdited, page, [handler = std::move(handler)] { handler(); });
}
