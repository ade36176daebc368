/*
 * Takes one FTP transfer from the dialog to its end. StartFtpSession shows the dialog modally and,
 * on OK, moves what the transfer needs into a heap record that outlives the call. The worker
 * reports back through ftpSessionEnded, which hands on the files, passes on the outcome and
 * schedules the record's deletion. A failed run turns its entries into new ones and enters
 * StartFtpSession again, so the callbacks and the password keeper travel from run to run. The menu
 * functions differ in how they fill the entries and in whether they pass a callback.
 */
#include "documents/remote/ftp_session.h"

#include <QTimer>
#include <atomic>
#include <memory>

#include "app/startup/document_opening.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/ftp/ftp_progress_dialog.h"
#include "dialogs/ftp/ftp_transfer_worker.h"
#include "documents/kalven_doc.h"
#include "formats/ftp/ftp_remote_path.h"
#include "formats/ftp/ftp_settings.h"
#include "platform/settings_store.h"
#include "platform/text_encoding.h"
#include "shell/app_messages.h"
#include "shell/frame/active_window.h"

namespace {

// The pause before the dialog comes back after a failed run, so the message box has gone.
constexpr int kFtpRetryDelayMs = 60;

// What one run owns until its worker has ended: the window, the thread and what to do afterwards.
struct KVFtpRun {
  // Declared before the window and the worker, which are both given it: members are destroyed in
  // reverse order, so the flag goes last.
  std::atomic<bool> cancel{false};
  CFtpProgressDlg window{cancel};
  std::unique_ptr<FtpTransferWorker> worker;
  FtpClientEntries entries;
  FtpTransferPlan plan;
  KVFtpDownloaded downloaded;
  KVFtpFinished finished;
  // Borrowed. A retry's timer uses it again after this record is deleted, so it has to outlive the
  // pause as well.
  FtpPasswordKeeper* passwords = nullptr;
};

// The part of a remote or local path up to and including its last "/"; empty without one.
std::string ftpSessionFolderOf(const std::string& path) {
  // "/plans/a.kvd" gives "/plans/", and "a.kvd" gives an empty string.
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The folder every path shares, or empty when they differ.
template <typename Pick>
std::string ftpSessionCommonFolder(const FtpTransferPlan& plan, Pick pick) {
  if (plan.items.empty()) return {};
  const std::string first = ftpSessionFolderOf(pick(plan.items.front()));
  // Only identical folders count as shared: "/a/x.kvd" and "/a/b/y.kvd" give empty, not "/a/".
  for (const FtpTransferItem& item : plan.items)
    if (ftpSessionFolderOf(pick(item)) != first) return {};
  return first;
}

void ftpSessionEnded(KVFtpRun* run, const FtpWorkerResult& result) {
  // The thread has to be over before the deletion scheduled below destroys the worker object.
  run->worker->wait();
  run->window.hide();
  // Files are paired with the plan by index. This comes before the outcome is looked at, so files
  // fetched ahead of a failure or a cancel are handed on too.
  for (size_t i = 0; i < result.downloadedFiles.size(); ++i) {
    const std::string remote = i < run->plan.items.size() ? run->plan.items[i].remote : std::string();
    if (run->downloaded) run->downloaded(result.downloadedFiles[i], remote, run->entries);
  }
  const FtpOutcomeKind kind = result.outcome.kind;
  if (kind == FtpOutcomeKind::Done || kind == FtpOutcomeKind::Cancelled) {
    if (run->finished) run->finished(kind == FtpOutcomeKind::Done);
  } else {
    if (!result.outcome.message.empty())
      ShowAppMessage(kvplatform::Utf8ToUtf16String(result.outcome.message),
                     kvplatform::kMessageOkOnly | kMessageIconExclamation);
    // The lambda takes copies and not the run, because the zero-delay timer below deletes the run
    // before this one fires.
    QTimer::singleShot(kFtpRetryDelayMs, [retry = FtpEntriesToRetry(run->entries, run->plan),
                                          downloaded = run->downloaded, finished = run->finished,
                                          passwords = run->passwords] {
      // A retry that starts reports its own end. Only when it does not start is the whole session
      // reported as not done.
      if (!StartFtpSession(retry, downloaded, finished, *passwords) && finished) finished(false);
    });
  }
  // The window's own queued call is still on the stack: it goes once that has returned.
  QTimer::singleShot(0, [run] { delete run; });
}

}  // namespace

FtpClientEntries FtpEntriesToRetry(const FtpClientEntries& entries, const FtpTransferPlan& plan) {
  FtpClientEntries retry = entries;
  retry.remoteSubFolder.clear();
  if (entries.download) {
    retry.local.clear();
    retry.severalFiles = false;
    // With several planned files, the first one's remote path is the one offered again.
    retry.path = plan.items.empty() ? entries.path : plan.items.front().remote;
    retry.downloadFolder = ftpSessionCommonFolder(plan, [](const FtpTransferItem& item) { return item.local; });
  } else {
    // Comes from the planned remote paths, not from the typed one; files planned into different
    // folders leave it empty.
    retry.path = ftpSessionCommonFolder(plan, [](const FtpTransferItem& item) { return item.remote; });
  }
  return retry;
}

bool StartFtpSession(FtpClientEntries entries, KVFtpDownloaded downloaded, KVFtpFinished finished,
                     FtpPasswordKeeper& passwords) {
  std::vector<FtpBookmark> bookmarks = LoadFtpBookmarks(kvplatform::CurrentUserSettings());
  CFtpClientDlg dialog(entries, bookmarks, passwords, GetMainWindow());
  // OK with nothing to transfer counts as not started. A false return never calls finished, so a
  // caller that needs that report has to make it.
  if (dialog.DoModal() != kIdOk || dialog.Plan().items.empty()) return false;

  // Deleted below when the window cannot be created, otherwise by ftpSessionEnded.
  auto* run = new KVFtpRun;
  run->entries = entries;
  run->plan = dialog.Plan();
  run->downloaded = std::move(downloaded);
  run->finished = std::move(finished);
  run->passwords = &passwords;
  if (!run->window.CreateWindow()) {
    delete run;
    return false;
  }
  run->window.show();
  FtpLogin login{run->plan.server, entries.login, entries.password, entries.allowUnencrypted,
                 FtpCaFileSetting(kvplatform::CurrentUserSettings())};
  // Stored in the run before it is started, since the callback waits on run->worker.
  run->worker = std::make_unique<FtpTransferWorker>(std::move(login), run->plan, false, run->window, run->cancel,
                                                    [run](const FtpWorkerResult& result) { ftpSessionEnded(run, result); });
  run->worker->start();
  return true;
}

// The callback holds the opener by reference and runs after this function has returned, so the
// opener has to outlive the run.
bool OpenFromFtpServer(CKVDocumentOpening& opener, FtpPasswordKeeper& passwords) {
  FtpClientEntries entries;
  entries.download = true;
  return StartFtpSession(
      std::move(entries),
      [&opener](const std::string& local, const std::string& remote, const FtpClientEntries& used) {
        CBaseDocument* opened = opener.OpenDocumentFile(kvplatform::Utf8ToUtf16String(local), true);
        // A failed open or a document of another kind makes the cast null, and no origin is
        // recorded.
        if (auto* drawing = dynamic_cast<CKalvenDoc*>(opened))
          drawing->SetFtpOrigin({used.server, used.login, remote, used.allowUnencrypted});
      },
      {}, passwords);
}

bool SaveDocumentToFtpServer(CKalvenDoc& document, FtpPasswordKeeper& passwords) {
  // What goes up is the file: the changes on the screen are saved into it first.
  if (!document.SaveModified()) return false;
  if (document.GetPathName().empty() && !document.SaveDocumentTo({}, 0, true, true)) return false;
  if (document.GetPathName().empty()) return false;
  const KVFtpOrigin& origin = document.GetFtpOrigin();
  FtpClientEntries entries;
  entries.download = false;
  entries.local = kvplatform::Utf16ToUtf8String(document.GetPathName().u16string());
  entries.server = origin.server;
  entries.login = origin.login;
  // An upload's path is a folder the file goes into under its own name: the folder it came from.
  entries.path = std::string(FtpFolder(origin.path));
  entries.allowUnencrypted = origin.allowUnencrypted;
  // The origin holds no password, so it is looked up here; without a keyring entry or a stored
  // password the field stays empty.
  if (const auto entry = FtpKeyringEntryFor(origin.server, origin.login))
    entries.password = passwords.Lookup(*entry).value_or(std::string());
  return StartFtpSession(std::move(entries), {}, {}, passwords);
}

bool UploadFilesToFtpServer(const std::u16string& fileList, const std::u16string& subFolder,
                            FtpPasswordKeeper& passwords) {
  FtpClientEntries entries;
  entries.download = false;
  entries.local = kvplatform::Utf16ToUtf8String(fileList);
  entries.severalFiles = true;
  entries.remoteSubFolder = kvplatform::Utf16ToUtf8String(subFolder);
  return StartFtpSession(std::move(entries), {}, {}, passwords);
}
