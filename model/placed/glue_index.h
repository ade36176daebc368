// The document's glue index: for every one-dimensional drawable that is linked, the ids of the
// objects its begin and its end are glued to. It mirrors the ConnectObjBegin and ConnectObjEnd
// cells, so that the objects glued to a target are found without visiting every drawable. It also
// chooses (and caches for one recalculation) the side at which an automatically glued end meets
// its shape. Side codes: 0 bottom, 1 top, 2 left, 3 right, 5 not chosen yet.
#pragma once

#include <cstdint>
#include <vector>

#include "model/cells/objects/document_services.h"

class CKVCommandHistory;
class CKVPlaceObject;
struct KVGlueSidePair;

// Undo command: reverse the links of the object whose id is the payload.
inline constexpr int32_t kCmdReverseGlueLinks = 221;

struct CKVGlueEntry {
  int32_t objectId = 0;
  int32_t beginLink = -1;
  int32_t endLink = -1;
  // Objects the router ignores when it routes this object.
  std::vector<int32_t> routingExclusions;
};

class CKVGlueIndex : public CKVDocumentPart {
 public:
  static constexpr int32_t kNoSide = 5;

  explicit CKVGlueIndex(CKVDocumentServices* document) : m_document(document) {}

  // ---- links ----
  // The entry is made when absent. A target of -1 clears that link (as Clear*Link does), so no
  // entry is ever left without a link.
  void SetBeginLink(int32_t objectId, int32_t targetId);
  void SetEndLink(int32_t objectId, int32_t targetId);
  // -1 when the end is not linked.
  int32_t GetBeginLink(int32_t objectId) const;
  int32_t GetEndLink(int32_t objectId) const;
  // Whether the entry exists and its link is set or is `targetId`.
  bool HasBeginLink(int32_t objectId, int32_t targetId) const;
  bool HasEndLink(int32_t objectId, int32_t targetId) const;
  // The link becomes -1; the entry goes when the other link is -1 too.
  void ClearBeginLink(int32_t objectId);
  void ClearEndLink(int32_t objectId);
  void RemoveEntry(int32_t objectId);
  int32_t GetEntryCount() const { return m_liveEntries; }
  const CKVGlueEntry* FindEntry(int32_t objectId) const;
  CKVGlueEntry* FindEntry(int32_t objectId);

  bool IsGlueTarget(int32_t targetId) const;
  void CollectBeginGlued(int32_t targetId, std::vector<int32_t>& out) const;
  void CollectEndGlued(int32_t targetId, std::vector<int32_t>& out) const;
  // The objects at the other ends of the objects glued to the target.
  void CollectNeighbours(int32_t targetId, std::vector<int32_t>& out) const;
  // The first object (ascending id) glued between a and b either way round, or -1.
  int32_t FindConnectorBetween(int32_t a, int32_t b) const;
  // Swaps the links and the cached sides; records command 221 (undone by reversing again).
  void ReverseLinks(int32_t objectId, CKVCommandHistory* history);

  // ---- automatic side ----
  // The side of the begin's (end's) shape; -1 when that end is not glued to a placed object.
  int32_t QueryBegin(int32_t objectId);
  int32_t QueryEnd(int32_t objectId);
  int32_t GetCachedBeginSide(int32_t objectId) const;
  int32_t GetCachedEndSide(int32_t objectId) const;
  void SetCachedBeginSide(int32_t objectId, int32_t side);
  void SetCachedEndSide(int32_t objectId, int32_t side);
  void ClearSideCache() { m_sideCache.clear(); }

  // ---- geometric tests (world coordinates, squared distances) ----
  static bool LiesLeft(CKVPlaceObject& a, CKVPlaceObject& b);
  static bool LiesRight(CKVPlaceObject& a, CKVPlaceObject& b);
  static bool LiesAbove(CKVPlaceObject& a, CKVPlaceObject& b);
  static bool LiesBelow(CKVPlaceObject& a, CKVPlaceObject& b);
  static bool ObstacleBoxesOverlap(CKVPlaceObject& a, CKVPlaceObject& b);
  static double MidpointDistanceBottom(CKVPlaceObject& a, CKVPlaceObject& b);
  static double MidpointDistanceTop(CKVPlaceObject& a, CKVPlaceObject& b);
  static double MidpointDistanceLeft(CKVPlaceObject& a, CKVPlaceObject& b);
  static double MidpointDistanceRight(CKVPlaceObject& a, CKVPlaceObject& b);
  static double FacingDistanceBottom(CKVPlaceObject& a, CKVPlaceObject& b);
  static double FacingDistanceTop(CKVPlaceObject& a, CKVPlaceObject& b);
  static double FacingDistanceLeft(CKVPlaceObject& a, CKVPlaceObject& b);
  static double FacingDistanceRight(CKVPlaceObject& a, CKVPlaceObject& b);

 private:
  struct SideRecord {
    uint32_t objectId = 0;
    int32_t beginSide = kNoSide;
    int32_t endSide = kNoSide;
  };
  std::vector<CKVGlueEntry>::iterator LowerEntry(int32_t objectId);
  std::vector<CKVGlueEntry>::const_iterator LowerEntry(int32_t objectId) const;
  std::vector<SideRecord>::iterator LowerSide(int32_t objectId);
  std::vector<SideRecord>::const_iterator LowerSide(int32_t objectId) const;
  void SetLink(int32_t objectId, int32_t targetId, bool begin);
  void ClearLink(int32_t objectId, bool begin);
  // An entry that goes is left in place with both links -1 (no live entry is ever without a
  // link), so that a page of many connectors is cleared without shifting the vector once per
  // connector; the vacant entries are swept out once they outnumber the live ones.
  void VacateEntry(std::vector<CKVGlueEntry>::iterator entry);
  void SetCachedSide(int32_t objectId, int32_t side, bool begin);
  CKVPlaceObject* Resolve(int32_t id) const;
  // What the side rule reads of the connector's shapes S and E and of the connectors sharing S.
  KVGlueSidePair SidePairOf(const CKVGlueEntry& entry, CKVPlaceObject& s, CKVPlaceObject& e) const;

  CKVDocumentServices* m_document;  // not owned
  std::vector<CKVGlueEntry> m_entries;  // ascending by id as unsigned, vacant ones among them
  int32_t m_liveEntries = 0;
  std::vector<SideRecord> m_sideCache;  // ascending by id as unsigned
};

// The document's glue index, made on first use.
CKVGlueIndex& GlueIndexOf(CKVDocumentServices& document);
