/*
 * Converts the file's units to model units and keeps track of object ids while a document is
 * handled. A unit is looked up by name to an index in one table, whose factor then scales the
 * value. The id part files objects under their ids, by hand or by walking a document's pages, and
 * can afterwards give new ids to those that share one. Collecting has to come before renumbering,
 * and Reset starts afresh.
 */
#include "formats/xml/xml_units.h"

#include <algorithm>

#include "formats/xml/xml_text.h"
#include "model/cells/objects/object_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"

namespace {

struct XmlUnitEntry {
  const char* name;
  double factor;  // to model units; 0 = no conversion
};

constexpr double kPointFactor = 3.52777777777778;
constexpr double kDegreeFactor = 0.01745329251994;

// The index is the unit's identity: BaseUnitIndex and LengthOrAngleUnitIndex work with fixed
// positions, 0 to 14 being the base lengths and angles. Entries can't be moved or inserted without
// changing both. Lengths are in tenths of a millimetre (MM is 10), angles in radians.
constexpr XmlUnitEntry kXmlUnitEntries[kXmlUnitCount] = {
    {"YD", 9144},         {"FT", 3048},         {"F_I", 3048},          {"FT", 3048},
    {"IN", 254},          {"IN_F", 254},        {"M", 10000},           {"CM", 100},
    {"MM", 10},           {"KM", 10000000},     {"MI", 16093440},       {"PIX", kPointFactor},
    {"PT", kPointFactor}, {"RAD", 1},           {"DEG", kDegreeFactor}, {"Yard", 9144},
    {"Foot", 3048},       {"FootInch", 3048},   {"FootFractInch", 3048}, {"Inch", 254},
    {"FractInch", 254},   {"Meter", 10000},     {"Mile", 16093440},     {"Point", kPointFactor},
    {"Radian", 1},        {"Degree", kDegreeFactor}, {"AC", 0},         {"C", 0},
    {"C_D", 0},           {"D", 0},             {"DL", 254},            {"DP", 254},
    {"DT", 72},           {"HA", 0},            {"MI_F", 16093440},     {"NM", 18520000},
    {"P", 0},             {"P_PT", 0},          {"AD", kDegreeFactor},  {"AM", 0.00029088820867},
    {"AS", 0.00000484813681}, {"DA", 1},        {"DE", 0},              {"ED", 0},
    {"EH", 0},            {"EM", 0},            {"ES", 0},              {"EW", 0},
    {"DATE", 0},          {"BOOL", 1},          {"COLOR", 1},           {"CY", 1},
    {"GUID", 1},          {"MULTIDIM", 0},      {"NUM", 1},             {"NURBS", 1},
    {"PER", 0},           {"PNT", 0},           {"POLYLINE", 1},        {"STR", 1},
};

}  // namespace

const char* UnitNameByIndex(int32_t index) {
  if (index < 0 || index >= kXmlUnitCount) return nullptr;
  return kXmlUnitEntries[index].name;
}

// Ignores ASCII case and returns the first match, so "FT", which stands at 1 and 3, gives 1.
int32_t UnitIndexByName(std::string_view name) {
  if (name.empty()) return -1;
  for (int32_t i = 0; i < kXmlUnitCount; ++i) {
    if (XmlNamesEqualNoCase(kXmlUnitEntries[i].name, name)) return i;
  }
  return -1;
}

// Maps a longer name or variant to its base unit among 0 to 14, or -1 if it has none.
int32_t BaseUnitIndex(int32_t index) {
  if (index < 0 || index >= kXmlUnitCount) return -1;
  if (index <= 14) return index;
  // Mile (22) breaks the run below, where 22 - 15 would give 7, CM.
  if (index == 22 || index == 34 || index == 35) return 10;
  if (index >= 15 && index <= 21) return index - 15;
  if (index >= 23 && index <= 25) return index - 11;
  if (index >= 30 && index <= 32) return 4;
  if (index >= 38 && index <= 40) return 14;
  if (index == 41) return 13;
  return -1;
}

int32_t LengthOrAngleUnitIndex(int32_t index) { return index >= 0 && index <= 14 ? index : -1; }

// An unknown name leaves the previous default in force.
void CUnitsManager::SetDefaultUnit(std::string_view name) {
  int32_t index = UnitIndexByName(name);
  if (index >= 0) m_defaultUnit = index;
}

// An empty name means the default unit; an unknown one returns the value unchanged. For example, 2
// with "IN" gives 508.
double CUnitsManager::ToInternal(double value, std::string_view name) const {
  int32_t index = name.empty() ? m_defaultUnit : UnitIndexByName(name);
  if (index < 0) return value;
  return value * kXmlUnitEntries[index].factor;
}

bool CSafeIDManager::Register(CKVIdObj* object, int32_t id, uint8_t kind) {
  bool known = false;
  // An id above the highest so far can't be in the map, which saves the lookup. The kind plays no
  // part: ids 3, 5, 3 make the third call return true.
  if (id > m_maxId) {
    m_maxId = id;
  } else {
    known = m_entries.contains(id);
  }
  m_entries[id].emplace_back(kind, object);
  m_duplicatesFound = m_duplicatesFound || known;
  return known;
}

// Kind -1 accepts any object; among several matches the one registered first wins.
CKVIdObj* CSafeIDManager::Find(int32_t id, int32_t kind) const {
  auto found = m_entries.find(id);
  if (found == m_entries.end()) return nullptr;
  for (const auto& [entryKind, object] : found->second) {
    if (kind == -1 || entryKind == kind) return object;
  }
  return nullptr;
}

// The first object under an id keeps it and later ones get numbers above the highest: two objects
// with id 3 and a highest of 5 leave 3 and 6. The result pairs each changed object with its old
// id. The map isn't rekeyed, so Find still goes by the old ids.
std::vector<CSafeIDManager::KVRenumbered> CSafeIDManager::Renumber() {
  std::vector<KVRenumbered> renumbered;
  for (auto& [id, objects] : m_entries) {
    for (size_t i = 0; i < objects.size(); ++i) {
      // Objects with id -1 have no id yet, so there even the first gets a number.
      if (i == 0 && id != -1) continue;
      if (objects[i].second == nullptr) continue;
      objects[i].second->SetId(++m_maxId);
      renumbered.push_back({objects[i].second, id});
    }
  }
  return renumbered;
}

void CSafeIDManager::Reset() {
  m_entries.clear();
  // Starting at -1 lets id 0 count as a new highest.
  m_maxId = -1;
  m_duplicatesFound = false;
}

void CSafeIDManager::CollectDocument(CKVDocument& document) {
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    if (CKVPage* page = document.GetPageAt(i)) CollectContainer(*page);
  }
  // Raises the mark to the document's own highest id, so that Renumber doesn't hand out one the
  // document has already used.
  m_maxId = std::max(m_maxId, document.GetIdManager().GetHighest());
}

void CSafeIDManager::CollectContainer(CKVMasterGroup& container) {
  // (container, next index) pairs: groups nest as deep as a file makes them, so no recursion.
  std::vector<std::pair<CKVMasterGroup*, int32_t>> stack{{&container, 0}};
  while (!stack.empty()) {
    auto& [current, next] = stack.back();
    if (next >= current->GetPaintCount()) {
      stack.pop_back();
      continue;
    }
    // The index advances before a push, since emplace_back may move the stack and leave both
    // references dangling.
    CKVPaint* paint = current->GetPaintAt(next++);
    if (paint == nullptr) continue;
    // A group is registered before its members, and the container itself isn't; this order decides
    // who keeps a shared id.
    Register(paint, paint->GetId(), kKindAny);
    if (CKVGroup* group = paint->AsGroup()) stack.emplace_back(group, 0);
  }
}
