#include "platform/process_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

namespace kvplatform {

KVProcessLock::~KVProcessLock() { Unlock(); }

KVProcessLock::KVProcessLock(KVProcessLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

KVProcessLock& KVProcessLock::operator=(KVProcessLock&& other) noexcept {
  if (this != &other) {
    Unlock();
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

bool KVProcessLock::TryLock(const std::filesystem::path& file) {
  Unlock();
  // Close-on-exec: a program this one starts must not keep the lock alive after it ends.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  m_fd = fd;
  return true;
}

void KVProcessLock::Unlock() {
  if (m_fd < 0) return;
  ::close(m_fd);
  m_fd = -1;
}

}  // namespace kvplatform
