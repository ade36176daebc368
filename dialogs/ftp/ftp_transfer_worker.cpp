/*
 * Works through an FTP plan file by file on the worker thread and stops at the first outcome that
 * is not ok. The window belongs to the UI thread, so run() calls it only through
 * QMetaObject::invokeMethod: queued for progress, titles and the final result, blocking for
 * questions. The shared cancel flag is read here before each file and is also handed to the
 * transfer.
 */
#include "dialogs/ftp/ftp_transfer_worker.h"

#include <chrono>

#include "dialogs/ftp/ftp_progress_dialog.h"
#include "formats/ftp/ftp_messages.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"

namespace {

// The window is told at most this often: a fast loopback copy would flood the UI thread otherwise.
constexpr std::chrono::milliseconds kFtpProgressInterval(250);

// Asks on the window's (UI) thread while the worker waits for the answer; true for Yes.
bool ftpWorkerAsk(CFtpProgressDlg* window, FtpText question, const std::string& path) {
  // Must not be called on the window's own thread: a blocking queued call to the calling thread
  // deadlocks. No stays the answer if the call is never delivered.
  const std::u16string text = kvplatform::Utf8ToUtf16String(FtpMessage(question, path));
  int answer = kvplatform::kAnswerNo;
  QMetaObject::invokeMethod(
      window,
      [&answer, &text] {
        // Capturing locals by reference is sound only because the worker is blocked here until
        // this lambda has run.
        answer = kvplatform::GetUiHost().ShowAppMessage(text, kvplatform::kMessageYesNo | kvplatform::kMessageIconQuestion,
                                                        std::u16string());
      },
      Qt::BlockingQueuedConnection);
  return answer == kvplatform::kAnswerYes;
}

}  // namespace

FtpTransferWorker::FtpTransferWorker(FtpLogin login, FtpTransferPlan plan, bool createFolders, CFtpProgressDlg& window,
                                     std::atomic<bool>& cancel, std::function<void(const FtpWorkerResult&)> finished)
    : m_login(std::move(login)),
      m_plan(std::move(plan)),
      m_createFolders(createFolders),
      m_window(window),
      m_cancel(cancel),
      m_finished(std::move(finished)) {}

void FtpTransferWorker::run() {
  // Queued lambdas capture this pointer rather than the worker, so they touch nothing of the
  // worker when they run later.
  CFtpProgressDlg* window = &m_window;
  const int32_t count = static_cast<int32_t>(m_plan.items.size());
  QMetaObject::invokeMethod(window, [window, count] { window->SetFileCount(count); }, Qt::QueuedConnection);
  // Declared before the transfer whose callback refers to it, so it outlives that callback.
  std::chrono::steady_clock::time_point lastReport{};
  const bool download = m_plan.download;
  FtpTransfer transfer(m_login, m_cancel, [window, &lastReport, download](std::uint64_t done, std::uint64_t total) {
    const auto now = std::chrono::steady_clock::now();
    // Reports that come too early are dropped, not delayed: after one at 0 ms, those at 100 and
    // 200 ms vanish and one at 250 ms passes.
    if (now - lastReport < kFtpProgressInterval) return;
    lastReport = now;
    const std::string status = FtpTransferStatus(download, done, total);
    QMetaObject::invokeMethod(
        window,
        [window, done, total, now, status] {
          window->SetStatus(status);
          window->UpdateProgress(done, total, now);
        },
        Qt::QueuedConnection);
  });
  transfer.setAsk([window](FtpText question, const std::string& path) { return ftpWorkerAsk(window, question, path); });
  FtpWorkerResult result;
  for (const FtpTransferItem& item : m_plan.items) {
    if (m_cancel) {
      result.outcome = {FtpOutcomeKind::Cancelled, {}};
      break;
    }
    const std::string name(FtpFileName(download ? item.remote : item.local));
    const std::string host = m_login.server.host;
    QMetaObject::invokeMethod(
        window,
        [window, download, name, host] {
          window->SetTitle(download, name, host);
          window->SetStatus(kFtpStatusConnecting);
        },
        Qt::QueuedConnection);
    result.outcome = download ? transfer.download(item.remote, item.local)
                              : transfer.upload(item.local, item.remote, m_createFolders);
    // Here the outcome's message carries the folder to ask about. A Yes repeats this one upload
    // with folder creation on; m_createFolders stays as it was, so a later file can raise the
    // question again.
    if (result.outcome.kind == FtpOutcomeKind::FolderMissing) {
      if (!ftpWorkerAsk(window, FtpText::CreateRemoteFolder, result.outcome.message)) {
        result.outcome = {FtpOutcomeKind::Declined, {}};
        break;
      }
      result.outcome = transfer.upload(item.local, item.remote, true);
    }
    if (!result.outcome.ok()) break;
    // Reached only after success: if the second of three downloads fails, the list holds just the
    // first file.
    if (download) result.downloadedFiles.push_back(item.local);
    QMetaObject::invokeMethod(
        window,
        [window] {
          window->NextFile();
          window->SetStatus(kFtpStatusComplete);
        },
        Qt::QueuedConnection);
  }
  // Posted last to the same window, so it runs after the progress calls queued before it. Callback
  // and result are copied because run() returns without waiting.
  QMetaObject::invokeMethod(window, [finished = m_finished, result] { finished(result); }, Qt::QueuedConnection);
}
