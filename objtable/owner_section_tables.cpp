/*
 * Collects the section grids for one owner, choosing the way by its run-time class. Two classes
 * build their whole set themselves; any other paint is asked for one section at a time in a fixed
 * order. An owner of another class adds nothing.
 */
#include "objtable/owner_section_tables.h"

#include "model/cells/objects/si_table.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/ole_paint.h"

bool BuildOwnerSectionTables(CKVSIOwner& owner, std::vector<std::unique_ptr<CKVSITable>>& out) {
  // The list may already hold grids, so success means growth: 3 before and 5 after gives true.
  const size_t before = out.size();
  if (auto* shape = dynamic_cast<CKVShape*>(&owner)) {
    shape->BuildAllSectionTables(out);
  } else if (auto* picture = dynamic_cast<CKVOlePaint*>(&owner)) {
    picture->BuildAllSectionTables(out);
  } else if (auto* paint = dynamic_cast<CKVPaint*>(&owner)) {
    // Groups and connectors: every section the paint shows, in the shapes' order less geometry.
    for (int32_t flag : {kSectionEndPoints, kSectionTransform, kSectionGlueInfo, kSectionControls,
                         kSectionConnect, kSectionVariables, kSectionActions, kSectionCustomProperties,
                         kSectionLine, kSectionFill, kSectionProtection, kSectionTextTransform,
                         kSectionCharacter, kSectionParagraph, kSectionTextBlock, kSectionTabs,
                         kSectionTextField, kSectionMiscellaneous}) {
      // A null result means no grid for that flag, and the order of the rest is kept.
      if (std::unique_ptr<CKVSITable> grid = paint->BuildSectionTable(flag)) out.push_back(std::move(grid));
    }
  }
  return out.size() > before;
}
