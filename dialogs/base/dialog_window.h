// What modal dialogs and sheets share: how they end and how they run. A modal run always goes
// through the toolkit's modal runner, so tests answer dialogs instead of waiting on them.
#pragma once

#include <QDialog>
#include <cstdint>

#include "dialogs/base/dialog_ids.h"

class CKVDialogWindow : public QDialog {
 public:
  explicit CKVDialogWindow(QWidget* parent);

  // Runs the dialog modally through the installed runner and answers how it ended (kIdOk,
  // kIdCancel, or the code given to EndDialog); -1 when its window could not be made.
  int DoModal();
  // Makes the window and runs its initialisation before a modal run; false when it cannot be
  // made. Initialisation may already end the dialog.
  virtual bool PrepareModal() = 0;

  void EndDialog(int result);
  bool IsEnded() const { return m_ended; }
  int GetEndResult() const { return m_endResult; }

  // The dialog's item with the id, or null.
  virtual QWidget* GetDlgItem(int32_t id) const;

  // OK and Cancel, Enter and Escape, and closing the window arrive here.
  virtual void OnOK() { EndDialog(kIdOk); }
  virtual void OnCancel() { EndDialog(kIdCancel); }

 protected:
  void accept() override { OnOK(); }
  void reject() override { OnCancel(); }
  // A new run starts open.
  void ClearEnd() {
    m_ended = false;
    m_endResult = 0;
  }

 private:
  bool m_ended = false;
  int m_endResult = 0;
};
