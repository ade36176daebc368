#include "wizards/threads/progress_bar.h"

#include <algorithm>

namespace kvwiz {

AnyProgressBarDlg::AnyProgressBarDlg(JThreadManager& manager)
    : JThread(manager), m_manager(manager), m_ready(manager.CreateEvent()),
      m_command(manager.CreateEvent()) {}

AnyProgressBarDlg::~AnyProgressBarDlg() {
  Finish();
  JoinThread();
}

void AnyProgressBarDlg::Start() {
  if (m_started) return;
  m_started = true;
  m_finished = false;
  if (!JThread::Start()) m_finished = true;
}

void AnyProgressBarDlg::Run() {
  OpenDialog();
  int32_t shown = 0, steps = 0, total = 0;
  int64_t sum = 0;
  for (;;) {
    m_manager.SignalEvent(*m_ready);
    m_manager.WaitFor(*m_command, -1);
    if (m_finished) break;
    if (m_stepCommand) {
      steps += 1;
      sum += 100;
    }
    if (m_totalCommand) total = m_newTotal;
    m_stepCommand = m_totalCommand = false;
    // A total never set (or 0) shows no progress rather than dividing by zero.
    int32_t percent = total > 0 ? int32_t(std::min<int64_t>(sum / total, 100)) : 0;
    shown = std::max(shown, percent);
    if (!m_cancelled) ShowProgress(shown, steps, total);
  }
  CloseDialog();
}

void AnyProgressBarDlg::Send(bool step, int32_t total) {
  if (m_finished || !m_started) return;
  m_manager.WaitFor(*m_ready, -1);
  if (step) {
    m_stepCommand = true;
  } else {
    m_newTotal = total;
    m_totalCommand = true;
  }
  m_manager.SignalEvent(*m_command);
}

void AnyProgressBarDlg::SetTotal(int32_t total) { Send(false, total); }

void AnyProgressBarDlg::StepDone() { Send(true, 0); }

void AnyProgressBarDlg::Finish() {
  if (m_finished || !m_started) return;
  auto waiter = m_manager.CreateWaiter(*this);
  m_manager.WaitFor(*m_ready, -1);  // the last command is shown first
  m_finished = true;
  m_manager.SignalEvent(*m_command);
  waiter->Wait();
}

void AnyProgressBarDlg::PressCancel() {
  m_cancelled = true;
  if (m_listener) m_listener->OnCancel();
}

}  // namespace kvwiz
