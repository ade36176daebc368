// The network as the scan sees it here: the internet protocol provider, the group of the hosts
// the user named, each host with the services that answered, and a printer for each print
// service. The children of each item are made when the collector asks for them.
#pragma once

#include <functional>
#include <unordered_map>

#include "wizards/chart/network_collector.h"
#include "wizards/network/host_probe.h"
#include "wizards/network/net_resource.h"

namespace kvwiz {

class NamedHostsNetwork : public NetworkChildrenSource {
 public:
  // `onItem` hears the kind of every item made (the progress window counts them).
  NamedHostsNetwork(NetworkScanSettings settings, std::function<void(int32_t kind)> onItem = {});
  std::unique_ptr<DuzChildren> Children(DuzItem* parent, int32_t firstId, RootDuzItem& root,
                                        const std::atomic<bool>& cancel) override;

  // The resource each item was made from, by item id.
  const NetResource* ResourceOf(int32_t id) const;

 private:
  DuzItem* Add(DuzChildren& children, const NetResource& resource, int32_t id, ShapePTree* parent);

  NetworkScanSettings m_settings;
  std::function<void(int32_t)> m_onItem;
  std::vector<HostReport> m_reports;  // by host, once the group has been enumerated
  std::unordered_map<int32_t, NetResource> m_resources;
  StdWinDuzSelector m_selector;
};

inline constexpr char16_t kNetProviderName[] = u"Internet protocol";
inline constexpr char16_t kNamedHostsGroup[] = u"Named hosts";

}  // namespace kvwiz
