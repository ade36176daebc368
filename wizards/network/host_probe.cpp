#include "wizards/network/host_probe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/text_encoding.h"

namespace kvwiz {
namespace {

struct ResolvedAddress {
  sockaddr_storage address{};
  socklen_t length = 0;
  std::string text;
  bool v4 = false;
};

std::vector<ResolvedAddress> ResolveHost(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::vector<ResolvedAddress> addresses;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return addresses;
  for (addrinfo* at = found; at; at = at->ai_next) {
    if (at->ai_addrlen > sizeof(sockaddr_storage)) continue;
    ResolvedAddress resolved;
    std::copy_n(reinterpret_cast<const uint8_t*>(at->ai_addr), at->ai_addrlen,
                reinterpret_cast<uint8_t*>(&resolved.address));
    resolved.length = at->ai_addrlen;
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw = at->ai_family == AF_INET
                          ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(at->ai_addr)->sin_addr)
                          : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(at->ai_addr)->sin6_addr);
    if (!inet_ntop(at->ai_family, raw, text, sizeof text)) continue;
    resolved.text = text;
    resolved.v4 = at->ai_family == AF_INET;
    bool known = std::any_of(addresses.begin(), addresses.end(),
                             [&](const ResolvedAddress& other) { return other.text == resolved.text; });
    if (!known) addresses.push_back(resolved);
  }
  freeaddrinfo(found);
  std::stable_partition(addresses.begin(), addresses.end(), [](const ResolvedAddress& a) { return a.v4; });
  return addresses;
}

// A connection that completes within the time-out, closed at once.
bool AcceptsConnection(const ResolvedAddress& resolved, uint16_t port, int32_t timeoutMs) {
  sockaddr_storage address = resolved.address;
  if (address.ss_family == AF_INET) reinterpret_cast<sockaddr_in*>(&address)->sin_port = htons(port);
  else reinterpret_cast<sockaddr_in6*>(&address)->sin6_port = htons(port);
  const int socket = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  bool accepted = false;
  if (connect(socket, reinterpret_cast<sockaddr*>(&address), resolved.length) == 0) {
    accepted = true;
  } else if (errno == EINPROGRESS) {
    pollfd wait{socket, POLLOUT, 0};
    if (poll(&wait, 1, timeoutMs) == 1) {
      int error = 0;
      socklen_t size = sizeof error;
      accepted = getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
  }
  close(socket);
  return accepted;
}

}  // namespace

HostReport ProbeHost(const std::u16string& host, const std::vector<NetService>& services,
                     int32_t timeoutMs, const std::atomic<bool>& cancel) {
  HostReport report;
  report.host = host;
  const std::vector<ResolvedAddress> addresses = ResolveHost(kvplatform::Utf16ToUtf8String(host));
  for (const ResolvedAddress& address : addresses) report.addresses.push_back(address.text);
  for (const NetService& service : services) {
    if (cancel) break;
    for (const ResolvedAddress& address : addresses) {
      if (AcceptsConnection(address, service.port, timeoutMs)) {
        report.answering.push_back(service);
        break;
      }
    }
  }
  return report;
}

std::vector<HostReport> ProbeHosts(const NetworkScanSettings& settings, const std::atomic<bool>& cancel) {
  std::vector<HostReport> reports(settings.hosts.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < reports.size() && !cancel; i = next++)
      reports[i] = ProbeHost(settings.hosts[i], settings.services, settings.probeTimeoutMs, cancel);
  };
  std::vector<std::thread> workers;
  const size_t count = std::min(kHostsProbedAtOnce, reports.size());
  for (size_t i = 0; i < count; ++i) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
  for (size_t i = 0; i < reports.size(); ++i)
    if (reports[i].host.empty()) reports[i].host = settings.hosts[i];
  return reports;
}

}  // namespace kvwiz
