// What one named host answers: its addresses and the services that accept a TCP connection
// within the time-out. Nothing else is sent to it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "wizards/network/network_scan_settings.h"

namespace kvwiz {

struct HostReport {
  std::u16string host;
  std::vector<std::string> addresses;  // numeric, IPv4 first
  std::vector<NetService> answering;
};

HostReport ProbeHost(const std::u16string& host, const std::vector<NetService>& services,
                     int32_t timeoutMs, const std::atomic<bool>& cancel);

inline constexpr size_t kHostsProbedAtOnce = 8;

// Every host, at most eight at a time; the reports in the order of the hosts.
std::vector<HostReport> ProbeHosts(const NetworkScanSettings& settings,
                                   const std::atomic<bool>& cancel);

}  // namespace kvwiz
