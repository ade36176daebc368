#include "model/cells/objects/pending_list.h"

#include <algorithm>

#include "model/cells/objects/cache_lines.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/property.h"
#include "model/cells/objects/si_owner.h"

static_assert(KVPendingList::kCellSlotCount == CKVProperty::kNoPendingSlot);

KVPendingList::KVPendingList(size_t cellSlotLimit)
    : m_cellSlotLimit(std::min(cellSlotLimit, kCellSlotCount)) {}

size_t KVPendingList::Position(const CKVProperty* cell) const {
  if (cell == nullptr) return kNone;
  size_t slot = cell->GetPendingSlot();
  if (slot >= m_cellSlotLimit) {
    const size_t* far = m_farCells.Find(cell);
    if (far == nullptr) return kNone;
    slot = *far;
  }
  // A position the cell kept from an earlier scope, or from before it was taken out, points
  // past the end or at another cell (or at a gap).
  return slot < m_items.size() && m_items[slot].cell == cell ? slot : kNone;
}

void KVPendingList::Place(size_t position) {
  CKVProperty* cell = m_items[position].cell;
  if (position < m_cellSlotLimit) {
    cell->SetPendingSlot(static_cast<uint32_t>(position));
  } else {
    cell->SetPendingSlot(CKVProperty::kNoPendingSlot);
    m_farCells.Set(cell, position);
  }
}

void KVPendingList::PrefetchAhead(size_t position) const {
  // Each step is one formula's recalculation; each fetch is given a few steps to arrive before
  // the next one needs what it brought (the cell holds the formula's address; the formula record
  // holds a short formula's tokens itself and a longer one's address).
  constexpr size_t kCellDistance = 12;
  constexpr size_t kFormulaDistance = 8;
  constexpr size_t kTokenDistance = 4;
  // A long formula's first lines of tokens; it brings the rest in as it walks.
  constexpr size_t kTokenLines = 4;
  const size_t count = m_items.size();
  if (position + kCellDistance < count) {
    if (const CKVProperty* cell = m_items[position + kCellDistance].cell) __builtin_prefetch(cell);
  }
  if (position + kFormulaDistance < count) {
    if (const CKVProperty* cell = m_items[position + kFormulaDistance].cell) {
      // The record with the tokens it holds itself.
      if (const KVFormula* formula = cell->GetFormula()) PrefetchBytes(formula, sizeof(KVFormula));
    }
  }
  if (position + kTokenDistance < count) {
    if (const CKVProperty* cell = m_items[position + kTokenDistance].cell) {
      const KVFormula* formula = cell->GetFormula();
      if (formula != nullptr && !formula->Tokens().IsInline()) {
        const KVTokenList& tokens = formula->Tokens();
        const char* begin = reinterpret_cast<const char*>(tokens.data());
        const char* end = reinterpret_cast<const char*>(tokens.data() + tokens.size());
        for (size_t line = 0; line < kTokenLines && begin + 64 * line < end; ++line) {
          __builtin_prefetch(begin + 64 * line);
        }
      }
    }
  }
}

void KVPendingList::Append(CKVProperty* cell, CKVSIOwner* owner) {
  size_t position = m_items.size();
  bool sameRun = position > 0 && m_items.back().owner == owner;
  m_items.push_back({cell, owner});
  if (!sameRun) StartRun(position);
  Place(position);
}

size_t KVPendingList::LastRun(const CKVSIOwner* owner) const {
  if (owner == nullptr) return kNone;
  size_t run = owner->GetPendingRunPlace();
  if (run >= m_cellSlotLimit) {
    const size_t* far = m_farRuns.Find(owner);
    if (far == nullptr) return kNone;
    run = *far;
  }
  // A run kept from an earlier scope, or from before the owner was taken out, lies past the end
  // or starts at another owner's slot: a run's first slot keeps its owner while it is listed.
  return run < m_runs.size() && m_items[m_runs[run].start].owner == owner ? run : kNone;
}

void KVPendingList::SetLastRun(CKVSIOwner* owner, size_t run) {
  if (owner == nullptr) return;
  if (run < m_cellSlotLimit) {
    owner->SetPendingRunPlace(static_cast<uint32_t>(run));
  } else {
    owner->SetPendingRunPlace(CKVSIOwner::kNoListPlace);
    m_farRuns.Set(owner, run);
  }
}

void KVPendingList::StartRun(size_t position) {
  CKVSIOwner* owner = m_items[position].owner;
  m_runs.push_back({position, LastRun(owner)});
  SetLastRun(owner, m_runs.size() - 1);
}

void KVPendingList::TakeOut(size_t position) {
  if (position >= m_cellSlotLimit) m_farCells.Erase(m_items[position].cell);
  m_items[position].cell = nullptr;
  ++m_gaps;
}

void KVPendingList::Remove(const CKVProperty* cell) {
  const size_t position = Position(cell);
  if (position == kNone) return;
  TakeOut(position);
  if (m_gaps * 2 > m_items.size()) CloseGaps();
}

void KVPendingList::RemoveOwner(const CKVSIOwner* owner) {
  const size_t last = LastRun(owner);
  if (last == kNone) return;
  if (last >= m_cellSlotLimit) m_farRuns.Erase(owner);
  // Runs of one owner are parted by another owner's slot, so each walk stops at its run's end.
  for (size_t run = last; run != kNone; run = m_runs[run].previous) {
    for (size_t p = m_runs[run].start; p < m_items.size() && m_items[p].owner == owner; ++p) {
      if (m_items[p].cell != nullptr) TakeOut(p);
      m_items[p].owner = nullptr;  // an owner later met at this address starts afresh
    }
  }
  if (m_gaps * 2 > m_items.size()) CloseGaps();
}

void KVPendingList::CloseGaps() {
  size_t kept = 0;
  for (const KVCellAndOwner& item : m_items) {
    if (item.cell != nullptr) m_items[kept++] = item;
  }
  m_items.resize(kept);
  m_runs.clear();
  m_farRuns.Clear();
  m_farCells.Clear();
  for (size_t i = 0; i < kept; ++i) {
    if (i == 0 || m_items[i - 1].owner != m_items[i].owner) StartRun(i);
    Place(i);
  }
  m_gaps = 0;
}

const std::vector<KVCellAndOwner>& KVPendingList::Items() {
  if (m_gaps > 0) CloseGaps();
  return m_items;
}

void KVPendingList::Clear() {
  // The cells keep their positions: against an empty list they point past the end.
  m_items.clear();
  m_runs.clear();
  m_farRuns.Clear();
  m_farCells.Clear();
  m_gaps = 0;
}
