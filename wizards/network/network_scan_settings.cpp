#include "wizards/network/network_scan_settings.h"

#include <algorithm>

#include "platform/settings_store.h"

namespace kvwiz {
namespace {

constexpr int32_t kLongestProbeTimeoutMs = 60000;

std::vector<std::u16string_view> SettingLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  while (!text.empty()) {
    size_t end = text.find_first_of(u"\r\n");
    std::u16string_view line = text.substr(0, end);
    size_t first = line.find_first_not_of(u" \t");
    size_t last = line.find_last_not_of(u" \t");
    if (first != std::u16string_view::npos) lines.push_back(line.substr(first, last - first + 1));
    if (end == std::u16string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::u16string JoinLines(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (const std::u16string& line : lines) text += line + u"\n";
  return text;
}

}  // namespace

std::vector<NetService> NetworkScanSettings::DefaultServices() {
  return {{u"SSH", 22},  {u"FTP", 21},  {u"HTTP", 80}, {u"HTTPS", 443},     {u"SMB", 445},
          {u"NFS", 2049}, {u"IPP", 631}, {u"LPD", 515}, {u"JetDirect", 9100}};
}

std::vector<std::u16string> ParseHostLines(std::u16string_view text) {
  std::vector<std::u16string> hosts;
  for (std::u16string_view line : SettingLines(text)) hosts.emplace_back(line);
  return hosts;
}

std::vector<NetService> ParseServiceLines(std::u16string_view text) {
  std::vector<NetService> services;
  for (std::u16string_view line : SettingLines(text)) {
    size_t gap = line.find_last_of(u" \t");
    if (gap == std::u16string_view::npos) continue;
    std::u16string_view name = line.substr(0, line.find_last_not_of(u" \t", gap) + 1);
    std::u16string_view digits = line.substr(gap + 1);
    uint32_t port = 0;
    bool valid = !digits.empty() && digits.size() <= 5 && !name.empty();
    for (char16_t c : digits) {
      if (c < u'0' || c > u'9') valid = false;
      else port = port * 10 + (c - u'0');
    }
    if (valid && port >= 1 && port <= 65535)
      services.push_back({std::u16string(name), static_cast<uint16_t>(port)});
  }
  return services;
}

NetworkScanSettings LoadNetworkScanSettings(const kvplatform::SettingsStore& store) {
  NetworkScanSettings settings;
  using kvplatform::SettingType;
  if (auto hosts = store.GetValue(kNetworkScannerKey, u"Hosts"); hosts && hosts->type == SettingType::String)
    settings.hosts = ParseHostLines(hosts->text);
  if (auto services = store.GetValue(kNetworkScannerKey, u"Services");
      services && services->type == SettingType::String)
    settings.services = ParseServiceLines(services->text);
  if (auto timeout = store.GetValue(kNetworkScannerKey, u"ProbeTimeout");
      timeout && timeout->type == SettingType::Dword)
    settings.probeTimeoutMs = static_cast<int32_t>(std::min<uint32_t>(timeout->dword, kLongestProbeTimeoutMs));
  return settings;
}

void SaveNetworkScanSettings(kvplatform::SettingsStore& store, const NetworkScanSettings& settings) {
  store.CreateKey(kNetworkScannerKey);
  store.SetValue(kNetworkScannerKey, u"Hosts", kvplatform::SettingValue::String(JoinLines(settings.hosts)));
  std::vector<std::u16string> services;
  for (const NetService& service : settings.services) {
    const std::string port = std::to_string(service.port);
    services.push_back(service.name + u" " + std::u16string(port.begin(), port.end()));
  }
  store.SetValue(kNetworkScannerKey, u"Services", kvplatform::SettingValue::String(JoinLines(services)));
  store.SetValue(kNetworkScannerKey, u"ProbeTimeout",
                 kvplatform::SettingValue::Dword(static_cast<uint32_t>(std::max(settings.probeTimeoutMs, 0))));
}

bool IsPrintService(const NetService& service) {
  return service.name == u"IPP" || service.name == u"LPD" || service.name == u"JetDirect";
}

}  // namespace kvwiz
