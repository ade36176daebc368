// Building the grids again after the owner's sections changed, keeping the focus near where it was.
#include <vector>

#include "model/cells/objects/si_table.h"
#include "objtable/grid_view.h"

namespace {

struct KVGridState {
  int32_t kind;
  bool collapsed;
  bool visible;
  bool used = false;
};

struct KVFocus {
  int32_t section = -1;
  int32_t row = -1;
  int32_t column = -1;
};

bool IsSelectable(const CKVSITable& grid, int32_t row, int32_t column) {
  const CKVTableCell* cell = grid.GetCell(row, column);
  return grid.IsVisible() && cell != nullptr && !cell->IsKindOf(kKindTableCaptionCell);
}

// The first selectable cell of the grids from `first` on (forwards) or back from it.
KVFocus SearchGrids(const std::vector<std::unique_ptr<CKVSITable>>& grids, int32_t first, bool forwards) {
  const int32_t count = static_cast<int32_t>(grids.size());
  for (int32_t s = first; s >= 0 && s < count; s += forwards ? 1 : -1) {
    KVFocus found{s};
    const CKVSITable& grid = *grids[static_cast<size_t>(s)];
    if (forwards ? grid.FirstEditable(true, found.row, found.column) : grid.LastEditable(true, found.row, found.column)) {
      return found;
    }
  }
  return {};
}

// From (row, column) of grid `first`: the nearest selectable cell by `step` in that grid, then in
// each grid after it (or before it) from the same row and column.
template <class Step>
KVFocus SearchFrom(const std::vector<std::unique_ptr<CKVSITable>>& grids, int32_t first, bool forwards, int32_t row,
                   int32_t column, Step step) {
  const int32_t count = static_cast<int32_t>(grids.size());
  for (int32_t s = first; s >= 0 && s < count; s += forwards ? 1 : -1) {
    KVFocus found{s, row, column};
    if (step(*grids[static_cast<size_t>(s)], found.row, found.column)) return found;
  }
  return {};
}

}  // namespace

void CGridView::Rebuild() {
  const int32_t section = m_focusedSection;
  const CKVSITable* focused = GetFocusedGrid();
  const int32_t row = focused != nullptr ? focused->GetCurrentRow() : -1;
  const int32_t column = focused != nullptr ? focused->GetCurrentColumn() : -1;
  const int32_t kind = focused != nullptr ? focused->GetSectionBit() : 0;
  std::vector<KVGridState> states;
  for (const auto& grid : m_sections) states.push_back({grid->GetSectionBit(), grid->IsCollapsed(), grid->IsVisible()});

  BuildGrids();
  bool kindShown = false;
  for (const auto& grid : m_sections) {
    grid->SetActive(false);
    grid->SetCurrentCell(-1, -1);
    grid->SetFormulaMode(m_formulaMode);
    kindShown = kindShown || grid->GetSectionBit() == kind;
    // Several grids of one kind (geometry) take the recorded states in their order.
    for (KVGridState& state : states) {
      if (state.used || state.kind != grid->GetSectionBit()) continue;
      state.used = true;
      grid->SetCollapsed(state.collapsed);
      grid->SetVisible(state.visible);
      break;
    }
  }

  KVFocus focus;
  const CKVSITable* same = GetSection(section);
  if (focused == nullptr || !kindShown) {
    focus = SearchGrids(m_sections, 0, true);
  } else if (same != nullptr && same->GetSectionBit() == kind) {
    if (row < 0 || column < 0) {
      focus = {section, -1, -1};
    } else if (row < same->RowCount()) {
      if (IsSelectable(*same, row, column)) {
        focus = {section, row, column};
      } else if (IsSelectable(*same, row + 1, column)) {
        focus = {section, row + 1, column};
      } else {
        focus = SearchFrom(m_sections, section, true, row, column,
                           [](const CKVSITable& grid, int32_t& r, int32_t& c) { return grid.PrevInRow(r, c); });
      }
    } else {
      focus = SearchFrom(m_sections, section, false, row, column,
                         [](const CKVSITable& grid, int32_t& r, int32_t& c) { return grid.PrevInColumn(r, c); });
    }
  } else if (row >= 0 && column >= 0) {
    focus = section >= GetSectionCount() ? SearchGrids(m_sections, GetSectionCount() - 1, false)
                                         : SearchGrids(m_sections, section, true);
  } else {
    focus = SearchGrids(m_sections, 0, true);
  }

  // The old focus named grids that are gone: the new one is applied whatever it is.
  m_focusedSection = -1;
  if (focus.section >= 0 && focus.row < 0) {
    SelectSection(focus.section);
  } else {
    SelectCell(focus.section, focus.row, focus.column);
  }
  RecalcLayout();
}
