// The dependants of one referenced cell in the change tracker: in the address order of the
// dependent cells, each cell once. Registering or removing a dependant costs O(log n) in any
// order, however many formulas read the cell: a registration that does not belong at the end
// waits unsorted behind the ordered part and a removal leaves a gap, both settled at the next read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CKVProperty;
class CKVSIOwner;

struct KVCellAndOwner {
  CKVProperty* cell = nullptr;
  CKVSIOwner* owner = nullptr;
};

class KVDependantList {
 public:
  // False for a cell already listed in order, or without cell or owner. A cell registered twice
  // while waiting to be sorted is kept once.
  bool Insert(const KVCellAndOwner& dependant);
  // False when the cell is not listed.
  bool Erase(const CKVProperty* cell);
  bool Empty() const { return m_items.size() == m_gaps; }
  // The dependants in address order.
  const std::vector<KVCellAndOwner>& Items();
  // Asks for the first lines of the list, which reading it will need.
  void Prefetch() const;
  // Asks for the first `count` dependent cells, in the order listed so far.
  void PrefetchCells(size_t count) const;
  // Asks for the formula records of the first `count` dependent cells (reading the cells).
  void PrefetchFormulas(size_t count) const;

 private:
  void Settle();

  std::vector<KVCellAndOwner> m_items;
  // 32 bits each: a referenced cell's whole entry in the tracker then takes 64 bytes, not 72.
  uint32_t m_sorted = 0;  // m_items[0, m_sorted) is in address order, gaps included
  uint32_t m_gaps = 0;    // removed dependants still in the ordered part, their owner null
};
