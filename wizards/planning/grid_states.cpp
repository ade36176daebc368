/*
 * Turns the mouse input of the planning grid into focus moves, selections and new column or row
 * sizes. One state object at a time handles the input and calls SetState on the grid to hand over
 * to the next: from idle to an edge and on to sizing, or from idle to selecting, and back to idle
 * when the button is released. The states keep nothing about the gesture in themselves; the press
 * writes the point, cell and edge to the shared Track() record, which the following state reads.
 * Columns and rows use the same edge and sizing classes, told apart by an axis table.
 */
#include "wizards/planning/grid_states.h"

#include <algorithm>

#include "wizards/planning/grid_cross.h"

namespace kvwiz {

namespace {

// The right and bottom edges are outside: in a client 300 wide, x 299 is in and x 300 is not.
bool GridPointInClient(IDraw& draw, int x, int y) {
  RECT client;
  draw.GetClientRect(&client);
  return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

// The column whose edge the pointer is near in the header band: the column left of the edge
// (never a left edge of column 0), or -1. *edgeLeft is that column's left edge.
int GridColumnEdgeAt(CPPGridCross& grid, int x, int y, int* edgeLeft) {
  int row = -1, col = -1;
  grid.HitTest(x, y, true, &row, &col);
  RECT rect;
  if (col < 0 || row < 0 || !grid.GetCellRect(row, col, &rect)) return -1;
  // Just past a left edge the pointer still grabs the column before it. If the margin were 4 and
  // column 2 ran from 100 with width 50, x 100 to 103 would give column 1 with its own left edge,
  // and x 147 to 150 would give column 2.
  if (col > 0 && x >= rect.left && x < rect.left + kGridSizingMargin) {
    RECT previous;
    if (!grid.GetCellRect(row, col - 1, &previous)) return -1;
    *edgeLeft = previous.left;
    return col - 1;
  }
  // Worked out from the width because the cell rectangle's right side is inclusive and so lies
  // short of the edge.
  const int right = rect.left + grid.GetColumn(col)->width;
  if (x <= right && x > right - kGridSizingMargin) {
    *edgeLeft = rect.left;
    return col;
  }
  return -1;
}

// The same rule for rows, with top edges in place of left ones: row 0 has no edge above it to
// drag, and *edgeTop is set only when a row is returned.
int GridRowEdgeAt(CPPGridCross& grid, int x, int y, int* edgeTop) {
  int row = -1, col = -1;
  grid.HitTest(x, y, true, &row, &col);
  RECT rect;
  if (col < 0 || row < 0 || !grid.GetCellRect(row, col, &rect)) return -1;
  if (row > 0 && y >= rect.top && y < rect.top + kGridSizingMargin) {
    RECT previous;
    if (!grid.GetCellRect(row - 1, col, &previous)) return -1;
    *edgeTop = previous.top;
    return row - 1;
  }
  const int bottom = rect.top + grid.GetRow(row)->height;
  if (y <= bottom && y > bottom - kGridSizingMargin) {
    *edgeTop = rect.top;
    return row;
  }
  return -1;
}

// Tests only the lower limit, so a point above the client passes too; the mouse-move handlers
// check GridPointInClient first.
bool GridInHeaderBand(CPPGridCross& grid, int y) {
  RECT client;
  grid.Draw().GetClientRect(&client);
  return y < client.top + grid.FrozenRowsHeight();
}

bool GridInFrozenColumnsBand(CPPGridCross& grid, int x) {
  RECT client;
  grid.Draw().GetClientRect(&client);
  return x < client.left + grid.FrozenColsWidth();
}

// Inverts a strip 2 pixels wide over the full client height. Calling it again with the same x
// removes the line, so calls must come in pairs.
void GridInvertColumnLine(CPPGridCross& grid, int x) {
  RECT line;
  grid.Draw().GetClientRect(&line);
  line.left = x;
  line.right = x + 2;
  grid.Draw().InvertRect(&line);
}

void GridInvertRowLine(CPPGridCross& grid, int y) {
  RECT line;
  grid.Draw().GetClientRect(&line);
  line.top = y;
  line.bottom = y + 2;
  grid.Draw().InvertRect(&line);
}


}  // namespace

// One record for the whole program, made on the first call. It outlives the state objects, which
// is how a press seen by one state reaches the next.
CPPGridCrossState::Shared& CPPGridCrossState::Track() {
  static Shared shared;
  return shared;
}

int CPPGridCrossState::OnMouseMove(int, int x, int y) {
  Track().lastX = x;
  Track().lastY = y;
  return 0;
}

class CPPGridCrossStateNothing : public CPPGridCrossState {
 public:
  using CPPGridCrossState::CPPGridCrossState;

  int OnMouseMove(int mods, int x, int y) override {
    CPPGridCrossState::OnMouseMove(mods, x, y);
    if (!GridPointInClient(m_grid->Draw(), x, y)) return 0;
    int edge = 0;
    // Column edges are tried first, so where the header band and the frozen columns cross, a
    // column edge wins over a row edge.
    if (GridInHeaderBand(*m_grid, y) && m_grid->Options().colSizing && GridColumnEdgeAt(*m_grid, x, y, &edge) >= 0) {
      m_grid->SetState(kGridStateColDivide);
    } else if (GridInFrozenColumnsBand(*m_grid, x) && m_grid->Options().rowSizing &&
               GridRowEdgeAt(*m_grid, x, y, &edge) >= 0) {
      m_grid->SetState(kGridStateRowDivide);
    }
    return 0;
  }

  int OnButtonDown(int mods, int x, int y) override {
    CPPGridCross& grid = *m_grid;
    Shared& track = Track();
    // Each path, also the one for a press outside any cell, runs down to the matching EndUpdate.
    grid.BeginUpdate();
    grid.Draw().SetFocus();
    track.pressX = x;
    track.pressY = y;
    grid.HitTest(x, y, true, &track.pressRow, &track.pressCol);
    grid.CommitEdit();
    if (grid.IsValidCell(track.pressRow, track.pressCol)) {
      if ((mods & kGridCtrl) == 0) grid.Selection().Clear();
      // The old focus is read before it is moved, because a press with Shift selects from there:
      // with focus on (2, 1), pressing (5, 3) selects the range between the two.
      int focusRow = -1, focusCol = -1;
      grid.GetFocusCell(&focusRow, &focusCol);
      const bool moved = track.pressRow != focusRow || track.pressCol != focusCol;
      if (moved) {
        grid.SetFocusCell(track.pressRow, track.pressCol, false);
        grid.Draw().SetCursorKind(GetCursorKind());
        grid.Draw().InvalidateAll();
      }
      const bool inFrozen = track.pressRow < grid.GetFrozenRows() || track.pressCol < grid.GetFrozenCols();
      if (!moved || (mods & kGridShift) == 0) {
        // A plain press on a frozen cell moves the focus there but starts no selection.
        if (!inFrozen) {
          grid.Selection().AddCell(track.pressRow, track.pressCol);
          grid.SetState(kGridStateSelectCell);
        }
      } else if (grid.IsValidCell(focusRow, focusCol)) {
        grid.Selection().AddRange(focusRow, focusCol, track.pressRow, track.pressCol);
        grid.SetState(kGridStateSelectCell);
      }
      // From SetState on, only the local grid reference is used, so nothing here depends on this
      // state object any more.
      grid.Selection().Apply();
    }
    grid.EndUpdate();
    return 1;
  }

  int OnDoubleClick(int mods, int x, int y) override {
    CPPGridCross& grid = *m_grid;
    Shared& track = Track();
    grid.HitTest(x, y, true, &track.pressRow, &track.pressCol);
    grid.CommitEdit();
    // Leaves before BeginUpdate, so no update is left open.
    if (!grid.IsValidCell(track.pressRow, track.pressCol)) return 0;
    grid.BeginUpdate();
    if ((mods & kGridCtrl) == 0) grid.Selection().Clear();
    int focusRow = -1, focusCol = -1;
    grid.GetFocusCell(&focusRow, &focusCol);
    if (track.pressRow != focusRow || track.pressCol != focusCol) {
      grid.SetFocusCell(track.pressRow, track.pressCol, false);
    }
    grid.Selection().Apply();
    grid.EndUpdate();
    grid.BeginEdit(focusRow, focusCol, 0);
    return 1;
  }
};

namespace {

// What sets sizing columns apart from sizing rows: the axis the pointer moves along, the band
// whose edges it grabs, and the size it sets.
struct GridSizingAxis {
  int cursor;
  int sizingState;
  bool (*inBand)(CPPGridCross& grid, int x, int y);
  int (*edgeAt)(CPPGridCross& grid, int x, int y, int* edgeStart);
  void (*invertLine)(CPPGridCross& grid, int at);
  void (*setSize)(CPPGridCross& grid, int index, int size);
  bool alongX;
};

const GridSizingAxis kGridColumnAxis{
    kGridCursorSizeWE, kGridStateColSizing, [](CPPGridCross& grid, int, int y) { return GridInHeaderBand(grid, y); },
    GridColumnEdgeAt, GridInvertColumnLine,
    [](CPPGridCross& grid, int index, int size) { grid.SetColumnWidth(index, size); }, true};
const GridSizingAxis kGridRowAxis{
    kGridCursorSizeNS, kGridStateRowSizing, [](CPPGridCross& grid, int x, int) { return GridInFrozenColumnsBand(grid, x); },
    GridRowEdgeAt, GridInvertRowLine,
    [](CPPGridCross& grid, int index, int size) { grid.SetRowHeight(index, size); }, false};

// The pointer over an edge it may drag: pressing starts sizing that column or row.
class CPPGridCrossStateDivide : public CPPGridCrossState {
 public:
  CPPGridCrossStateDivide(CPPGridCross* grid, const GridSizingAxis& axis) : CPPGridCrossState(grid), m_axis(axis) {}
  int GetCursorKind() const override { return m_axis.cursor; }

  int OnMouseMove(int mods, int x, int y) override {
    CPPGridCrossState::OnMouseMove(mods, x, y);
    int edge = 0;
    // The order matters: the band test is meaningful only for a point inside the client. Leaving
    // any of the three returns the grid to idle and its cursor.
    if (!GridPointInClient(m_grid->Draw(), x, y) || !m_axis.inBand(*m_grid, x, y) ||
        m_axis.edgeAt(*m_grid, x, y, &edge) < 0) {
      m_grid->SetState(kGridStateNothing);
    }
    return 0;
  }

  int OnButtonDown(int, int x, int y) override {
    Shared& track = Track();
    // The last point is set along with the press, because the first move while sizing inverts the
    // line there to remove it.
    track.pressX = track.lastX = x;
    track.pressY = track.lastY = y;
    m_grid->HitTest(x, y, true, &track.pressRow, &track.pressCol);
    track.sizedIndex = m_axis.edgeAt(*m_grid, x, y, &track.sizedStart);
    if (track.sizedIndex < 0) {
      m_grid->SetState(kGridStateNothing);
      return 0;
    }
    // The line is inverted only once an edge is known, and the sizing state that follows relies on
    // exactly one line being on screen at the last point.
    m_grid->CommitEdit();
    m_axis.invertLine(*m_grid, m_axis.alongX ? x : y);
    m_grid->SetState(m_axis.sizingState);
    return 1;
  }

 private:
  const GridSizingAxis& m_axis;
};

// A column or row being sized: a line follows the pointer, and letting go sets the size (never
// below the smallest dragged size).
class CPPGridCrossStateSizing : public CPPGridCrossState {
 public:
  CPPGridCrossStateSizing(CPPGridCross* grid, const GridSizingAxis& axis) : CPPGridCrossState(grid), m_axis(axis) {}
  int GetCursorKind() const override { return m_axis.cursor; }

  int OnMouseMove(int, int x, int y) override {
    Shared& track = Track();
    // Removes the line at the old place before the new point is stored, then draws it at the new
    // one.
    m_axis.invertLine(*m_grid, Along(track.lastX, track.lastY));
    track.lastX = x;
    track.lastY = y;
    m_axis.invertLine(*m_grid, Along(x, y));
    return 1;
  }

  int OnButtonUp(int, int x, int y) override {
    Shared& track = Track();
    // The line goes before the size changes and the window is invalidated, while the pixels under
    // it are still those that were inverted.
    m_axis.invertLine(*m_grid, Along(track.lastX, track.lastY));
    // Releasing where the button went down along the axis leaves the size alone, so a click on an
    // edge resizes nothing.
    if (Along(x, y) != Along(track.pressX, track.pressY)) {
      // With the column starting at 100, a release at 180 gives 80; a release at 90 gives -10,
      // which the minimum replaces.
      m_axis.setSize(*m_grid, track.sizedIndex, std::max(kGridMinDraggedSize, Along(x, y) - track.sizedStart));
      m_grid->UpdateScrollBars();
      m_grid->Draw().InvalidateAll();
    }
    m_grid->SetState(kGridStateNothing);
    return 1;
  }

 private:
  int Along(int x, int y) const { return m_axis.alongX ? x : y; }
  const GridSizingAxis& m_axis;
};

class CPPGridCrossStateSelectCell : public CPPGridCrossState {
 public:
  using CPPGridCrossState::CPPGridCrossState;

  int OnMouseMove(int mods, int x, int y) override {
    CPPGridCrossState::OnMouseMove(mods, x, y);
    if (!GridPointInClient(m_grid->Draw(), x, y)) return 0;
    int row = -1, col = -1;
    m_grid->HitTest(x, y, false, &row, &col);
    if (!m_grid->IsValidCell(row, col)) return 0;
    const Shared& track = Track();
    // The range is set from the pressed cell each time, so dragging back makes it smaller again.
    // Outside the client or off the cells, the last range stays.
    m_grid->Selection().SetLastRange(track.pressRow, track.pressCol, row, col);
    m_grid->Selection().Apply();
    return 1;
  }

  int OnButtonUp(int, int, int) override {
    m_grid->SetState(kGridStateNothing);
    return 1;
  }
};

}  // namespace

// The caller owns the new object. A number that is not listed gives the idle state, as
// kGridStateNothing does.
CPPGridCrossState* MakeGridState(int state, CPPGridCross* grid) {
  switch (state) {
    case kGridStateRowDivide: return new CPPGridCrossStateDivide(grid, kGridRowAxis);
    case kGridStateRowSizing: return new CPPGridCrossStateSizing(grid, kGridRowAxis);
    case kGridStateColDivide: return new CPPGridCrossStateDivide(grid, kGridColumnAxis);
    case kGridStateColSizing: return new CPPGridCrossStateSizing(grid, kGridColumnAxis);
    case kGridStateSelectCell: return new CPPGridCrossStateSelectCell(grid);
    default: return new CPPGridCrossStateNothing(grid);
  }
}

}  // namespace kvwiz
