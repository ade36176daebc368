/*
 * Tests the thread layer and the progress bar built on it. The first part covers events, a lock,
 * and the start, wait and stop of a thread; the second uses a bar that records what it would have
 * shown. Bar commands are carried out apart from the caller, so a test has to call Finish or poll
 * Shown before it compares. The recorded list is therefore guarded by a mutex.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "wizards/threads/jthread.h"
#include "wizards/threads/progress_bar.h"

namespace kvwiz {
namespace {

TEST(JThreadLayerTest, EventsAreAutoResetAndKeepAnUnwaitedSignal) {
  JThreadManager manager;
  auto event = manager.CreateEvent();
  EXPECT_FALSE(manager.WaitFor(*event, 10));
  manager.SignalEvent(*event);
  EXPECT_TRUE(manager.WaitFor(*event, 0));
  // The successful wait above consumed the signal, so this one has to run into its timeout.
  EXPECT_FALSE(manager.WaitFor(*event, 10));  // reset by the wait that took it
  // Two managers' events are separate objects: one run never wakes another.
  JThreadManager other;
  auto foreign = other.CreateEvent();
  manager.SignalEvent(*event);
  EXPECT_FALSE(other.WaitFor(*foreign, 10));
}

TEST(JThreadLayerTest, LockTakenOnOneThreadIsReleasedOnAnother) {
  JLock lock;
  lock.Take();
  EXPECT_FALSE(lock.TryTake(10));
  // A std::mutex may only be unlocked by the thread that locked it. JLock has to allow this
  // hand-over, so it cannot simply be replaced by one.
  std::thread releaser([&] { lock.Release(); });
  releaser.join();
  EXPECT_TRUE(lock.TryTake(1000));
  lock.Release();
}

class CountingRunnable : public JThread {
 public:
  explicit CountingRunnable(JThreadManager& manager) : JThread(manager) {}
  // The thread uses runs and release, which are gone once this class is destroyed. Joining in the
  // base destructor would be too late.
  ~CountingRunnable() override { JoinThread(); }
  void Run() override {
    while (!StopRequested() && !release.load()) std::this_thread::yield();
    ++runs;
  }
  std::atomic<int> runs{0};
  std::atomic<bool> release{false};
};

TEST(JThreadLayerTest, ThreadRunsOnceAndWaiterSeesItsEnd) {
  JThreadManager manager;
  CountingRunnable thread(manager);
  ASSERT_TRUE(thread.Start());
  EXPECT_TRUE(thread.Start());  // already running: not a second thread
  auto waiter = manager.CreateWaiter(thread);
  // The body spins until release is set, so the wait must time out here; this also shows that the
  // thread is really running.
  EXPECT_FALSE(thread.Kernel().WaitEnd(20));
  thread.release = true;
  EXPECT_TRUE(waiter->Wait());
  EXPECT_EQ(thread.runs.load(), 1);
  CountingRunnable stopped(manager);
  ASSERT_TRUE(stopped.Start());
  // Release was never set on this object, so only the stop request can end the loop. The count of
  // one shows that the body left its loop and ran to its end before Stop returned.
  stopped.Stop();  // asks the body to end and waits for it
  EXPECT_EQ(stopped.runs.load(), 1);
}

struct ShownProgress {
  int32_t percent, steps, total;
  bool operator==(const ShownProgress&) const = default;
};

class RecordingProgressBar : public AnyProgressBarDlg {
 public:
  using AnyProgressBarDlg::AnyProgressBarDlg;
  // Finish has to run while this class still exists, because closing calls the overridden methods
  // and may still record steps. The closing Finish in a test makes this one a second call, which
  // does nothing.
  ~RecordingProgressBar() override { Finish(); }
  std::vector<ShownProgress> Shown() {
    std::lock_guard lock(m_mutex);
    return m_shown;
  }
  int opened = 0, closed = 0;

 protected:
  void OpenDialog() override { ++opened; }
  void ShowProgress(int32_t percent, int32_t steps, int32_t total) override {
    std::lock_guard lock(m_mutex);
    m_shown.push_back({percent, steps, total});
  }
  void CloseDialog() override { ++closed; }

 private:
  std::mutex m_mutex;
  std::vector<ShownProgress> m_shown;
};

class ProgressCancelCounter : public CancelListener {
 public:
  void OnCancel() override { ++calls; }
  int calls = 0;
};

TEST(ProgressBarTest, CommandsAreShownInOrderAndThePercentNeverFalls) {
  JThreadManager manager;
  RecordingProgressBar bar(manager);
  bar.Start();
  bar.SetTotal(4);
  bar.StepDone();
  bar.StepDone();
  bar.SetTotal(8);  // 2 of 8 is 25 percent, but 50 stays shown
  bar.StepDone();
  bar.Finish();
  // Each entry is percent, steps and total: 1 of 4 is 25 and 2 of 4 is 50. After the total grows
  // to 8, 3 of 8 would be 37, so 50 is kept while steps and total go on changing.
  const std::vector<ShownProgress> expected = {
      {0, 0, 4}, {25, 1, 4}, {50, 2, 4}, {50, 2, 8}, {50, 3, 8}};
  EXPECT_EQ(bar.Shown(), expected);
  EXPECT_EQ(bar.opened, 1);
  EXPECT_EQ(bar.closed, 1);
  bar.Finish();  // a second Finish does nothing
  bar.StepDone();
  EXPECT_EQ(bar.Shown().size(), expected.size());
  EXPECT_EQ(bar.closed, 1);
}

TEST(ProgressBarTest, StepsWithoutATotalShowNoPercent) {
  JThreadManager manager;
  RecordingProgressBar bar(manager);
  bar.Start();
  bar.StepDone();
  bar.Finish();
  // With a total of zero there is nothing to divide by, so the percent stays 0 while the step is
  // still counted.
  EXPECT_EQ(bar.Shown(), (std::vector<ShownProgress>{{0, 1, 0}}));
}

TEST(ProgressBarTest, CancelTellsTheListenerEachTimeAndFreezesTheDisplay) {
  JThreadManager manager;
  RecordingProgressBar bar(manager);
  ProgressCancelCounter listener;
  bar.SetCancelListener(&listener);
  bar.Start();
  bar.SetTotal(4);
  bar.StepDone();
  while (bar.Shown().size() < 2) std::this_thread::yield();  // the step is on screen
  bar.PressCancel();
  bar.PressCancel();
  EXPECT_TRUE(bar.IsCancelled());
  // The second press is passed on too, so a listener has to bear being called again after the scan
  // is already cancelled.
  EXPECT_EQ(listener.calls, 2);
  bar.StepDone();
  bar.Finish();
  // The step made after the cancel is missing from the list, yet Finish still closes the dialog.
  EXPECT_EQ(bar.Shown(), (std::vector<ShownProgress>{{0, 0, 4}, {25, 1, 4}}));
  EXPECT_EQ(bar.closed, 1);
}

}  // namespace
}  // namespace kvwiz
