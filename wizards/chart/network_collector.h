// Collects the network tree below the root on the scanning thread: the children of each item
// come from the network scanner, level by level, until the depth limit or a cancel.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "wizards/chart/stores.h"

namespace kvwiz {

class NetworkChildrenSource {
 public:
  virtual ~NetworkChildrenSource() = default;
  // The children of `parent` (null for the top level, whose items hang below `root`), numbered
  // consecutively from `firstId`; null or empty when there are none.
  virtual std::unique_ptr<DuzChildren> Children(DuzItem* parent, int32_t firstId,
                                                RootDuzItem& root,
                                                const std::atomic<bool>& cancel) = 0;
};

inline constexpr int32_t kNetworkScanDepth = 128;

class NetworkCollector {
 public:
  // Builds the whole tree; `cancel`, set from another thread, ends it where it stands.
  NetworkCollector(NetworkChildrenSource& source, std::atomic<bool>& cancel,
                   int32_t maxDepth = kNetworkScanDepth);
  void Cancel() { m_cancel = true; }
  bool Cancelled() const { return m_cancel; }
  DuzStore& Items() { return m_store; }

 private:
  std::unique_ptr<DuzChildren> Collect(DuzItem* parent, int32_t depth);

  DuzStore m_store;
  int32_t m_nextId = 2;  // the root is 1
  NetworkChildrenSource& m_source;
  int32_t m_maxDepth;
  std::atomic<bool>& m_cancel;
};

}  // namespace kvwiz
