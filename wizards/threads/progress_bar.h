// The progress of a scan as its producer reports it, and the command side of a progress bar:
// a thread of its own takes one command at a time from the producer and shows the result, so
// neither waits on the other's drawing. The percentage shown never goes down.
#pragma once

#include <atomic>
#include <cstdint>

#include "wizards/threads/jthread.h"

namespace kvwiz {

class CancelListener {
 public:
  virtual ~CancelListener() = default;
  virtual void OnCancel() = 0;
};

class ProgressBar {
 public:
  virtual ~ProgressBar() = default;
  virtual void Start() = 0;
  virtual void SetCancelListener(CancelListener* listener) = 0;
  virtual bool IsCancelled() const = 0;
  virtual void SetTotal(int32_t total) = 0;
  virtual void StepDone() = 0;
  virtual void Finish() = 0;
};

// Producer calls: SetCancelListener (optional), Start, any SetTotal and StepDone, Finish once.
// The display side is OpenDialog, ShowProgress and CloseDialog, called on the progress thread;
// a subclass calls Finish in its destructor, so the thread never calls into a destroyed part.
class AnyProgressBarDlg : public ProgressBar, public JThread {
 public:
  explicit AnyProgressBarDlg(JThreadManager& manager);
  ~AnyProgressBarDlg() override;

  void Start() override;
  void SetCancelListener(CancelListener* listener) override { m_listener = listener; }
  bool IsCancelled() const override { return m_cancelled.load(); }
  void SetTotal(int32_t total) override;
  void StepDone() override;
  void Finish() override;

  // What the dialog's Cancel button does: raises the flag, tells the listener.
  void PressCancel();

 protected:
  virtual void OpenDialog() {}
  virtual void ShowProgress(int32_t percent, int32_t steps, int32_t total) = 0;
  virtual void CloseDialog() {}

 private:
  void Run() override;
  void Send(bool step, int32_t total);

  JThreadManager& m_manager;
  std::shared_ptr<JEvent> m_ready;    // the progress thread waits for a command
  std::shared_ptr<JEvent> m_command;  // a command is pending
  bool m_started = false;
  std::atomic<bool> m_finished{false};
  bool m_stepCommand = false;
  bool m_totalCommand = false;
  int32_t m_newTotal = 0;
  CancelListener* m_listener = nullptr;
  std::atomic<bool> m_cancelled{false};
};

}  // namespace kvwiz
