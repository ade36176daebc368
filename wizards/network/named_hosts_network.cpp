#include "wizards/network/named_hosts_network.h"

#include "wizards/chart/scan_items.h"
#include "wizards/network/smb_shares.h"
#include "wizards/scan/url_text.h"

namespace kvwiz {
namespace {

std::u16string JoinAddresses(const std::vector<std::string>& addresses) {
  std::u16string joined;
  for (const std::string& address : addresses) {
    if (!joined.empty()) joined += u',';
    joined.append(address.begin(), address.end());
  }
  return joined;
}

std::u16string ServiceKinds(const std::vector<NetService>& answering) {
  std::u16string kinds;
  for (const NetService& service : answering) kinds += service.name + u";";
  return kinds;
}

}  // namespace

NamedHostsNetwork::NamedHostsNetwork(NetworkScanSettings settings, std::function<void(int32_t)> onItem)
    : m_settings(std::move(settings)), m_onItem(std::move(onItem)) {}

const NetResource* NamedHostsNetwork::ResourceOf(int32_t id) const {
  auto found = m_resources.find(id);
  return found == m_resources.end() ? nullptr : &found->second;
}

DuzItem* NamedHostsNetwork::Add(DuzChildren& children, const NetResource& resource, int32_t id,
                                ShapePTree* parent) {
  const int32_t kind = m_selector.Kind(resource);
  const std::u16string text = resource.remoteName.empty() ? u"invalid name"
                                                          : LastWordExtractor().Extract(resource.remoteName);
  DuzItem* item = children.Add(std::make_unique<DuzItem>(id, resource.remoteName, text, parent, kind));
  if (!resource.comment.empty()) item->extras[DuzItem::kComment] = resource.comment;
  m_resources[id] = resource;
  if (m_onItem) m_onItem(kind);
  return item;
}

std::unique_ptr<DuzChildren> NamedHostsNetwork::Children(DuzItem* parent, int32_t firstId,
                                                         RootDuzItem& root,
                                                         const std::atomic<bool>& cancel) {
  if (cancel) return nullptr;
  auto children = std::make_unique<DuzChildren>();
  const NetResource* above = parent ? ResourceOf(parent->id) : nullptr;
  int32_t id = firstId;
  if (!parent) {
    NetResource provider;
    provider.displayType = kDisplayNetwork;
    provider.container = true;
    provider.remoteName = kNetProviderName;
    provider.provider = kNetProviderName;
    Add(*children, provider, id++, &root);
  } else if (above && above->displayType == kDisplayNetwork) {
    NetResource group;
    group.displayType = kDisplayDomain;
    group.container = true;
    group.remoteName = kNamedHostsGroup;
    group.provider = kNetProviderName;
    Add(*children, group, id++, parent);
  } else if (above && above->displayType == kDisplayDomain) {
    m_reports = ProbeHosts(m_settings, cancel);
    for (const HostReport& report : m_reports) {
      if (cancel) break;
      NetResource host;
      host.displayType = kDisplayServer;
      host.container = true;
      host.remoteName = u"\\\\" + report.host;
      host.provider = kNetProviderName;
      DuzItem* item = Add(*children, host, id++, parent);
      item->extras[DuzItem::kAddresses] = JoinAddresses(report.addresses);
      item->extras[DuzItem::kServerKinds] = ServiceKinds(report.answering);
    }
  } else if (above && above->displayType == kDisplayServer) {
    for (const HostReport& report : m_reports) {
      if (u"\\\\" + report.host != above->remoteName) continue;
      // A host answering SMB: its disks and printers as a guest sees them, at that port.
      for (const NetService& service : report.answering) {
        if (cancel || UpperAscii(service.name) != u"SMB") continue;
        for (const SmbShare& share : ListSmbShares(report.host, service.port, m_settings.probeTimeoutMs, cancel)) {
          NetResource resource;
          resource.type = share.printer ? kResourceTypePrinter : kResourceTypeDisk;
          resource.displayType = kDisplayShare;
          resource.remoteName = above->remoteName + u"\\" + share.name;
          resource.comment = share.comment;
          resource.provider = kNetProviderName;
          Add(*children, resource, id++, parent);
        }
        break;
      }
      for (const NetService& service : report.answering) {
        if (cancel || !IsPrintService(service)) continue;
        NetResource printer;
        printer.type = kResourceTypePrinter;
        printer.displayType = kDisplayShare;
        printer.remoteName = above->remoteName + u"\\" + service.name;
        printer.provider = kNetProviderName;
        Add(*children, printer, id++, parent);
      }
      break;
    }
  }
  return children->Count() > 0 ? std::move(children) : nullptr;
}

}  // namespace kvwiz
