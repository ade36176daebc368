// Runs the transfers of an FTP plan on a thread of its own. Progress and the end reach the UI
// thread as queued calls on the progress window; the window's Cancel reaches the transfer as an
// atomic flag that curl's progress callback reads.
#pragma once

#include <QThread>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "formats/ftp/ftp_transfer.h"
#include "formats/ftp/ftp_transfer_plan.h"

class CFtpProgressDlg;

struct FtpWorkerResult {
  FtpOutcome outcome;                       // of the transfer that ended the run
  std::vector<std::string> downloadedFiles;  // to open, in plan order
};

class FtpTransferWorker : public QThread {
 public:
  // `window` must outlive the thread; `finished` runs on the window's (UI) thread when the run ends.
  FtpTransferWorker(FtpLogin login, FtpTransferPlan plan, bool createFolders, CFtpProgressDlg& window,
                    std::atomic<bool>& cancel, std::function<void(const FtpWorkerResult&)> finished);

 protected:
  void run() override;

 private:
  FtpLogin m_login;
  FtpTransferPlan m_plan;
  bool m_createFolders = false;
  CFtpProgressDlg& m_window;
  std::atomic<bool>& m_cancel;
  std::function<void(const FtpWorkerResult&)> m_finished;
};
