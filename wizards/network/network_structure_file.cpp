#include "wizards/network/network_structure_file.h"

#include <vector>

#include "platform/text_encoding.h"
#include "wizards/chart/stores.h"
#include "wizards/network/named_hosts_network.h"

namespace kvwiz {
namespace {

const char* DisplayTypeWord(int32_t displayType) {
  static constexpr const char* kWords[] = {"Generic", "Domain",     "Server",    "Share",
                                           "File",    "Group",      "Network",   "Root",
                                           "ShareAdmin", "Directory", "Tree",    "NDSContaner"};
  return displayType >= 0 && displayType < 12 ? kWords[displayType] : "";
}

std::string EscapeStructureText(const std::u16string& text) {
  std::string out;
  for (char c : kvplatform::Utf16ToUtf8String(text)) {
    switch (c) {
      case '"': out += "&quot;"; break;
      case '&': out += "&amp;"; break;
      case '\'': out += "&apos;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

class StructureWriter {
 public:
  StructureWriter(const NamedHostsNetwork& network, NetworkStructureCounts& counts)
      : m_network(network), m_counts(counts) {}

  void Children(const DuzItem& parent, int32_t level) {
    const auto* children = static_cast<const DuzChildren*>(parent.children.get());
    if (!children) return;
    for (int32_t i = 0; i < children->Count(); ++i) Resource(*children->At(size_t(i)), level);
  }

  std::string text;

 private:
  void Tabs(int32_t count) {
    if (count > 0) text.append(size_t(count), '\t');
  }
  void Line(int32_t level, const char* name, const std::string& content) {
    Tabs(level);
    text += std::string("<") + name + ">" + content + "</" + name + ">\n";
  }

  void Resource(const DuzItem& item, int32_t level) {
    const NetResource* resource = m_network.ResourceOf(item.id);
    if (!resource) return;
    ++m_counts.resources;
    Tabs(level);
    text += "<resource>\n";
    const std::pair<const char*, const std::u16string*> names[] = {
        {"localname", &resource->localName},
        {"remotename", &resource->remoteName},
        {"comment", &resource->comment},
        {"provider", &resource->provider}};
    for (const auto& [name, value] : names)
      if (!value->empty()) Line(level + 1, name, EscapeStructureText(*value));
    Line(level + 1, "displaytype", DisplayTypeWord(resource->displayType));
    if (resource->displayType == kDisplayServer) {
      ++m_counts.servers;
      const std::u16string& addresses = item.extras[DuzItem::kAddresses].value_or(u"");
      if (!addresses.empty()) {
        std::string lines;
        for (char c : kvplatform::Utf16ToUtf8String(addresses)) {
          if (c == ',') lines += "\n" + std::string(size_t(level + 2), '\t');
          else lines += c;
        }
        Line(level + 1, "serverip", lines);
      }
    }
    if (resource->container) {
      Tabs(level + 1);
      text += "<contents>\n";
      Children(item, level + 2);
      Tabs(level + 1);
      text += "</contents>\n";
    } else {
      const char* type = "";
      if (resource->type == kResourceTypeDisk) {
        type = "Disk";
        ++m_counts.disks;
      } else if (resource->type == kResourceTypePrinter) {
        type = "Print";
        ++m_counts.printers;
      }
      Line(level + 1, "type", type);
    }
    Tabs(level);
    text += "</resource>\n";
  }

  const NamedHostsNetwork& m_network;
  NetworkStructureCounts& m_counts;
};

}  // namespace

std::string WriteNetworkStructure(const DuzStore& tree, const NamedHostsNetwork& network,
                                  NetworkStructureCounts& counts) {
  counts = {};
  StructureWriter writer(network, counts);
  writer.text = "<?xml version='1.0' ?>\n\n<netstruct  Version='100'>\n";
  writer.Children(*tree.Root(), 0);
  writer.text += "</netstruct>";
  return writer.text;
}

}  // namespace kvwiz
