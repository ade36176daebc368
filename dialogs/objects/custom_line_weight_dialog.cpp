#include "dialogs/objects/custom_line_weight_dialog.h"

#include <limits>
#include <string>

#include "dialogs/base/data_exchange.h"
#include "dialogs/base/dialog_ids.h"
#include "model/base/app_strings.h"
#include "platform/text_encoding.h"

namespace {

// "The number is not valid!"

KVDialogTemplate CustomLineWeightTemplate() {
  return {.id = kCustomLineWeightDialogId,
          .caption = u"Custom Line Weight",
          .cx = 160,
          .cy = 50,
          .items = {
              {KVItemKind::kStatic, -1, u"New Weight Value:", 7, 9, 64, 8},
              {KVItemKind::kEdit, kCustomLineWeightEditId, u"", 74, 7, 40, 12},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 46, 30, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 103, 30, 50, 14},
          }};
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

bool ReadLineWeightText(const std::u16string& text, int32_t& weight) {
  size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  const size_t first = at;
  int64_t value = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    value = value * 10 + (text[at] - u'0');
    if (value > std::numeric_limits<int32_t>::max()) return false;
  }
  if (at == first) return false;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at != text.size()) return false;
  weight = static_cast<int32_t>(value);
  return true;
}

CCustomLineWeightDialog::CCustomLineWeightDialog(int32_t weight, QWidget* parent)
    : CKVDialog(CustomLineWeightTemplate(), parent), m_weight(weight) {}

void CCustomLineWeightDialog::DoDataExchange(KVDataExchange& exchange) {
  CKVDialog::DoDataExchange(exchange);
  if (!exchange.IsSaving()) {
    std::u16string shown = kvplatform::Utf8ToUtf16String(std::to_string(m_weight));
    exchange.Text(kCustomLineWeightEditId, shown);
    return;
  }
  std::u16string typed;
  exchange.Text(kCustomLineWeightEditId, typed);
  int32_t weight = 0;
  if (!ReadLineWeightText(typed, weight) || weight > kLargestCustomLineWeight) {
    exchange.Fail(kCustomLineWeightEditId, GetAppString(kAppStringNumberNotValid));
    return;
  }
  m_weight = weight;
}
