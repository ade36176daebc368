#include "model/placed/glue_index.h"

#include <algorithm>
#include <array>
#include <memory>

#include "model/cells/objects/command.h"
#include "model/cells/objects/command_history.h"
#include "model/cells/objects/common_object.h"
#include "model/cells/objects/document_services.h"
#include "model/placed/end_points.h"
#include "model/placed/place_object.h"

namespace {

constexpr int32_t kSideBottom = 0;
constexpr int32_t kSideTop = 1;
constexpr int32_t kSideLeft = 2;
constexpr int32_t kSideRight = 3;

bool IdBefore(int32_t a, int32_t b) { return static_cast<uint32_t>(a) < static_cast<uint32_t>(b); }

bool IsVacant(const CKVGlueEntry& e) { return e.beginLink == -1 && e.endLink == -1; }

// The midpoint of a side of the object's local frame, in world coordinates.
KV_DPOINT GlueSideMidpoint(CKVPlaceObject& object, int32_t side) {
  const double w = object.GetWidthCell().GetDouble();
  const double h = object.GetHeightCell().GetDouble();
  KV_DPOINT p;
  switch (side) {
    case kSideBottom: p = {w / 2, h}; break;
    case kSideTop: p = {w / 2, 0.0}; break;
    case kSideLeft: p = {0.0, h / 2}; break;
    default: p = {w, h / 2}; break;
  }
  return object.LocalToWorldPoint(p);
}

double SquaredDistance(const KV_DPOINT& a, const KV_DPOINT& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// B's four side midpoints in A's local frame.
std::array<KV_DPOINT, 4> MidpointsInFrameOf(CKVPlaceObject& a, CKVPlaceObject& b) {
  std::array<KV_DPOINT, 4> points;
  for (int32_t side = 0; side < 4; ++side) points[side] = a.WorldToLocalPoint(GlueSideMidpoint(b, side));
  return points;
}

double NearestMidpointDistance(CKVPlaceObject& a, int32_t side, CKVPlaceObject& b) {
  const KV_DPOINT from = GlueSideMidpoint(a, side);
  double best = SquaredDistance(from, GlueSideMidpoint(b, 0));
  for (int32_t other = 1; other < 4; ++other) best = std::min(best, SquaredDistance(from, GlueSideMidpoint(b, other)));
  return best;
}

// The side of `shape` nearest to a free end's point; ties keep the earlier of bottom, left,
// right, top.
int32_t SideNearestToPoint(CKVPlaceObject& shape, const KV_DPOINT& point) {
  int32_t choice = kSideBottom;
  double best = SquaredDistance(point, GlueSideMidpoint(shape, kSideBottom));
  for (int32_t side : {kSideLeft, kSideRight, kSideTop}) {
    const double d = SquaredDistance(point, GlueSideMidpoint(shape, side));
    if (d < best) {
      best = d;
      choice = side;
    }
  }
  return choice;
}

// The side of `from` by its midpoints' nearness to those of `to`: top, then right, then bottom
// before left.
int32_t NearestPairSide(CKVPlaceObject& from, CKVPlaceObject& to) {
  const double dB = CKVGlueIndex::MidpointDistanceBottom(from, to);
  const double dT = CKVGlueIndex::MidpointDistanceTop(from, to);
  const double dL = CKVGlueIndex::MidpointDistanceLeft(from, to);
  const double dR = CKVGlueIndex::MidpointDistanceRight(from, to);
  if (dT < std::min({dB, dL, dR})) return kSideTop;
  if (dR < std::min(dB, dL)) return kSideRight;
  return dB <= dL ? kSideBottom : kSideLeft;
}

int32_t OppositeSide(int32_t side) {
  switch (side) {
    case kSideBottom: return kSideTop;
    case kSideTop: return kSideBottom;
    case kSideLeft: return kSideRight;
    default: return kSideLeft;
  }
}

// A free end's point in world coordinates, its cells recalculated first.
KV_DPOINT FreeEndPoint(CKVPlaceObject& object, bool begin) {
  if (CKVEndPoints* ends = object.GetEndPoints()) {
    for (CKVDoubleProp* cell : {begin ? &ends->beginX : &ends->endX, begin ? &ends->beginY : &ends->endY}) {
      if (!cell->IsEvaluated() && !cell->IsRecalculating()) cell->Recalculate();
    }
  }
  return begin ? object.GetWorldBegin() : object.GetWorldEnd();
}

}  // namespace

// ---- links ----

std::vector<CKVGlueEntry>::iterator CKVGlueIndex::LowerEntry(int32_t objectId) {
  return std::lower_bound(m_entries.begin(), m_entries.end(), objectId,
                          [](const CKVGlueEntry& e, int32_t id) { return IdBefore(e.objectId, id); });
}

std::vector<CKVGlueEntry>::const_iterator CKVGlueIndex::LowerEntry(int32_t objectId) const {
  return std::lower_bound(m_entries.begin(), m_entries.end(), objectId,
                          [](const CKVGlueEntry& e, int32_t id) { return IdBefore(e.objectId, id); });
}

CKVGlueEntry* CKVGlueIndex::FindEntry(int32_t objectId) {
  auto it = LowerEntry(objectId);
  return it != m_entries.end() && it->objectId == objectId && !IsVacant(*it) ? &*it : nullptr;
}

const CKVGlueEntry* CKVGlueIndex::FindEntry(int32_t objectId) const {
  auto it = LowerEntry(objectId);
  return it != m_entries.end() && it->objectId == objectId && !IsVacant(*it) ? &*it : nullptr;
}

void CKVGlueIndex::SetLink(int32_t objectId, int32_t targetId, bool begin) {
  if (targetId == -1) {
    ClearLink(objectId, begin);
    return;
  }
  auto it = LowerEntry(objectId);
  if (it == m_entries.end() || it->objectId != objectId) {
    it = m_entries.insert(it, CKVGlueEntry{objectId, -1, -1, {}});
    ++m_liveEntries;
  } else if (IsVacant(*it)) {
    ++m_liveEntries;
  }
  (begin ? it->beginLink : it->endLink) = targetId;
}

void CKVGlueIndex::ClearLink(int32_t objectId, bool begin) {
  auto it = LowerEntry(objectId);
  if (it == m_entries.end() || it->objectId != objectId || IsVacant(*it)) return;
  if ((begin ? it->endLink : it->beginLink) != -1) {
    (begin ? it->beginLink : it->endLink) = -1;
  } else {
    VacateEntry(it);
  }
}

void CKVGlueIndex::VacateEntry(std::vector<CKVGlueEntry>::iterator entry) {
  entry->beginLink = -1;
  entry->endLink = -1;
  std::vector<int32_t>().swap(entry->routingExclusions);
  --m_liveEntries;
  if (m_entries.size() - static_cast<size_t>(m_liveEntries) > static_cast<size_t>(m_liveEntries)) {
    std::erase_if(m_entries, IsVacant);
  }
}

void CKVGlueIndex::SetBeginLink(int32_t objectId, int32_t targetId) { SetLink(objectId, targetId, true); }
void CKVGlueIndex::SetEndLink(int32_t objectId, int32_t targetId) { SetLink(objectId, targetId, false); }
void CKVGlueIndex::ClearBeginLink(int32_t objectId) { ClearLink(objectId, true); }
void CKVGlueIndex::ClearEndLink(int32_t objectId) { ClearLink(objectId, false); }

void CKVGlueIndex::RemoveEntry(int32_t objectId) {
  auto it = LowerEntry(objectId);
  if (it != m_entries.end() && it->objectId == objectId && !IsVacant(*it)) VacateEntry(it);
}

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

void CKVGlueIndex::CollectNeighbours(int32_t targetId, std::vector<int32_t>& out) const {
  for (const CKVGlueEntry& e : m_entries) {
    if (e.beginLink == targetId && e.endLink != -1) {
      out.push_back(e.endLink);
    } else if (e.endLink == targetId && e.beginLink != -1) {
      out.push_back(e.beginLink);
    }
  }
}

int32_t CKVGlueIndex::FindConnectorBetween(int32_t a, int32_t b) const {
  for (const CKVGlueEntry& e : m_entries) {
    if (IsVacant(e)) continue;
    if ((e.beginLink == a && e.endLink == b) || (e.beginLink == b && e.endLink == a)) return e.objectId;
  }
  return -1;
}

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
  if (m_document == nullptr || id == -1) return nullptr;
  CKVCommonObj* object = m_document->FindObjectById(id);
  return object != nullptr ? object->AsPlaceObject() : nullptr;
}

int32_t CKVGlueIndex::DecideBySharedBegin(const CKVGlueEntry& entry, CKVPlaceObject& s, CKVPlaceObject& e) const {
  // Counts of the connectors sharing S whose far shapes lie left, right, above and below S; a
  // direction in which E does not lie is out of play (-1).
  using LiesTest = bool (*)(CKVPlaceObject&, CKVPlaceObject&);
  constexpr std::array<LiesTest, 4> kTests{&LiesLeft, &LiesRight, &LiesAbove, &LiesBelow};
  std::array<int32_t, 4> counts{};
  for (size_t d = 0; d < 4; ++d) counts[d] = kTests[d](s, e) ? 0 : -1;
  for (const CKVGlueEntry& other : m_entries) {
    if (other.beginLink != entry.beginLink || other.endLink == -1) continue;
    CKVPlaceObject* member = Resolve(other.endLink);
    if (member == nullptr) continue;
    for (size_t d = 0; d < 4; ++d) {
      if (counts[d] >= 0 && kTests[d](s, *member)) ++counts[d];
    }
  }
  const int32_t L = counts[0], R = counts[1], A = counts[2], B = counts[3];
  const int32_t M = std::max({L, A, R});
  if (B > M) return kSideBottom;
  if (B == M) {
    int32_t choice = kSideBottom;
    double best = FacingDistanceBottom(s, e);
    auto consider = [&](bool candidate, int32_t side, double distance) {
      if (candidate && distance < best) {
        best = distance;
        choice = side;
      }
    };
    consider(R == B, kSideRight, FacingDistanceRight(s, e));
    consider(A == B, kSideTop, FacingDistanceTop(s, e));
    consider(L == B, kSideLeft, FacingDistanceLeft(s, e));
    return choice;
  }
  const int32_t AR = std::max(A, R);
  if (L > AR) return kSideLeft;
  if (L < AR) {
    if (A < R) return kSideRight;
    if (A > R) return kSideTop;
    return FacingDistanceTop(s, e) > FacingDistanceRight(s, e) ? kSideRight : kSideTop;
  }
  int32_t choice = kSideLeft;
  double best = FacingDistanceLeft(s, e);
  if (R == L && FacingDistanceRight(s, e) < best) {
    best = FacingDistanceRight(s, e);
    choice = kSideRight;
  }
  if (A == L && FacingDistanceTop(s, e) < best) choice = kSideTop;
  return choice;
}

namespace {

size_t SharedBeginGroupSize(const std::vector<CKVGlueEntry>& entries, int32_t beginLink) {
  return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [beginLink](const CKVGlueEntry& e) {
    return e.beginLink == beginLink && e.endLink != -1;
  }));
}

}  // namespace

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
  } else if (ObstacleBoxesOverlap(*s, *e) || SharedBeginGroupSize(m_entries, entry->beginLink) == 1) {
    side = NearestPairSide(*s, *e);
  } else {
    side = DecideBySharedBegin(*entry, *s, *e);
  }
  SetCachedBeginSide(objectId, side);
  return side;
}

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
  } else if (ObstacleBoxesOverlap(*s, *e) || SharedBeginGroupSize(m_entries, entry->beginLink) == 1) {
    side = NearestPairSide(*e, *s);
  } else {
    side = OppositeSide(DecideBySharedBegin(*entry, *s, *e));
  }
  SetCachedEndSide(objectId, side);
  return side;
}

// ---- geometric tests ----

bool CKVGlueIndex::LiesLeft(CKVPlaceObject& a, CKVPlaceObject& b) {
  const auto points = MidpointsInFrameOf(a, b);
  return std::all_of(points.begin(), points.end(), [](const KV_DPOINT& p) { return p.x < 0.0; });
}

bool CKVGlueIndex::LiesRight(CKVPlaceObject& a, CKVPlaceObject& b) {
  const double w = a.GetWidthCell().GetDouble();
  const auto points = MidpointsInFrameOf(a, b);
  return std::all_of(points.begin(), points.end(), [w](const KV_DPOINT& p) { return p.x > w; });
}

bool CKVGlueIndex::LiesAbove(CKVPlaceObject& a, CKVPlaceObject& b) {
  const auto points = MidpointsInFrameOf(a, b);
  return std::all_of(points.begin(), points.end(), [](const KV_DPOINT& p) { return p.y < 0.0; });
}

bool CKVGlueIndex::LiesBelow(CKVPlaceObject& a, CKVPlaceObject& b) {
  const double h = a.GetHeightCell().GetDouble();
  const auto points = MidpointsInFrameOf(a, b);
  return std::all_of(points.begin(), points.end(), [h](const KV_DPOINT& p) { return p.y > h; });
}

bool CKVGlueIndex::ObstacleBoxesOverlap(CKVPlaceObject& a, CKVPlaceObject& b) {
  const KV_DRECT ra = a.GetObstacleBounds();
  const KV_DRECT rb = b.GetObstacleBounds();
  return ra.left <= rb.right && rb.left <= ra.right && ra.top <= rb.bottom && rb.top <= ra.bottom;
}

double CKVGlueIndex::MidpointDistanceBottom(CKVPlaceObject& a, CKVPlaceObject& b) {
  return NearestMidpointDistance(a, kSideBottom, b);
}
double CKVGlueIndex::MidpointDistanceTop(CKVPlaceObject& a, CKVPlaceObject& b) {
  return NearestMidpointDistance(a, kSideTop, b);
}
double CKVGlueIndex::MidpointDistanceLeft(CKVPlaceObject& a, CKVPlaceObject& b) {
  return NearestMidpointDistance(a, kSideLeft, b);
}
double CKVGlueIndex::MidpointDistanceRight(CKVPlaceObject& a, CKVPlaceObject& b) {
  return NearestMidpointDistance(a, kSideRight, b);
}

double CKVGlueIndex::FacingDistanceBottom(CKVPlaceObject& a, CKVPlaceObject& b) {
  return SquaredDistance(GlueSideMidpoint(a, kSideBottom), GlueSideMidpoint(b, kSideTop));
}
double CKVGlueIndex::FacingDistanceTop(CKVPlaceObject& a, CKVPlaceObject& b) {
  return SquaredDistance(GlueSideMidpoint(a, kSideTop), GlueSideMidpoint(b, kSideBottom));
}
double CKVGlueIndex::FacingDistanceLeft(CKVPlaceObject& a, CKVPlaceObject& b) {
  return SquaredDistance(GlueSideMidpoint(a, kSideLeft), GlueSideMidpoint(b, kSideRight));
}
double CKVGlueIndex::FacingDistanceRight(CKVPlaceObject& a, CKVPlaceObject& b) {
  return SquaredDistance(GlueSideMidpoint(a, kSideRight), GlueSideMidpoint(b, kSideLeft));
}

// ---- the document's index ----

CKVGlueIndex& GlueIndexOf(CKVDocumentServices& document) {
  std::unique_ptr<CKVDocumentPart>& slot = document.GlueIndexSlot();
  if (!slot) slot = std::make_unique<CKVGlueIndex>(&document);
  return static_cast<CKVGlueIndex&>(*slot);
}
