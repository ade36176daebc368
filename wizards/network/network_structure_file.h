// The network structure file: the scanned tree as nested "resource" elements with their names,
// display types, addresses and contents, indented with tabs.
#pragma once

#include <cstdint>
#include <string>

namespace kvwiz {

class DuzStore;
class NamedHostsNetwork;

struct NetworkStructureCounts {
  int32_t resources = 0;
  int32_t servers = 0;
  int32_t printers = 0;
  int32_t disks = 0;
};

// The tree a collection made from `network`, in UTF-8.
std::string WriteNetworkStructure(const DuzStore& tree, const NamedHostsNetwork& network,
                                  NetworkStructureCounts& counts);

}  // namespace kvwiz
