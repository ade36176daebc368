/*
 * Keeps the dependants in one vector: a front part of m_sorted entries ordered by cell address,
 * then a tail of registrations that arrived out of order. Insert and Erase search the front part
 * by bisection, and a removed entry keeps its cell but loses its owner, so the order survives.
 * Settle merges the tail and squeezes out the gaps, and Items calls it before handing out the
 * list. The prefetch methods leave the list as it is, gaps and tail included.
 */
#include "model/cells/objects/dependant_list.h"

#include <algorithm>
#include <functional>

#include "model/cells/objects/cache_lines.h"
#include "model/cells/property.h"

namespace {

// std::less gives a total order even for pointers to unrelated objects, which the built-in < does
// not promise.
bool CellBefore(const KVCellAndOwner& a, const CKVProperty* cell) {
  return std::less<const CKVProperty*>()(a.cell, cell);
}

bool ByCell(const KVCellAndOwner& a, const KVCellAndOwner& b) { return CellBefore(a, b.cell); }

}  // namespace

bool KVDependantList::Insert(const KVCellAndOwner& dependant) {
  if (dependant.cell == nullptr || dependant.owner == nullptr) return false;
  // Once one entry waits, later new cells join the tail too, even those past the last ordered
  // cell, until Settle runs.
  const bool settled = m_sorted == m_items.size();
  // Cells mostly arrive in address order: try the end first.
  if (settled && (m_items.empty() || CellBefore(m_items.back(), dependant.cell))) {
    m_items.push_back(dependant);
    ++m_sorted;
    return true;
  }
  auto end = m_items.begin() + static_cast<std::ptrdiff_t>(m_sorted);
  auto it = std::lower_bound(m_items.begin(), end, dependant.cell, CellBefore);
  if (it != end && it->cell == dependant.cell) {
    if (it->owner != nullptr) return false;
    it->owner = dependant.owner;  // fills its own gap
    --m_gaps;
    return true;
  }
  m_items.push_back(dependant);  // waits behind the ordered part
  return true;
}

bool KVDependantList::Erase(const CKVProperty* cell) {
  // The search covers the ordered part alone, so a cell still waiting in the tail would otherwise
  // be reported as not listed.
  if (m_sorted != m_items.size()) Settle();
  auto end = m_items.begin() + static_cast<std::ptrdiff_t>(m_sorted);
  auto it = std::lower_bound(m_items.begin(), end, cell, CellBefore);
  if (it == end || it->cell != cell || it->owner == nullptr) return false;
  // The cell pointer stays as the search key. With four entries, two gaps are kept and the third
  // removal (3 * 2 > 4) closes them.
  it->owner = nullptr;
  // Gaps are closed once they are half the list, so each removal costs O(1) on average.
  if (++m_gaps * 2 > m_items.size()) Settle();
  return true;
}

const std::vector<KVCellAndOwner>& KVDependantList::Items() {
  Settle();
  return m_items;
}

void KVDependantList::Settle() {
  if (m_sorted == m_items.size() && m_gaps == 0) return;
  auto middle = m_items.begin() + static_cast<std::ptrdiff_t>(m_sorted);
  std::sort(middle, m_items.end(), ByCell);
  std::inplace_merge(m_items.begin(), middle, m_items.end(), ByCell);
  size_t kept = 0;
  // kept never passes i, so compacting in place overwrites no entry still to be read.
  for (size_t i = 0; i < m_items.size(); ++i) {
    const KVCellAndOwner d = m_items[i];
    if (d.owner == nullptr) continue;                            // a gap
    if (kept > 0 && m_items[kept - 1].cell == d.cell) continue;  // registered twice
    m_items[kept++] = d;
  }
  m_items.resize(kept);
  m_sorted = static_cast<uint32_t>(kept);
  m_gaps = 0;
}

void KVDependantList::Prefetch() const {
  // A cell's dependants mostly fit in two lines.
  PrefetchBytes(m_items.data(), std::min<size_t>(m_items.size() * sizeof(KVCellAndOwner), 128));
}

void KVDependantList::PrefetchCells(size_t count) const {
  for (size_t i = 0; i < count && i < m_items.size(); ++i) __builtin_prefetch(m_items[i].cell);
}

void KVDependantList::PrefetchFormulas(size_t count) const {
  for (size_t i = 0; i < count && i < m_items.size(); ++i) {
    // A gap's cell may be gone.
    if (m_items[i].owner == nullptr) continue;
    if (const KVFormula* formula = m_items[i].cell->GetFormula()) __builtin_prefetch(formula);
  }
}
