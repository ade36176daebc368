/*
 * Shows a whole run on one bar in which each file owns 100 units. SetFileCount sets the range,
 * NextFile moves on to the following file's part, and UpdateProgress places the bar within that
 * part and works out the times and the speed. The clock starts in the constructor, but the
 * controls are made by CreateWindow, so that call comes before the setters.
 */
#include "dialogs/ftp/ftp_progress_dialog.h"

#include <cstdio>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "platform/text_encoding.h"

namespace {

KVDialogTemplate FtpProgressTemplate() {
  return {.id = kFtpProgressDialogId,
          .caption = u"Progress...",
          .cx = 220,
          .cy = 100,
          .items = {
              {KVItemKind::kStatic, kFtpProgressTitle, u"Wait...", 7, 7, 206, 8},
              {KVItemKind::kStatic, kFtpProgressStatus, u"", 7, 19, 206, 8},
              {KVItemKind::kProgress, kFtpProgressBar, u"", 7, 31, 206, 10},
              {KVItemKind::kStatic, -1, u"Elapsed time:", 7, 47, 60, 8},
              {KVItemKind::kStatic, kFtpProgressElapsed, u"", 70, 47, 80, 8},
              {KVItemKind::kStatic, -1, u"Remind time:", 7, 58, 60, 8},
              {KVItemKind::kStatic, kFtpProgressRemaining, u"", 70, 58, 80, 8},
              {KVItemKind::kStatic, -1, u"Speed:", 7, 69, 60, 8},
              {KVItemKind::kStatic, kFtpProgressSpeed, u"", 70, 69, 80, 8},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 163, 82, 50, 14},
          }};
}

}  // namespace

// Negative counts show as 0, and the parts are not padded: 3725 seconds gives 1 : 2 : 5.
std::u16string FtpProgressDuration(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[64];
  std::snprintf(text, sizeof text, "%lld : %lld : %lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>((seconds % 3600) / 60), static_cast<long long>(seconds % 60));
  return kvplatform::Utf8ToUtf16String(text);
}

CFtpProgressDlg::CFtpProgressDlg(std::atomic<bool>& cancel) : m_cancel(cancel), m_start(std::chrono::steady_clock::now()) {}

bool CFtpProgressDlg::CreateWindow() {
  if (!Create(FtpProgressTemplate(), nullptr)) return false;
  CKVProgressControl(this, kFtpProgressBar).SetRange32(0, 100);
  return true;
}

void CFtpProgressDlg::OnCancel() {
  m_cancel = true;
  // Hidden and not destroyed, so the controls are still there for updates that arrive after the
  // cancel.
  hide();
}

void CFtpProgressDlg::SetTitle(bool download, const std::string& fileName, const std::string& host) {
  const std::string title = download ? "Downloading " + fileName + " from " + host + "..."
                                     : "Uploading " + fileName + " to " + host + "...";
  CKVStaticControl(this, kFtpProgressTitle).SetText(kvplatform::Utf8ToUtf16String(title));
}

void CFtpProgressDlg::SetFileCount(int32_t count) {
  // A count below 1 is taken as 1, which keeps the bar's range from being empty.
  m_fileCount = count < 1 ? 1 : count;
  CKVProgressControl(this, kFtpProgressBar).SetRange32(0, 100 * m_fileCount);
}

// Meant for the step between two files, as the index already starts at 0 for the first. The bar
// itself moves with the next UpdateProgress.
void CFtpProgressDlg::NextFile() { ++m_fileIndex; }

void CFtpProgressDlg::SetStatus(const std::string& status) {
  CKVStaticControl(this, kFtpProgressStatus).SetText(kvplatform::Utf8ToUtf16String(status));
}

void CFtpProgressDlg::UpdateProgress(uint64_t done, uint64_t total, std::chrono::steady_clock::time_point now) {
  const int64_t elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - m_start).count();
  char text[96];
  CKVProgressControl bar(this, kFtpProgressBar);
  if (total > 0) {
    // Held at 100 so that a file cannot run into the next one's part. In the second file (index
    // 1), 512 of 2048 bytes is 25 percent and puts the bar at 125.
    const uint64_t percent = done >= total ? 100 : done * 100 / total;
    std::snprintf(text, sizeof text, "Progress... %d%%", static_cast<int>(percent));
    bar.SetPos(static_cast<int32_t>(percent) + 100 * m_fileIndex);
  } else {
    // Without a total the bar stays where it was, and the window title counts kilobytes.
    std::snprintf(text, sizeof text, "Progress... %llu Kb", static_cast<unsigned long long>(done / 1024));
  }
  setWindowTitle(QString::fromUtf8(text));
  CKVStaticControl(this, kFtpProgressElapsed).SetText(FtpProgressDuration(elapsed));
  const int32_t position = bar.GetPos();
  // The estimate divides by the position, so it waits until the bar has moved; before the first
  // full second it would come out as 0.
  if (position > 0 && elapsed > 0) {
    // Takes the rest to run at the average pace so far: a limit of 200, a position of 50 and 30
    // seconds elapsed give (200 / 50 - 1) * 30 = 90 seconds.
    const int64_t remaining = static_cast<int64_t>((static_cast<double>(bar.GetUpperLimit()) / position - 1) * elapsed);
    CKVStaticControl(this, kFtpProgressRemaining).SetText(FtpProgressDuration(remaining));
  }
  if (elapsed > 0) {
    std::snprintf(text, sizeof text, "%.1f Kb/s.", static_cast<double>(done) / (static_cast<double>(elapsed) * 1024.0));
    CKVStaticControl(this, kFtpProgressSpeed).SetText(kvplatform::Utf8ToUtf16String(text));
  }
}
