/*
 * Builds the Print dialog from a template in code and moves its values between the controls and
 * the members. The printer list, the PDF entry behind it and m_printerIndex belong together: the
 * index alone tells whether a printer or a PDF file was chosen. DoDataExchange works in both
 * directions and checks the numbers only when saving. The getters are meant for the time after OK,
 * when the members hold checked values.
 */
#include "documents/printing/print_dialog.h"

#include <string>

#include "dialogs/base/controls.h"
#include "dialogs/base/data_exchange.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_template.h"
#include "platform/text_encoding.h"

namespace {

KVDialogTemplate PrintDialogTemplate() {
  KVDialogTemplate print;
  print.id = kPrintDialogId;
  print.caption = u"Print";
  print.cx = 260;
  print.cy = 136;
  print.items = {
      {KVItemKind::kGroupBox, -1, u"Printer", 7, 4, 246, 34},
      {KVItemKind::kStatic, -1, u"&Name:", 14, 19, 30, 8},
      {KVItemKind::kDropList, kPrintPrinterList, u"", 48, 17, 198, 80},
      {KVItemKind::kGroupBox, -1, u"Print range", 7, 44, 150, 64},
      {KVItemKind::kRadioButton, kPrintAllRadio, u"&All", 14, 58, 60, 10},
      {KVItemKind::kRadioButton, kPrintRangeRadio, u"Pa&ges", 14, 74, 40, 10},
      {KVItemKind::kStatic, -1, u"&from:", 58, 75, 20, 8},
      {KVItemKind::kEdit, kPrintFromEdit, u"", 80, 73, 26, 12},
      {KVItemKind::kStatic, -1, u"&to:", 110, 75, 12, 8},
      {KVItemKind::kEdit, kPrintToEdit, u"", 124, 73, 26, 12},
      {KVItemKind::kGroupBox, -1, u"Copies", 163, 44, 90, 64},
      {KVItemKind::kStatic, -1, u"Number of &copies:", 170, 58, 64, 8},
      {KVItemKind::kEdit, kPrintCopiesEdit, u"", 170, 72, 32, 12},
      {KVItemKind::kDefPushButton, kIdOk, u"OK", 149, 116, 50, 14},
      {KVItemKind::kPushButton, kIdCancel, u"Cancel", 203, 116, 50, 14},
  };
  return print;
}

// For 1 and 12 this reads "Enter a page number from 1 to 12."
std::u16string SheetRangeText(int32_t minSheet, int32_t maxSheet) {
  return kvplatform::Utf8ToUtf16String("Enter a page number from " + std::to_string(minSheet) +
                                       " to " + std::to_string(maxSheet) + ".");
}

}  // namespace

// The range edits start out with the full range, so switching to Pages without typing still means
// every sheet.
CKVPrintDialog::CKVPrintDialog(QStringList printers, int32_t minSheet, int32_t maxSheet,
                               QWidget* parent)
    : CKVDialog(PrintDialogTemplate(), parent),
      m_printers(std::move(printers)),
      m_minSheet(minSheet),
      m_maxSheet(maxSheet),
      m_fromSheet(minSheet),
      m_toSheet(maxSheet) {}

bool CKVPrintDialog::OnInitDialog() {
  CKVComboBoxControl list(this, kPrintPrinterList);
  list.ResetContent();
  for (const QString& name : m_printers) list.AddString(name.toStdU16String());
  // Goes in last, at index m_printers.size(), which is what IsPrintToPdf compares with: three
  // printers take 0 to 2 and the PDF entry is 3. An entry added after it or in between would break
  // that test.
  list.AddString(kPrintToPdfEntry);
  const bool result = CKVDialog::OnInitDialog();
  // Comes after the base class's start-up, because it reads the state of the range radio button.
  EnableRangeEdits();
  return result;
}

void CKVPrintDialog::DoDataExchange(KVDataExchange& exchange) {
  exchange.ComboIndex(kPrintPrinterList, m_printerIndex);
  // Names only the first button of the pair; the value is 0 for All and 1 for Pages.
  exchange.Radio(kPrintAllRadio, m_rangeKind);
  exchange.Int(kPrintFromEdit, m_fromSheet);
  exchange.Int(kPrintToEdit, m_toSheet);
  exchange.Int(kPrintCopiesEdit, m_copies);
  if (!exchange.IsSaving()) return;
  // No selection falls back to the first entry, the printer the dialog opened on, so that the
  // index is usable after OK.
  if (m_printerIndex < 0) m_printerIndex = 0;
  if (m_rangeKind != 1) m_rangeKind = 0;
  // With All chosen the range is not checked, so an out-of-range number left in the disabled edits
  // does not hold up OK; the getters then return the full range. The two ends are checked
  // separately, so 5 to 2 is accepted and prints in reverse.
  if (m_rangeKind == 1) {
    const std::u16string range = SheetRangeText(m_minSheet, m_maxSheet);
    exchange.IntRange(kPrintFromEdit, m_fromSheet, m_minSheet, m_maxSheet, range);
    exchange.IntRange(kPrintToEdit, m_toSheet, m_minSheet, m_maxSheet, range);
  }
  exchange.IntRange(kPrintCopiesEdit, m_copies, 1, kMaxPrintCopies,
                    kvplatform::Utf8ToUtf16String("Enter a number of copies from 1 to " +
                                                  std::to_string(kMaxPrintCopies) + "."));
}

void CKVPrintDialog::OnCommand(int32_t id) {
  if (id == kPrintAllRadio || id == kPrintRangeRadio) EnableRangeEdits();
  CKVDialog::OnCommand(id);
}

std::u16string CKVPrintDialog::GetPrinterName() const {
  // The PDF entry's index lies one past the end of m_printers, so it has to be ruled out before
  // the subscript.
  if (IsPrintToPdf() || m_printerIndex < 0) return {};
  return m_printers[m_printerIndex].toStdU16String();
}

void CKVPrintDialog::EnableRangeEdits() {
  // Asks the button rather than m_rangeKind, which follows the controls only when data is
  // exchanged and would lag behind a click.
  const bool range = CKVButtonControl(this, kPrintRangeRadio).GetCheck() == 1;
  for (int32_t id : {kPrintFromEdit, kPrintToEdit}) {
    CKVEditControl edit(this, id);
    if (range) {
      edit.Enable();
    } else {
      edit.Disable();
    }
  }
}
