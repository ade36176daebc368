#include "model/page_hit_index.h"

#include <algorithm>
#include <cmath>

#include "model/containers.h"
#include "model/paint.h"

namespace {

// A member spanning more buckets than this is kept in the wide list, looked at by every query.
constexpr int64_t kMaxCellsPerMember = 64;
// Bucket numbers stay far inside int32, so a key packs two of them without collisions.
constexpr double kMaxCellIndex = 1.0e9;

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
    for (const auto& member : group->Children()) ExtendHitArea(area, MeasureArea(*member));
  }
  return area;
}

void KVPageHitIndex::NoteEntered(CKVPaint* member) {
  m_orderStale = true;
  if (m_rebuild || member == nullptr) return;
  auto found = m_slotOf.find(member);
  if (found != m_slotOf.end()) {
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
  if (entry.stale) return;
  entry.stale = true;
  m_stale.push_back(found->second);
}

const std::vector<CKVPaint*>& KVPageHitIndex::Candidates(KV_DPOINT point, double reach) {
  m_found.clear();
  m_foundSlots.clear();
  if (m_rebuild) Rebuild();
  Refresh();
  if (m_orderStale) Renumber();
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(reach)) return m_found;
  reach = std::max(reach, 0.0);
  ++m_stamp;
  auto consider = [&](int32_t slot) {
    Entry& entry = m_entries[static_cast<size_t>(slot)];
    if (entry.stamp == m_stamp) return;
    entry.stamp = m_stamp;
    const KV_DRECT& a = entry.area;
    if (point.x >= a.left - reach && point.x <= a.right + reach && point.y >= a.top - reach &&
        point.y <= a.bottom + reach) {
      m_foundSlots.push_back(slot);
    }
  };
  CellRange range;
  if (CellRangeOf({point.x - reach, point.y - reach, point.x + reach, point.y + reach}, range)) {
    for (int64_t y = range.y0; y <= range.y1; ++y) {
      for (int64_t x = range.x0; x <= range.x1; ++x) {
        auto cell = m_cells.find(CellKey(x, y));
        if (cell == m_cells.end()) continue;
        for (int32_t slot : cell->second) consider(slot);
      }
    }
  }
  for (int32_t slot : m_wide) consider(slot);
  std::sort(m_foundSlots.begin(), m_foundSlots.end(), [this](int32_t a, int32_t b) {
    return m_entries[static_cast<size_t>(a)].order > m_entries[static_cast<size_t>(b)].order;
  });
  for (int32_t slot : m_foundSlots) m_found.push_back(m_entries[static_cast<size_t>(slot)].paint);
  return m_found;
}

void KVPageHitIndex::Rebuild() {
  m_entries.clear();
  m_freeSlots.clear();
  m_slotOf.clear();
  m_cells.clear();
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
    if (std::isfinite(size)) {
      sizeSum += size;
      ++measured;
    }
  }
  m_stale.clear();
  // Buckets about twice the typical member: most members sit in one to four of them.
  if (measured > 0) m_cellSize = std::max(2.0 * sizeSum / measured, 1.0);
  for (int32_t slot = 0; slot < static_cast<int32_t>(m_entries.size()); ++slot) Place(slot);
  m_wideAtRebuild = m_wide.size();
  m_rebuild = false;
  m_orderStale = true;
}

void KVPageHitIndex::Refresh() {
  for (int32_t slot : m_stale) {
    Entry& entry = m_entries[static_cast<size_t>(slot)];
    if (entry.paint == nullptr || !entry.stale) continue;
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
  m_orderStale = false;
}

bool KVPageHitIndex::CellRangeOf(const KV_DRECT& box, CellRange& range) const {
  const double x0 = std::floor(box.left / m_cellSize);
  const double y0 = std::floor(box.top / m_cellSize);
  const double x1 = std::floor(box.right / m_cellSize);
  const double y1 = std::floor(box.bottom / m_cellSize);
  for (double v : {x0, y0, x1, y1}) {
    if (!(std::fabs(v) < kMaxCellIndex)) return false;  // NaN too
  }
  if (x1 < x0 || y1 < y0) return false;
  range = {static_cast<int64_t>(x0), static_cast<int64_t>(y0), static_cast<int64_t>(x1),
           static_cast<int64_t>(y1)};
  return true;
}

uint64_t KVPageHitIndex::CellKey(int64_t x, int64_t y) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) |
         static_cast<uint64_t>(static_cast<uint32_t>(y));
}

void KVPageHitIndex::Place(int32_t slot) {
  Entry& entry = m_entries[static_cast<size_t>(slot)];
  CellRange range;
  entry.wide = !CellRangeOf(entry.area, range) ||
               (range.x1 - range.x0 + 1) * (range.y1 - range.y0 + 1) > kMaxCellsPerMember;
  entry.placed = true;
  if (entry.wide) {
    m_wide.push_back(slot);
    return;
  }
  for (int64_t y = range.y0; y <= range.y1; ++y) {
    for (int64_t x = range.x0; x <= range.x1; ++x) m_cells[CellKey(x, y)].push_back(slot);
  }
}

void KVPageHitIndex::Unplace(int32_t slot) {
  Entry& entry = m_entries[static_cast<size_t>(slot)];
  if (!entry.placed) return;
  entry.placed = false;
  auto drop = [slot](std::vector<int32_t>& list) {
    auto it = std::find(list.begin(), list.end(), slot);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  };
  if (entry.wide) {
    drop(m_wide);
    return;
  }
  CellRange range;
  if (!CellRangeOf(entry.area, range)) return;
  for (int64_t y = range.y0; y <= range.y1; ++y) {
    for (int64_t x = range.x0; x <= range.x1; ++x) {
      auto cell = m_cells.find(CellKey(x, y));
      if (cell == m_cells.end()) continue;
      drop(cell->second);
      if (cell->second.empty()) m_cells.erase(cell);
    }
  }
}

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
