/*
 * Keeps a window up while a document prints and passes its Cancel on to the job. Attach puts two
 * callbacks into the job's options: one writes the number of the sheet being started into the
 * window, the other lets waiting input be handled and then says whether to stop. Cancelling only
 * sets m_aborted, so the job ends the next time it asks, not in the middle of a sheet.
 */
#include "documents/printing/printing_dialog.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_template.h"
#include "documents/printing/print_job.h"
#include "platform/text_encoding.h"

namespace {

constexpr char16_t kPrintingCaption[] = u"Kalvenstrom Wirelattice";

KVDialogTemplate PrintingDialogTemplate() {
  KVDialogTemplate printing;
  printing.id = kPrintingDialogId;
  printing.caption = kPrintingCaption;
  printing.cx = 160;
  printing.cy = 96;
  printing.items = {
      {KVItemKind::kStatic, -1, u"Printing", 4, 6, 152, 8},
      {KVItemKind::kStatic, kPrintingDocumentText, u"", 4, 16, 152, 8},
      {KVItemKind::kStatic, -1, u"on the", 4, 26, 152, 8},
      {KVItemKind::kStatic, kPrintingPrinterText, u"", 4, 36, 152, 8},
      {KVItemKind::kStatic, kPrintingPortText, u"", 4, 46, 152, 8},
      {KVItemKind::kStatic, kPrintingSheetText, u"", 4, 58, 152, 8},
      {KVItemKind::kDefPushButton, kIdCancel, u"Cancel", 55, 74, 50, 14},
  };
  return printing;
}

void SetItemText(QWidget* dialog, int32_t id, const std::u16string& text) {
  CKVStaticControl item(dialog, id);
  item.SetText(text);
}

}  // namespace

std::u16string PrintJobName(const std::u16string& title) {
  if (title.size() <= kPrintJobNameLength) return title;
  // With the limit of 31, a title of 40 units is cut to 31, or to 30 when the unit at index 30 is
  // the first half of a pair.
  size_t length = kPrintJobNameLength;
  // A character written as two units stays whole or goes.
  if (title[length - 1] >= 0xD800 && title[length - 1] <= 0xDBFF) --length;
  return title.substr(0, length);
}

CKVPrintingDialog::CKVPrintingDialog(QWidget* owner, const std::u16string& documentTitle,
                                     const std::u16string& printer, const std::u16string& portLine)
    : m_owner(owner) {
  // Not a child of the owner: disabling the owner would disable the dialog with it.
  Create(PrintingDialogTemplate(), nullptr);
  SetItemText(this, kPrintingDocumentText, PrintJobName(documentTitle));
  SetItemText(this, kPrintingPrinterText, printer);
  SetItemText(this, kPrintingPortText, portLine);
  if (m_owner) {
    // The earlier state is kept so that the destructor does not enable an owner that was already
    // disabled.
    m_ownerWasEnabled = m_owner->isEnabled();
    m_owner->setEnabled(false);
  }
  show();
  // Without a parent the dialog has nothing to be placed by, so it is centred on the owner's
  // top-level window here.
  if (m_owner) move(m_owner->window()->geometry().center() - rect().center());
}

CKVPrintingDialog::~CKVPrintingDialog() {
  // The pointer reads as null if the owner was destroyed while the job ran.
  if (m_owner) m_owner->setEnabled(m_ownerWasEnabled);
}

bool CKVPrintingDialog::OnInitDialog() {
  const bool result = CKVDialog::OnInitDialog();
  setWindowTitle(QString::fromStdU16String(kPrintingCaption));
  return result;
}

void CKVPrintingDialog::ShowSheet(int32_t sheet) {
  SetItemText(this, kPrintingSheetText, kvplatform::Utf8ToUtf16String("Page " + std::to_string(sheet)));
}

bool CKVPrintingDialog::ContinueBetweenSheets() {
  // The owner is disabled, so the user's input reaches only this window.
  if (!m_aborted) QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 5);
  // Read after the events have run, so a Cancel among them stops the job at this very question.
  return !m_aborted;
}

void CKVPrintingDialog::Attach(KVPrintJobOptions& options) {
  // Both callbacks hold `this`, so the dialog must live as long as the job may call them.
  options.sheetStarted = [this, earlier = options.sheetStarted](int32_t sheet) {
    ShowSheet(sheet);
    if (earlier) earlier(sheet);
  };
  options.cancelled = [this, earlier = options.cancelled] {
    return (earlier && earlier()) || !ContinueBetweenSheets();
  };
}
