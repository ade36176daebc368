/*
 * Shows one list row for each format number given to the constructor, in the same order, so that a
 * row number is also an index into m_formats. OK turns the current row back into a format number,
 * which the caller reads once the dialog has ended.
 */
#include "view/commands/clipboard/paste_special_dialog.h"

#include <QListWidget>
#include <QString>

#include "dialogs/base/dialog_ids.h"
#include "view/commands/clipboard/paste_formats.h"

namespace {

KVDialogTemplate PasteSpecialTemplate() {
  KVDialogTemplate dialog;
  dialog.id = kPasteSpecialDialogId;
  dialog.caption = u"Paste Special";
  dialog.cx = 260;
  dialog.cy = 140;
  dialog.items = {
      {KVItemKind::kStatic, kPasteSpecialSource, u"&As:", 7, 7, 180, 10},
      {KVItemKind::kListBox, kPasteSpecialFormatList, u"", 7, 20, 180, 110},
      {KVItemKind::kDefPushButton, kIdOk, u"OK", 200, 20, 50, 14},
      {KVItemKind::kPushButton, kIdCancel, u"Cancel", 200, 38, 50, 14},
  };
  return dialog;
}

QString PasteFormatTitle(int32_t format) {
  size_t count = 0;
  const KVPasteFormat* formats = PasteSpecialFormats(count);
  for (size_t i = 0; i < count; ++i) {
    if (formats[i].number == format) {
      return QString::fromUtf16(formats[i].title.data(), static_cast<qsizetype>(formats[i].title.size()));
    }
  }
  // A number outside the offered formats still gets a readable row: 3, which the count leaves out,
  // shows as "3".
  return QString::number(format);
}

}  // namespace

CKVPSDlg::CKVPSDlg(std::vector<int32_t> formats, QWidget* parent)
    : CKVDialog(PasteSpecialTemplate(), parent), m_formats(std::move(formats)), m_selected(kPasteFormatNone) {}

bool CKVPSDlg::OnInitDialog() {
  if (!CKVDialog::OnInitDialog()) return false;
  // Cleared at each start, so a choice from an earlier showing cannot be read after a Cancel.
  m_selected = kPasteFormatNone;
  if (auto* list = qobject_cast<QListWidget*>(GetDlgItem(kPasteSpecialFormatList))) {
    list->clear();
    for (int32_t format : m_formats) list->addItem(PasteFormatTitle(format));
    if (!m_formats.empty()) list->setCurrentRow(0);
  }
  return true;
}

void CKVPSDlg::OnOK() {
  auto* list = qobject_cast<QListWidget*>(GetDlgItem(kPasteSpecialFormatList));
  // A missing list counts as no row, like a list without a current one.
  const int row = list != nullptr ? list->currentRow() : -1;
  // Nothing to choose: the dialog stays open as a list without a selection would.
  if (row < 0 || row >= static_cast<int>(m_formats.size())) return;
  // Stored before the base class handles OK, so the choice is in place when the dialog ends.
  m_selected = m_formats[static_cast<size_t>(row)];
  CKVDialog::OnOK();
}
