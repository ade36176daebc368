// The scans' progress windows, modal on the GUI thread while the work runs on a worker: what they
// show as the work reports, and that Cancel or Stop only tells the work, which ends the window.
#include "wizards/dialogs/scan_progress_dialogs.h"

#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "dialogs/base/control_text.h"
#include "dialogs/base/dialog_ids.h"
#include "tests/dialogs/dialog_test_items.h"
#include "tests/dialogs/dialog_test_support.h"
#include "wizards/chart/scan_items.h"

namespace kvwiz {
namespace {

class ProgressTestListener : public CancelListener {
 public:
  void OnCancel() override { ++calls; }
  // Atomic, so the count stays right whichever thread the listener is called on.
  std::atomic<int> calls{0};
};

// A missing item reads as empty text, so a wait on it runs into its time limit instead of
// following a null pointer.
std::u16string ProgressTestText(const QWidget& window, int32_t id) {
  QWidget* item = ItemOf(window, id);
  return item ? ReadItemText(*item) : std::u16string();
}

// There is no time limit here. The other thread has to raise the flag, or the worker never ends
// and the window stays open.
void ProgressTestWaitFor(const std::atomic<bool>& flag) {
  while (!flag.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// Two sides run at once: the queued script plays the user on the GUI thread, the function given to
// RunBehindWindow is the scan on the worker. The release flag holds the scan back until the script
// has looked at the window after Cancel.
TEST(ScanProgressDialogTest, StepsShowTheirShareAndCancelWaitsForTheScan) {
  DialogTestScope scope;
  JThreadManager threads;
  ProgressTestListener listener;
  std::atomic<bool> release{false};
  bool visibleAfterCancel = false;
  std::u16string shown;
  int32_t percent = -1, percentAfterCancel = -1;
  // Queued before the window opens, since the modal run below does not return until the window has
  // closed.
  scope.runner.Queue([&](CKVDialogWindow& window) {
    auto& dialog = static_cast<ProgressBarDlg&>(window);
    // The checks in the script are EXPECT, not ASSERT. An ASSERT that failed would leave the
    // script before release is set, and the worker would wait forever.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ProgressTestText(window, kScanProgressTextId) == u"3 / 4"; }, 10000));
    shown = ProgressTestText(window, kScanProgressTextId);
    // Three steps of four are 75 percent.
    percent = qobject_cast<QProgressBar*>(ItemOf(window, kScanProgressBarId))->value();
    // Two presses in a row show that the button still works after the first and that the listener
    // hears of each one.
    Click(window, kIdCancel);
    Click(window, kIdCancel);
    // Gives the event loop time to carry out a close, so a window that closed on Cancel would be
    // noticed.
    QTest::qWait(50);
    visibleAfterCancel = window.isVisible();
    percentAfterCancel = dialog.ShownPercent();
    release = true;
    // The window goes only now, once the scan has been let go and has finished.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 10000));
  });
  ProgressBarDlg dialog(threads, nullptr);
  dialog.SetCancelListener(&listener);
  RunBehindWindow(dialog, [&] {
    dialog.Start();
    dialog.SetTotal(4);
    for (int i = 0; i < 3; ++i) dialog.StepDone();
    ProgressTestWaitFor(release);
    dialog.StepDone();  // after Cancel: no longer shown
    dialog.Finish();
  });
  EXPECT_EQ(shown, u"3 / 4");
  EXPECT_EQ(percent, 75);
  EXPECT_TRUE(visibleAfterCancel);
  EXPECT_EQ(percentAfterCancel, 75);
  EXPECT_EQ(listener.calls, 2);  // once a press
  EXPECT_TRUE(dialog.IsCancelled());
}

// The worker counts its items, waits for Stop and is then held once more, so the window can be
// seen still open after the press.
TEST(ScanProgressDialogTest, NetworkWindowCountsByKindAndStopOnlyAsks) {
  DialogTestScope scope;
  std::atomic<bool> stopped{false}, release{false};
  std::u16string servers, printers, disks, all;
  bool visibleAfterStop = false;
  scope.runner.Queue([&](CKVDialogWindow& window) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return ProgressTestText(window, kNetProgressAllId) == u"5"; }, 10000));
    servers = ProgressTestText(window, kNetProgressServersId);
    printers = ProgressTestText(window, kNetProgressPrintersId);
    disks = ProgressTestText(window, kNetProgressDisksId);
    all = ProgressTestText(window, kNetProgressAllId);
    Click(window, kIdCancel);
    QTest::qWait(50);
    visibleAfterStop = window.isVisible();
    release = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 10000));
  });
  WinDuzProgress window(nullptr);
  RunBehindWindow(window, [&] {
    // Two servers, one printer and one disk make four. The item of the other kind shows only in
    // the total, which is 5.
    for (int32_t kind : {kNetKindOther, kNetKindServer, kNetKindServer, kNetKindPrinter, kNetKindDisk}) window.Count(kind);
    while (!window.cancel.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Reached only after the worker has seen the window's cancel flag, so it proves that the press
    // got through to the work.
    stopped = true;
    ProgressTestWaitFor(release);
  });
  EXPECT_EQ(servers, u"2");
  EXPECT_EQ(printers, u"1");
  EXPECT_EQ(disks, u"1");
  EXPECT_EQ(all, u"5");
  EXPECT_TRUE(visibleAfterStop);
  EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace kvwiz
