// A drawing with one rectangle and the section grids of its object table, as the table builds
// them, for the tests of the table's cell texts and edits. The formula engine is installed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/base/length_units.h"
#include "model/cells/objects/si_table.h"
#include "model/cells/property.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "objtable/grid_cell_apply.h"

class TableCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    m_document.InitNewDocument();
    m_document.GetDocProps().SetUnit(kUnitMillimeters);
    m_document.GetDocProps().SetUnitSetting(kUnitDegrees);
    m_document.BeginUserAction(true);
    // 40 mm by 20 mm.
    m_shape = m_document.GetPageAt(0)->DrawRect({100, 100}, {500, 300});
    m_document.EndUserAction(false);
    m_document.GetHistory().Clear();
    BuildGrids();
  }

  void BuildGrids() {
    m_sections.clear();
    m_shape->BuildAllSectionTables(m_sections);
  }
  void SetFormulaDisplay(bool formulas) {
    for (auto& grid : m_sections) grid->SetFormulaMode(formulas);
    m_formulaDisplay = formulas;
  }

  // The index of the first grid of the kind (the nth geometry grid with `nth`).
  int32_t SectionOf(int32_t kind, int nth = 0) const {
    for (size_t i = 0; i < m_sections.size(); ++i) {
      if (m_sections[i]->GetSectionBit() == kind && nth-- == 0) return static_cast<int32_t>(i);
    }
    ADD_FAILURE() << "no grid of kind " << kind;
    return -1;
  }
  // Where the grid shows the property cell: its row and column.
  bool FindCell(int32_t section, const CKVProperty* cell, int32_t& row, int32_t& column) const {
    const CKVSITable& grid = *m_sections[static_cast<size_t>(section)];
    for (row = 1; row < grid.RowCount(); ++row) {
      for (column = 0; column < grid.GetRow(row)->CellCount(); ++column) {
        const CKVTableCell* shown = grid.GetCell(row, column);
        if (shown->IsKindOf(kKindTablePropertyCell) &&
            static_cast<const CKVTablePropertyCell*>(shown)->GetCell() == cell) {
          return true;
        }
      }
    }
    return false;
  }

  KVCellEditTarget Target(int32_t section, int32_t row, int32_t column) {
    KVCellEditTarget target;
    target.document = &m_document;
    target.owner = m_shape;
    target.sections = &m_sections;
    target.section = section;
    target.row = row;
    target.column = column;
    target.formulaDisplay = m_formulaDisplay;
    target.lengthUnit = m_document.GetDocProps().GetUnit();
    target.angleUnit = m_document.GetDocProps().GetUnitSetting();
    return target;
  }
  // Applies the text to the cell the transform grid shows for the property cell.
  KVCellApply ApplyToTransformCell(const CKVProperty& cell, const std::u16string& text) {
    const int32_t section = SectionOf(kSectionTransform);
    int32_t row = -1;
    int32_t column = -1;
    EXPECT_TRUE(FindCell(section, &cell, row, column));
    return ApplyTextToCell(Target(section, row, column), text);
  }

  CKVDocument m_document;
  CKVShape* m_shape = nullptr;
  std::vector<std::unique_ptr<CKVSITable>> m_sections;
  bool m_formulaDisplay = true;
};
