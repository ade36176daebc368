// The shares a host answering SMB offers, as a guest sees them: disks and printers, listed by
// libsmbclient at the port that answered. Nothing is opened beyond the list.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace kvwiz {

struct SmbShare {
  std::u16string name;
  std::u16string comment;
  bool printer = false;
};

// Empty when the host lists none, refuses the guest or does not answer within the time-out.
std::vector<SmbShare> ListSmbShares(const std::u16string& host, uint16_t port, int32_t timeoutMs,
                                    const std::atomic<bool>& cancel);

}  // namespace kvwiz
