// Units and object ids while reading native XML documents: the unit table that converts values
// given in a named unit into model units (0.1 mm, radians), and the map of the object ids met,
// which resolves references and gives duplicate ids fresh numbers after the load.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

class CKVDocument;
class CKVIdObj;
class CKVMasterGroup;

// The unit table has this many entries; the index one past the last means no unit.
constexpr int32_t kXmlUnitCount = 60;

// Null for an index outside the table.
const char* UnitNameByIndex(int32_t index);
// The first entry of that name ignoring case; -1 for an empty or unknown name.
int32_t UnitIndexByName(std::string_view name);
// The unit whose family a unit belongs to (for display); -1 when none.
int32_t BaseUnitIndex(int32_t index);
// The fifteen length and angle units the writer uses; -1 for the others.
int32_t LengthOrAngleUnitIndex(int32_t index);

class CUnitsManager {
 public:
  virtual ~CUnitsManager() = default;

  // An unknown or empty name leaves the default as it is.
  void SetDefaultUnit(std::string_view name);
  int32_t GetDefaultUnit() const { return m_defaultUnit; }
  // The value in model units: an unknown unit passes the value unchanged, a unit without a
  // conversion gives 0; an empty name uses the default unit, when one is set.
  double ToInternal(double value, std::string_view name) const;

 private:
  int32_t m_defaultUnit = -1;
};

class CSafeIDManager {
 public:
  static constexpr uint8_t kKindAny = 0xFF;

  CSafeIDManager() = default;
  virtual ~CSafeIDManager() = default;

  // True when the id was registered before.
  bool Register(CKVIdObj* object, int32_t id, uint8_t kind = kKindAny);
  // kind -1: the first object of the id; otherwise the first of that kind. Null when none.
  CKVIdObj* Find(int32_t id, int32_t kind = -1) const;
  // An object given a fresh id, with the id the file gave it.
  struct KVRenumbered {
    CKVIdObj* object;
    int32_t fileId;
  };
  // Every object after the first of its id (and every one of id -1) gets a fresh id; answers
  // those objects.
  std::vector<KVRenumbered> Renumber();
  void Reset();
  bool DuplicatesFound() const { return m_duplicatesFound; }
  int32_t GetMaxId() const { return m_maxId; }
  // Registers every object of the document (pages in order, groups depth first) so that ids
  // given later do not collide with them.
  void CollectDocument(CKVDocument& document);
  void CollectContainer(CKVMasterGroup& container);

 private:
  std::map<int32_t, std::vector<std::pair<uint8_t, CKVIdObj*>>> m_entries;
  int32_t m_maxId = -1;
  bool m_duplicatesFound = false;
};
