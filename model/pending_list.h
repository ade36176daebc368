// The cells queued for recalculation in one change scope, in the order queued, each once.
// Taking out one cell, or every cell of an owner that leaves, costs time in proportion to what
// is taken out: a removal leaves a gap, and the gaps are closed once they make up half the list.
#pragma once

#include <cstddef>
#include <vector>

#include "model/dependant_list.h"
#include "model/pointer_index.h"

class KVPendingList {
 public:
  bool Contains(const CKVProperty* cell) const { return m_index.Contains(cell); }
  // The cell must not be listed yet.
  void Append(CKVProperty* cell, CKVSIOwner* owner);
  void Remove(const CKVProperty* cell);
  // Takes out every cell queued for the owner.
  void RemoveOwner(const CKVSIOwner* owner);
  // The cells listed, gaps not counted.
  size_t Size() const { return m_index.Size(); }

  // Walking while the list may change: positions run up to SlotCount(), which counts the gaps;
  // a gap has a null cell. Closing gaps moves later cells forward.
  size_t SlotCount() const { return m_items.size(); }
  const KVCellAndOwner& Slot(size_t position) const { return m_items[position]; }

  // The cells of a large scope lie scattered over the heap, and each lookup, cell and formula
  // record read would wait for memory in turn. Walks that know the cells coming next ask for
  // them ahead, so the waits overlap: before queueing `cell` (its index slot and the cell), and
  // before recalculating at `position` (the cells, formula records and tokens a few slots on).
  void PrefetchForQueueing(const CKVProperty* cell) const;
  void PrefetchAhead(size_t position) const;

  // The cells in the order queued, without gaps.
  const std::vector<KVCellAndOwner>& Items();
  void Clear();

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // An owner's cells come mostly one after another: a run is a stretch of one owner's slots.
  struct Run {
    size_t start;
    size_t previous;  // the owner's run before this one
  };

  void TakeOut(size_t position);
  void CloseGaps();
  void StartRun(size_t position);

  // A gap keeps its owner while its owner is listed, so the runs stay whole.
  std::vector<KVCellAndOwner> m_items;
  std::vector<Run> m_runs;
  KVPointerIndex m_index;    // cell -> position
  KVPointerIndex m_lastRun;  // owner -> its last run
  size_t m_gaps = 0;
};
