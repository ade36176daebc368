// The placement grids of the object table: "Transform" for every placed object, "EndPoints" and
// "Glue Info" for the records a one-dimensional object carries.
#include <string>

#include "model/placed/end_points.h"
#include "model/placed/place_object.h"
#include "model/cells/property_ids.h"
#include "model/cells/objects/si_table.h"

namespace {

// The cell pointer is borrowed from the placed object or one of its records and is dereferenced
// without a test, so an entry may only name a cell that exists while the row is built.
struct PlacementGridEntry {
  CKVProperty* cell;
  KVPropertyId id;
  int32_t display;
};

// A row of (cell name, cell) pairs; a formula shows as the text its owner writes for it.
void AddPlacementGridRow(CKVSIOwner& owner, CKVSITable& grid,
                         std::initializer_list<PlacementGridEntry> entries) {
  // Each entry adds two cells, caption then value, so a row of two entries reads caption, value,
  // caption, value.
  CKVTableRow& row = grid.AddRow();
  for (const PlacementGridEntry& entry : entries) {
    std::u16string name;
    FormatPropertyName(name, entry.id, 0, 0);
    row.AddCaptionCell(std::move(name));
    row.AddOwnedPropertyCell(owner, *entry.cell, entry.id, entry.display);
  }
}

}  // namespace

// Returns null for an unknown kind and for a record the object does not carry, so callers must
// test the result.
std::unique_ptr<CKVSITable> CKVPlaceObject::BuildSectionGrid(int32_t kind) {
  if (kind != kSectionTransform && kind != kSectionEndPoints && kind != kSectionGlueInfo) return nullptr;
  // This has to come before the branches below, which dereference the two records unconditionally.
  if ((kind == kSectionEndPoints && !m_endPoints) || (kind == kSectionGlueInfo && !m_glueInfo)) return nullptr;
  auto grid = std::make_unique<CKVSITable>(kind);
  grid->SetCaption(SectionCaption(kind));
  if (kind == kSectionTransform) {
    // The left pair of each row runs through width, height, angle and pin, the right pair through
    // the flips and the local pin. That makes nine cells, so the fifth row holds a single pair.
    AddPlacementGridRow(*this, *grid, {{&m_width, kPropWidth, kGridLength}, {&m_flipX, kPropFlipX, kGridFlag}});
    AddPlacementGridRow(*this, *grid, {{&m_height, kPropHeight, kGridLength}, {&m_flipY, kPropFlipY, kGridFlag}});
    AddPlacementGridRow(*this, *grid, {{&m_angle, kPropAngle, kGridAngle}, {&m_locPinX, kPropLocPinX, kGridLength}});
    AddPlacementGridRow(*this, *grid, {{&m_pinX, kPropGPinX, kGridLength}, {&m_locPinY, kPropLocPinY, kGridLength}});
    AddPlacementGridRow(*this, *grid, {{&m_pinY, kPropGPinY, kGridLength}});
  } else if (kind == kSectionEndPoints) {
    AddPlacementGridRow(*this, *grid, {{&m_endPoints->beginX, kPropBeginX, kGridLength},
                                       {&m_endPoints->endX, kPropEndX, kGridLength}});
    AddPlacementGridRow(*this, *grid, {{&m_endPoints->beginY, kPropBeginY, kGridLength},
                                       {&m_endPoints->endY, kPropEndY, kGridLength}});
  } else {
    // Only the glue kind can reach this branch, since the first test has turned away all other
    // kinds.
    AddPlacementGridRow(*this, *grid, {{&m_glueInfo->connectObjBegin, kPropConnectObjBegin, kGridPlain},
                                       {&m_glueInfo->connectObjEnd, kPropConnectObjEnd, kGridPlain}});
    AddPlacementGridRow(*this, *grid, {{&m_glueInfo->connectTypeBegin, kPropConnectTypeBegin, kGridPlain},
                                       {&m_glueInfo->connectTypeEnd, kPropConnectTypeEnd, kGridPlain}});
  }
  return grid;
}
