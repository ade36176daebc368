// The network scan of named hosts: resource kinds, short names, settings, and a scan of
// listeners on the loopback address.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/memory_settings_store.h"
#include "wizards/chart/network_collector.h"
#include "wizards/network/named_hosts_network.h"
#include "wizards/network/network_structure_file.h"
#include "wizards/network/network_scan_settings.h"
#include "wizards/scan/url_text.h"

namespace kvwiz {
namespace {

// Checks a network scan from its text helpers up to the finished tree and its XML form. Settings
// name the hosts and the services to probe, NamedHostsNetwork offers them as resources, and
// NetworkCollector gathers these into a store of items that the tests walk or write out. Real
// listeners on the loopback address play the services that answer, and a port just released plays
// one that doesn't. The cancel flag is handed to the collector, so it has to be set beforehand to
// stop a scan from the start.
TEST(NamedHostsNetworkTest, ResourceKindsAndShortNames) {
  StdWinDuzSelector selector;
  const struct {
    int32_t type, display;
    int32_t kind;
  } kinds[] = {{1, 3, 32}, {2, 3, 34}, {0, 1, 35}, {0, 2, 31}, {0, 0, 31}, {0, 4, 30}, {0, 6, 30}};
  // The type only matters in the first two rows, where display type 3 splits into 32 and 34. The
  // rows with type 0 differ by display type alone, and display type 0 gives the same kind as 2.
  for (const auto& c : kinds) {
    NetResource resource;
    resource.type = c.type;
    resource.displayType = c.display;
    EXPECT_EQ(selector.Kind(resource), c.kind) << c.type << " " << c.display;
  }
  LastWordExtractor last;
  const struct {
    const char16_t* name;
    const char16_t* word;
  } words[] = {
      {u"\\\\host\\share", u"share"},      {u"\\\\host", u"host"},
      {u"Internet protocol", u"Internet protocol"}, {u"http://h/a/page.html?x=/y", u"page.html"},
      {u"http://h/a/dir/", u"dir"},
  };
  // A name without a separator is kept whole, spaces included. The query is dropped before the
  // last slash is sought, otherwise "?x=/y" would yield "y", and a trailing slash is ignored, so
  // "dir/" yields "dir".
  for (const auto& c : words) EXPECT_EQ(last.Extract(c.name), c.word) << NarrowLowBytes(c.name);
}

TEST(NamedHostsNetworkTest, SettingsLinesAndStoredValues) {
  // Blanks around a name, the carriage return and empty lines are dropped.
  EXPECT_EQ(ParseHostLines(u"  alpha \r\n\nbeta\n"), (std::vector<std::u16string>{u"alpha", u"beta"}));
  // The last word of a line is the port and the text before it the name, so "Web Admin" keeps its
  // space. Lines without a port, or with one outside 1 to 65535, are left out; a tab separates as
  // well as a space.
  EXPECT_EQ(ParseServiceLines(u"Web Admin 8080\nBAD\nZERO 0\nBIG 70000\nSSH\t22\n"),
            (std::vector<NetService>{{u"Web Admin", 8080}, {u"SSH", 22}}));
  kvplatform::MemorySettingsStore store;
  // Nothing has been stored yet, so the built-in defaults come back: one host, nine services and
  // 500 ms.
  NetworkScanSettings defaults = LoadNetworkScanSettings(store);
  EXPECT_EQ(defaults.hosts, std::vector<std::u16string>{u"localhost"});
  EXPECT_EQ(defaults.services.size(), 9u);
  EXPECT_EQ(defaults.probeTimeoutMs, 500);
  NetworkScanSettings saved;
  saved.hosts = {u"127.0.0.1", u"printer.lan"};
  saved.services = {{u"IPP", 631}};
  saved.probeTimeoutMs = 250;
  SaveNetworkScanSettings(store, saved);
  NetworkScanSettings loaded = LoadNetworkScanSettings(store);
  EXPECT_EQ(loaded.hosts, saved.hosts);
  EXPECT_EQ(loaded.services, saved.services);
  EXPECT_EQ(loaded.probeTimeoutMs, 250);
}

// A listening socket on 127.0.0.1 at a port of the system's choosing.
class LoopbackListener {
 public:
  LoopbackListener() {
    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, which lets the system pick a free one; getsockname
    // below reads back which one it chose.
    bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Nothing ever calls accept. The system completes connections into the listen queue by itself,
    // and that is enough for a probe to see the port as open.
    listen(m_socket, 8);
    socklen_t size = sizeof address;
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size);
    m_port = ntohs(address.sin_port);
  }
  ~LoopbackListener() { close(m_socket); }
  uint16_t Port() const { return m_port; }

 private:
  int m_socket = -1;
  uint16_t m_port = 0;
};

// A port that was free a moment ago: nothing listens there.
uint16_t ClosedPort() {
  LoopbackListener gone;
  // The port is read before gone is destroyed; its destructor then closes the socket.
  return gone.Port();
}

TEST(NamedHostsNetworkTest, ScanFindsTheServicesThatAnswerAndTheirPrinters) {
  LoopbackListener web, printer;
  NetworkScanSettings settings;
  // The .invalid ending is reserved and never resolves, so the second host stands for one that
  // can't be found.
  settings.hosts = {u"127.0.0.1", u"no-such-host.invalid"};
  settings.services = {{u"WEB", web.Port()}, {u"SSH", ClosedPort()}, {u"IPP", printer.Port()}};
  settings.probeTimeoutMs = 300;
  std::vector<int32_t> counted;
  // The callback writes to counted through a reference, so counted is declared before the network
  // and outlives it.
  NamedHostsNetwork network(settings, [&](int32_t kind) { counted.push_back(kind); });
  std::atomic<bool> cancel{false};
  NetworkCollector collector(network, cancel);
  const DuzStore& store = collector.Items();

  std::vector<std::u16string> names;
  std::vector<int32_t> kinds;
  auto walk = store.CreateIterator();
  for (walk->Reset(0); walk->IsValid(); walk->Next(0)) {
    names.push_back(walk->Current()->name);
    kinds.push_back(walk->Current()->kind);
  }
  // The walk goes depth first: the printer comes before the second host. Of the two services that
  // answer, only IPP becomes an item below its host.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"root", u"Internet protocol", u"Named hosts",
                                                u"\\\\127.0.0.1", u"\\\\127.0.0.1\\IPP",
                                                u"\\\\no-such-host.invalid"}));
  EXPECT_EQ(kinds, (std::vector<int32_t>{33, 30, 35, 31, 34, 31}));
  // The callback reports in another order than the walk: both hosts (31) come before the printer
  // (34), and the root (33) isn't reported.
  EXPECT_EQ(counted, (std::vector<int32_t>{30, 35, 31, 31, 34}));

  // Steps from the root to its first child, the protocol, and on to that one's first child, the
  // group of hosts. The casts aren't checked at run time and rely on these levels having children.
  auto* group = static_cast<DuzChildren*>(
      static_cast<DuzChildren*>(store.Root()->children.get())->At(0)->children.get())->At(0);
  auto* hosts = static_cast<DuzChildren*>(group->children.get());
  DuzItem* local = hosts->At(0);
  EXPECT_EQ(local->text, u"127.0.0.1");
  EXPECT_EQ(local->extras[DuzItem::kAddresses], u"127.0.0.1");
  // Services that answered are listed in the order of the settings, each followed by a semicolon.
  // WEB appears here although it has no item of its own, while SSH, whose port is closed, is
  // absent.
  EXPECT_EQ(local->extras[DuzItem::kServerKinds], u"WEB;IPP;");
  DuzItem* missing = hosts->At(1);
  // A host that doesn't resolve stays in the tree, with its address and service texts empty.
  EXPECT_EQ(missing->extras[DuzItem::kAddresses], u"");
  EXPECT_EQ(missing->extras[DuzItem::kServerKinds], u"");
}

TEST(NamedHostsNetworkTest, CancelledScanProbesNothingFurther) {
  NetworkScanSettings settings;
  settings.hosts = {u"127.0.0.1"};
  settings.services = {{u"SSH", ClosedPort()}};
  std::atomic<bool> cancel{true};
  NamedHostsNetwork network(settings);
  NetworkCollector collector(network, cancel);
  // The one item left is the root; not even the protocol below it was added.
  EXPECT_EQ(collector.Items().Count(), 1);
}

TEST(NamedHostsNetworkTest, StructureFileNestsTheResourcesWithTabs) {
  LoopbackListener printer;
  NetworkScanSettings settings;
  // The ampersand in the second name checks the escaping: it has to come out as &amp; in the XML.
  settings.hosts = {u"127.0.0.1", u"R&D.invalid"};
  settings.services = {{u"IPP", printer.Port()}};
  settings.probeTimeoutMs = 300;
  NamedHostsNetwork network(settings);
  std::atomic<bool> cancel{false};
  NetworkCollector collector(network, cancel);
  NetworkStructureCounts counts;
  const std::string text = WriteNetworkStructure(collector.Items(), network, counts);
  // Each nested resource is indented by two more tabs, one for the contents element and one for
  // itself. A host without an address gets no serverip but keeps an empty contents element, while
  // a share has no contents at all.
  EXPECT_EQ(text,
            "<?xml version='1.0' ?>\n\n<netstruct  Version='100'>\n"
            "<resource>\n\t<remotename>Internet protocol</remotename>\n"
            "\t<provider>Internet protocol</provider>\n\t<displaytype>Network</displaytype>\n"
            "\t<contents>\n"
            "\t\t<resource>\n\t\t\t<remotename>Named hosts</remotename>\n"
            "\t\t\t<provider>Internet protocol</provider>\n\t\t\t<displaytype>Domain</displaytype>\n"
            "\t\t\t<contents>\n"
            "\t\t\t\t<resource>\n\t\t\t\t\t<remotename>\\\\127.0.0.1</remotename>\n"
            "\t\t\t\t\t<provider>Internet protocol</provider>\n"
            "\t\t\t\t\t<displaytype>Server</displaytype>\n"
            "\t\t\t\t\t<serverip>127.0.0.1</serverip>\n"
            "\t\t\t\t\t<contents>\n"
            "\t\t\t\t\t\t<resource>\n\t\t\t\t\t\t\t<remotename>\\\\127.0.0.1\\IPP</remotename>\n"
            "\t\t\t\t\t\t\t<provider>Internet protocol</provider>\n"
            "\t\t\t\t\t\t\t<displaytype>Share</displaytype>\n"
            "\t\t\t\t\t\t\t<type>Print</type>\n\t\t\t\t\t\t</resource>\n"
            "\t\t\t\t\t</contents>\n\t\t\t\t</resource>\n"
            "\t\t\t\t<resource>\n\t\t\t\t\t<remotename>\\\\R&amp;D.invalid</remotename>\n"
            "\t\t\t\t\t<provider>Internet protocol</provider>\n"
            "\t\t\t\t\t<displaytype>Server</displaytype>\n"
            "\t\t\t\t\t<contents>\n\t\t\t\t\t</contents>\n\t\t\t\t</resource>\n"
            "\t\t\t</contents>\n\t\t</resource>\n"
            "\t</contents>\n</resource>\n"
            "</netstruct>");
  // The root isn't written or counted: the five are the protocol, the group, two hosts and the
  // printer.
  EXPECT_EQ(counts.resources, 5);
  EXPECT_EQ(counts.servers, 2);
  EXPECT_EQ(counts.printers, 1);
  EXPECT_EQ(counts.disks, 0);
}

}  // namespace
}  // namespace kvwiz
