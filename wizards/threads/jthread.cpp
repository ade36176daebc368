#include "wizards/threads/jthread.h"

#include <system_error>

namespace kvwiz {

void JEvent::Signal() {
  {
    std::lock_guard lock(m_mutex);
    m_signalled = true;
  }
  m_changed.notify_one();
}

bool JEvent::Wait(int32_t milliseconds) {
  std::unique_lock lock(m_mutex);
  if (milliseconds < 0) {
    m_changed.wait(lock, [this] { return m_signalled; });
  } else if (!m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                 [this] { return m_signalled; })) {
    return false;
  }
  m_signalled = false;
  return true;
}

JThreadKernel::~JThreadKernel() {
  if (m_thread.joinable()) m_thread.join();
}

bool JThreadKernel::Start() {
  std::lock_guard lock(m_mutex);
  if (m_thread.joinable()) return true;
  m_stop = false;
  m_running = true;
  try {
    m_thread = std::thread([this] {
      m_runnable.Run();
      std::lock_guard ended(m_mutex);
      m_running = false;
      m_ended.notify_all();
    });
  } catch (const std::system_error&) {
    m_running = false;
    return false;
  }
  return true;
}

void JThreadKernel::Kill() {
  m_stop = true;
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

bool JThreadKernel::WaitEnd(int32_t milliseconds) {
  std::unique_lock lock(m_mutex);
  if (milliseconds < 0) {
    m_ended.wait(lock, [this] { return !m_running; });
    return true;
  }
  return m_ended.wait_for(lock, std::chrono::milliseconds(milliseconds),
                          [this] { return !m_running; });
}

std::unique_ptr<JThreadKernel> JThreadManager::CreateKernel(JRunnable& runnable) {
  return std::make_unique<JThreadKernel>(runnable);
}

std::shared_ptr<JEvent> JThreadManager::CreateEvent() { return std::make_shared<JEvent>(); }

std::unique_ptr<JThreadWaiter> JThreadManager::CreateWaiter(JThread& thread) {
  return std::make_unique<JThreadWaiter>(thread.Kernel());
}

}  // namespace kvwiz
