#include "dialogs/base/dialog_runner.h"

#include <QCoreApplication>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_window.h"

int KVModalDialogRunner::Run(CKVDialogWindow& dialog) {
  if (!dialog.PrepareModal()) return -1;
  if (dialog.IsEnded()) return dialog.GetEndResult();
  dialog.exec();
  return dialog.IsEnded() ? dialog.GetEndResult() : kIdCancel;
}

int KVAnsweringDialogRunner::Run(CKVDialogWindow& dialog) {
  ++m_runs;
  if (!dialog.PrepareModal()) return -1;
  if (dialog.IsEnded()) return dialog.GetEndResult();
  if (m_answers.empty()) {
    ++m_unanswered;
    dialog.EndDialog(kIdCancel);
    return kIdCancel;
  }
  Answer answer = std::move(m_answers.front());
  m_answers.pop_front();
  dialog.setModal(true);
  dialog.show();
  // The answer acts as a user at the keyboard: the dialog has the focus, as a modal one would.
  dialog.activateWindow();
  QCoreApplication::processEvents();
  answer(dialog);
  if (!dialog.IsEnded()) {
    ++m_unanswered;
    dialog.OnCancel();
    if (!dialog.IsEnded()) dialog.EndDialog(kIdCancel);
  }
  dialog.hide();
  return dialog.GetEndResult();
}

KVDialogRunnerScope::KVDialogRunnerScope(KVDialogRunner& runner) : m_previous(DialogContext().runner) {
  DialogContext().runner = &runner;
}

KVDialogRunnerScope::~KVDialogRunnerScope() { DialogContext().runner = m_previous; }
