/*
 * Finds the page members whose areas may hold a world point. Every member has a slot in m_entries,
 * and a placed slot sits either in each grid bucket its area touches or in the wide list. The Note
 * methods mostly queue work, and Candidates settles it before looking anything up: rebuild, then
 * refresh, then renumber. Buckets hold copies of a member's area and order, so a changed area
 * means taking the slot out and placing it again, and a changed z-order means rewriting and
 * sorting the buckets.
 */
#include "model/page_hit_index.h"

#include <algorithm>
#include <cmath>

#include "model/containers.h"
#include "model/paint.h"

namespace {

// A member spanning more buckets than this, or reaching outside the grid, is kept in the wide
// list, looked at by every query.
constexpr int64_t kMaxCellsPerMember = 64;
// Bucket numbers stay far inside int64 arithmetic.
constexpr double kMaxCellIndex = 1.0e9;
// The grid holds at most this many buckets per member (and a floor for small pages), so a member
// far from the others coarsens the buckets instead of allocating without bound.
constexpr int64_t kCellsPerMember = 8;
// The per-member allowance overtakes this floor above 512 members.
constexpr int64_t kMinGridCells = 4096;

// The edges count as inside, and an area with a NaN edge holds no point.
bool Holds(const KV_DRECT& a, KV_DPOINT point, double reach) {
  return point.x >= a.left - reach && point.x <= a.right + reach && point.y >= a.top - reach &&
         point.y <= a.bottom + reach;
}

void ExtendHitArea(KV_DRECT& box, const KV_DRECT& by) {
  box.left = std::min(box.left, by.left);
  box.top = std::min(box.top, by.top);
  box.right = std::max(box.right, by.right);
  box.bottom = std::max(box.bottom, by.bottom);
}

}  // namespace

KV_DRECT KVPageHitIndex::MeasureArea(CKVPaint& paint) {
  KV_DRECT area = paint.GetWorldFrameBounds();
  if (CKVText* text = paint.FindTextBlock()) ExtendHitArea(area, text->GetWorldFrameBounds());
  if (CKVGroup* group = paint.AsGroup()) {
    // Goes down through nested groups, so a member sticking out of its group's frame can still be
    // hit.
    for (const auto& member : group->Children()) ExtendHitArea(area, MeasureArea(*member));
  }
  return area;
}

void KVPageHitIndex::NoteEntered(CKVPaint* member) {
  m_orderStale = true;
  // A pending rebuild reads the whole member list anyway, so nothing needs queuing.
  if (m_rebuild || member == nullptr) return;
  auto found = m_slotOf.find(member);
  if (found != m_slotOf.end()) {
    // A member that is already known has only moved in the z-order or changed; a second slot would
    // list it twice.
    NoteChanged(member);
    return;
  }
  m_stale.push_back(NewSlot(member));
}

void KVPageHitIndex::NoteLeft(CKVPaint* member) {
  m_orderStale = true;
  if (m_rebuild) return;
  auto found = m_slotOf.find(member);
  if (found == m_slotOf.end()) return;
  const int32_t slot = found->second;
  // Must come before the entry is wiped, since the stored area and wide flag tell where the slot
  // sits.
  Unplace(slot);
  m_entries[static_cast<size_t>(slot)] = Entry{};
  m_freeSlots.push_back(slot);
  m_slotOf.erase(found);
  // A freed slot may still wait in the stale list; Refresh skips empty entries.
}

void KVPageHitIndex::NoteChanged(CKVPaint* member) {
  if (m_rebuild) return;
  auto found = m_slotOf.find(member);
  if (found == m_slotOf.end()) return;
  Entry& entry = m_entries[static_cast<size_t>(found->second)];
  // The flag keeps a member that changes many times between queries in the list once. The old area
  // stays until Refresh, which needs it to find the old buckets.
  if (entry.stale) return;
  entry.stale = true;
  m_stale.push_back(found->second);
}

const std::vector<CKVPaint*>& KVPageHitIndex::Candidates(KV_DPOINT point, double reach) {
  m_found.clear();
  m_foundSlots.clear();
  if (m_rebuild) Rebuild();
  Refresh();
  // Comes last because both Rebuild and Refresh can leave the order stale, and the buckets must be
  // sorted before they are read.
  if (m_orderStale) Renumber();
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(reach)) return m_found;
  reach = std::max(reach, 0.0);
  CellRange range;
  const bool inGrid =
      CellRangeOf({point.x - reach, point.y - reach, point.x + reach, point.y + reach}, range);
  if (inGrid && m_wide.empty() && range.x0 == range.x1 && range.y0 == range.y1) {
    // One bucket, already in z-order: no duplicates, nothing to sort.
    for (const CellMember& member : CellAt(range.x0, range.y0)) {
      if (Holds(member.area, point, reach)) {
        m_found.push_back(m_entries[static_cast<size_t>(member.slot)].paint);
      }
    }
    return m_found;
  }
  // A member in four buckets is met four times; the stamp lets only the first through. Counting up
  // before use keeps the first stamp apart from the 0 of a fresh entry.
  ++m_stamp;
  auto consider = [&](int32_t slot, const KV_DRECT& area) {
    Entry& entry = m_entries[static_cast<size_t>(slot)];
    if (entry.stamp == m_stamp) return;
    entry.stamp = m_stamp;
    if (Holds(area, point, reach)) m_foundSlots.push_back(slot);
  };
  if (inGrid) {
    for (int64_t y = range.y0; y <= range.y1; ++y) {
      for (int64_t x = range.x0; x <= range.x1; ++x) {
        for (const CellMember& member : CellAt(x, y)) consider(member.slot, member.area);
      }
    }
  }
  // Looked at even when the point lies outside the grid, as members reaching beyond it are kept
  // here.
  for (int32_t slot : m_wide) consider(slot, m_entries[static_cast<size_t>(slot)].area);
  std::sort(m_foundSlots.begin(), m_foundSlots.end(), [this](int32_t a, int32_t b) {
    return m_entries[static_cast<size_t>(a)].order > m_entries[static_cast<size_t>(b)].order;
  });
  for (int32_t slot : m_foundSlots) m_found.push_back(m_entries[static_cast<size_t>(slot)].paint);
  return m_found;
}

// Works in two passes, because the bucket size depends on the areas of all members: measure
// everything, size the grid, then place. Orders are still 0 at that point, so the order is marked
// stale for Renumber.
void KVPageHitIndex::Rebuild() {
  m_entries.clear();
  m_freeSlots.clear();
  m_slotOf.clear();
  m_grid.clear();
  m_wide.clear();
  m_stale.clear();
  double sizeSum = 0.0;
  int32_t measured = 0;
  for (const auto& member : m_members.Children()) {
    const int32_t slot = NewSlot(member.get());
    Entry& entry = m_entries[static_cast<size_t>(slot)];
    entry.area = MeasureArea(*member);
    entry.stale = false;
    const double size = std::max(entry.area.right - entry.area.left,
                                 entry.area.bottom - entry.area.top);
    // An infinite or NaN size would spoil the average that sets the bucket size.
    if (std::isfinite(size)) {
      sizeSum += size;
      ++measured;
    }
  }
  m_stale.clear();
  SizeGrid(sizeSum, measured);
  for (int32_t slot = 0; slot < static_cast<int32_t>(m_entries.size()); ++slot) Place(slot);
  // The baseline for Refresh: with 10 wide members here and 400 entries, it rebuilds once more
  // than 2 * 10 + 50 = 70 are wide.
  m_wideAtRebuild = m_wide.size();
  m_rebuild = false;
  m_orderStale = true;
}

void KVPageHitIndex::Refresh() {
  for (int32_t slot : m_stale) {
    Entry& entry = m_entries[static_cast<size_t>(slot)];
    // A slot freed and reused between two queries can be listed twice; the first visit clears
    // stale, so the second is skipped.
    if (entry.paint == nullptr || !entry.stale) continue;
    // The slot is taken out while the entry still has the area it was placed with.
    Unplace(slot);
    entry.area = MeasureArea(*entry.paint);
    entry.stale = false;
    Place(slot);
  }
  m_stale.clear();
  // Members that grew past the buckets make every query slower: size the buckets anew.
  if (m_wide.size() > 32 && m_wide.size() > 2 * m_wideAtRebuild + m_entries.size() / 8) Rebuild();
}

void KVPageHitIndex::Renumber() {
  int32_t order = 0;
  for (const auto& member : m_members.Children()) {
    auto found = m_slotOf.find(member.get());
    if (found != m_slotOf.end()) m_entries[static_cast<size_t>(found->second)].order = order;
    ++order;
  }
  // Each bucket carries its own copies of the orders, so they are rewritten and sorted again,
  // highest first.
  for (std::vector<CellMember>& cell : m_grid) {
    for (CellMember& member : cell) member.order = m_entries[static_cast<size_t>(member.slot)].order;
    std::sort(cell.begin(), cell.end(),
              [](const CellMember& a, const CellMember& b) { return a.order > b.order; });
  }
  m_orderStale = false;
}

// Ten members whose longer sides add up to 500 give buckets of 2 * 500 / 10 = 100. The lower bound
// of 1 keeps members without extent from giving a zero size, and with nothing measured the former
// size stays.
void KVPageHitIndex::SizeGrid(double sizeSum, int32_t measured) {
  // Buckets about twice the typical member: most members sit in one to four of them.
  if (measured > 0) m_cellSize = std::max(2.0 * sizeSum / measured, 1.0);
  // The window of the members' areas, with a bucket of room each way for small moves.
  KV_DRECT window{0.0, 0.0, 0.0, 0.0};
  bool any = false;
  for (const Entry& entry : m_entries) {
    const KV_DRECT& a = entry.area;
    if (entry.paint == nullptr || !std::isfinite(a.left) || !std::isfinite(a.top) ||
        !std::isfinite(a.right) || !std::isfinite(a.bottom)) {
      continue;
    }
    // The first finite area replaces the zero box, so the origin is not drawn into the window.
    if (!any) window = a;
    ExtendHitArea(window, a);
    any = true;
  }
  const int64_t limit =
      std::max<int64_t>(kMinGridCells, kCellsPerMember * static_cast<int64_t>(m_entries.size()));
  for (;;) {
    const double x0 = std::floor(window.left / m_cellSize) - 1;
    const double y0 = std::floor(window.top / m_cellSize) - 1;
    const double x1 = std::floor(window.right / m_cellSize) + 1;
    const double y1 = std::floor(window.bottom / m_cellSize) + 1;
    // Counted in double, so a huge window is compared with the limit before anything is converted
    // to an integer. With buckets of 100, a window from 0 to 950 runs from -1 to 10, which is 12
    // columns.
    const double cells = (x1 - x0 + 1) * (y1 - y0 + 1);
    if (std::fabs(x0) < kMaxCellIndex && std::fabs(y0) < kMaxCellIndex &&
        std::fabs(x1) < kMaxCellIndex && std::fabs(y1) < kMaxCellIndex &&
        cells <= static_cast<double>(limit)) {
      m_gridX0 = static_cast<int64_t>(x0);
      m_gridY0 = static_cast<int64_t>(y0);
      m_columns = static_cast<int64_t>(x1 - x0 + 1);
      m_rows = static_cast<int64_t>(y1 - y0 + 1);
      break;
    }
    // Far-flung members: coarser buckets until the window fits the allowance.
    m_cellSize *= 2.0;
    // Ends the doubling when no size fits: a single bucket remains, and members outside it go to
    // the wide list.
    if (!std::isfinite(m_cellSize)) {
      m_cellSize = 100.0;
      m_gridX0 = m_gridY0 = 0;
      m_columns = m_rows = 1;
      break;
    }
  }
  m_grid.assign(static_cast<size_t>(m_columns * m_rows), {});
}

// Works relative to the grid's corner to clip, then returns absolute bucket numbers. With buckets
// of 100 and m_gridX0 at -1, a box from 150 to 320 is 2 to 4 within the grid and comes back as 1
// to 3.
bool KVPageHitIndex::CellRangeOf(const KV_DRECT& box, CellRange& range, bool* clipped) const {
  if (m_columns == 0) return false;
  const double x0 = std::floor(box.left / m_cellSize) - static_cast<double>(m_gridX0);
  const double y0 = std::floor(box.top / m_cellSize) - static_cast<double>(m_gridY0);
  const double x1 = std::floor(box.right / m_cellSize) - static_cast<double>(m_gridX0);
  const double y1 = std::floor(box.bottom / m_cellSize) - static_cast<double>(m_gridY0);
  for (double v : {x0, y0, x1, y1}) {
    // Written as a negated comparison because every comparison with NaN is false.
    if (!(std::fabs(v) < kMaxCellIndex)) return false;  // NaN too
  }
  const double columns = static_cast<double>(m_columns);
  const double rows = static_cast<double>(m_rows);
  if (x1 < x0 || y1 < y0 || x1 < 0 || y1 < 0 || x0 >= columns || y0 >= rows) return false;
  if (clipped != nullptr) *clipped = x0 < 0 || y0 < 0 || x1 >= columns || y1 >= rows;
  range = {m_gridX0 + static_cast<int64_t>(std::max(x0, 0.0)),
           m_gridY0 + static_cast<int64_t>(std::max(y0, 0.0)),
           m_gridX0 + static_cast<int64_t>(std::min(x1, columns - 1)),
           m_gridY0 + static_cast<int64_t>(std::min(y1, rows - 1))};
  return true;
}

int64_t KVPageHitIndex::CellsCovered(const KV_DRECT& box) const {
  CellRange range;
  bool clipped = false;
  // A box partly outside counts as 0, which sends the member to the wide list; a query beyond the
  // grid reads no buckets and would otherwise miss it.
  if (!CellRangeOf(box, range, &clipped) || clipped) return 0;
  return (range.x1 - range.x0 + 1) * (range.y1 - range.y0 + 1);
}

void KVPageHitIndex::Place(int32_t slot) {
  Entry& entry = m_entries[static_cast<size_t>(slot)];
  const int64_t cells = CellsCovered(entry.area);
  // A member covering 8 by 8 buckets still fits the limit of 64; 9 by 8 makes 72 and goes to the
  // wide list.
  entry.wide = cells == 0 || cells > kMaxCellsPerMember;
  entry.placed = true;
  if (entry.wide) {
    m_wide.push_back(slot);
    return;
  }
  CellRange range;
  CellRangeOf(entry.area, range);
  const CellMember placed{entry.area, entry.order, slot};
  for (int64_t y = range.y0; y <= range.y1; ++y) {
    for (int64_t x = range.x0; x <= range.x1; ++x) {
      std::vector<CellMember>& cell = CellAt(x, y);
      // Keeps the bucket sorted from the highest order down, which the one-bucket query relies on.
      auto at = std::upper_bound(cell.begin(), cell.end(), placed,
                                 [](const CellMember& a, const CellMember& b) {
                                   return a.order > b.order;
                                 });
      cell.insert(at, placed);
    }
  }
}

// Finds the buckets again from the stored area, so neither that area nor the grid may change
// between Place and this call.
void KVPageHitIndex::Unplace(int32_t slot) {
  Entry& entry = m_entries[static_cast<size_t>(slot)];
  if (!entry.placed) return;
  entry.placed = false;
  if (entry.wide) {
    // The last element fills the gap; the order of the wide list does not matter, since Candidates
    // sorts what it finds.
    auto it = std::find(m_wide.begin(), m_wide.end(), slot);
    if (it == m_wide.end()) return;
    *it = m_wide.back();
    m_wide.pop_back();
    return;
  }
  CellRange range;
  if (!CellRangeOf(entry.area, range)) return;
  for (int64_t y = range.y0; y <= range.y1; ++y) {
    for (int64_t x = range.x0; x <= range.x1; ++x) {
      std::vector<CellMember>& cell = CellAt(x, y);
      auto it = std::find_if(cell.begin(), cell.end(),
                             [slot](const CellMember& member) { return member.slot == slot; });
      if (it != cell.end()) cell.erase(it);
    }
  }
}

// Reuses a freed slot first, so the other slot numbers held in buckets and lists stay valid. The
// fresh entry is stale and unplaced, and the caller must measure and place it or queue it.
int32_t KVPageHitIndex::NewSlot(CKVPaint* member) {
  int32_t slot;
  if (!m_freeSlots.empty()) {
    slot = m_freeSlots.back();
    m_freeSlots.pop_back();
  } else {
    slot = static_cast<int32_t>(m_entries.size());
    m_entries.emplace_back();
  }
  Entry& entry = m_entries[static_cast<size_t>(slot)];
  entry = Entry{};
  entry.paint = member;
  m_slotOf[member] = slot;
  return slot;
}
