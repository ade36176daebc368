/*
 * Keeps, for each connector, which object its begin and end are linked to, and picks the side of
 * the target where each linked end attaches. Two vectors sorted by object id hold the state: the
 * link entries, and a side cache that the queries fill and answer from first. A query that misses
 * the cache resolves the ids through the document, then weighs either the distance to a free other
 * end or the frames of both linked shapes. An entry with both links at -1 is vacant: it stays in
 * place for reuse until vacant entries outnumber live ones, so code that walks the entries must
 * allow for it.
 */
#include "model/placed/glue_index.h"

#include <algorithm>
#include <memory>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/common_object.h"
#include "model/cells/objects/document_services.h"
#include "model/placed/end_points.h"
#include "model/placed/place_object.h"
#include "model/placed/whole_shape_side.h"

namespace {

// Ids are ordered as unsigned numbers, so a negative id sorts after the positive ones: -1 counts
// as 4294967295. Searches and insertions must share this order, or the binary search misses
// entries.
bool IdBefore(int32_t a, int32_t b) { return static_cast<uint32_t>(a) < static_cast<uint32_t>(b); }

bool IsVacant(const CKVGlueEntry& e) { return e.beginLink == -1 && e.endLink == -1; }

// The side of `shape` nearest to a free end's point; ties keep the earlier of bottom, left,
// right, top.
int32_t SideNearestToPoint(CKVPlaceObject& shape, const KV_DPOINT& point) {
  // The frame is taken once and reused for the four distances.
  const KVShapeFrame frame = PlacedShapeFrame(shape);
  auto distance = [&](int32_t side) {
    const KV_DPOINT m = SideExitPoint(frame, side, 0.0);
    // Squared distances rank the sides as true distances would, so no root is taken.
    return (point.x - m.x) * (point.x - m.x) + (point.y - m.y) * (point.y - m.y);
  };
  int32_t choice = kGlueSideBottom;
  double best = distance(kGlueSideBottom);
  for (int32_t side : {kGlueSideLeft, kGlueSideRight, kGlueSideTop}) {
    const double d = distance(side);
    // Strictly less, so a tie keeps the earlier side. With squared distances bottom 25, left 9,
    // right 9 and top 16, left replaces bottom, and right does not replace left.
    if (d < best) {
      best = d;
      choice = side;
    }
  }
  return choice;
}

// A free end's point in world coordinates, its cells recalculated first.
KV_DPOINT FreeEndPoint(CKVPlaceObject& object, bool begin) {
  if (CKVEndPoints* ends = object.GetEndPoints()) {
    for (CKVDoubleProp* cell : {begin ? &ends->beginX : &ends->endX, begin ? &ends->beginY : &ends->endY}) {
      // A cell already being recalculated is left alone, so a query reached from that cell's own
      // formula does not start it again.
      if (!cell->IsEvaluated() && !cell->IsRecalculating()) cell->Recalculate();
    }
  }
  return begin ? object.GetWorldBegin() : object.GetWorldEnd();
}

}  // namespace

// ---- links ----

std::vector<CKVGlueEntry>::iterator CKVGlueIndex::LowerEntry(int32_t objectId) {
  // Gives the first entry whose id is not before objectId. That is also the insertion place for a
  // new id, so callers must still compare the id and check for the end.
  return std::lower_bound(m_entries.begin(), m_entries.end(), objectId,
                          [](const CKVGlueEntry& e, int32_t id) { return IdBefore(e.objectId, id); });
}

std::vector<CKVGlueEntry>::const_iterator CKVGlueIndex::LowerEntry(int32_t objectId) const {
  return std::lower_bound(m_entries.begin(), m_entries.end(), objectId,
                          [](const CKVGlueEntry& e, int32_t id) { return IdBefore(e.objectId, id); });
}

// A vacant entry is reported as absent. The pointer goes into the vector, so an insertion or a
// sweep by a later link change makes it invalid.
CKVGlueEntry* CKVGlueIndex::FindEntry(int32_t objectId) {
  auto it = LowerEntry(objectId);
  return it != m_entries.end() && it->objectId == objectId && !IsVacant(*it) ? &*it : nullptr;
}

const CKVGlueEntry* CKVGlueIndex::FindEntry(int32_t objectId) const {
  auto it = LowerEntry(objectId);
  return it != m_entries.end() && it->objectId == objectId && !IsVacant(*it) ? &*it : nullptr;
}

// Links one end and leaves the other as it was. A target of -1 goes through ClearLink, because
// writing it here could empty an entry without lowering the live count.
void CKVGlueIndex::SetLink(int32_t objectId, int32_t targetId, bool begin) {
  if (targetId == -1) {
    ClearLink(objectId, begin);
    return;
  }
  auto it = LowerEntry(objectId);
  if (it == m_entries.end() || it->objectId != objectId) {
    // Inserting at the lower bound keeps the vector sorted. The entry starts with both ends free
    // and gets its link below, so it is already counted as live.
    it = m_entries.insert(it, CKVGlueEntry{objectId, -1, -1, {}});
    ++m_liveEntries;
  } else if (IsVacant(*it)) {
    // A vacant entry with this id is revived in place, which needs the count but no insertion.
    ++m_liveEntries;
  }
  (begin ? it->beginLink : it->endLink) = targetId;
}

// Frees one end. The early return for a vacant entry keeps the live count from being lowered
// twice.
void CKVGlueIndex::ClearLink(int32_t objectId, bool begin) {
  auto it = LowerEntry(objectId);
  if (it == m_entries.end() || it->objectId != objectId || IsVacant(*it)) return;
  // While the other end is linked the entry lives on; otherwise this was its last link and the
  // whole entry is vacated.
  if ((begin ? it->endLink : it->beginLink) != -1) {
    (begin ? it->beginLink : it->endLink) = -1;
  } else {
    VacateEntry(it);
  }
}

// Expects a live entry, since the count drops unconditionally. The sweep may erase elements, so
// the iterator must not be used after the call.
void CKVGlueIndex::VacateEntry(std::vector<CKVGlueEntry>::iterator entry) {
  entry->beginLink = -1;
  entry->endLink = -1;
  // Swapping with an empty temporary releases the list's storage, which a plain clear would
  // normally keep.
  std::vector<int32_t>().swap(entry->routingExclusions);
  --m_liveEntries;
  // Sweeps once vacant entries outnumber live ones, which spares a shift of the vector on each
  // removal. With 5 entries of which 2 are still live, 3 > 2 sweeps; with 4 entries and 2 live, 2
  // > 2 does not. The erase keeps the remaining order, so the binary search still holds.
  if (m_entries.size() - static_cast<size_t>(m_liveEntries) > static_cast<size_t>(m_liveEntries)) {
    std::erase_if(m_entries, IsVacant);
  }
}

void CKVGlueIndex::SetBeginLink(int32_t objectId, int32_t targetId) { SetLink(objectId, targetId, true); }
void CKVGlueIndex::SetEndLink(int32_t objectId, int32_t targetId) { SetLink(objectId, targetId, false); }
void CKVGlueIndex::ClearBeginLink(int32_t objectId) { ClearLink(objectId, true); }
void CKVGlueIndex::ClearEndLink(int32_t objectId) { ClearLink(objectId, false); }

// Drops both links of objectId in one step. Entries of other objects that link to it keep their
// links, and its cached sides stay too.
void CKVGlueIndex::RemoveEntry(int32_t objectId) {
  auto it = LowerEntry(objectId);
  if (it != m_entries.end() && it->objectId == objectId && !IsVacant(*it)) VacateEntry(it);
}

// The answer -1 covers both an object without an entry and a free begin.
int32_t CKVGlueIndex::GetBeginLink(int32_t objectId) const {
  const CKVGlueEntry* entry = FindEntry(objectId);
  return entry != nullptr ? entry->beginLink : -1;
}

int32_t CKVGlueIndex::GetEndLink(int32_t objectId) const {
  const CKVGlueEntry* entry = FindEntry(objectId);
  return entry != nullptr ? entry->endLink : -1;
}

bool CKVGlueIndex::HasBeginLink(int32_t objectId, int32_t targetId) const {
  const CKVGlueEntry* entry = FindEntry(objectId);
  return entry != nullptr && (entry->beginLink != -1 || entry->beginLink == targetId);
}

bool CKVGlueIndex::HasEndLink(int32_t objectId, int32_t targetId) const {
  const CKVGlueEntry* entry = FindEntry(objectId);
  return entry != nullptr && (entry->endLink != -1 || entry->endLink == targetId);
}

bool CKVGlueIndex::IsGlueTarget(int32_t targetId) const {
  return std::any_of(m_entries.begin(), m_entries.end(), [targetId](const CKVGlueEntry& e) {
    return !IsVacant(e) && (e.beginLink == targetId || e.endLink == targetId);
  });
}

// Appends to out without emptying it, in id order. The vacancy test matters for a targetId of -1,
// which then finds the objects whose begin is free but whose end is linked.
void CKVGlueIndex::CollectBeginGlued(int32_t targetId, std::vector<int32_t>& out) const {
  for (const CKVGlueEntry& e : m_entries) {
    if (e.beginLink == targetId && !IsVacant(e)) out.push_back(e.objectId);
  }
}

void CKVGlueIndex::CollectEndGlued(int32_t targetId, std::vector<int32_t>& out) const {
  for (const CKVGlueEntry& e : m_entries) {
    if (e.endLink == targetId && !IsVacant(e)) out.push_back(e.objectId);
  }
}

// Appends the object at the far end of each connector on targetId. A neighbour reached by two
// connectors appears twice, and a connector with both ends on targetId adds targetId itself once.
// Vacant entries drop out because the far link must differ from -1.
void CKVGlueIndex::CollectNeighbours(int32_t targetId, std::vector<int32_t>& out) const {
  for (const CKVGlueEntry& e : m_entries) {
    if (e.beginLink == targetId && e.endLink != -1) {
      out.push_back(e.endLink);
    } else if (e.endLink == targetId && e.beginLink != -1) {
      out.push_back(e.beginLink);
    }
  }
}

// Direction does not matter. Among several matching connectors the first in unsigned id order is
// answered.
int32_t CKVGlueIndex::FindConnectorBetween(int32_t a, int32_t b) const {
  for (const CKVGlueEntry& e : m_entries) {
    if (IsVacant(e)) continue;
    if ((e.beginLink == a && e.endLink == b) || (e.beginLink == b && e.endLink == a)) return e.objectId;
  }
  return -1;
}

// Links and cached sides are swapped together, so each cached side stays with the target it was
// chosen for. Swapping twice restores the start, so the command needs to carry only the object's
// id. It is recorded even when there was nothing to swap.
void CKVGlueIndex::ReverseLinks(int32_t objectId, CKVCommandHistory* history) {
  if (CKVGlueEntry* entry = FindEntry(objectId)) std::swap(entry->beginLink, entry->endLink);
  auto side = LowerSide(objectId);
  if (side != m_sideCache.end() && side->objectId == static_cast<uint32_t>(objectId)) {
    std::swap(side->beginSide, side->endSide);
  }
  if (history != nullptr) {
    history->AddCommand(MakeInPlaceCommand(kCmdReverseGlueLinks, nullptr, static_cast<uint32_t>(objectId)));
  }
}

// ---- side cache ----

std::vector<CKVGlueIndex::SideRecord>::iterator CKVGlueIndex::LowerSide(int32_t objectId) {
  return std::lower_bound(m_sideCache.begin(), m_sideCache.end(), static_cast<uint32_t>(objectId),
                          [](const SideRecord& r, uint32_t id) { return r.objectId < id; });
}

std::vector<CKVGlueIndex::SideRecord>::const_iterator CKVGlueIndex::LowerSide(int32_t objectId) const {
  return std::lower_bound(m_sideCache.begin(), m_sideCache.end(), static_cast<uint32_t>(objectId),
                          [](const SideRecord& r, uint32_t id) { return r.objectId < id; });
}

int32_t CKVGlueIndex::GetCachedBeginSide(int32_t objectId) const {
  auto it = LowerSide(objectId);
  return it != m_sideCache.end() && it->objectId == static_cast<uint32_t>(objectId) ? it->beginSide : kNoSide;
}

int32_t CKVGlueIndex::GetCachedEndSide(int32_t objectId) const {
  auto it = LowerSide(objectId);
  return it != m_sideCache.end() && it->objectId == static_cast<uint32_t>(objectId) ? it->endSide : kNoSide;
}

// A new record starts with kNoSide at both ends, so setting one end does not make the other look
// chosen. Link changes leave this cache alone; storing kNoSide makes the next query choose again.
void CKVGlueIndex::SetCachedSide(int32_t objectId, int32_t side, bool begin) {
  auto it = LowerSide(objectId);
  if (it == m_sideCache.end() || it->objectId != static_cast<uint32_t>(objectId)) {
    it = m_sideCache.insert(it, SideRecord{static_cast<uint32_t>(objectId), kNoSide, kNoSide});
  }
  (begin ? it->beginSide : it->endSide) = side;
}

void CKVGlueIndex::SetCachedBeginSide(int32_t objectId, int32_t side) { SetCachedSide(objectId, side, true); }
void CKVGlueIndex::SetCachedEndSide(int32_t objectId, int32_t side) { SetCachedSide(objectId, side, false); }

// ---- side choice ----

CKVPlaceObject* CKVGlueIndex::Resolve(int32_t id) const {
  // Null also results when the id is unknown to the document or its object is not a placeable one,
  // so callers need just one test.
  if (m_document == nullptr || id == -1) return nullptr;
  CKVCommonObj* object = m_document->FindObjectById(id);
  return object != nullptr ? object->AsPlaceObject() : nullptr;
}

// Gathers what the side choice weighs: both shapes, and the ends of the connectors that leave the
// same begin shape.
KVGlueSidePair CKVGlueIndex::SidePairOf(const CKVGlueEntry& entry, CKVPlaceObject& s, CKVPlaceObject& e) const {
  KVGlueSidePair pair;
  pair.begin = GlueSideShapeOf(s);
  pair.end = GlueSideShapeOf(e);
  pair.sharingCount = 0;
  for (const CKVGlueEntry& other : m_entries) {
    // The entry itself passes this test and is counted as well. With three connectors from one
    // shape, one of them with a free end, the count is 2; if one of the two end objects cannot be
    // resolved, the count stays 2 but only one frame is listed.
    if (other.beginLink != entry.beginLink || other.endLink == -1) continue;
    ++pair.sharingCount;
    if (CKVPlaceObject* member = Resolve(other.endLink)) pair.sharedBeginEnds.push_back(PlacedShapeFrame(*member));
  }
  return pair;
}

// The cache is asked before the links, so a stored side is answered even without an entry. A
// failed query gives -1 and is not cached, so it is tried afresh next time.
int32_t CKVGlueIndex::QueryBegin(int32_t objectId) {
  if (int32_t cached = GetCachedBeginSide(objectId); cached != kNoSide) return cached;
  const CKVGlueEntry* entry = FindEntry(objectId);
  CKVPlaceObject* c = Resolve(objectId);
  CKVPlaceObject* s = entry != nullptr ? Resolve(entry->beginLink) : nullptr;
  if (c == nullptr || s == nullptr) return -1;
  // An end linked to an object that is gone counts as free.
  CKVPlaceObject* e = Resolve(entry->endLink);
  int32_t side;
  if (e == nullptr) {
    side = SideNearestToPoint(*s, FreeEndPoint(*c, false));
  } else {
    side = WholeShapeGlueSide(SidePairOf(*entry, *s, *e), true);
  }
  SetCachedBeginSide(objectId, side);
  return side;
}

// Mirrors QueryBegin with the roles exchanged: the end's target must resolve, and a begin that
// does not resolve counts as free.
int32_t CKVGlueIndex::QueryEnd(int32_t objectId) {
  if (int32_t cached = GetCachedEndSide(objectId); cached != kNoSide) return cached;
  const CKVGlueEntry* entry = FindEntry(objectId);
  CKVPlaceObject* c = Resolve(objectId);
  CKVPlaceObject* e = entry != nullptr ? Resolve(entry->endLink) : nullptr;
  if (c == nullptr || e == nullptr) return -1;
  CKVPlaceObject* s = Resolve(entry->beginLink);
  int32_t side;
  if (s == nullptr) {
    side = SideNearestToPoint(*e, FreeEndPoint(*c, true));
  } else {
    side = WholeShapeGlueSide(SidePairOf(*entry, *s, *e), false);
  }
  SetCachedEndSide(objectId, side);
  return side;
}

// ---- geometric tests ----

bool CKVGlueIndex::LiesLeft(CKVPlaceObject& a, CKVPlaceObject& b) {
  return ShapeLiesInDirection(PlacedShapeFrame(a), PlacedShapeFrame(b), kRouteLeft);
}

bool CKVGlueIndex::LiesRight(CKVPlaceObject& a, CKVPlaceObject& b) {
  return ShapeLiesInDirection(PlacedShapeFrame(a), PlacedShapeFrame(b), kRouteRight);
}

bool CKVGlueIndex::LiesAbove(CKVPlaceObject& a, CKVPlaceObject& b) {
  return ShapeLiesInDirection(PlacedShapeFrame(a), PlacedShapeFrame(b), kRouteUp);
}

bool CKVGlueIndex::LiesBelow(CKVPlaceObject& a, CKVPlaceObject& b) {
  return ShapeLiesInDirection(PlacedShapeFrame(a), PlacedShapeFrame(b), kRouteDown);
}

// Compares obstacle bounds, not the placed frames that the neighbouring tests use.
bool CKVGlueIndex::ObstacleBoxesOverlap(CKVPlaceObject& a, CKVPlaceObject& b) {
  return a.GetObstacleBounds().Meets(b.GetObstacleBounds());
}

// The side named by the method goes with the frame of a, so the order of the arguments matters.
double CKVGlueIndex::MidpointDistanceBottom(CKVPlaceObject& a, CKVPlaceObject& b) {
  return NearestMidpointDistance(PlacedShapeFrame(a), kGlueSideBottom, PlacedShapeFrame(b));
}
double CKVGlueIndex::MidpointDistanceTop(CKVPlaceObject& a, CKVPlaceObject& b) {
  return NearestMidpointDistance(PlacedShapeFrame(a), kGlueSideTop, PlacedShapeFrame(b));
}
double CKVGlueIndex::MidpointDistanceLeft(CKVPlaceObject& a, CKVPlaceObject& b) {
  return NearestMidpointDistance(PlacedShapeFrame(a), kGlueSideLeft, PlacedShapeFrame(b));
}
double CKVGlueIndex::MidpointDistanceRight(CKVPlaceObject& a, CKVPlaceObject& b) {
  return NearestMidpointDistance(PlacedShapeFrame(a), kGlueSideRight, PlacedShapeFrame(b));
}

double CKVGlueIndex::FacingDistanceBottom(CKVPlaceObject& a, CKVPlaceObject& b) {
  return FacingMidpointDistance(PlacedShapeFrame(a), kGlueSideBottom, PlacedShapeFrame(b));
}
double CKVGlueIndex::FacingDistanceTop(CKVPlaceObject& a, CKVPlaceObject& b) {
  return FacingMidpointDistance(PlacedShapeFrame(a), kGlueSideTop, PlacedShapeFrame(b));
}
double CKVGlueIndex::FacingDistanceLeft(CKVPlaceObject& a, CKVPlaceObject& b) {
  return FacingMidpointDistance(PlacedShapeFrame(a), kGlueSideLeft, PlacedShapeFrame(b));
}
double CKVGlueIndex::FacingDistanceRight(CKVPlaceObject& a, CKVPlaceObject& b) {
  return FacingMidpointDistance(PlacedShapeFrame(a), kGlueSideRight, PlacedShapeFrame(b));
}

// ---- the document's index ----

CKVGlueIndex& GlueIndexOf(CKVDocumentServices& document) {
  // The index is created on first use and owned by the document's slot. The static_cast relies on
  // the slot holding nothing but a CKVGlueIndex.
  std::unique_ptr<CKVDocumentPart>& slot = document.GlueIndexSlot();
  if (!slot) slot = std::make_unique<CKVGlueIndex>(&document);
  return static_cast<CKVGlueIndex&>(*slot);
}
