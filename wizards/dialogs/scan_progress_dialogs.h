// The progress windows of the wizards' scans, shown modally on the GUI thread while the scan runs
// on a worker: "Progress" for web and FTP scans (fed through the scan's progress bar, whose
// commands arrive here as queued calls) and the network scan's counts of what it found.
#pragma once

#include <QPointer>
#include <atomic>
#include <cstdint>
#include <functional>

#include "dialogs/base/dialog.h"
#include "wizards/threads/progress_bar.h"

namespace kvwiz {

inline constexpr int32_t kScanProgressDialogId = 171;
inline constexpr int32_t kScanProgressTextId = 1154;
inline constexpr int32_t kScanProgressBarId = 1155;

inline constexpr int32_t kNetProgressDialogId = 162;
inline constexpr int32_t kNetProgressAllId = 2255;
inline constexpr int32_t kNetProgressServersId = 2257;
inline constexpr int32_t kNetProgressPrintersId = 2259;
inline constexpr int32_t kNetProgressDisksId = 2261;

// The window of a wizard's work: ends when the work has ended (WorkEnded), never before.
class CScanWorkDlg : public CKVDialog {
 public:
  CScanWorkDlg(KVDialogTemplate dialogTemplate, QWidget* parent) : CKVDialog(std::move(dialogTemplate), parent) {}
  bool OnInitDialog() override;
  // Posted to the GUI thread when the worker has finished.
  void WorkEnded();

 private:
  bool m_ended = false;
};

// Runs `work` on a worker thread while `window` shows modally; answers once the worker has ended.
void RunBehindWindow(CScanWorkDlg& window, const std::function<void()>& work);

// "Progress": "Sites done:" with steps done / total and the percentage. Cancel tells the scan
// (through its cancel listener) and the window stays until the scan has ended.
class ProgressBarDlg : public CScanWorkDlg, public AnyProgressBarDlg {
 public:
  ProgressBarDlg(JThreadManager& manager, QWidget* parent);
  ~ProgressBarDlg() override;

  bool OnInitDialog() override;
  void OnCancel() override;
  // The shown values, for checks.
  int32_t ShownPercent() const { return m_percent; }

 protected:
  void ShowProgress(int32_t percent, int32_t steps, int32_t total) override;

 private:
  void Refresh(int32_t percent, int32_t steps, int32_t total);
  int32_t m_percent = 0;
};

// The network scan's window: servers, printers, shared disks and all resources found; Stop
// cancels the collection, the window stays until it has ended. Count may be called from any
// thread.
class WinDuzProgress : public CScanWorkDlg {
 public:
  explicit WinDuzProgress(QWidget* parent);
  bool OnInitDialog() override;
  void OnCancel() override;
  void Count(int32_t kind);

  std::atomic<bool> cancel{false};
  std::atomic<int32_t> all{0}, servers{0}, printers{0}, disks{0};

 private:
  void Show();
};

}  // namespace kvwiz
