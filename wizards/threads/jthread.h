// The wizards' thread layer: runnable threads, their kernels and waiters, auto-reset events and
// the binary-semaphore lock. Every event and lock is an object of its own run, never a name that
// other runs or processes could share.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>

namespace kvwiz {

// An auto-reset event: one Wait is released per Signal; a Signal with no waiter is kept until the
// next Wait.
class JEvent {
 public:
  explicit JEvent(bool signalled = false) : m_signalled(signalled) {}
  void Signal();
  // Negative milliseconds: no limit. False when the time ran out.
  bool Wait(int32_t milliseconds);

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_signalled;
};

// A lock that one thread may take and another release.
class JLock {
 public:
  JLock() : m_free(1) {}
  void Take() { m_free.acquire(); }
  bool TryTake(int32_t milliseconds) {
    return m_free.try_acquire_for(std::chrono::milliseconds(milliseconds));
  }
  void Release() { m_free.release(); }

 private:
  std::binary_semaphore m_free;
};

class JRunnable {
 public:
  virtual ~JRunnable() = default;
  virtual void Run() = 0;
};

// One system thread running a runnable once. Destroying a kernel waits for its thread.
class JThreadKernel {
 public:
  JThreadKernel(JRunnable& runnable) : m_runnable(runnable) {}
  ~JThreadKernel();
  JThreadKernel(const JThreadKernel&) = delete;
  JThreadKernel& operator=(const JThreadKernel&) = delete;
  // Starts the thread unless it runs already; false when it could not be started.
  bool Start();
  // Asks the runnable to stop (it polls StopRequested) and waits for the thread to end.
  void Kill();
  bool StopRequested() const { return m_stop.load(); }
  // True when the thread has ended within the time (negative: no limit) or never started.
  bool WaitEnd(int32_t milliseconds);

 private:
  JRunnable& m_runnable;
  std::thread m_thread;
  std::atomic<bool> m_stop{false};
  std::mutex m_mutex;
  std::condition_variable m_ended;
  bool m_running = false;
};

class JThread;

// Waits for one thread's end, at most 10 seconds.
class JThreadWaiter {
 public:
  explicit JThreadWaiter(JThreadKernel& kernel) : m_kernel(kernel) {}
  bool Wait() { return m_kernel.WaitEnd(kWaitLimit); }
  static constexpr int32_t kWaitLimit = 10000;

 private:
  JThreadKernel& m_kernel;
};

class JThreadManager {
 public:
  virtual ~JThreadManager() = default;
  virtual std::unique_ptr<JThreadKernel> CreateKernel(JRunnable& runnable);
  virtual std::shared_ptr<JEvent> CreateEvent();
  virtual void SignalEvent(JEvent& event) { event.Signal(); }
  // A negative time waits without limit; true unless the time ran out.
  virtual bool WaitFor(JEvent& event, int32_t milliseconds) { return event.Wait(milliseconds); }
  virtual std::unique_ptr<JThreadWaiter> CreateWaiter(JThread& thread);
  virtual std::unique_ptr<JLock> CreateLock() { return std::make_unique<JLock>(); }
};

// A runnable that owns its kernel.
class JThread : public JRunnable {
 public:
  explicit JThread(JThreadManager& manager) : m_kernel(manager.CreateKernel(*this)) {}
  ~JThread() override = default;
  bool Start() { return m_kernel->Start(); }
  void Stop() { m_kernel->Kill(); }
  JThreadKernel& Kernel() { return *m_kernel; }

 protected:
  // A subclass whose Run touches its own members calls this in its destructor, so the thread
  // never outlives them.
  void JoinThread() { m_kernel->WaitEnd(-1); }
  bool StopRequested() const { return m_kernel->StopRequested(); }

 private:
  std::unique_ptr<JThreadKernel> m_kernel;
};

}  // namespace kvwiz
