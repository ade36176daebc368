/*
 * Wraps each answer for the base runner's queue, calling it only when dynamic_cast finds a
 * CKVDialogWindow.
 */
#include "dialogs/base/dialog_runner.h"

#include <QDialog>

#include "dialogs/base/dialog_window.h"

void KVAnsweringDialogRunner::Queue(Answer answer) {
  CKVSAnsweringModalRunner::Queue([answer = std::move(answer)](QDialog& dialog) {
    if (auto* ours = dynamic_cast<CKVDialogWindow*>(&dialog)) answer(*ours);
  });
}
