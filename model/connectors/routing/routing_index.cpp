#include "model/connectors/routing/routing_index.h"

#include <algorithm>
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
  m_changed = true;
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
  m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(at));
  RenumberFrom(at);
  m_changed = true;
}

void CKVRoutingIndex::Clear() {
  m_records.clear();
  m_positions.clear();
  m_positionsStale = false;
  m_changed = true;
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
  size_t at = FindRecord(*shape);
  if (at == m_records.size() || at < position) return position;
  SwapRecords(at, position);
  CKVObstacleRecord& record = m_records[position];
  record.box = shape->GetObstacleBounds();
  GrowRouteBox(m_routeBox, record.box);
  return position + 1;
}

bool CKVRoutingIndex::KeepsGluedEnd(CKVObstacleRecord& record, const KVRoutingObject& shape,
                                    const KV_DPOINT& point, int32_t connectType) const {
  if (connectType > 4 && connectType != 255) return true;
  if (PointInGrownBox(point, record.box)) return false;
  if (ClosedBoxesMeet(record.object->GetWorldBounds(), shape.GetWorldBounds())) return false;
  KV_DRECT shapeBox = shape.GetObstacleBounds();
  if (!ClosedBoxesMeet(record.box, shapeBox)) return true;
  KVShapeFrame objectFrame = record.object->GetRoutingFrame();
  KVShapeFrame shapeFrame = shape.GetRoutingFrame();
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

bool CKVRoutingIndex::Accepts(CKVObstacleRecord& record, const KVObstacleQuery& query,
                              const KV_DRECT* beginBox, const KV_DRECT* endBox) const {
  const KVRoutingObject& object = *record.object;
  if (object.GetRoutingParent() != query.connectorParent) return false;
  if (object.GetRoutingLayer() != query.layer) return false;
  if (record.excluded == 1) return false;
  if (record.group == 1 && !m_bypassGroups) return false;
  if (!ClosedBoxesMeet(record.box, m_routeBox)) return false;
  if (beginBox != nullptr && BoxesNested(*beginBox, record.box)) return false;
  if (endBox != nullptr && BoxesNested(*endBox, record.box)) return false;
  if (query.beginShape != nullptr &&
      !KeepsGluedEnd(record, *query.beginShape, query.beginPoint, query.beginType)) {
    return false;
  }
  if (query.endShape != nullptr &&
      !KeepsGluedEnd(record, *query.endShape, query.endPoint, query.endType)) {
    return false;
  }
  return true;
}

size_t CKVRoutingIndex::CollectObstacles(const KVObstacleQuery& query) {
  ClearExclusions(0);
  if (query.exclusions != nullptr) MarkExclusions(*query.exclusions);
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

  KV_DRECT beginWorld;
  KV_DRECT endWorld;
  if (query.beginShape != nullptr) beginWorld = query.beginShape->GetWorldBounds();
  if (query.endShape != nullptr) endWorld = query.endShape->GetWorldBounds();
  const KV_DRECT* beginBox = query.beginShape != nullptr ? &beginWorld : nullptr;
  const KV_DRECT* endBox = query.endShape != nullptr ? &endWorld : nullptr;

  // The passes below reorder every record, some many times over: the positions are renumbered
  // once, when next asked for by an insertion or removal (a lookup meanwhile walks the list).
  m_positionsStale = true;
  bool firstPass = true;
  for (;;) {
    size_t accepted = 0;
    size_t rejected = 0;
    size_t tail = m_records.size();
    size_t i = front;
    while (i < tail) {
      CKVObstacleRecord& record = m_records[i];
      if (firstPass) record.box = record.object->GetObstacleBounds();
      if (Accepts(record, query, beginBox, endBox)) {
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
    firstPass = false;
    if (accepted == 0 || rejected == 0) break;
  }
  // The obstacles stay in the order they were accepted in: the router meets them so.

  for (size_t g = 0; g < front; ++g) {
    const CKVObstacleRecord& group = m_records[g];
    if (group.group != 1 || group.excluded == 1) continue;
    for (size_t k = 0; k < front; ++k) {
      CKVObstacleRecord& other = m_records[k];
      if (k == g || other.excluded == 1) continue;
      if (BoxesNested(group.box, other.box)) other.excluded = 1;
    }
  }
  return front;
}

void CKVRoutingIndex::FillRouteWork(size_t count, KVRouteWork& work) const {
  work.obstacles.clear();
  count = std::min(count, m_records.size());
  // (sequence, position) pairs sort without reaching into the records for every comparison.
  const size_t glued = std::min(m_gluedCount, count);
  std::vector<std::pair<uint64_t, size_t>> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = {i < glued ? 0 : m_records[i].sequence, i};
  std::sort(order.begin() + static_cast<std::ptrdiff_t>(glued), order.end());
  work.obstacles.reserve(count);
  for (const auto& [sequence, i] : order) {
    const CKVObstacleRecord& record = m_records[i];
    KVRouteObstacle obstacle;
    obstacle.box = record.box;
    obstacle.worldBox = record.object->GetWorldBounds();
    obstacle.id = record.object->GetRoutingId();
    obstacle.excluded = record.excluded == 1;
    obstacle.group = record.group == 1;
    work.obstacles.push_back(obstacle);
  }
  work.routeBox = m_routeBox;
  work.indexRecordCount = static_cast<int32_t>(m_records.size());
}
