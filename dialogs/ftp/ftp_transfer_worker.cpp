#include "dialogs/ftp/ftp_transfer_worker.h"

#include <chrono>

#include "dialogs/ftp/ftp_progress_dialog.h"
#include "formats/ftp/ftp_messages.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"

namespace {

// The window is told at most this often: a fast loopback copy would flood the UI thread otherwise.
constexpr std::chrono::milliseconds kFtpProgressInterval(250);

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
  CFtpProgressDlg* window = &m_window;
  const int32_t count = static_cast<int32_t>(m_plan.items.size());
  QMetaObject::invokeMethod(window, [window, count] { window->SetFileCount(count); }, Qt::QueuedConnection);
  std::chrono::steady_clock::time_point lastReport{};
  FtpTransfer transfer(m_login, m_cancel, [window, &lastReport](std::uint64_t done, std::uint64_t total) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastReport < kFtpProgressInterval) return;
    lastReport = now;
    QMetaObject::invokeMethod(window, [window, done, total, now] { window->UpdateProgress(done, total, now); },
                              Qt::QueuedConnection);
  });
  FtpWorkerResult result;
  for (const FtpTransferItem& item : m_plan.items) {
    if (m_cancel) {
      result.outcome = {FtpOutcomeKind::Cancelled, {}};
      break;
    }
    const bool download = m_plan.download;
    const std::string name(FtpFileName(download ? item.remote : item.local));
    const std::string host = m_login.server.host;
    QMetaObject::invokeMethod(window, [window, download, name, host] { window->SetTitle(download, name, host); },
                              Qt::QueuedConnection);
    result.outcome = download ? transfer.download(item.remote, item.local)
                              : transfer.upload(item.local, item.remote, m_createFolders);
    if (result.outcome.kind == FtpOutcomeKind::FolderMissing) {
      // The question is the UI thread's: the worker waits for the answer there.
      const std::u16string question =
          kvplatform::Utf8ToUtf16String(FtpMessage(FtpText::CreateRemoteFolder, result.outcome.message));
      int answer = kvplatform::kAnswerNo;
      QMetaObject::invokeMethod(
          window,
          [&answer, &question] {
            answer = kvplatform::GetUiHost().ShowAppMessage(
                question, kvplatform::kMessageYesNo | kvplatform::kMessageIconQuestion, std::u16string());
          },
          Qt::BlockingQueuedConnection);
      if (answer != kvplatform::kAnswerYes) {
        result.outcome = {FtpOutcomeKind::Cancelled, {}};
        break;
      }
      result.outcome = transfer.upload(item.local, item.remote, true);
    }
    if (!result.outcome.ok()) break;
    if (download) result.downloadedFiles.push_back(item.local);
    QMetaObject::invokeMethod(window, [window] { window->NextFile(); }, Qt::QueuedConnection);
  }
  QMetaObject::invokeMethod(window, [finished = m_finished, result] { finished(result); }, Qt::QueuedConnection);
}
