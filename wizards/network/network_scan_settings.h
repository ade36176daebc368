// What the network scan looks at: only the hosts the user names (never a range or a broadcast),
// the services tried on each, and how long a connection may take to answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvplatform {
class SettingsStore;
}

namespace kvwiz {

inline constexpr char16_t kNetworkScannerKey[] =
    u"Software\\Brennoch\\Kalvenstrom V Wizards\\Network Scanner";

struct NetService {
  std::u16string name;
  uint16_t port = 0;
  bool operator==(const NetService&) const = default;
};

struct NetworkScanSettings {
  std::vector<std::u16string> hosts{u"localhost"};
  std::vector<NetService> services = DefaultServices();
  int32_t probeTimeoutMs = 500;

  static std::vector<NetService> DefaultServices();
};

// A name or address a line; blank lines and surrounding blanks are dropped.
std::vector<std::u16string> ParseHostLines(std::u16string_view text);
// "NAME PORT" a line; a line without a port from 1 to 65535 is skipped.
std::vector<NetService> ParseServiceLines(std::u16string_view text);
// The stored "Hosts", "Services" and "ProbeTimeout", the defaults for what is missing.
NetworkScanSettings LoadNetworkScanSettings(const kvplatform::SettingsStore& store);
void SaveNetworkScanSettings(kvplatform::SettingsStore& store, const NetworkScanSettings& settings);

// The print services: a host answering one gets a printer.
bool IsPrintService(const NetService& service);

}  // namespace kvwiz
