/*
 * Runs the outline export settings dialog over a private copy of the stored options.
 * AskOutlineExportOptions loads them, the dialog exchanges them with its radios and check boxes,
 * and after OK they are stored and returned. DoDataExchange serves both directions: it converts
 * each option to a control state first and takes the state back when the exchange is saving.
 */
#include "dialogs/text/outline_export_dlg.h"

#include "dialogs/base/data_exchange.h"
#include "dialogs/base/dialog_ids.h"

namespace {

// The two radios stand in the order of the index exchanged for them: 0 for tabs, 1 for spaces.
KVDialogTemplate OutlineExportTemplate() {
  return {.id = kOutlineExportDialogId,
          .caption = u"Outline Export Settings",
          .cx = 180,
          .cy = 120,
          .items = {
              {KVItemKind::kGroupBox, -1, u"Use Indents:", 7, 4, 166, 28},
              {KVItemKind::kRadioButton, kOutlineTabRadio, u"&Tabulation", 14, 16, 60, 10},
              {KVItemKind::kRadioButton, kOutlineSpaceRadio, u"&Space", 90, 16, 60, 10},
              {KVItemKind::kGroupBox, -1, u"Output Options:", 7, 36, 166, 62},
              {KVItemKind::kCheckBox, kOutlineLinksCheck, u"&Include hyperlinks", 14, 48, 100, 10},
              {KVItemKind::kCheckBox, kOutlineNumbersCheck, u"&Use numeration", 14, 60, 100, 10},
              {KVItemKind::kCheckBox, kOutlineNotesCheck, u"Include object &notes", 14, 72, 100, 10},
              {KVItemKind::kCheckBox, kOutlineResultCheck, u"View export &result", 14, 84, 100, 10},
              {KVItemKind::kHelpButton, kIdHelpButton, u"", 7, 102, 14, 14},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 68, 102, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 123, 102, 50, 14},
          }};
}

// Bridges a bool option and the integer state that Check works on. The option is written on saving
// alone, and any state other than 0 counts as set.
void ExchangeOutlineCheck(KVDataExchange& exchange, int32_t id, bool& value) {
  int32_t state = value ? 1 : 0;
  exchange.Check(id, state);
  if (exchange.IsSaving()) value = state != 0;
}

}  // namespace

CExportTextDlg::CExportTextDlg(const KVOutlineExportOptions& options, QWidget* parent)
    : CKVDialog(OutlineExportTemplate(), parent), m_options(options) {}

void CExportTextDlg::DoDataExchange(KVDataExchange& exchange) {
  CKVDialog::DoDataExchange(exchange);
  int32_t indent = m_options.useSpaces ? 1 : 0;
  exchange.Radio(kOutlineTabRadio, indent);
  // Index 1 means spaces; any other value is taken as tabs.
  if (exchange.IsSaving()) m_options.useSpaces = indent == 1;
  ExchangeOutlineCheck(exchange, kOutlineLinksCheck, m_options.includeLinks);
  ExchangeOutlineCheck(exchange, kOutlineNumbersCheck, m_options.useEnums);
  ExchangeOutlineCheck(exchange, kOutlineNotesCheck, m_options.includeNotes);
  ExchangeOutlineCheck(exchange, kOutlineResultCheck, m_options.showResult);
}

std::optional<KVOutlineExportOptions> AskOutlineExportOptions(kvplatform::SettingsStore& store, QWidget* parent) {
  CExportTextDlg dialog(LoadOutlineExportOptions(store), parent);
  if (dialog.DoModal() != kIdOk) return std::nullopt;
  StoreOutlineExportOptions(store, dialog.GetOptions());
  // Returned by value, since the dialog that holds the options ends with this function.
  return dialog.GetOptions();
}
