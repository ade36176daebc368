// A file locked for as long as this process holds it open. The system lets go of the lock when
// the process ends however it ends (a crash or a kill included), so a lock that can be taken
// names a file whose owner is gone. Two holders within one process exclude each other too.
#pragma once

#include <filesystem>

namespace kvplatform {

class KVProcessLock {
 public:
  KVProcessLock() = default;
  ~KVProcessLock();
  KVProcessLock(const KVProcessLock&) = delete;
  KVProcessLock& operator=(const KVProcessLock&) = delete;
  KVProcessLock(KVProcessLock&& other) noexcept;
  KVProcessLock& operator=(KVProcessLock&& other) noexcept;

  // Takes the lock of the file (made when missing), without waiting; false when another holder
  // has it or the file cannot be opened.
  bool TryLock(const std::filesystem::path& file);
  bool IsLocked() const { return m_fd >= 0; }
  void Unlock();

 private:
  int m_fd = -1;
};

}  // namespace kvplatform
