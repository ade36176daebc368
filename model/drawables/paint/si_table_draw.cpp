// Painting of section grids: the caption row, the data cells, the lines and the focus frame.
#include <algorithm>
#include <string>

#include "model/base/draw/meta_dc.h"
#include "model/base/draw/region.h"
#include "model/base/draw/system_colors.h"
#include "model/cells/objects/si_table.h"

namespace {

// These values hold blue in the high byte and red in the low one: 0x0000FF is red, 0x800000 dark
// blue and 0x800080 purple.
constexpr COLORREF kGridCaptionGrey = 0xE6E6E6;
constexpr COLORREF kGridCaptionCellText = 0x0000FF;
constexpr COLORREF kGridFormulaText = 0x800000;
constexpr COLORREF kGridValueText = 0x800080;
constexpr COLORREF kGridFocusColor = 0x000000;
constexpr unsigned kGridTextFlags = kDtSingleLine | kDtVCenter;

// The right and bottom edges equal the left and top of the next box, so neighbouring fills meet
// without a gap.
RECT GridBox(int32_t left, int32_t top) {
  return RECT{left, top, left + kGridColumnWidth, top + kGridRowHeight};
}

// Takes dx from both sides and dy from top and bottom, so a box narrower than twice dx would come
// out inverted.
RECT GridShrunk(const RECT& box, int32_t dx, int32_t dy) {
  return RECT{box.left + dx, box.top + dy, box.right - dx, box.bottom - dy};
}

// Touching counts as overlap: a box from 20 to 40 is still drawn for an update that starts at 40.
// The horizontal test below does the same.
bool GridOverlapsVertically(const RECT& box, const RECT& update) {
  return box.top <= update.bottom && box.bottom >= update.top;
}

bool GridOverlapsHorizontally(const RECT& box, const RECT& update) {
  return box.left <= update.right && box.right >= update.left;
}

// Shared by the full drawing and the single-cell redraw, so a refreshed cell keeps its colour.
COLORREF GridCellTextColor(bool formulaMode) {
  return formulaMode ? kGridFormulaText : kGridValueText;
}

// One line of a grid's text, cut at the edge of its box: a formula wider than its cell must not
// run over the cells beside it or past the grid.
void GridDrawTextInBox(CKVMetaDC& port, const std::u16string& text, const RECT& box) {
  CRgn saved;
  // Remembers whether a clip was set at all; without one, the null passed at the end removes the
  // temporary cut.
  const bool hadClip = port.GetClipRegion(&saved) == 1;
  CRgn cut;
  cut.CreateRectRgn(box);
  // The box is intersected with the clip in force rather than replacing it, so text stays inside
  // the caller's clip too.
  port.ExtSelectClipRgn(&cut, kRgnAnd);
  port.DrawText(text, box, kGridTextFlags);
  port.SelectClipRgn(hadClip ? &saved : nullptr);
}

}  // namespace

// Paints fills and text first and lines last. Row 0 is the caption and is drawn whatever the
// update rectangle is; the data rows start at 1 and are skipped when they lie outside it.
void CKVSITable::Draw(CKVMetaDC& port, int32_t x, int32_t y, const RECT& update,
                      int32_t lengthUnit, int32_t angleUnit) const {
  if (!m_visible) return;
  if (m_collapsed) {
    DrawCollapsed(port, x, y);
    return;
  }
  // Text must not paint its own background over the fills beneath it; the former mode is restored
  // at the end.
  const int previousMode = port.SetBkMode(kBkTransparent);
  DrawCaptionRow(port, x, y);
  const int32_t width = GetWidth();
  for (int32_t row = 1; row < RowCount(); ++row) {
    const int32_t top = y + kGridRowHeight * row;
    const RECT rowBox{x, top, x + std::max(width, 0), top + kGridRowHeight};
    if (!GridOverlapsVertically(rowBox, update)) continue;
    const int32_t count = m_rows[static_cast<size_t>(row)]->CellCount();
    for (int32_t column = 0; column < count; ++column) {
      const RECT box = GridBox(x + kGridColumnWidth * column, top);
      if (GridOverlapsHorizontally(box, update)) {
        DrawCell(port, row, column, box, lengthUnit, angleUnit);
      }
    }
    // A row may have fewer cells than the grid is wide. With two cells in a grid four columns
    // wide, the last two columns are filled here with the window colour.
    const int32_t cellsEnd = x + kGridColumnWidth * count;
    if (cellsEnd < x + width) {
      port.FillSolidRectR(RECT{cellsEnd, top, x + width, top + kGridRowHeight},
                          KVGetSysColor(kSysWindow));
    }
  }
  // Cell fills reach the edges of their boxes and would cover the lines if these were drawn
  // earlier.
  DrawGridLines(port, x, y);
  port.SetBkMode(previousMode);
}

// The line drawing checks the collapsed flag itself and leaves out the data rows.
void CKVSITable::DrawCollapsed(CKVMetaDC& port, int32_t x, int32_t y) const {
  DrawCaptionRow(port, x, y);
  DrawGridLines(port, x, y);
}

// The title takes the first box, so caption cell n sits in box n + 1. With three cells the painted
// part ends after four boxes, and the rest of the width gets the background. Without cells the
// title has the whole row.
void CKVSITable::DrawCaptionRow(CKVMetaDC& port, int32_t x, int32_t y) const {
  const COLORREF background = m_active ? KVGetSysColor(kSysActiveCaption) : kGridCaptionGrey;
  const COLORREF text = KVGetSysColor(m_active ? kSysCaptionText : kSysMenuText);
  const COLORREF previousText = port.SetTextColor(text);
  const CKVCaptionRow& caption = GetCaptionRow();
  const int32_t width = GetWidth();
  const int32_t count = caption.CellCount();
  if (count > 0) {
    const RECT title = GridBox(x, y);
    port.FillSolidRectR(title, background);
    GridDrawTextInBox(port, caption.GetTitle(), RECT{title.left + 5, title.top, title.right, title.bottom});
    for (int32_t column = 0; column < count; ++column) {
      DrawCell(port, 0, column, GridBox(x + kGridColumnWidth * (column + 1), y), 0, 0);
    }
    const int32_t paintedEnd = x + kGridColumnWidth * (count + 1);
    if (paintedEnd < x + width) {
      port.FillSolidRectR(RECT{paintedEnd, y, x + width, y + kGridRowHeight}, background);
    }
  } else {
    const RECT row{x, y, x + width, y + kGridRowHeight};
    port.FillSolidRectR(row, background);
    GridDrawTextInBox(port, caption.GetTitle(), GridShrunk(row, 5, 2));
  }
  port.SetTextColor(previousText);
}

// Caption cells supply their own text on a button-coloured ground, while other cells get theirs
// from the table, coloured by formula mode. A missing cell leaves its box unpainted. The text
// colour is restored on both paths.
void CKVSITable::DrawCell(CKVMetaDC& port, int32_t row, int32_t column, const RECT& box,
                          int32_t lengthUnit, int32_t angleUnit) const {
  const CKVTableCell* cell = GetCell(row, column);
  if (cell == nullptr) return;
  if (cell->IsKindOf(kKindTableCaptionCell)) {
    port.FillSolidRectR(box, KVGetSysColor(kSysButtonFace));
    RECT inner = GridShrunk(box, 2, 2);
    // Added to the shrink, this starts the text 6 pixels from the left edge of the box.
    inner.left += 4;
    const COLORREF previous = port.SetTextColor(kGridCaptionCellText);
    GridDrawTextInBox(port, cell->GetText(false, true, lengthUnit, angleUnit), inner);
    port.SetTextColor(previous);
    return;
  }
  port.FillSolidRectR(box, KVGetSysColor(kSysWindow));
  const RECT inner{box.left + 5, box.top, box.right, box.bottom};
  const COLORREF previous = port.SetTextColor(GridCellTextColor(m_formulaMode));
  GridDrawTextInBox(port, GetCellText(row, column, lengthUnit, angleUnit), inner);
  port.SetTextColor(previous);
}

// The loop includes the end value because the title has a box as well: three cells make four
// frames. With no cells the title spans the row and gets no box of its own.
void CKVSITable::FrameCaptionBoxes(CKVMetaDC& port, int32_t x, int32_t y) const {
  const int32_t count = GetCaptionRow().CellCount();
  if (count == 0) return;
  for (int32_t box = 0; box <= count; ++box) {
    port.FrameBox(GridBox(x + kGridColumnWidth * box, y), KVGetSysColor(kSysButtonShadow));
  }
}

// Frames the whole grid, then the caption row, then the single cells. Only cells that exist are
// framed, so the filled rest of a short row stays without inner lines.
void CKVSITable::DrawGridLines(CKVMetaDC& port, int32_t x, int32_t y) const {
  const COLORREF line = KVGetSysColor(kSysButtonShadow);
  const int32_t width = GetWidth();
  port.FrameBox(RECT{x, y, x + width, y + GetHeight()}, line);
  if (!m_collapsed) port.FrameBox(RECT{x, y, x + width, y + kGridRowHeight}, line);
  FrameCaptionBoxes(port, x, y);
  if (m_collapsed) return;
  for (int32_t row = 1; row < RowCount(); ++row) {
    const int32_t count = m_rows[static_cast<size_t>(row)]->CellCount();
    for (int32_t column = 0; column < count; ++column) {
      port.FrameBox(GridBox(x + kGridColumnWidth * column, y + kGridRowHeight * row), line);
    }
  }
}

// Draws the outlines of the caption row alone, without the data rows or the frame around the whole
// grid.
void CKVSITable::DrawCaptionLines(CKVMetaDC& port, int32_t x, int32_t y) const {
  port.FrameBox(RECT{x, y, x + GetWidth(), y + kGridRowHeight}, KVGetSysColor(kSysButtonShadow));
  FrameCaptionBoxes(port, x, y);
}

// A current row or column of -1 means that no cell has the focus. In a collapsed grid only a
// caption cell can show it.
void CKVSITable::DrawFocus(CKVMetaDC& port, int32_t x, int32_t y) const {
  if (!m_visible || m_currentRow == -1 || m_currentColumn == -1) return;
  if (m_collapsed && m_currentRow != 0) return;
  // Caption cells stand one box to the right of their index, after the title, so column 0 of row 0
  // is framed in the second box.
  const int32_t column = m_currentColumn + (m_currentRow == 0 ? 1 : 0);
  const RECT box = GridBox(x + kGridColumnWidth * column, y + kGridRowHeight * m_currentRow);
  // The inset keeps the focus frame clear of the grid lines on the edge of the box.
  port.FrameBox(GridShrunk(box, 2, 2), kGridFocusColor);
}

// Repaints the first table cell that shows the given property cell, found by pointer identity. The
// answer is true once it is found, even if it lies beside the update rectangle. Rows above or
// below the update are not searched, so a match there gives false.
bool CKVSITable::RedrawPropertyCell(CKVMetaDC& port, int32_t x, int32_t y, const RECT& update,
                                    const CKVProperty* cell, int32_t lengthUnit,
                                    int32_t angleUnit) const {
  if (!m_visible || m_collapsed) return false;
  for (int32_t row = 0; row < RowCount(); ++row) {
    const int32_t top = y + kGridRowHeight * row;
    if (top > update.bottom || top + kGridRowHeight < update.top) continue;
    const CKVTableRow& cells = *m_rows[static_cast<size_t>(row)];
    const int32_t shift = row == 0 ? 1 : 0;
    for (int32_t column = 0; column < cells.CellCount(); ++column) {
      const CKVTableCell* candidate = cells.CellAt(column);
      // The kind must be checked before the cast below, since a row can hold cells of other kinds.
      if (!candidate->IsKindOf(kKindTablePropertyCell)) continue;
      if (static_cast<const CKVTablePropertyCell*>(candidate)->GetCell() != cell) continue;
      const RECT box = GridBox(x + kGridColumnWidth * (column + shift), top);
      if (!GridOverlapsHorizontally(box, update)) return true;
      // Leaving one pixel on each side spares the grid lines, so they need not be drawn again.
      const RECT inner = GridShrunk(box, 1, 1);
      port.FillSolidRectR(inner, KVGetSysColor(kSysWindow));
      const COLORREF previous = port.SetTextColor(GridCellTextColor(m_formulaMode));
      // The text starts 5 pixels from the edge of the full box, as in the full drawing, so it does
      // not shift when refreshed.
      GridDrawTextInBox(port, GetCellText(row, column, lengthUnit, angleUnit),
                        RECT{box.left + 5, inner.top, inner.right, inner.bottom});
      port.SetTextColor(previous);
      return true;
    }
  }
  return false;
}
