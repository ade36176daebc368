// The index of a page's member areas that point tests go through: a grid of square buckets over
// the members' world window, so a test visits only the members whose area may hold the point,
// topmost first, instead of every member of the page. A member sits in every bucket its pick box
// (its area grown by the pick tolerance) touches, in z-order, so the usual query reads the one
// bucket under the point from the top and stops at the first hit. A plain shape's frame is also
// kept in its own axes and its text apart, each grown only as far as its own point test reaches,
// so a point beside a turned line or a shape's frame is turned away without reading the shape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

class CKVPaint;
class CKVPaintObjContainer;
class CKVPlaceObject;
class CKVTool;

class KVPageHitIndex {
 public:
  explicit KVPageHitIndex(const CKVPaintObjContainer& members) : m_members(members) {}
  KVPageHitIndex(const KVPageHitIndex&) = delete;
  KVPageHitIndex& operator=(const KVPageHitIndex&) = delete;

  // A paint entered the member list (or came back at another place in the z-order).
  void NoteEntered(CKVPaint* member);
  // A paint is leaving the member list; it is not touched again.
  void NoteLeft(CKVPaint* member);
  // The member's area or placement (its frame, its turn, its text or anything inside it) may
  // have changed: it is measured again before the next query.
  void NoteChanged(CKVPaint* member);
  // Every member is measured again before the next query.
  void Invalidate() { m_rebuild = true; }

  // The members whose area grown by `reach` on every side holds the world point, topmost first.
  // The list stays valid until the next call.
  const std::vector<CKVPaint*>& Candidates(KV_DPOINT point, double reach);
  // The topmost answer of the members' own point tests (`HitTestRect`) with the tool's tolerance,
  // asked from the top down among the members that may answer; null when none does.
  CKVPlaceObject* HitTopmost(const CKVTool& tool, KV_DPOINT point);

  // The world box that a member's point test can answer inside, before any tolerance: its frame,
  // its text block's frame and, for a group, its members' areas.
  static KV_DRECT MeasureArea(CKVPaint& paint);

  // The members whose reach meets the world box, bottom (first in the member list) first: a
  // member reaches `reach` plus `reachPerWeight` times its line weight beyond its area and the
  // box of its width and height. The repaint finds the members near a changed area with it.
  // The list stays valid until the next call.
  const std::vector<CKVPaint*>& MembersNear(const KV_DRECT& box, double reach, double reachPerWeight);

 private:
  struct Entry {
    CKVPaint* paint = nullptr;
    KV_DRECT area;
    // For a plain shape: its local frame, the turn from world to local steps around the world
    // centre of the frame, and the world bounds of its frame and its text block.
    KV_DRECT localFrame;
    KV_DPOINT centre;
    KV_DPOINT localCentre;
    KV_DPOINT along;
    KV_DPOINT across;
    KV_DRECT frame;
    KV_DRECT text;
    KV_DRECT placedBox;    // the pick box its buckets were chosen by
    KV_DRECT drawBox;      // its area with the box of its width and height
    double lineWeight = 0.0;
    int32_t order = 0;     // index in the member list, bottom 0
    uint32_t stamp = 0;    // the query that last listed it
    bool stale = true;     // its area is to be measured again
    bool placed = false;   // it sits in the buckets or in the wide list
    bool wide = false;     // too large (or too far out) for the buckets
    bool plainShape = false;
    bool hasText = false;
  };
  // A member's area rounded outwards to floats.
  struct HitBox {
    float left, top, right, bottom;
  };
  // Where a member's own point test can answer for the pick tolerance. A plain shape's frame is
  // tested in the shape's own axes: (point - centre) turned by the rows `along` and `across`
  // lands in `frame` (the local frame grown by the tolerance, less the centre's local point).
  // Its text block's frame is tested by its world bounds (empty without text). Other members
  // take their area grown by the turned tolerance, in world axes.
  struct Pick {
    KV_DPOINT centre;
    KV_DPOINT along;   // the local coordinates' change for a world step in x
    KV_DPOINT across;  // the same for a step in y
    HitBox frame;
    CKVPaint* paint;
    HitBox text;
  };
  struct CellEntry {
    HitBox box;  // the pick box
    int32_t slot;
  };
  // The members of a bucket (or of the wide list), topmost (highest order) first: their pick
  // boxes and slots side by side, compact to read, and their orders apart.
  struct Cell {
    std::vector<CellEntry> entries;
    std::vector<int32_t> orders;
    void Insert(const CellEntry& entry, int32_t order);
    void Remove(int32_t slot);
    // After the orders changed.
    void SortTopmostFirst();
  };
  struct CellRange {
    int64_t x0, y0, x1, y1;
  };

  // Brings the index up to date for a query with this pick tolerance (per axis); false when the
  // query finds nothing.
  bool Prepare(KV_DPOINT point, double tolerance);
  void Measure(Entry& entry);
  // The part of Measure that point tests read.
  void MeasurePoints(Entry& entry);
  void Rebuild();
  // Places every member again, for a new pick tolerance.
  void Replace();
  void Refresh();
  void Renumber();
  void Place(int32_t slot);
  void Unplace(int32_t slot);
  // The buckets the box touches, clipped to the grid (`clipped` says whether it was); false when
  // it touches none (or is not a finite box).
  bool CellRangeOf(const KV_DRECT& box, CellRange& range, bool* clipped = nullptr) const;
  // The members of the range's cells and the wide ones that `accept` takes, each once, in drawing
  // order or, with `topmostFirst`, topmost first.
  template <class Accept>
  const std::vector<CKVPaint*>& CollectMembers(bool inGrid, const CellRange& range, bool topmostFirst,
                                               Accept accept);
  // The bucket holding the point; null outside the grid.
  const Cell* CellUnder(KV_DPOINT point) const;
  Cell& CellAt(int64_t x, int64_t y) {
    return m_grid[static_cast<size_t>((y - m_gridY0) * m_columns + (x - m_gridX0))];
  }
  void SizeGrid(double sizeSum, int32_t measured);
  int32_t NewSlot(CKVPaint* member);

  const CKVPaintObjContainer& m_members;
  std::vector<Entry> m_entries;
  std::vector<int32_t> m_freeSlots;
  std::unordered_map<const CKVPaint*, int32_t> m_slotOf;
  std::vector<Cell> m_grid;
  int64_t m_gridX0 = 0;
  int64_t m_gridY0 = 0;
  int64_t m_columns = 0;
  int64_t m_rows = 0;
  Cell m_wide;
  std::vector<int32_t> m_stale;
  std::vector<CKVPaint*> m_found;
  std::vector<int32_t> m_foundSlots;
  double m_cellSize = 100.0;
  std::vector<Pick> m_pick;  // by slot
  // The tolerance the pick boxes were grown by: the largest asked for, while the grown boxes stay
  // within half a bucket of their areas. A query of a larger one gathers from several buckets.
  double m_pickTolerance = 0.0;
  // No member measured since the last rebuild has a heavier line.
  double m_maxLineWeight = 0.0;
  size_t m_wideAtRebuild = 0;
  uint32_t m_stamp = 0;
  bool m_rebuild = true;
  bool m_orderStale = true;
};
