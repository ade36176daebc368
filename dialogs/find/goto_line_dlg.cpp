/*
 * Shows a line number in a modal dialog and reads the typed one back, with one exchange method
 * serving both directions.
 */
#include "dialogs/find/goto_line_dlg.h"

#include <string>

#include "dialogs/base/data_exchange.h"
#include "dialogs/base/dialog_ids.h"
#include "model/base/number_text.h"

namespace {

KVDialogTemplate GotoLineTemplate() {
  return {.id = kGotoLineDialogId,
          .caption = u"Line Number",
          .cx = 150,
          .cy = 48,
          .items = {
              {KVItemKind::kStatic, kGotoLineLabelId, u"Go to line number:", 7, 9, 70, 8},
              {KVItemKind::kEdit, kGotoLineEditId, u"", 80, 7, 63, 12},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 36, 27, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 93, 27, 50, 14},
          }};
}

}  // namespace

CKVGotoLineDlg::CKVGotoLineDlg(int32_t line, QWidget* parent)
    : CKVDialog(GotoLineTemplate(), parent), m_line(line) {}

void CKVGotoLineDlg::DoDataExchange(KVDataExchange& exchange) {
  CKVDialog::DoDataExchange(exchange);
  // Filling the dialog: m_line goes out as decimal text, and the return keeps the parsing below
  // for the saving pass.
  if (!exchange.IsSaving()) {
    std::u16string shown = FormatDecimalText(m_line);
    exchange.Text(kGotoLineEditId, shown);
    return;
  }
  std::u16string typed;
  exchange.Text(kGotoLineEditId, typed);
  const int32_t line = ParseIntegerPrefix(typed);
  // Zero and negative results become 1: a parsed -5 gives 1, while 12 stays 12. AskGotoLine can
  // therefore keep 0 for a cancelled dialog.
  m_line = line <= 0 ? 1 : line;
}

int32_t AskGotoLine(int32_t line, QWidget* parent) {
  CKVGotoLineDlg dialog(line, parent);
  return dialog.DoModal() == kIdOk ? dialog.GetLine() : 0;
}
