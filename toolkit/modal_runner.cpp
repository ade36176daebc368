/*
 * Runs a dialog through the installed runner, or through a static one that uses the real modal
 * loop, and turns results of 0 or less into Cancel. The answering runner shows the dialog, lets
 * one queued function act on it and hides it again without waiting for input. Message boxes take
 * the same route, so they use up a queued answer too.
 */
#include "toolkit/modal_runner.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QString>

#include "toolkit/toolkit_context.h"

namespace {
CKVSModalRunner* g_installed = nullptr;

// A plain rejection (0) is Cancel; any other code is the dialog's own.
int EndCode(int result) { return result <= 0 ? kKVSIdCancel : result; }
}  // namespace

int CKVSLoopModalRunner::Run(QDialog& dialog) { return EndCode(dialog.exec()); }

int CKVSAnsweringModalRunner::Run(QDialog& dialog) {
  ++m_runs;
  dialog.setResult(-1);
  if (m_answers.empty()) {
    ++m_unanswered;
    return kKVSIdCancel;
  }
  Answer answer = std::move(m_answers.front());
  m_answers.pop_front();
  dialog.setModal(true);
  dialog.show();
  // The answer acts as a user at the keyboard: the dialog has the focus, as a modal one would.
  dialog.activateWindow();
  QCoreApplication::processEvents();
  answer(dialog);
  // The -1 set before the answer ran is still there only if nothing has ended the dialog.
  const bool open = dialog.isVisible() && dialog.result() == -1;
  dialog.hide();
  if (open) {
    ++m_unanswered;
    return kKVSIdCancel;
  }
  return EndCode(dialog.result());
}

CKVSModalRunner& ToolkitModalRunner() {
  static CKVSLoopModalRunner loop;
  return g_installed != nullptr ? *g_installed : loop;
}

CKVSModalRunnerScope::CKVSModalRunnerScope(CKVSModalRunner& runner) : m_previous(g_installed) {
  // Scopes must end in the reverse order of their making, since each puts back the pointer it
  // found.
  g_installed = &runner;
}

CKVSModalRunnerScope::~CKVSModalRunnerScope() { g_installed = m_previous; }

void KVSMessageBox(QWidget* parent, const std::u16string& text) {
  const std::u16string& caption = ToolkitContext().messageCaption;
  const QString title = caption.empty() ? QCoreApplication::applicationName() : QString::fromStdU16String(caption);
  QMessageBox box(QMessageBox::Warning, title, QString::fromStdU16String(text), QMessageBox::Ok, parent);
  ToolkitModalRunner().Run(box);
}
