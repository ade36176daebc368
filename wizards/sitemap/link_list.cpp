#include "wizards/sitemap/link_list.h"

namespace kvwiz {

int32_t CLinkList::Add(const std::u16string& address, int32_t kind, int32_t fromIndex,
                       int32_t parent) {
  bool met = false;
  const auto found = m_lastIndex.find(address);
  if (found != m_lastIndex.end()) {
    // Entries since fromIndex are of the page being read: one address has at most one of them,
    // and it is the latest entry of that address.
    if (found->second >= fromIndex) return found->second;
    met = true;
  }
  if (Count() >= m_limit) return -1;
  const int32_t index = Count();
  m_links.push_back(CLink{address, kind, met, 0, parent});
  if (parent >= 0 && parent < index) ++m_links[static_cast<size_t>(parent)].children;
  m_lastIndex[address] = index;
  return index;
}

}  // namespace kvwiz
