#include "model/connectors/routing/routing_index.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

#include "model/connectors/routing/route_work.h"

namespace {

void GrowRouteBox(KV_DRECT& box, const KV_DRECT& by) {
  box.left = std::min(box.left, by.left);
  box.top = std::min(box.top, by.top);
  box.right = std::max(box.right, by.right);
  box.bottom = std::max(box.bottom, by.bottom);
}

// A box cut back to nothing (left past right) meets nothing, so a record dropped by a cut is not
// taken in again by a later pass that reuses its box.
bool ClosedBoxesMeet(const KV_DRECT& a, const KV_DRECT& b) {
  if (a.left > a.right || a.top > a.bottom || b.left > b.right || b.top > b.bottom) return false;
  return a.Meets(b);
}

bool BoxOutside(const KV_DRECT& box, const KV_DRECT& reach) {
  return box.right < reach.left || box.left > reach.right || box.bottom < reach.top || box.top > reach.bottom;
}

bool PointInGrownBox(const KV_DPOINT& p, const KV_DRECT& box) {
  return box.left - kContainment <= p.x && p.x <= box.right + kContainment &&
         box.top - kContainment <= p.y && p.y <= box.bottom + kContainment;
}

}  // namespace

void CKVRoutingIndex::RefreshPositions() {
  if (!m_positionsStale) return;
  m_positionsStale = false;
  RenumberFrom(0);
}

void CKVRoutingIndex::AppendRecord(KVRoutingObject& object, bool group) {
  RefreshPositions();
  if (FindRecord(object) != m_records.size()) return;
  CKVObstacleRecord record;
  record.object = &object;
  record.group = group ? 1 : 0;
  record.sequence = m_nextSequence++;
  m_positions[&object] = m_records.size();
  m_records.push_back(record);
  m_groupRecords += record.group;
  m_changed = true;
  DropKeptBoxes();
}

void CKVRoutingIndex::Insert(KVRoutingObject& object) {
  if (object.IsRoutingConnector()) return;
  if (object.IsRoutingGroup()) {
    std::vector<KVRoutingObject*> children;
    object.GetRoutingChildren(children);
    for (KVRoutingObject* child : children) {
      if (child != nullptr) Insert(*child);
    }
  }
  AppendRecord(object, object.IsRoutingGroup());
}

void CKVRoutingIndex::Remove(KVRoutingObject& object) {
  RefreshPositions();
  if (object.IsRoutingGroup()) {
    std::vector<KVRoutingObject*> children;
    object.GetRoutingChildren(children);
    for (KVRoutingObject* child : children) {
      if (child != nullptr) Remove(*child);
    }
  }
  size_t at = FindRecord(object);
  if (at == m_records.size()) return;
  m_positions.erase(&object);
  m_groupRecords -= m_records[at].group;
  m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(at));
  RenumberFrom(at);
  m_changed = true;
  DropKeptBoxes();
}

void CKVRoutingIndex::Clear() {
  m_records.clear();
  m_groupRecords = 0;
  m_positions.clear();
  m_positionsStale = false;
  m_changed = true;
  DropKeptBoxes();
}

size_t CKVRoutingIndex::FindRecord(const KVRoutingObject& object) const {
  if (m_positionsStale) {
    for (size_t i = 0; i < m_records.size(); ++i) {
      if (m_records[i].object == &object) return i;
    }
    return m_records.size();
  }
  const auto found = m_positions.find(&object);
  return found != m_positions.end() ? found->second : m_records.size();
}

void CKVRoutingIndex::SwapRecords(size_t a, size_t b) {
  if (a == b) return;
  std::swap(m_records[a], m_records[b]);
  if (m_keptEpoch != 0) {
    m_slotPosition[m_records[a].slot] = static_cast<uint32_t>(a);
    m_slotPosition[m_records[b].slot] = static_cast<uint32_t>(b);
  }
  if (m_positionsStale) return;
  m_positions[m_records[a].object] = a;
  m_positions[m_records[b].object] = b;
}

void CKVRoutingIndex::RenumberFrom(size_t first) {
  for (size_t i = first; i < m_records.size(); ++i) m_positions[m_records[i].object] = i;
}

size_t CKVRoutingIndex::FindRecordById(int32_t id) const {
  for (size_t i = 0; i < m_records.size(); ++i) {
    if (m_records[i].object->GetRoutingId() == id) return i;
  }
  return m_records.size();
}

void CKVRoutingIndex::ClearExclusions(uint8_t value) {
  for (CKVObstacleRecord& record : m_records) record.excluded = value;
  m_changed = true;
}

void CKVRoutingIndex::MarkExclusions(const std::vector<int32_t>& ids) {
  for (int32_t id : ids) {
    size_t at = FindRecordById(id);
    if (at != m_records.size()) m_records[at].excluded = 1;
  }
}

bool CKVRoutingIndex::BoxesNested(const KV_DRECT& a, const KV_DRECT& b) {
  auto contains = [](const KV_DRECT& outer, const KV_DRECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
  };
  return contains(a, b) || contains(b, a);
}

size_t CKVRoutingIndex::PlaceAtFront(KVRoutingObject* shape, size_t position) {
  if (shape == nullptr) return position;
  size_t at = m_records.size();
  if (m_keptEpoch != 0) {
    // While boxes are kept the object map gives slots.
    const auto found = m_positions.find(shape);
    if (found != m_positions.end()) at = m_slotPosition[found->second];
  } else {
    at = FindRecord(*shape);
  }
  if (at == m_records.size() || at < position) return position;
  SwapRecords(at, position);
  CKVObstacleRecord& record = m_records[position];
  if (m_keptEpoch != 0 && record.settled != 0) {
    record.box = record.obstacle;
  } else {
    ReadRecord(record);
  }
  GrowRouteBox(m_routeBox, record.box);
  return position + 1;
}

void CKVRoutingIndex::ReadRecord(CKVObstacleRecord& record) {
  const KVRoutingObject& object = *record.object;
  object.GetRoutingBoxes(record.box, record.world);
  record.parent = object.GetRoutingParent();
  record.layer = object.GetRoutingLayer();
  record.id = object.GetRoutingId();
}

bool CKVRoutingIndex::KeepsGluedEnd(CKVObstacleRecord& record, const GluedEnd& end) const {
  if (end.connectType > 4 && end.connectType != 255) return true;
  // Boxes wholly outside the end's reach meet none of the end's boxes, nor hold its point.
  if (end.hasReach && BoxOutside(record.box, end.reach) && BoxOutside(record.world, end.reach)) return true;
  if (PointInGrownBox(end.point, record.box)) return false;
  if (ClosedBoxesMeet(record.world, end.world)) return false;
  const KV_DRECT& shapeBox = end.obstacle;
  if (!ClosedBoxesMeet(record.box, shapeBox)) return true;
  KVShapeFrame objectFrame = record.object->GetRoutingFrame();
  KVShapeFrame shapeFrame = end.shape->GetRoutingFrame();
  KV_DRECT& box = record.box;
  if (ShapeLiesInDirection(objectFrame, shapeFrame, kRouteLeft)) {
    box.left = shapeBox.right + 1;
    return box.left <= box.right;
  }
  if (ShapeLiesInDirection(objectFrame, shapeFrame, kRouteRight)) {
    box.right = shapeBox.left - 1;
    return box.right >= box.left;
  }
  if (ShapeLiesInDirection(objectFrame, shapeFrame, kRouteUp)) {
    box.top = shapeBox.bottom + 1;
    return box.top <= box.bottom;
  }
  if (ShapeLiesInDirection(objectFrame, shapeFrame, kRouteDown)) {
    box.bottom = shapeBox.top - 1;
    return box.bottom >= box.top;
  }
  return true;
}

bool CKVRoutingIndex::StaysOut(const CKVObstacleRecord& record, const KVObstacleQuery& query) const {
  return record.parent != query.connectorParent || record.layer != query.layer || record.excluded == 1 ||
         (record.group == 1 && !m_bypassGroups);
}

bool CKVRoutingIndex::Accepts(CKVObstacleRecord& record, const KVObstacleQuery& query, const GluedEnd* begin,
                              const GluedEnd* end) const {
  if (StaysOut(record, query)) return false;
  if (!ClosedBoxesMeet(record.box, m_routeBox)) return false;
  // The box meets the route box, so it has an inside: wholly outside an end's reach, it holds
  // none of the end's boxes and lies in none.
  auto nested = [&record](const GluedEnd& glued) {
    return !(glued.hasReach && BoxOutside(record.box, glued.reach)) && BoxesNested(glued.world, record.box);
  };
  if (begin != nullptr && nested(*begin)) return false;
  if (end != nullptr && nested(*end)) return false;
  if (begin != nullptr && !KeepsGluedEnd(record, *begin)) return false;
  if (end != nullptr && !KeepsGluedEnd(record, *end)) return false;
  return true;
}

CKVRoutingIndex::QueryGluedEnds CKVRoutingIndex::ReadQueryGluedEnds(const KVObstacleQuery& query) {
  QueryGluedEnds glued;
  glued.hasBegin = query.beginShape != nullptr;
  glued.hasEnd = query.endShape != nullptr;
  if (glued.hasBegin) glued.begin = ReadGluedEnd(*query.beginShape, query.beginPoint, query.beginType);
  if (glued.hasEnd) glued.end = ReadGluedEnd(*query.endShape, query.endPoint, query.endType);
  return glued;
}

CKVRoutingIndex::GluedEnd CKVRoutingIndex::ReadGluedEnd(const KVRoutingObject& shape, const KV_DPOINT& point,
                                                       int32_t connectType) {
  GluedEnd glued;
  glued.shape = &shape;
  glued.world = shape.GetWorldBounds();
  glued.obstacle = shape.GetObstacleBounds();
  glued.point = point;
  glued.connectType = connectType;
  const KV_DRECT& w = glued.world;
  const KV_DRECT& o = glued.obstacle;
  const double values[] = {w.left, w.top, w.right, w.bottom, o.left, o.top, o.right, o.bottom, point.x, point.y};
  glued.hasReach = std::none_of(std::begin(values), std::end(values), [](double v) { return !std::isfinite(v); });
  // Grown past the tolerance by more than the rounding of the point test.
  const double gx = 2 * kContainment + 1e-9 * (1.0 + std::fabs(point.x));
  const double gy = 2 * kContainment + 1e-9 * (1.0 + std::fabs(point.y));
  glued.reach = {std::min({w.left, w.right, o.left, o.right, point.x - gx}),
                 std::min({w.top, w.bottom, o.top, o.bottom, point.y - gy}),
                 std::max({w.left, w.right, o.left, o.right, point.x + gx}),
                 std::max({w.top, w.bottom, o.top, o.bottom, point.y + gy})};
  return glued;
}

size_t CKVRoutingIndex::CollectObstacles(const KVObstacleQuery& query) {
  if (m_boxEpoch != 0) return CollectNear(query);
  DropKeptBoxes();
  // Without exclusions to mark, the marks are cleared in the pass that reads the records, which
  // touches every record anyway; exclusions are marked by the records' order before the glued
  // shapes move to the front, so then the marks are cleared first.
  const bool marks = query.exclusions != nullptr && !query.exclusions->empty();
  const bool avoids = query.avoid && m_kneeLimit != 3 && (query.beginShape != nullptr || query.endShape != nullptr);
  if (marks || !avoids) {
    ClearExclusions(0);
    if (marks) MarkExclusions(*query.exclusions);
  } else {
    m_changed = true;
  }
  const bool clearWhileReading = !marks && avoids;
  const KV_DPOINT& b = query.beginPoint;
  const KV_DPOINT& e = query.endPoint;
  m_routeBox = {std::min(b.x, e.x), std::min(b.y, e.y), std::max(b.x, e.x), std::max(b.y, e.y)};
  m_gluedCount = 0;
  if (query.beginShape == nullptr && query.endShape == nullptr) return 0;
  size_t front = 0;
  if (query.endShape != nullptr) {
    front = PlaceAtFront(query.endShape, front);
    if (query.beginShape != query.endShape) front = PlaceAtFront(query.beginShape, front);
  } else {
    front = PlaceAtFront(query.beginShape, front);
  }
  m_gluedCount = front;
  if (!query.avoid || m_kneeLimit == 3) return front;

  const QueryGluedEnds glued = ReadQueryGluedEnds(query);
  const GluedEnd* begin = glued.Begin();
  const GluedEnd* end = glued.End();

  // The passes below reorder every record, some many times over: the positions are renumbered
  // once, when next asked for by an insertion or removal (a lookup meanwhile walks the list).
  m_positionsStale = true;
  // Every record's boxes and placing are read up front, in array order: the objects lie scattered
  // in memory, and fetching the next ones while one is read hides most of the wait.
  constexpr size_t kReadAhead = 8;
  if (clearWhileReading) {
    for (size_t i = 0; i < front; ++i) m_records[i].excluded = 0;
  }
  for (size_t i = front; i < m_records.size(); ++i) {
    if (i + kReadAhead < m_records.size()) __builtin_prefetch(m_records[i + kReadAhead].object);
    if (clearWhileReading) m_records[i].excluded = 0;
    ReadRecord(m_records[i]);
  }
  for (;;) {
    size_t accepted = 0;
    size_t rejected = 0;
    size_t tail = m_records.size();
    size_t i = front;
    while (i < tail) {
      CKVObstacleRecord& record = m_records[i];
      if (Accepts(record, query, begin, end)) {
        GrowRouteBox(m_routeBox, record.box);
        ++front;
        i = front;
        ++accepted;
      } else {
        --tail;
        SwapRecords(i, tail);
        ++rejected;
      }
    }
    if (accepted == 0 || rejected == 0) break;
  }
  // The obstacles stay in the order they were accepted in: the router meets them so.
  ExcludeNestedInGroups(front);
  return front;
}

void CKVRoutingIndex::ExcludeNestedInGroups(size_t front) {
  for (size_t g = 0; m_groupRecords > 0 && g < front; ++g) {
    const CKVObstacleRecord& group = m_records[g];
    if (group.group != 1 || group.excluded == 1) continue;
    for (size_t k = 0; k < front; ++k) {
      CKVObstacleRecord& other = m_records[k];
      if (k == g || other.excluded == 1) continue;
      if (BoxesNested(group.box, other.box)) other.excluded = 1;
    }
  }
}

void CKVRoutingIndex::KeepBoxes() {
  if (m_keptEpoch != 0 && m_keptEpoch == m_boxEpoch) return;
  RefreshPositions();
  const size_t count = m_records.size();
  m_gridBoxes.resize(count);
  m_slotPosition.resize(count);
  constexpr size_t kReadAhead = 8;
  for (size_t i = 0; i < count; ++i) {
    if (i + kReadAhead < count) __builtin_prefetch(m_records[i + kReadAhead].object);
    CKVObstacleRecord& record = m_records[i];
    ReadRecord(record);
    record.obstacle = record.box;
    record.settled = record.object->HasSettledBoxes() ? 1 : 0;
    record.slot = static_cast<uint32_t>(i);
    record.collection = 0;
    m_slotPosition[i] = static_cast<uint32_t>(i);
    // A box that may still move is in no bucket: every look visits it and reads it again.
    constexpr double kUnsettled = std::numeric_limits<double>::quiet_NaN();
    m_gridBoxes[i] = record.settled != 0 ? record.obstacle : KV_DRECT{kUnsettled, kUnsettled, kUnsettled, kUnsettled};
  }
  m_collectionMark = 0;
  m_grid.Build(m_gridBoxes);
  m_keptEpoch = m_boxEpoch;
}

size_t CKVRoutingIndex::CollectNear(const KVObstacleQuery& query) {
  KeepBoxes();
  m_changed = true;
  // The object map is left as KeepBoxes made it (object to slot) while the records move.
  m_positionsStale = true;
  // Marks hold for this collection alone; a record's mark and cut box are set when the
  // collection first takes it up, and the records it never reaches are never looked at.
  const std::vector<int32_t>* exclusions =
      query.exclusions != nullptr && !query.exclusions->empty() ? query.exclusions : nullptr;
  auto excludedId = [exclusions](int32_t id) -> uint8_t {
    return exclusions != nullptr && std::find(exclusions->begin(), exclusions->end(), id) != exclusions->end() ? 1 : 0;
  };
  const KV_DPOINT& b = query.beginPoint;
  const KV_DPOINT& e = query.endPoint;
  m_routeBox = {std::min(b.x, e.x), std::min(b.y, e.y), std::max(b.x, e.x), std::max(b.y, e.y)};
  m_gluedCount = 0;
  if (query.beginShape == nullptr && query.endShape == nullptr) return 0;
  // Marks count up; once they wrap, the records' old marks could pass for new ones.
  if (m_collectionMark == UINT32_MAX) {
    for (CKVObstacleRecord& record : m_records) record.collection = 0;
    m_collectionMark = 0;
  }
  const uint32_t mark = ++m_collectionMark;
  size_t front = 0;
  if (query.endShape != nullptr) {
    front = PlaceAtFront(query.endShape, front);
    if (query.beginShape != query.endShape) front = PlaceAtFront(query.beginShape, front);
  } else {
    front = PlaceAtFront(query.beginShape, front);
  }
  for (size_t i = 0; i < front; ++i) {
    m_records[i].collection = mark;
    m_records[i].excluded = excludedId(m_records[i].id);
  }
  m_gluedCount = front;
  if (!query.avoid || m_kneeLimit == 3) return front;

  const QueryGluedEnds glued = ReadQueryGluedEnds(query);
  const GluedEnd* begin = glued.Begin();
  const GluedEnd* end = glued.End();

  // The records of the buckets the route box reaches wait until their box meets it; the first
  // look at a record that meets it settles it, as in the full pass (a later look judges it the
  // same). Buckets are taken up as the route box grows into them, each once.
  m_waiting.clear();
  auto takeUp = [&](uint32_t slot) {
    const size_t at = m_slotPosition[slot];
    if (at < front) return;
    CKVObstacleRecord& record = m_records[at];
    if (record.collection == mark) return;
    record.collection = mark;
    if (record.settled != 0) {
      record.box = record.obstacle;
    } else {
      ReadRecord(record);
    }
    record.excluded = excludedId(record.id);
    if (!StaysOut(record, query)) m_waiting.push_back(slot);
  };
  for (uint32_t slot : m_grid.WideSlots()) takeUp(slot);
  KVObstacleGrid::CellRange taken;
  for (;;) {
    const KVObstacleGrid::CellRange range = m_grid.RangeOf(m_routeBox);
    if (!taken.all) m_grid.ForEachInRange(range, taken, takeUp);
    taken = range;
    bool grew = false;
    size_t kept = 0;
    for (uint32_t slot : m_waiting) {
      const size_t at = m_slotPosition[slot];
      CKVObstacleRecord& record = m_records[at];
      if (!ClosedBoxesMeet(record.box, m_routeBox)) {
        m_waiting[kept++] = slot;
        continue;
      }
      if (!Accepts(record, query, begin, end)) continue;
      GrowRouteBox(m_routeBox, record.box);
      SwapRecords(at, front);
      ++front;
      grew = true;
    }
    m_waiting.resize(kept);
    if (!grew) break;
  }
  // A group's pass below depends on the order; in their order of insertion it depends on nothing
  // else.
  if (m_groupRecords > 0 && m_bypassGroups) {
    std::sort(m_records.begin() + static_cast<std::ptrdiff_t>(m_gluedCount),
              m_records.begin() + static_cast<std::ptrdiff_t>(front),
              [](const CKVObstacleRecord& x, const CKVObstacleRecord& y) { return x.sequence < y.sequence; });
    for (size_t i = m_gluedCount; i < front; ++i) m_slotPosition[m_records[i].slot] = static_cast<uint32_t>(i);
  }
  ExcludeNestedInGroups(front);
  return front;
}

bool CKVRoutingIndex::CoversForQuery(size_t position, const KV_DRECT& obstacle, const void* parent, int32_t layer,
                                     int32_t id, const KVObstacleQuery& query, int32_t skipId,
                                     const KV_DPOINT& point) const {
  if (!PointInGrownBox(point, obstacle) || id == skipId) return false;
  const KVRoutingObject* object = m_records[position].object;
  if (object == query.beginShape || object == query.endShape) return true;
  // Without flowing around objects only the glued shapes are collected, whatever their placing.
  if (!query.avoid || m_kneeLimit == 3) return false;
  if (parent != query.connectorParent || layer != query.layer) return false;
  if (m_records[position].group == 1 && !m_bypassGroups) return false;
  // The collection marks the first record of an excluded id.
  if (query.exclusions != nullptr &&
      std::find(query.exclusions->begin(), query.exclusions->end(), id) != query.exclusions->end() &&
      FindRecordById(id) == position) {
    return false;
  }
  return true;
}

bool CKVRoutingIndex::MayCollectCovering(const KVObstacleQuery& query, int32_t skipId, const KV_DPOINT& point) {
  if (m_boxEpoch != 0) {
    KeepBoxes();
    // Every box that could hold the point within the tolerance meets this one.
    const double grow = 2 * kContainment + 1e-9 * (1.0 + std::max(std::fabs(point.x), std::fabs(point.y)));
    const KV_DRECT near{point.x - grow, point.y - grow, point.x + grow, point.y + grow};
    bool covered = false;
    auto look = [&](uint32_t slot) {
      if (covered) return;
      const size_t at = m_slotPosition[slot];
      const CKVObstacleRecord& record = m_records[at];
      if (record.settled != 0) {
        covered = CoversForQuery(at, record.obstacle, record.parent, record.layer, record.id, query, skipId, point);
        return;
      }
      const KVRoutingObject& object = *record.object;
      covered = CoversForQuery(at, object.GetObstacleBounds(), object.GetRoutingParent(), object.GetRoutingLayer(),
                               object.GetRoutingId(), query, skipId, point);
    };
    for (uint32_t slot : m_grid.WideSlots()) look(slot);
    m_grid.ForEachInRange(m_grid.RangeOf(near), KVObstacleGrid::CellRange{}, look);
    return covered;
  }
  constexpr size_t kReadAhead = 8;
  for (size_t i = 0; i < m_records.size(); ++i) {
    if (i + kReadAhead < m_records.size()) __builtin_prefetch(m_records[i + kReadAhead].object);
    const KVRoutingObject& object = *m_records[i].object;
    const KV_DRECT obstacle = object.GetObstacleBounds();
    if (!PointInGrownBox(point, obstacle)) continue;
    if (CoversForQuery(i, obstacle, object.GetRoutingParent(), object.GetRoutingLayer(), object.GetRoutingId(), query,
                       skipId, point)) {
      return true;
    }
  }
  return false;
}

void CKVRoutingIndex::FillRouteWork(size_t count, KVRouteWork& work) const {
  work.obstacles.clear();
  count = std::min(count, m_records.size());
  work.obstacles.reserve(count);
  auto append = [&work](const CKVObstacleRecord& record) {
    KVRouteObstacle obstacle;
    obstacle.box = record.box;
    obstacle.worldBox = record.world;
    obstacle.id = record.id;
    obstacle.excluded = record.excluded == 1;
    obstacle.group = record.group == 1;
    work.obstacles.push_back(obstacle);
  };
  const size_t glued = std::min(m_gluedCount, count);
  for (size_t i = 0; i < glued; ++i) append(m_records[i]);
  // The others in their order of insertion: sequences are unique, so while they stay dense a
  // table by sequence orders them in one pass.
  constexpr uint32_t kNone = UINT32_MAX;
  if (m_nextSequence <= 4 * static_cast<uint64_t>(count) + 64 && count < kNone) {
    m_bySequence.assign(static_cast<size_t>(m_nextSequence), kNone);
    for (size_t i = glued; i < count; ++i) m_bySequence[m_records[i].sequence] = static_cast<uint32_t>(i);
    for (uint32_t i : m_bySequence) {
      if (i != kNone) append(m_records[i]);
    }
  } else {
    std::vector<std::pair<uint64_t, size_t>> order;
    order.reserve(count - glued);
    for (size_t i = glued; i < count; ++i) order.emplace_back(m_records[i].sequence, i);
    std::sort(order.begin(), order.end());
    for (const auto& [sequence, i] : order) append(m_records[i]);
  }
  work.routeBox = m_routeBox;
  work.indexRecordCount = static_cast<int32_t>(m_records.size());
}
