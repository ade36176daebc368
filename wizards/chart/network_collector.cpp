#include "wizards/chart/network_collector.h"

namespace kvwiz {

NetworkCollector::NetworkCollector(NetworkChildrenSource& source, std::atomic<bool>& cancel,
                                   int32_t maxDepth)
    : m_source(source), m_maxDepth(maxDepth), m_cancel(cancel) {
  m_store.Root()->children = Collect(nullptr, 0);
  int32_t count = 0;
  auto walk = m_store.CreateIterator();
  for (walk->Reset(0); walk->IsValid(); walk->Next(0)) ++count;
  m_store.SetCount(count);
}

std::unique_ptr<DuzChildren> NetworkCollector::Collect(DuzItem* parent, int32_t depth) {
  if (m_cancel) return nullptr;
  std::unique_ptr<DuzChildren> children =
      m_source.Children(parent, m_nextId, *m_store.Root(), m_cancel);
  if (!children) return nullptr;
  m_nextId += children->Count();
  if (depth >= m_maxDepth) return children;
  for (int32_t i = 0; i < children->Count() && !m_cancel; ++i) {
    DuzItem* child = children->At(static_cast<size_t>(i));
    child->children = Collect(child, depth + 1);
  }
  return children;
}

}  // namespace kvwiz
