// The cells queued for recalculation in one change scope, in the order queued, each once.
// Taking out one cell, or every cell of an owner that leaves, costs time in proportion to what
// is taken out: a removal leaves a gap, and the gaps are closed once they make up half the list.
// Each listed cell carries its own position, and each owner its last run of cells, so asking
// whether a cell is listed, or where an owner's cells are, reads the cell or the owner (which
// queueing reads anyway) instead of a table as large as the scope.
#pragma once

#include <cstddef>
#include <vector>

#include "model/cells/objects/dependant_list.h"
#include "model/cells/objects/pointer_index.h"

class KVPendingList {
 public:
  // The positions a cell can hold (CKVProperty::kNoPendingSlot).
  static constexpr size_t kCellSlotCount = (size_t{1} << 29) - 1;

  KVPendingList() = default;
  // Positions from `cellSlotLimit` on, and runs from it on, are looked up in a table instead of
  // read from the cell or owner: a cell holds fewer bits than a position may need. Tests lower
  // the limit.
  explicit KVPendingList(size_t cellSlotLimit);

  bool Contains(const CKVProperty* cell) const { return Position(cell) != kNone; }
  // The cell must not be listed yet.
  void Append(CKVProperty* cell, CKVSIOwner* owner);
  void Remove(const CKVProperty* cell);
  // Takes out every cell queued for the owner.
  void RemoveOwner(const CKVSIOwner* owner);
  // The cells listed, gaps not counted.
  size_t Size() const { return m_items.size() - m_gaps; }

  // Walking while the list may change: positions run up to SlotCount(), which counts the gaps;
  // a gap has a null cell. Closing gaps moves later cells forward.
  size_t SlotCount() const { return m_items.size(); }
  const KVCellAndOwner& Slot(size_t position) const { return m_items[position]; }

  // The cells of a large scope lie scattered over the heap, and each cell and formula record
  // read would wait for memory in turn. Walks that know the cells coming next ask for them
  // ahead, so the waits overlap: before recalculating at `position`, the cells, formula records
  // and tokens a few slots on.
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

  // The cell's position when it is listed, else kNone.
  size_t Position(const CKVProperty* cell) const;
  // Tells the cell at `position` where it is.
  void Place(size_t position);
  void TakeOut(size_t position);
  void CloseGaps();
  void StartRun(size_t position);
  // The owner's last run when it has cells listed, else kNone.
  size_t LastRun(const CKVSIOwner* owner) const;
  void SetLastRun(CKVSIOwner* owner, size_t run);

  // A gap keeps its owner while its owner is listed, so the runs stay whole.
  std::vector<KVCellAndOwner> m_items;
  std::vector<Run> m_runs;
  KVPointerIndex m_farRuns;   // owner -> its last run, for runs from m_cellSlotLimit on
  KVPointerIndex m_farCells;  // cell -> position, for positions from m_cellSlotLimit on
  size_t m_cellSlotLimit = kCellSlotCount;
  size_t m_gaps = 0;
};
