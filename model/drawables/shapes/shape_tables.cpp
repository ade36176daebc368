// The shape's geometry grids for the object table: one per section, titled "Geometry" and the
// section's number, with its Visible and Filled cells, a header and one row per geometry row.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/base/app_strings.h"
#include "model/cells/formulas/formula.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/objects/si_table.h"
#include "model/drawables/shapes/shape.h"

namespace {

// The user-interface text naming a row kind; empty for a kind that names no row.
std::u16string RowKindName(uint8_t kind) {
  switch (kind) {
    case kRowStart: return GetAppString(56);
    case kRowLineTo: return GetAppString(57);
    case kRowArcTo: return GetAppString(58);
    case kRowEllipseTo: return GetAppString(59);
    case kRowSplineStart: return GetAppString(60);
    case kRowSplineKnot: return GetAppString(61);
    default: return u"";
  }
}

// Shows the cells with their references written as names while the grid row is built.
class ReadableFormulas {
 public:
  ReadableFormulas(CKVSIOwner& owner, std::vector<CKVProperty*> cells)
      : m_owner(owner), m_cells(std::move(cells)) {
    for (CKVProperty* cell : m_cells) {
      if (KVFormula* formula = cell->GetFormula()) m_owner.UnbindFormula(formula);
    }
  }
  ~ReadableFormulas() {
    for (CKVProperty* cell : m_cells) {
      if (KVFormula* formula = cell->GetFormula()) m_owner.BindFormula(formula);
    }
  }
  ReadableFormulas(const ReadableFormulas&) = delete;
  ReadableFormulas& operator=(const ReadableFormulas&) = delete;

 private:
  CKVSIOwner& m_owner;
  std::vector<CKVProperty*> m_cells;
};

// A row's caption "n.Kind", then its cells: X, Y, A and B as lengths, C as a number, D as an
// angle, as far as the kind has them.
void FillGeometryGridRow(CKVTableRow& gridRow, int32_t number, CKVSegment& row,
                         CKVSIOwner& owner) {
  gridRow.AddCaptionCell(GridNumberText(number) + u"." + RowKindName(row.GetKind()));
  struct RowColumn {
    CKVProperty* cell;
    KVPropertyId id;
    int32_t display;
  };
  std::vector<RowColumn> columns;
  auto add = [&columns](CKVProperty* cell, KVPropertyId id, int32_t display) {
    if (cell != nullptr) columns.push_back({cell, id, display});
  };
  add(row.GetXCell(), kPropGeometryX, kGridLength);
  add(row.GetYCell(), kPropGeometryY, kGridLength);
  add(row.GetACell(), kPropGeometryA, kGridLength);
  add(row.GetBCell(), kPropGeometryB, kGridLength);
  add(row.GetCCell(), kPropGeometryC, kGridPlain);
  add(row.GetDCell(), kPropGeometryD, kGridAngle);
  std::vector<CKVProperty*> cells;
  for (const RowColumn& column : columns) cells.push_back(column.cell);
  ReadableFormulas readable(owner, cells);
  for (const RowColumn& column : columns) {
    gridRow.AddPropertyCell(column.cell, column.id, column.display);
  }
}

}  // namespace

bool CKVShape::BuildGeometryTables(std::vector<std::unique_ptr<CKVSITable>>& out) {
  for (int32_t s = 0; s < GetGeometryCount(); ++s) {
    CKVGeometry& section = *m_geometry[static_cast<size_t>(s)];
    auto grid = std::make_unique<CKVSITable>(kSectionGeometry);
    grid->SetCaption(GetAppString(55) + GridNumberText(s + 1));
    {
      ReadableFormulas readable(*this, {section.GetVisibleCell(), section.GetFilledCell()});
      CKVTableRow& flags = grid->AddRow();
      flags.AddCaptionCell(GetAppString(63));
      flags.AddPropertyCell(section.GetVisibleCell(), kPropGeometryVisible, kGridFlag);
      flags.AddCaptionCell(GetAppString(64));
      flags.AddPropertyCell(section.GetFilledCell(), kPropGeometryFilled, kGridFlag);
    }
    CKVTableRow& header = grid->AddRow();
    for (int32_t text : {62, 65, 66, 67, 68, 69, 70}) header.AddCaptionCell(GetAppString(text));
    for (int32_t r = 0; r < section.RowCount(); ++r) {
      FillGeometryGridRow(grid->AddRow(), r + 1, *section.GetRow(r), *this);
    }
    out.push_back(std::move(grid));
  }
  return true;
}

void CKVShape::BuildAllSectionTables(std::vector<std::unique_ptr<CKVSITable>>& out) {
  auto add = [this, &out](std::initializer_list<int32_t> flags) {
    for (int32_t flag : flags) {
      if (std::unique_ptr<CKVSITable> grid = BuildSectionTable(flag)) out.push_back(std::move(grid));
    }
  };
  add({kSectionEndPoints, kSectionTransform, kSectionGlueInfo});
  BuildGeometryTables(out);
  add({kSectionControls, kSectionConnect, kSectionVariables, kSectionActions,
       kSectionCustomProperties, kSectionLine, kSectionFill, kSectionProtection,
       kSectionTextTransform, kSectionCharacter, kSectionParagraph, kSectionTextBlock,
       kSectionTabs, kSectionTextField, kSectionMiscellaneous});
}

bool CKVShape::IsSectionEmpty(int32_t flag) const {
  return flag == kSectionGeometry || CKVPaint::IsSectionEmpty(flag);
}
