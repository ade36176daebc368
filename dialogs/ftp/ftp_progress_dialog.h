// The "Progress..." window of an FTP run: the file being moved, a bar over all files, elapsed and
// remaining time and the speed. It lives on the UI thread; the worker feeds it through queued calls
// and reads its Cancel through an atomic flag.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "dialogs/base/dialog.h"

inline constexpr int32_t kFtpProgressDialogId = 704;
inline constexpr int32_t kFtpProgressTitle = 1010;
inline constexpr int32_t kFtpProgressStatus = 1011;
inline constexpr int32_t kFtpProgressBar = 1012;
inline constexpr int32_t kFtpProgressElapsed = 1013;
inline constexpr int32_t kFtpProgressRemaining = 1014;
inline constexpr int32_t kFtpProgressSpeed = 1015;

// "h : m : s" of a count of seconds.
std::u16string FtpProgressDuration(int64_t seconds);

class CFtpProgressDlg : public CKVDialog {
 public:
  // The flag must outlive the window; Cancel sets it and hides the window.
  explicit CFtpProgressDlg(std::atomic<bool>& cancel);

  // Makes the window (hidden) without a parent.
  bool CreateWindow();
  void OnCancel() override;

  void SetTitle(bool download, const std::string& fileName, const std::string& host);
  void SetFileCount(int32_t count);
  void NextFile();
  // The status line under the title (what the connection is doing, the kilobytes moved).
  void SetStatus(const std::string& status);
  // Bytes of the current file; a total of 0 when it is not known.
  void UpdateProgress(uint64_t done, uint64_t total, std::chrono::steady_clock::time_point now);

 private:
  std::atomic<bool>& m_cancel;
  int32_t m_fileIndex = 0;
  int32_t m_fileCount = 1;
  std::chrono::steady_clock::time_point m_start;
};
