/*
 * Maps DXF names to slot numbers through two constant tables, one for records and one for header
 * variables. Each name lookup builds a hash index over its table on its first call and answers
 * from that index afterwards. HeaderVariableKind goes the other way, from slot to kind, by
 * scanning the table. The match is exact, so the parser trims the blanks around a name before it
 * gets here.
 */
#include "dxfio/parser/name_tables.h"

#include <array>
#include <string>
#include <unordered_map>

#include "dxfio/dxfio.h"

namespace dxfio {

namespace {

struct NamedRecordSlot {
  std::string_view name;
  int slot;
};

// The size is written out: a 45th entry wouldn't compile, while one entry fewer would leave a last
// element with an empty name and slot 0. The order is free, as each entry carries its own slot.
constexpr std::array<NamedRecordSlot, 44> kRecordSlots{{
    {"3DFACE", DXF_SLOT_3DFACE},     {"3DSOLID", DXF_SLOT_3DSOLID},   {"ARC", DXF_SLOT_ARC},
    {"ATTDEF", DXF_SLOT_ATTDEF},     {"ATTRIB", DXF_SLOT_ATTRIB},     {"BODY", DXF_SLOT_BODY},
    {"CIRCLE", DXF_SLOT_CIRCLE},     {"DIMENSION", DXF_SLOT_DIMENSION}, {"ELLIPSE", DXF_SLOT_ELLIPSE},
    {"ENDSHAPE", DXF_SLOT_ENDSHAPE}, {"HATCH", DXF_SLOT_HATCH},       {"IMAGE", DXF_SLOT_IMAGE},
    {"INSERT", DXF_SLOT_INSERT},     {"LEADER", DXF_SLOT_LEADER},     {"LINE", DXF_SLOT_LINE},
    {"LWPOLYLINE", DXF_SLOT_LWPOLYLINE}, {"MLINE", DXF_SLOT_MLINE},   {"MTEXT", DXF_SLOT_MTEXT},
    {"OLEFRAME", DXF_SLOT_OLEFRAME}, {"OLE2FRAME", DXF_SLOT_OLE2FRAME}, {"POINT", DXF_SLOT_POINT},
    {"POLYLINE", DXF_SLOT_POLYLINE}, {"RAY", DXF_SLOT_RAY},           {"REGION", DXF_SLOT_REGION},
    {"SEQEND", DXF_SLOT_SEQEND},     {"SHAPE", DXF_SLOT_SHAPE},       {"SOLID", DXF_SLOT_SOLID},
    {"SPLINE", DXF_SLOT_SPLINE},     {"TEXT", DXF_SLOT_TEXT},         {"TOLERANCE", DXF_SLOT_TOLERANCE},
    {"TRACE", DXF_SLOT_TRACE},       {"VERTEX", DXF_SLOT_VERTEX},     {"VIEWPORT", DXF_SLOT_VIEWPORT},
    {"XLINE", DXF_SLOT_XLINE},       {"LAYER", DXF_SLOT_LAYER},       {"ENTITIES", DXF_SLOT_ENTITIES},
    {"SECTION", DXF_SLOT_SECTION},   {"BLOCK", DXF_SLOT_BLOCK},       {"ENDBLK", DXF_SLOT_ENDBLK},
    {"BLOCKS", DXF_SLOT_BLOCKS},     {"VPORT", DXF_SLOT_VPORT},       {"TABLES", DXF_SLOT_TABLES},
    {"BLOCK_RECORD", DXF_SLOT_BLOCK_RECORD}, {"LAYOUT", DXF_SLOT_LAYOUT},
}};

// The kind tells HeaderStore::Collect which group holds the value: $CLAYER is DXF_KIND_LAYER and
// is read from group 8, $CELTSCALE is DXF_KIND_REAL and is read from group 40.
struct NamedHeaderVariable {
  std::string_view name;
  int slot;
  int32_t kind;
};

// HeaderStore indexes its slots with these numbers, so each must be below DXF_HEADER_VARIABLES.
// Two names sharing a slot would mix their values in one variable.
constexpr std::array<NamedHeaderVariable, DXF_HEADER_VARIABLES> kHeaderVariables{{
    {"$ACADMAINTVER", DXF_VAR_ACADMAINTVER, DXF_KIND_INTEGER},
    {"$ACADVER", DXF_VAR_ACADVER, DXF_KIND_TEXT},
    {"$ANGBASE", DXF_VAR_ANGBASE, DXF_KIND_ANGLE},
    {"$ANGDIR", DXF_VAR_ANGDIR, DXF_KIND_INTEGER},
    {"$ATTDIA", DXF_VAR_ATTDIA, DXF_KIND_INTEGER},
    {"$ATTMODE", DXF_VAR_ATTMODE, DXF_KIND_INTEGER},
    {"$ATTREQ", DXF_VAR_ATTREQ, DXF_KIND_INTEGER},
    {"$AUNITS", DXF_VAR_AUNITS, DXF_KIND_INTEGER},
    {"$AUPREC", DXF_VAR_AUPREC, DXF_KIND_INTEGER},
    {"$BLIPMODE", DXF_VAR_BLIPMODE, DXF_KIND_INTEGER},
    {"$CECOLOR", DXF_VAR_CECOLOR, DXF_KIND_COLOR},
    {"$CELTSCALE", DXF_VAR_CELTSCALE, DXF_KIND_REAL},
    {"$CELTYPE", DXF_VAR_CELTYPE, DXF_KIND_LINE_TYPE},
    {"$CHAMFERA", DXF_VAR_CHAMFERA, DXF_KIND_REAL},
    {"$CHAMFERB", DXF_VAR_CHAMFERB, DXF_KIND_REAL},
    {"$CHAMFERC", DXF_VAR_CHAMFERC, DXF_KIND_REAL},
    {"$CHAMFERD", DXF_VAR_CHAMFERD, DXF_KIND_REAL},
    {"$CLAYER", DXF_VAR_CLAYER, DXF_KIND_LAYER},
    {"$CMLJUST", DXF_VAR_CMLJUST, DXF_KIND_INTEGER},
    {"$CMLSCALE", DXF_VAR_CMLSCALE, DXF_KIND_REAL},
    {"$CMLSTYLE", DXF_VAR_CMLSTYLE, DXF_KIND_NAME},
    {"$EXTMAX", DXF_VAR_EXTMAX, DXF_KIND_POINT},
    {"$EXTMIN", DXF_VAR_EXTMIN, DXF_KIND_POINT},
    {"$LIMMAX", DXF_VAR_LIMMAX, DXF_KIND_POINT},
    {"$LIMMIN", DXF_VAR_LIMMIN, DXF_KIND_POINT},
    {"$LUNITS", DXF_VAR_LUNITS, DXF_KIND_INTEGER},
}};

// The keys and pointers refer into the array itself, so it must outlive the index; both tables are
// constants with static storage. If a name occurred twice, emplace would keep the first entry.
template <typename Entry, size_t N>
std::unordered_map<std::string_view, const Entry*> IndexByName(const std::array<Entry, N>& entries) {
  std::unordered_map<std::string_view, const Entry*> index;
  for (const Entry& entry : entries) index.emplace(entry.name, &entry);
  return index;
}

}  // namespace

std::optional<int> RecordSlotForName(std::string_view name) {
  // Built once, on the first call. The language makes this initialisation thread-safe, and later
  // calls only read the index.
  static const auto index = IndexByName(kRecordSlots);
  const auto found = index.find(name);
  if (found == index.end()) return std::nullopt;
  return found->second->slot;
}

std::optional<HeaderVariableEntry> HeaderVariableForName(std::string_view name) {
  static const auto index = IndexByName(kHeaderVariables);
  const auto found = index.find(name);
  if (found == index.end()) return std::nullopt;
  return HeaderVariableEntry{found->second->slot, found->second->kind};
}

int32_t HeaderVariableKind(int slot) {
  for (const NamedHeaderVariable& entry : kHeaderVariables) {
    if (entry.slot == slot) return entry.kind;
  }
  // HeaderStore::View asks for the kind of every slot, so a slot without a table entry still gets
  // one.
  return DXF_KIND_INTEGER;
}

}  // namespace dxfio
