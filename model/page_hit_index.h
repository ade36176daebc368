// The index of a page's member areas that point tests go through: a grid of square buckets over
// the members' world window, so a test visits only the members whose area may hold the point,
// topmost first, instead of every member of the page. Each bucket keeps its members' areas in
// z-order, so the usual one-bucket query neither sorts nor looks anything up elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/geometry/plane_geometry.h"

class CKVPaint;
class CKVPaintObjContainer;

class KVPageHitIndex {
 public:
  explicit KVPageHitIndex(const CKVPaintObjContainer& members) : m_members(members) {}
  KVPageHitIndex(const KVPageHitIndex&) = delete;
  KVPageHitIndex& operator=(const KVPageHitIndex&) = delete;

  // A paint entered the member list (or came back at another place in the z-order).
  void NoteEntered(CKVPaint* member);
  // A paint is leaving the member list; it is not touched again.
  void NoteLeft(CKVPaint* member);
  // The member's area (its frame, its text or anything inside it) may have changed: it is
  // measured again before the next query.
  void NoteChanged(CKVPaint* member);
  // Every member is measured again before the next query.
  void Invalidate() { m_rebuild = true; }

  // The members whose area grown by `reach` on every side holds the world point, topmost first.
  // The list stays valid until the next call.
  const std::vector<CKVPaint*>& Candidates(KV_DPOINT point, double reach);

  // The world box that a member's point test can answer inside, before any tolerance: its frame,
  // its text block's frame and, for a group, its members' areas.
  static KV_DRECT MeasureArea(CKVPaint& paint);

 private:
  struct Entry {
    CKVPaint* paint = nullptr;
    KV_DRECT area;
    int32_t order = 0;     // index in the member list, bottom 0
    uint32_t stamp = 0;    // the query that last listed it
    bool stale = true;     // its area is to be measured again
    bool placed = false;   // it sits in the buckets or in the wide list
    bool wide = false;     // too large (or too far out) for the buckets
  };
  // A member as a bucket lists it, topmost (highest order) first.
  struct CellMember {
    KV_DRECT area;
    int32_t order;
    int32_t slot;
  };
  struct CellRange {
    int64_t x0, y0, x1, y1;
  };

  void Rebuild();
  void Refresh();
  void Renumber();
  void Place(int32_t slot);
  void Unplace(int32_t slot);
  // The buckets the box touches, clipped to the grid (`clipped` says whether it was); false when
  // it touches none (or is not a finite box).
  bool CellRangeOf(const KV_DRECT& box, CellRange& range, bool* clipped = nullptr) const;
  // The bucket count of a box that fits the grid whole; 0 when some of it lies outside.
  int64_t CellsCovered(const KV_DRECT& box) const;
  std::vector<CellMember>& CellAt(int64_t x, int64_t y) {
    return m_grid[static_cast<size_t>((y - m_gridY0) * m_columns + (x - m_gridX0))];
  }
  void SizeGrid(double sizeSum, int32_t measured);
  int32_t NewSlot(CKVPaint* member);

  const CKVPaintObjContainer& m_members;
  std::vector<Entry> m_entries;
  std::vector<int32_t> m_freeSlots;
  std::unordered_map<const CKVPaint*, int32_t> m_slotOf;
  std::vector<std::vector<CellMember>> m_grid;
  int64_t m_gridX0 = 0;
  int64_t m_gridY0 = 0;
  int64_t m_columns = 0;
  int64_t m_rows = 0;
  std::vector<int32_t> m_wide;
  std::vector<int32_t> m_stale;
  std::vector<CKVPaint*> m_found;
  std::vector<int32_t> m_foundSlots;
  double m_cellSize = 100.0;
  size_t m_wideAtRebuild = 0;
  uint32_t m_stamp = 0;
  bool m_rebuild = true;
  bool m_orderStale = true;
};
