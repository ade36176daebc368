// Facts about the running machine and process that differ from one computer to the next: the
// seed of identifiers that must not repeat across machines.
#pragma once

#include <array>
#include <cstdint>

namespace kvplatform {

struct MachineFacts {
  long physicalPages = 0;
  long processors = 0;
  int32_t processId = 0;
  std::array<char, 256> hostName{};  // zero-terminated, zeros after the name
};

MachineFacts ReadMachineFacts();

}  // namespace kvplatform
