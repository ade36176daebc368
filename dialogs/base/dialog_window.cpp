#include "dialogs/base/dialog_window.h"

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"

CKVDialogWindow::CKVDialogWindow(QWidget* parent) : QDialog(parent) {}

int CKVDialogWindow::DoModal() { return DialogContext().Runner().Run(*this); }

void CKVDialogWindow::EndDialog(int result) {
  m_ended = true;
  m_endResult = result;
  QDialog::done(result);
}

QWidget* CKVDialogWindow::GetDlgItem(int32_t id) const { return FindDialogItem(this, id); }
