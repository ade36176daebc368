/*
 * Shows the collected XML messages in a read-only box and tracks whether the user wants to see
 * them next time. The text lives in m_message and the box's state in m_showNextTime, so both can
 * be set or read while no controls exist. FormatXmlReaderWarnings builds the text that a caller
 * can pass to AddMessage.
 */
#include "dialogs/xml/xml_warn_dialog.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

#include "dialogs/base/control_text.h"
#include "dialogs/base/dialog_ids.h"
#include "formats/xml/xml_reader_engine.h"
#include "platform/text_encoding.h"

namespace {

KVDialogTemplate XmlWarnTemplate() {
  return {.id = kXmlWarnDialogId,
          .caption = u"XML Parser Messages",
          .cx = 300,
          .cy = 170,
          .items = {
              {KVItemKind::kMultiLineEdit, kXmlWarnMessages, u"", 7, 7, 286, 132},
              {KVItemKind::kCheckBox, kXmlWarnShowNextTime, u"&Show this dialog next time", 7, 150, 180, 10},
              {KVItemKind::kDefPushButton, kIdCancel, u"Close", 243, 148, 50, 14},
          }};
}

}  // namespace

CKVXmlWarnDlg::CKVXmlWarnDlg(QWidget* parent) : CKVDialog(XmlWarnTemplate(), parent) {}

void CKVXmlWarnDlg::AddMessage(std::u16string text) {
  m_message = std::move(text);
  // Before the dialog is open there is no edit to write to; OnInitDialog then shows the stored
  // text.
  if (QWidget* edit = GetDlgItem(kXmlWarnMessages)) WriteItemText(*edit, m_message);
}

bool CKVXmlWarnDlg::OnInitDialog() {
  if (!CKVDialog::OnInitDialog()) return false;
  if (auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(kXmlWarnMessages))) {
    edit->setReadOnly(true);
    // Without wrapping, each warning stays on one row however long it is.
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    WriteItemText(*edit, m_message);
  }
  if (auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(kXmlWarnShowNextTime))) {
    box->setChecked(m_showNextTime != 0);
  }
  return true;
}

void CKVXmlWarnDlg::OnCommand(int32_t id) {
  if (id != kXmlWarnShowNextTime) return;
  if (auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(kXmlWarnShowNextTime))) {
    // Copied at each click, so the answer can be read without the control.
    m_showNextTime = box->isChecked() ? 1 : 0;
  }
}

std::u16string FormatXmlReaderWarnings(const std::vector<KVXmlReaderWarning>& warnings) {
  std::u16string text;
  for (const KVXmlReaderWarning& warning : warnings) {
    // The break goes in front of a later warning, so the text does not end with an empty line.
    if (!text.empty()) text += u'\n';
    // A line of 0 or less means the position is unknown and gets no prefix.
    if (warning.line > 0) text += u"Line " + kvplatform::Utf8ToUtf16String(std::to_string(warning.line)) + u": ";
    text += kvplatform::Utf8ToUtf16String(warning.text);
  }
  return text;
}
