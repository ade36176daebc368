// The document's glue index: for every one-dimensional drawable that is linked, the ids of the
// objects its begin and its end are glued to. It mirrors the ConnectObjBegin and ConnectObjEnd
// cells, so that the objects glued to a target are found without visiting every drawable.
#pragma once

#include <cstdint>
#include <map>

class CKVPlaceObject;

class CKVGlueIndex {
 public:
  // The entry is made when absent. A link of -1 removes that end's link.
  void SetBeginLink(int32_t objectId, int32_t targetId);
  void SetEndLink(int32_t objectId, int32_t targetId);
  void RemoveBeginLink(int32_t objectId) { SetBeginLink(objectId, -1); }
  void RemoveEndLink(int32_t objectId) { SetEndLink(objectId, -1); }
  // -1 when the end is not linked.
  int32_t GetBeginLink(int32_t objectId) const;
  int32_t GetEndLink(int32_t objectId) const;
  // Whether the entry exists and its link is `targetId` or any link at all.
  bool HoldsBeginLink(int32_t objectId, int32_t targetId) const;
  bool HoldsEndLink(int32_t objectId, int32_t targetId) const;
  int32_t GetEntryCount() const { return static_cast<int32_t>(m_entries.size()); }

  // The automatic side of an end on its target: 0 bottom, 1 top, 2 left, 3 right; -1 when the
  // end is not glued to a placed target. The side faces the other end of the object (or the
  // centre of the other end's target).
  static int32_t QueryBegin(CKVPlaceObject& object);
  static int32_t QueryEnd(CKVPlaceObject& object);

 private:
  struct Entry {
    int32_t beginLink = -1;
    int32_t endLink = -1;
  };
  void SetLink(int32_t objectId, int32_t targetId, bool begin);

  std::map<int32_t, Entry> m_entries;  // by object id
};
