/*
 * Asks for one whole-number line weight, with DoDataExchange carrying it both ways. The
 * constructor's weight is shown as decimal text, and the typed text is parsed back into m_weight
 * when the exchange is saving.
 */
#include "dialogs/objects/custom_line_weight_dialog.h"

#include <string>

#include "dialogs/base/data_exchange.h"
#include "dialogs/base/dialog_ids.h"
#include "model/base/number_text.h"

namespace {

// The edit and Cancel both end at 134, 7 short of the width.
KVDialogTemplate CustomLineWeightTemplate() {
  return {.id = kCustomLineWeightDialogId,
          .caption = u"Custom Line Weight",
          .cx = 141,
          .cy = 47,
          .items = {
              {KVItemKind::kStatic, kCustomLineWeightLabelId, u"New Weight Value:", 7, 9, 64, 8},
              {KVItemKind::kEdit, kCustomLineWeightEditId, u"", 74, 7, 60, 12},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 28, 27, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 84, 27, 50, 14},
          }};
}

}  // namespace

CCustomLineWeightDialog::CCustomLineWeightDialog(int32_t weight, QWidget* parent)
    : CKVDialog(CustomLineWeightTemplate(), parent), m_weight(weight) {}

void CCustomLineWeightDialog::DoDataExchange(KVDataExchange& exchange) {
  CKVDialog::DoDataExchange(exchange);
  // Filling the edit must return here; going on would parse the text back into m_weight.
  if (!exchange.IsSaving()) {
    std::u16string shown = FormatDecimalText(m_weight);
    exchange.Text(kCustomLineWeightEditId, shown);
    return;
  }
  std::u16string typed;
  exchange.Text(kCustomLineWeightEditId, typed);
  m_weight = ParseIntegerPrefix(typed);
}
