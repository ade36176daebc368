#include "dialogs/base/dialog_window.h"

#include "dialogs/base/dialog_template.h"
#include "toolkit/modal_runner.h"

CKVDialogWindow::CKVDialogWindow(QWidget* parent) : QDialog(parent) {}

int CKVDialogWindow::DoModal() {
  if (!PrepareModal()) return -1;
  if (IsEnded()) return GetEndResult();
  ToolkitModalRunner().Run(*this);
  // A run that left the dialog open (its window closed, a test that did not answer) cancels it,
  // as closing the window would.
  if (!IsEnded()) OnCancel();
  if (!IsEnded()) EndDialog(kIdCancel);
  return GetEndResult();
}

void CKVDialogWindow::EndDialog(int result) {
  m_ended = true;
  m_endResult = result;
  QDialog::done(result);
}

QWidget* CKVDialogWindow::GetDlgItem(int32_t id) const { return FindDialogItem(this, id); }
