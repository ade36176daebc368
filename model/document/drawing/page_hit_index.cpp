#include "model/document/drawing/page_hit_index.h"
#include "model/base/draw/measure_port.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "model/document/containers/containers.h"
#include "model/base/draw/tool.h"
#include "model/base/geometry/quad.h"
#include "model/cells/objects/kind.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"

namespace {

// A member spanning more buckets than this, or reaching outside the grid, is kept in the wide
// list, looked at by every query.
constexpr int64_t kMaxCellsPerMember = 256;
// The bucket size as a share of the typical member's size.
constexpr double kCellShare = 0.6;
// Bucket numbers stay far inside int64 arithmetic.
constexpr double kMaxCellIndex = 1.0e9;
// The grid holds at most this many buckets per member (and a floor for small pages), so a member
// far from the others coarsens the buckets instead of allocating without bound.
constexpr int64_t kCellsPerMember = 8;
constexpr int64_t kMinGridCells = 4096;
// A pick box reaches at most this share of a bucket beyond its member's area.
constexpr double kMaxGrowthShare = 0.5;
constexpr double kSqrt2 = 1.4142135623730951;
// The pick tolerance box turns with a member's frame: its corner lies within this much of the
// tolerance, plus a little for the rounding of the frame's corners.
constexpr double kTurnedReach = kSqrt2 * (1.0 + 1e-9);
constexpr double kReachRounding = 1e-6;

template <class Box>
bool Holds(const Box& a, KV_DPOINT point, double reach) {
  return point.x >= a.left - reach && point.x <= a.right + reach && point.y >= a.top - reach &&
         point.y <= a.bottom + reach;
}

template <class Box>
bool Holds(const Box& a, KV_DPOINT point) {
  return point.x >= a.left && point.x <= a.right && point.y >= a.top && point.y <= a.bottom;
}

// The nearest floats at or beyond the value, so a float box holds the double one whole.
float FloatAtOrBelow(double value) {
  const float rounded = static_cast<float>(value);
  return rounded > value ? std::nextafter(rounded, -HUGE_VALF) : rounded;
}
float FloatAtOrAbove(double value) {
  const float rounded = static_cast<float>(value);
  return rounded < value ? std::nextafter(rounded, HUGE_VALF) : rounded;
}

KV_DRECT Grown(const KV_DRECT& a, double by) {
  return {a.left - by, a.top - by, a.right + by, a.bottom + by};
}

double LargestMagnitude(const KV_DRECT& a) {
  const double largest = std::max({std::fabs(a.left), std::fabs(a.top), std::fabs(a.right),
                                   std::fabs(a.bottom)});
  return std::isfinite(largest) ? largest : 0.0;
}

// Room for the rounding between a test made here and the same test made in a member's own frame
// with coordinates of these magnitudes.
double RoundingRoom(double magnitude) { return kReachRounding + 1e-9 * magnitude; }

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

void KVPageHitIndex::Cell::Insert(const CellEntry& entry, int32_t order) {
  const auto at = std::upper_bound(orders.begin(), orders.end(), order, std::greater<>());
  entries.insert(entries.begin() + (at - orders.begin()), entry);
  orders.insert(at, order);
}

void KVPageHitIndex::Cell::Remove(int32_t slot) {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].slot == slot) {
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      orders.erase(orders.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void KVPageHitIndex::Cell::SortTopmostFirst() {
  struct PairsScratch { std::vector<std::pair<int32_t, CellEntry>> value; };
  std::vector<std::pair<int32_t, CellEntry>>& pairs = DrawScratch<PairsScratch>().value;
  pairs.clear();
  for (size_t i = 0; i < entries.size(); ++i) pairs.push_back({orders[i], entries[i]});
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < pairs.size(); ++i) {
    orders[i] = pairs[i].first;
    entries[i] = pairs[i].second;
  }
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

bool KVPageHitIndex::Prepare(KV_DPOINT point, double tolerance) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(tolerance)) return false;
  if (m_rebuild) Rebuild();
  Refresh();
  if (tolerance > m_pickTolerance &&
      kTurnedReach * tolerance + kReachRounding <= m_cellSize * kMaxGrowthShare) {
    m_pickTolerance = tolerance;
    Replace();
  }
  if (m_orderStale) Renumber();
  return true;
}

template <class Accept>
const std::vector<CKVPaint*>& KVPageHitIndex::CollectMembers(bool inGrid, const CellRange& range,
                                                              bool topmostFirst, Accept accept) {
  ++m_stamp;
  auto consider = [&](const Cell& cell) {
    for (const CellEntry& member : cell.entries) {
      const int32_t slot = member.slot;
      Entry& entry = m_entries[static_cast<size_t>(slot)];
      if (entry.stamp == m_stamp) continue;
      entry.stamp = m_stamp;
      if (accept(entry)) m_foundSlots.push_back(slot);
    }
  };
  if (inGrid) {
    for (int64_t y = range.y0; y <= range.y1; ++y) {
      for (int64_t x = range.x0; x <= range.x1; ++x) consider(CellAt(x, y));
    }
  }
  consider(m_wide);
  std::sort(m_foundSlots.begin(), m_foundSlots.end(), [this, topmostFirst](int32_t a, int32_t b) {
    const int32_t orderA = m_entries[static_cast<size_t>(a)].order;
    const int32_t orderB = m_entries[static_cast<size_t>(b)].order;
    return topmostFirst ? orderA > orderB : orderA < orderB;
  });
  for (int32_t slot : m_foundSlots) m_found.push_back(m_entries[static_cast<size_t>(slot)].paint);
  return m_found;
}

const std::vector<CKVPaint*>& KVPageHitIndex::Candidates(KV_DPOINT point, double reach) {
  m_found.clear();
  m_foundSlots.clear();
  if (!std::isfinite(reach) || !Prepare(point, 0.0)) return m_found;
  reach = std::max(reach, 0.0);
  CellRange range;
  const bool inGrid =
      CellRangeOf({point.x - reach, point.y - reach, point.x + reach, point.y + reach}, range);
  return CollectMembers(inGrid, range, true,
                        [&](const Entry& entry) { return Holds(entry.area, point, reach); });
}

const std::vector<CKVPaint*>& KVPageHitIndex::MembersNear(const KV_DRECT& box, double reach,
                                                           double reachPerWeight) {
  m_found.clear();
  m_foundSlots.clear();
  const KV_DPOINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  if (!std::isfinite(reach) || !std::isfinite(reachPerWeight) || !Prepare(centre, 0.0)) return m_found;
  reach = std::max(reach, 0.0);
  reachPerWeight = std::max(reachPerWeight, 0.0);
  // Buckets hold members by their pick boxes, which hold their draw boxes: the buckets within
  // the heaviest line's reach of the box hold every member that may reach it.
  const double farthest = reach + reachPerWeight * m_maxLineWeight;
  CellRange range;
  const bool inGrid = std::isfinite(farthest) &&
                      CellRangeOf(Grown(box, farthest), range);
  return CollectMembers(inGrid, range, false, [&](const Entry& entry) {
    const KV_DRECT near = Grown(entry.drawBox, reach + reachPerWeight * entry.lineWeight);
    // A box that does not measure (NaN) counts as near: the repaint decides by its extent.
    const bool apart = near.right < box.left || near.left > box.right || near.bottom < box.top ||
                       near.top > box.bottom;
    return !apart;
  });
}

CKVPlaceObject* KVPageHitIndex::HitTopmost(const CKVTool& tool, KV_DPOINT point) {
  const KV_DPOINT tolerance = tool.GetHitTolerance();
  const double perAxis = std::max(std::fabs(tolerance.x), std::fabs(tolerance.y));
  if (!Prepare(point, perAxis)) return nullptr;
  if (!(perAxis <= m_pickTolerance)) {
    // Farther than the pick boxes reach: the areas of every bucket the reach touches.
    const double reach = std::hypot(tolerance.x, tolerance.y) + kReachRounding;
    for (CKVPaint* member : Candidates(point, reach)) {
      if (CKVPlaceObject* hit = member->HitTestRect(tool, point)) return hit;
    }
    return nullptr;
  }
  // The bucket under the point and the wide list, both topmost first: merged by order.
  const Cell* cell = CellUnder(point);
  const size_t cellCount = cell != nullptr ? cell->entries.size() : 0;
  const size_t wideCount = m_wide.entries.size();
  size_t c = 0;
  size_t w = 0;
  for (;;) {
    const Cell* from;
    size_t at;
    if (c < cellCount && (w == wideCount || cell->orders[c] > m_wide.orders[w])) {
      from = cell;
      at = c++;
    } else if (w < wideCount) {
      from = &m_wide;
      at = w++;
    } else {
      return nullptr;
    }
    const CellEntry& member = from->entries[at];
    if (!Holds(member.box, point)) continue;
    const Pick& pick = m_pick[static_cast<size_t>(member.slot)];
    const double dx = point.x - pick.centre.x;
    const double dy = point.y - pick.centre.y;
    const KV_DPOINT local{pick.along.x * dx + pick.across.x * dy,
                          pick.along.y * dx + pick.across.y * dy};
    if (!Holds(pick.frame, local) && !Holds(pick.text, point)) continue;
    if (CKVPlaceObject* hit = pick.paint->HitTestRect(tool, point)) return hit;
  }
}

void KVPageHitIndex::Measure(Entry& entry) {
  CKVPaint& paint = *entry.paint;
  entry.stale = false;
  MeasurePoints(entry);
  // What the repaint asks about: the box of its width and height may lie outside its frame.
  entry.drawBox = entry.area;
  ExtendHitArea(entry.drawBox, paint.GetWorldBounds());
  entry.lineWeight = std::max(0.0, static_cast<double>(paint.GetLineWeight()));
  if (std::isfinite(entry.lineWeight)) m_maxLineWeight = std::max(m_maxLineWeight, entry.lineWeight);
}

void KVPageHitIndex::MeasurePoints(Entry& entry) {
  CKVPaint& paint = *entry.paint;
  // A plain shape answers only inside its frame grown by the tolerance or inside its text
  // block's frame; kinds built on it answer by their own rules.
  entry.plainShape = paint.GetKindCode() == kKindShape;
  if (!entry.plainShape) {
    entry.area = MeasureArea(paint);
    return;
  }
  entry.localFrame = paint.GetLocalFrame();
  entry.frame = paint.GetWorldFrameBounds();
  // The turn is sampled around the frame's centre, where local coordinates are small, so the
  // differences keep their precision on a page far from the origin.
  entry.centre = {(entry.frame.left + entry.frame.right) / 2,
                  (entry.frame.top + entry.frame.bottom) / 2};
  entry.localCentre = paint.WorldToLocalPoint(entry.centre);
  const KV_DPOINT stepX = paint.WorldToLocalPoint({entry.centre.x + 1.0, entry.centre.y});
  const KV_DPOINT stepY = paint.WorldToLocalPoint({entry.centre.x, entry.centre.y + 1.0});
  entry.along = {stepX.x - entry.localCentre.x, stepX.y - entry.localCentre.y};
  entry.across = {stepY.x - entry.localCentre.x, stepY.y - entry.localCentre.y};
  const double sample[] = {entry.localFrame.left, entry.localFrame.top, entry.localFrame.right,
                           entry.localFrame.bottom, entry.centre.x, entry.centre.y,
                           entry.localCentre.x, entry.localCentre.y, entry.along.x,
                           entry.along.y, entry.across.x, entry.across.y};
  bool measures = std::fabs(std::hypot(entry.along.x, entry.along.y) - 1.0) < 1e-3 &&
                  std::fabs(std::hypot(entry.across.x, entry.across.y) - 1.0) < 1e-3;
  for (double value : sample) measures = measures && std::isfinite(value);
  if (!measures) {
    // A frame that does not measure (or a page too far out for a unit step): the area alone
    // says where the shape may answer.
    entry.plainShape = false;
    entry.area = MeasureArea(paint);
    return;
  }
  entry.area = entry.frame;
  CKVText* text = paint.FindTextBlock();
  entry.hasText = text != nullptr;
  if (text != nullptr) {
    entry.text = text->GetWorldFrameBounds();
    ExtendHitArea(entry.area, entry.text);
  }
}

void KVPageHitIndex::Rebuild() {
  m_entries.clear();
  m_freeSlots.clear();
  m_slotOf.clear();
  m_grid.clear();
  m_wide = {};
  m_stale.clear();
  m_maxLineWeight = 0.0;
  double sizeSum = 0.0;
  int32_t measured = 0;
  for (const auto& member : m_members.Children()) {
    const int32_t slot = NewSlot(member.get());
    Entry& entry = m_entries[static_cast<size_t>(slot)];
    Measure(entry);
    const double size = std::max(entry.area.right - entry.area.left,
                                 entry.area.bottom - entry.area.top);
    if (std::isfinite(size)) {
      sizeSum += size;
      ++measured;
    }
  }
  m_stale.clear();
  SizeGrid(sizeSum, measured);
  // Pick boxes stay within half a bucket of their areas.
  m_pickTolerance = std::min(
      m_pickTolerance,
      std::max((m_cellSize * kMaxGrowthShare - kReachRounding) / kTurnedReach, 0.0));
  m_rebuild = false;
  Replace();
}

void KVPageHitIndex::Replace() {
  for (Cell& cell : m_grid) cell = {};
  m_wide = {};
  m_pick.resize(m_entries.size());
  for (int32_t slot = 0; slot < static_cast<int32_t>(m_entries.size()); ++slot) {
    m_entries[static_cast<size_t>(slot)].placed = false;
    if (m_entries[static_cast<size_t>(slot)].paint != nullptr) Place(slot);
  }
  m_wideAtRebuild = m_wide.entries.size();
  m_orderStale = true;
}

void KVPageHitIndex::Refresh() {
  for (int32_t slot : m_stale) {
    Entry& entry = m_entries[static_cast<size_t>(slot)];
    if (entry.paint == nullptr || !entry.stale) continue;
    Unplace(slot);
    Measure(entry);
    Place(slot);
  }
  m_stale.clear();
  // Members that grew past the buckets make every query slower: size the buckets anew.
  const size_t wide = m_wide.entries.size();
  if (wide > 32 && wide > 2 * m_wideAtRebuild + m_entries.size() / 8) Rebuild();
}

void KVPageHitIndex::Renumber() {
  int32_t order = 0;
  for (const auto& member : m_members.Children()) {
    auto found = m_slotOf.find(member.get());
    if (found != m_slotOf.end()) m_entries[static_cast<size_t>(found->second)].order = order;
    ++order;
  }
  auto renumber = [this](Cell& cell) {
    for (size_t i = 0; i < cell.entries.size(); ++i) {
      cell.orders[i] = m_entries[static_cast<size_t>(cell.entries[i].slot)].order;
    }
    cell.SortTopmostFirst();
  };
  for (Cell& cell : m_grid) renumber(cell);
  renumber(m_wide);
  m_orderStale = false;
}

void KVPageHitIndex::SizeGrid(double sizeSum, int32_t measured) {
  // Buckets a little over half the typical member: a member sits in a handful of them, and the
  // bucket under a point lists few members besides those holding it.
  if (measured > 0) m_cellSize = std::max(kCellShare * sizeSum / measured, 1.0);
  // The window of the members' areas, with a bucket of room each way for small moves.
  KV_DRECT window{0.0, 0.0, 0.0, 0.0};
  bool any = false;
  for (const Entry& entry : m_entries) {
    const KV_DRECT& a = entry.area;
    if (entry.paint == nullptr || !std::isfinite(a.left) || !std::isfinite(a.top) ||
        !std::isfinite(a.right) || !std::isfinite(a.bottom)) {
      continue;
    }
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
    if (!std::isfinite(m_cellSize)) {
      m_cellSize = 100.0;
      m_gridX0 = m_gridY0 = 0;
      m_columns = m_rows = 1;
      break;
    }
  }
  m_grid.assign(static_cast<size_t>(m_columns * m_rows), {});
}

bool KVPageHitIndex::CellRangeOf(const KV_DRECT& box, CellRange& range, bool* clipped) const {
  if (m_columns == 0) return false;
  const double x0 = std::floor(box.left / m_cellSize) - static_cast<double>(m_gridX0);
  const double y0 = std::floor(box.top / m_cellSize) - static_cast<double>(m_gridY0);
  const double x1 = std::floor(box.right / m_cellSize) - static_cast<double>(m_gridX0);
  const double y1 = std::floor(box.bottom / m_cellSize) - static_cast<double>(m_gridY0);
  for (double v : {x0, y0, x1, y1}) {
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

const KVPageHitIndex::Cell* KVPageHitIndex::CellUnder(KV_DPOINT point) const {
  // The bucket numbers as CellRangeOf finds them, without its calls to floor.
  const double qx = point.x / m_cellSize;
  const double qy = point.y / m_cellSize;
  if (!(std::fabs(qx) < kMaxCellIndex) || !(std::fabs(qy) < kMaxCellIndex)) return nullptr;
  int64_t x = static_cast<int64_t>(qx);
  int64_t y = static_cast<int64_t>(qy);
  x -= static_cast<double>(x) > qx ? 1 : 0;
  y -= static_cast<double>(y) > qy ? 1 : 0;
  x -= m_gridX0;
  y -= m_gridY0;
  if (x < 0 || y < 0 || x >= m_columns || y >= m_rows) return nullptr;
  return &m_grid[static_cast<size_t>(y * m_columns + x)];
}

void KVPageHitIndex::Place(int32_t slot) {
  Entry& entry = m_entries[static_cast<size_t>(slot)];
  auto toFloats = [](const KV_DRECT& a) {
    return HitBox{FloatAtOrBelow(a.left), FloatAtOrBelow(a.top), FloatAtOrAbove(a.right),
                  FloatAtOrAbove(a.bottom)};
  };
  const double turned = kTurnedReach * m_pickTolerance;
  const KV_DRECT nothing{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  Pick pick{{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, toFloats(nothing), entry.paint, toFloats(nothing)};
  if (entry.plainShape) {
    const double room = RoundingRoom(LargestMagnitude(entry.frame) +
                                     LargestMagnitude(entry.localFrame));
    const KV_DRECT& local = entry.localFrame;
    const KV_DPOINT& at = entry.localCentre;
    const double grow = m_pickTolerance + room;
    pick.centre = entry.centre;
    pick.along = entry.along;
    pick.across = entry.across;
    pick.frame = toFloats({local.left - at.x - grow, local.top - at.y - grow,
                           local.right - at.x + grow, local.bottom - at.y + grow});
    // The turned tolerance box of the frame, in world bounds.
    entry.placedBox = Grown(entry.frame, turned + room);
    if (entry.hasText) {
      const KV_DRECT text = Grown(entry.text, RoundingRoom(LargestMagnitude(entry.text)));
      pick.text = toFloats(text);
      ExtendHitArea(entry.placedBox, text);
    }
  } else {
    entry.placedBox = Grown(entry.area, turned + kReachRounding);
    pick.frame = toFloats(entry.placedBox);
  }
  if (m_pick.size() <= static_cast<size_t>(slot)) m_pick.resize(static_cast<size_t>(slot) + 1);
  m_pick[static_cast<size_t>(slot)] = pick;
  // The repaint's queries find a member by its bucket too.
  ExtendHitArea(entry.placedBox, entry.drawBox);
  // A member that leaves the grid or spans too many buckets goes on the wide list.
  CellRange range;
  bool clipped = false;
  const bool inGrid = CellRangeOf(entry.placedBox, range, &clipped) && !clipped;
  entry.wide = !inGrid || (range.x1 - range.x0 + 1) * (range.y1 - range.y0 + 1) > kMaxCellsPerMember;
  entry.placed = true;
  const CellEntry member{toFloats(entry.placedBox), slot};
  if (entry.wide) {
    m_wide.Insert(member, entry.order);
    return;
  }
  for (int64_t y = range.y0; y <= range.y1; ++y) {
    for (int64_t x = range.x0; x <= range.x1; ++x) CellAt(x, y).Insert(member, entry.order);
  }
}

void KVPageHitIndex::Unplace(int32_t slot) {
  Entry& entry = m_entries[static_cast<size_t>(slot)];
  if (!entry.placed) return;
  entry.placed = false;
  if (entry.wide) {
    m_wide.Remove(slot);
    return;
  }
  CellRange range;
  if (!CellRangeOf(entry.placedBox, range)) return;
  for (int64_t y = range.y0; y <= range.y1; ++y) {
    for (int64_t x = range.x0; x <= range.x1; ++x) CellAt(x, y).Remove(slot);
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
