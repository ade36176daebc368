/*
 * Runs the dialog that picks three characters of a flow-data file and keeps the picks as list
 * indexes. AskFlowFormatOptions loads the stored indexes into the dialog, which fills its lists
 * from the choice arrays and exchanges the indexes with m_options. The arrays thus define what a
 * stored index means: reordering one changes the meaning of settings already stored.
 */
#include "dialogs/text/flow_format_dlg.h"

#include <iterator>
#include <string>

#include "dialogs/base/controls.h"
#include "dialogs/base/data_exchange.h"
#include "dialogs/base/dialog_ids.h"

namespace {

KVDialogTemplate FlowFormatTemplate() {
  return {.id = kFlowFormatDialogId,
          .caption = u"Flow Data Settings",
          .cx = 170,
          .cy = 84,
          .items = {
              {KVItemKind::kStatic, -1, u"Field separator:", 7, 9, 70, 8},
              {KVItemKind::kDropList, kFlowSeparatorCombo, u"", 90, 7, 72, 60},
              {KVItemKind::kStatic, -1, u"Text delimiter:", 7, 27, 70, 8},
              {KVItemKind::kDropList, kFlowDelimiterCombo, u"", 90, 25, 72, 60},
              {KVItemKind::kStatic, -1, u"Comment character:", 7, 45, 80, 8},
              {KVItemKind::kDropList, kFlowCommentCombo, u"", 90, 43, 72, 60},
              {KVItemKind::kHelpButton, kIdHelpButton, u"", 7, 64, 14, 14},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 58, 64, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 112, 64, 50, 14},
          }};
}

// N is deduced from the array, so the list gets one entry for each element, in the array's order.
template <size_t N>
bool FillFlowCombo(QWidget* dialog, int32_t id, const char16_t (&choices)[N]) {
  CKVComboBoxControl combo(nullptr, -1);
  if (!combo.Attach(dialog, id)) return false;
  // A tab would be invisible in the list, so it is shown by name; other characters are shown as
  // themselves.
  for (char16_t c : choices) combo.AddString(c == u'\t' ? std::u16string(u"<tab>") : std::u16string(1, c));
  return true;
}

int32_t FlowSelection(uint32_t stored, size_t count) {
  return FlowListSelection(stored, static_cast<int32_t>(count));
}

}  // namespace

CKVFlowFormatDlg::CKVFlowFormatDlg(const KVFlowFormatOptions& options, QWidget* parent)
    : CKVDialog(FlowFormatTemplate(), parent), m_options(options) {}

bool CKVFlowFormatDlg::OnInitDialog() {
  // The lists are filled before the base initialisation, so that a selection made by index finds
  // its entries. One list that cannot be attached fails the whole initialisation.
  if (!FillFlowCombo(this, kFlowDelimiterCombo, kFlowDelimiterChoices) ||
      !FillFlowCombo(this, kFlowSeparatorCombo, kFlowSeparatorChoices) ||
      !FillFlowCombo(this, kFlowCommentCombo, kFlowCommentChoices)) {
    return false;
  }
  return CKVDialog::OnInitDialog();
}

void CKVFlowFormatDlg::DoDataExchange(KVDataExchange& exchange) {
  CKVDialog::DoDataExchange(exchange);
  // The exchange works on signed locals, while the options hold unsigned indexes. FlowSelection
  // gets the list's size along with the stored index.
  int32_t separator = FlowSelection(m_options.separatorIndex, std::size(kFlowSeparatorChoices));
  int32_t delimiter = FlowSelection(m_options.delimiterIndex, std::size(kFlowDelimiterChoices));
  int32_t comment = FlowSelection(m_options.commentIndex, std::size(kFlowCommentChoices));
  exchange.ComboIndex(kFlowSeparatorCombo, separator);
  exchange.ComboIndex(kFlowDelimiterCombo, delimiter);
  exchange.ComboIndex(kFlowCommentCombo, comment);
  // When the dialog is being filled, m_options stays as loaded; the locals are written back on
  // saving alone.
  if (!exchange.IsSaving()) return;
  m_options.separatorIndex = static_cast<uint32_t>(separator);
  m_options.delimiterIndex = static_cast<uint32_t>(delimiter);
  m_options.commentIndex = static_cast<uint32_t>(comment);
}

std::optional<KVFlowFormatOptions> AskFlowFormatOptions(kvplatform::SettingsStore& store, QWidget* parent) {
  CKVFlowFormatDlg dialog(LoadFlowFormatOptions(store), parent);
  // Any answer but OK leaves before the store is written, so the earlier settings remain.
  if (dialog.DoModal() != kIdOk) return std::nullopt;
  StoreFlowFormatOptions(store, dialog.GetOptions());
  return dialog.GetOptions();
}
