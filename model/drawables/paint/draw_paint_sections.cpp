// The line and fill grids of a draw paint's object table; an arrow draw paint's line grid adds
// the line transparency and the line ends.
#include <initializer_list>
#include <memory>

#include "model/base/app_strings.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/objects/si_table.h"

namespace {

// Texts of the attribute grids by their user-interface number.
enum : int32_t {
  // These numbers go straight to GetAppString, so each must match the entry for its caption in the
  // application's string table.
  kTextLineProperties = 93,
  kTextLinePattern = 94,
  kTextLineWeight = 95,
  kTextLineColor = 96,
  // Used by the arrow paint's line grid alone; the plain line grid shows no transparency.
  kTextLineAlpha = 97,
  kTextLineBegin = 98,
  kTextLineEnd = 99,
  kTextLineEndsSize = 100,
  kTextFillFormat = 101,
  kTextFillPattern = 102,
  kTextFillPatColor = 103,
  kTextFillColor = 104,
  kTextShadowPattern = 105,
  kTextShadowPatColor = 106,
  kTextShadowColor = 107,
  kTextFillPatAlpha = 108,
  kTextFillAlpha = 109,
  kTextShadowPatAlpha = 110,
  kTextShadowAlpha = 111,
};

// One caption and the cell shown beside it. The display code is kGridColor for the colour cells
// and kGridPlain for patterns, weights, line ends and transparencies.
struct AttributeGridPair {
  int32_t caption;
  KVPropertyId id;
  int32_t display;
};

// One grid row of caption and property pairs; the cells are the paint's own, by property id.
void AddAttributeGridRow(CKVPaint& paint, CKVSITable& grid,
                         std::initializer_list<AttributeGridPair> pairs) {
  // The row belongs to the grid and is filled in place, so the cells appear in the order of the
  // pairs: two pairs give caption, value, caption, value.
  CKVTableRow& row = grid.AddRow();
  for (const AttributeGridPair& pair : pairs) {
    row.AddCaptionCell(GetAppString(pair.caption));
    // The result of GetPropertyCell is dereferenced at once, so a grid may list only ids for which
    // the paint answers a cell. Row and section are 0 because these are single cells of the paint,
    // not cells of a row list.
    row.AddOwnedPropertyCell(paint, *paint.GetPropertyCell(pair.id, 0, 0, nullptr), pair.id,
                             pair.display);
  }
}

// Starts an empty grid for one section bit, with its heading resolved from the text number; the
// caller adds the rows and owns the result.
std::unique_ptr<CKVSITable> NewAttributeGrid(int32_t sectionBit, int32_t caption) {
  auto grid = std::make_unique<CKVSITable>(sectionBit);
  grid->SetCaption(GetAppString(caption));
  return grid;
}

}  // namespace

// Line and fill bits are answered here, and any other bit goes to the base class. BuildLineSection
// is virtual, so an arrow paint gets its longer line grid through this same dispatch.
std::unique_ptr<CKVSITable> CKVDrawPaint::BuildSectionTable(int32_t sectionBit) {
  std::unique_ptr<CKVSITable> grid;
  if (sectionBit == kSectionLine) grid = BuildLineSection();
  if (sectionBit == kSectionFill) grid = BuildFillSection();
  // The move is required: a unique_ptr cannot be copied, and the conditional would otherwise try
  // to copy the named grid.
  return grid ? std::move(grid) : CKVPaint::BuildSectionTable(sectionBit);
}

std::unique_ptr<CKVSITable> CKVDrawPaint::BuildLineSection() {
  auto grid = NewAttributeGrid(kSectionLine, kTextLineProperties);
  AddAttributeGridRow(*this, *grid, {{kTextLinePattern, kPropLinePattern, kGridPlain},
                                     {kTextLineWeight, kPropLineWeight, kGridPlain}});
  AddAttributeGridRow(*this, *grid, {{kTextLineColor, kPropLineColor, kGridColor}});
  return grid;
}

// Each row pairs a fill attribute on the left with the same attribute of the shadow on the right,
// so the shadow needs no section of its own here. Five rows hold ten cells.
std::unique_ptr<CKVSITable> CKVDrawPaint::BuildFillSection() {
  auto grid = NewAttributeGrid(kSectionFill, kTextFillFormat);
  AddAttributeGridRow(*this, *grid, {{kTextFillPattern, kPropFillPattern, kGridPlain},
                                     {kTextShadowPattern, kPropShadowPattern, kGridPlain}});
  AddAttributeGridRow(*this, *grid, {{kTextFillPatColor, kPropFillPatColor, kGridColor},
                                     {kTextShadowPatColor, kPropShadowPatColor, kGridColor}});
  AddAttributeGridRow(*this, *grid, {{kTextFillColor, kPropFillColor, kGridColor},
                                     {kTextShadowColor, kPropShadowColor, kGridColor}});
  AddAttributeGridRow(*this, *grid, {{kTextFillPatAlpha, kPropFillPatAlpha, kGridPlain},
                                     {kTextShadowPatAlpha, kPropShadowPatAlpha, kGridPlain}});
  AddAttributeGridRow(*this, *grid, {{kTextFillAlpha, kPropFillAlpha, kGridPlain},
                                     {kTextShadowAlpha, kPropShadowAlpha, kGridPlain}});
  return grid;
}

// Line attributes stand on the left and line-end attributes on the right. The transparency has no
// partner, so the fourth row holds a single pair, which makes seven cells in all.
std::unique_ptr<CKVSITable> CKVArrowDrawPaint::BuildLineSection() {
  auto grid = NewAttributeGrid(kSectionLine, kTextLineProperties);
  AddAttributeGridRow(*this, *grid, {{kTextLinePattern, kPropLinePattern, kGridPlain},
                                     {kTextLineBegin, kPropLineBegin, kGridPlain}});
  AddAttributeGridRow(*this, *grid, {{kTextLineWeight, kPropLineWeight, kGridPlain},
                                     {kTextLineEnd, kPropLineEnd, kGridPlain}});
  AddAttributeGridRow(*this, *grid, {{kTextLineColor, kPropLineColor, kGridColor},
                                     {kTextLineEndsSize, kPropLineEndsSize, kGridPlain}});
  AddAttributeGridRow(*this, *grid, {{kTextLineAlpha, kPropLineAlpha, kGridPlain}});
  return grid;
}
