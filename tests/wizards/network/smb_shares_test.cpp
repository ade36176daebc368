// The shares of a host answering SMB: a Samba server on the loopback address with a guest disk
// and a printer, listed alone and as the network scan's children of the host.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/support/temp_folder.h"
#include "tests/wizards/web/scan_servers_fixture.h"
#include "wizards/chart/network_collector.h"
#include "wizards/chart/scan_items.h"
#include "wizards/network/named_hosts_network.h"
#include "wizards/network/smb_shares.h"

namespace kvwiz {
namespace {

// Runs a real SMB server for the length of a test and compares what a guest is shown with the
// shares the fixture provides. SetUp starts the server on a temporary folder, then polls with
// SmbTestAccepts until the port takes connections; if the server can't be started or never
// listens, the test is skipped and not failed. One test calls ListSmbShares directly, the other
// reaches the shares through the full network scan.
bool SmbTestAccepts(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool accepted = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return accepted;
}

class SmbSharesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<ScanTestServer>(std::vector<std::string>{"smb", folder.path().string()});
    if (!server->running()) GTEST_SKIP() << "no smbd";
    // Starting the process doesn't mean it listens yet. The waits add up to at most 200 * 50 ms =
    // 10 seconds, and the check below tells success from running out of tries.
    for (int i = 0; i < 200 && !SmbTestAccepts(server->port()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!SmbTestAccepts(server->port())) GTEST_SKIP() << "smbd did not listen";
  }
  // Members are destroyed in reverse order, so the server object goes before the folder it was
  // started on.
  TempFolder folder;
  std::unique_ptr<ScanTestServer> server;
};

TEST_F(SmbSharesTest, GuestSeesTheDiskAndThePrinter) {
  std::atomic<bool> cancel{false};
  const std::vector<SmbShare> shares = ListSmbShares(u"127.0.0.1", uint16_t(server->port()), 5000, cancel);
  std::map<std::u16string, SmbShare> byName;
  for (const SmbShare& share : shares) byName[share.name] = share;
  // Presence is asserted before the entry is read, because operator[] would add an empty share for
  // a missing name. The message shows how many shares were listed.
  ASSERT_TRUE(byName.count(u"drawings")) << shares.size();
  EXPECT_FALSE(byName[u"drawings"].printer);
  EXPECT_EQ(byName[u"drawings"].comment, u"Shared drawings");
  ASSERT_TRUE(byName.count(u"plotter"));
  EXPECT_TRUE(byName[u"plotter"].printer);
  EXPECT_FALSE(byName.count(u"IPC$"));  // the connection's own pipe is no share

  // A name that would reach another address than the host's, and a cancelled scan, list nothing.
  EXPECT_TRUE(ListSmbShares(u"user@127.0.0.1", uint16_t(server->port()), 5000, cancel).empty());
  EXPECT_TRUE(ListSmbShares(u"127.0.0.1/drawings", uint16_t(server->port()), 5000, cancel).empty());
  // Set only now, since the listings above share this flag and would come back empty too. The
  // arguments are those of the first call, so the flag alone accounts for the empty result.
  cancel = true;
  EXPECT_TRUE(ListSmbShares(u"127.0.0.1", uint16_t(server->port()), 5000, cancel).empty());
}

TEST_F(SmbSharesTest, NetworkScanPutsTheSharesBelowTheHost) {
  NetworkScanSettings settings;
  settings.hosts = {u"127.0.0.1"};
  // The service gets the port the fixture's server listens on.
  settings.services = {{u"SMB", uint16_t(server->port())}};
  settings.probeTimeoutMs = 5000;
  NamedHostsNetwork network(settings);
  std::atomic<bool> cancel{false};
  NetworkCollector collector(network, cancel);
  std::map<std::u16string, int32_t> kinds;
  auto walk = collector.Items().CreateIterator();
  // Maps each item's name to its kind, so the checks don't depend on the order in which the server
  // lists its shares. A name the scan didn't find reads as 0 below.
  for (walk->Reset(0); walk->IsValid(); walk->Next(0)) kinds[walk->Current()->name] = walk->Current()->kind;
  EXPECT_EQ(kinds[u"\\\\127.0.0.1"], kNetKindServer);
  EXPECT_EQ(kinds[u"\\\\127.0.0.1\\drawings"], kNetKindDisk);
  EXPECT_EQ(kinds[u"\\\\127.0.0.1\\plotter"], kNetKindPrinter);
}

}  // namespace
}  // namespace kvwiz
