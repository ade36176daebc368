// The links an old-style site map found, in discovery order (which is also the crawl order).
// An address is looked up by hash, so a list of many thousand links stays fast to extend.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace kvwiz {

struct CLink {
  std::u16string address;
  int32_t kind = 0;
  bool met = false;     // the address had been collected from an earlier page
  int32_t children = 0;
  int32_t parent = -1;  // index of the page it was found on; -1 for a start address
};

class CLinkList {
 public:
  // A link found again since `fromIndex` answers its index and nothing is added; one found
  // before it is added again, marked met. Answers -1 when the list is full.
  int32_t Add(const std::u16string& address, int32_t kind, int32_t fromIndex, int32_t parent);
  // Bounds the list below kMaxLinks.
  void SetLimit(int32_t limit) { m_limit = limit > 0 && limit < kMaxLinks ? limit : kMaxLinks; }

  int32_t Count() const { return static_cast<int32_t>(m_links.size()); }
  const CLink& At(int32_t index) const { return m_links[static_cast<size_t>(index)]; }
  CLink& At(int32_t index) { return m_links[static_cast<size_t>(index)]; }
  const std::vector<CLink>& Links() const { return m_links; }

  // No crawl grows the list beyond this many links.
  static constexpr int32_t kMaxLinks = 100000;


 private:
  int32_t m_limit = kMaxLinks;
  std::vector<CLink> m_links;
  std::unordered_map<std::u16string, int32_t> m_lastIndex;  // address -> its latest entry
};

}  // namespace kvwiz
