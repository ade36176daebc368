// Painting the grid through the drawing port: backgrounds, the header cells as buttons, the data
// cells with focus, selection and the focus-row tint, then the grid lines. Only the cells that
// meet the clip box are drawn.
#include <algorithm>

#include "model/base/color/pen_brush.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/draw/region.h"
#include "wizards/planning/grid_cross.h"

namespace kvwiz {

namespace {

constexpr COLORREF kGridWhite = GridRGB(255, 255, 255);
constexpr COLORREF kGridBlack = GridRGB(0, 0, 0);
constexpr COLORREF kGridDarkEdge = GridRGB(128, 128, 128);
constexpr COLORREF kGridSelectedBack = GridRGB(0, 0, 125);

// Inclusive cell rectangles become the port's half-open ones.
RECT GridOpenRect(const RECT& inclusive) {
  // Inclusive {10, 5, 19, 14} becomes {10, 5, 20, 15}: the same 10 by 10 pixels, now with width
  // equal to right minus left.
  return {inclusive.left, inclusive.top, inclusive.right + 1, inclusive.bottom + 1};
}

// Expects half-open rectangles. Ones that merely touch do not meet: with a.right 20 and b.left 20
// the result is false.
bool GridRectsMeet(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void GridFillInclusive(CKVMetaDC& port, const RECT& rect, COLORREF color) {
  port.FillSolidRectR(GridOpenRect(rect), color);
}

}  // namespace

// Takes an inclusive rectangle and draws with the font and colour the caller has already selected
// in the port; both are needed before the call, since the text is measured here too.
void CPPGridCross::PaintCellText(CKVMetaDC& port, const RECT& rect, const CPPGridCrossCell& cell) {
  if (cell.text.empty()) return;
  const int width = rect.right - rect.left + 1;
  // A column narrower than its two text margins gives a width of zero or less.
  if (width <= 0) return;
  // The text is cut to the cell, as a clipped line would show it.
  std::u16string text = cell.text;
  SIZE extent = port.GetTextExtent(text);
  if (extent.cx > width) {
    // Binary search for the longest prefix that fits, taking it that a longer prefix is never
    // narrower. The first low characters are known to fit and more than high are known not to. The
    // midpoint rounds up so that low = mid makes progress: with low 3 and high 4, rounding down
    // would try 3 for ever.
    size_t low = 0, high = text.size();
    while (low < high) {
      const size_t mid = (low + high + 1) / 2;
      if (port.GetTextExtent(text.substr(0, mid)).cx <= width) {
        low = mid;
      } else {
        high = mid - 1;
      }
    }
    text.resize(low);
    if (text.empty()) return;
    // Measured again because the alignment below must use the width of the shortened text.
    extent = port.GetTextExtent(text);
  }
  int x = rect.left;
  switch (cell.flags & kCellHorzMask) {
    // The added 1 turns the inclusive right edge into an open one: in a cell from 10 to 19, text 6
    // pixels wide starts at 14 and ends on 19.
    case kCellAlignRight: x = rect.right + 1 - extent.cx; break;
    case kCellAlignCentre: x = rect.left + (width - extent.cx) / 2; break;
    default: break;
  }
  const int height = rect.bottom - rect.top + 1;
  int y = rect.top;
  switch (cell.flags & kCellVertMask) {
    case kCellVAlignBottom: y = rect.bottom + 1 - extent.cy; break;
    case kCellVAlignCentre: y = rect.top + (height - extent.cy) / 2; break;
    default: break;
  }
  port.TextOutString(x, y, text);
}

void CPPGridCross::PaintHeaderCell(CKVMetaDC& port, const RECT& cellRect, const CPPGridCrossCell& cell) {
  GridFillInclusive(port, cellRect, m_headerBack);
  port.FrameBox(GridOpenRect(cellRect), kGridBlack);
  RECT inner{cellRect.left + 1, cellRect.top + 1, cellRect.right - 1, cellRect.bottom - 1};
  const bool focused = (cell.flags & kCellFocus) != 0;
  // A focused header swaps the light and dark edges, which makes the button look pressed.
  const COLORREF light = focused ? kGridDarkEdge : kGridWhite;
  const COLORREF dark = focused ? kGridWhite : kGridDarkEdge;
  // A cell less than 3 pixels wide or high has nothing left inside its black frame, so it gets no
  // edges.
  if (inner.right >= inner.left && inner.bottom >= inner.top) {
    // The order settles the corners. The left strip stops one pixel short of the bottom, the right
    // strip covers the end of the top one, and the bottom strip is drawn last, so the top right
    // and bottom left corners are dark.
    port.FillSolidRect(inner.left, inner.top, 1, inner.bottom - inner.top, light);
    port.FillSolidRect(inner.left, inner.top, inner.right - inner.left + 1, 1, light);
    port.FillSolidRect(inner.right, inner.top, 1, inner.bottom - inner.top + 1, dark);
    port.FillSolidRect(inner.left, inner.bottom, inner.right - inner.left + 1, 1, dark);
  }
  FontSpec* previous = port.SelectFont(&m_font);
  port.SetTextColor(m_headerText);
  port.SetBkMode(1);
  RECT text{inner.left + 1 + m_textMargin, inner.top + 1, inner.right - 1 - m_textMargin, inner.bottom - 1};
  PaintCellText(port, text, cell);
  port.SelectFont(previous);
}

// Chooses the background in a fixed order: focus first, then the tint, then the selection colour.
// A selected cell in a tinted focus row therefore shows the tint and not the dark blue.
void CPPGridCross::PaintDataCell(CKVMetaDC& port, const RECT& cellRect, const CPPGridCrossCell& cell, int row,
                                 int col) {
  port.SetBkMode(1);
  FontSpec* previous = port.SelectFont(&m_font);
  const bool tinted = (m_options.tintFocusRow && row == m_focusRow) || (m_options.tintFocusCol && col == m_focusCol);
  const COLORREF back = tinted ? m_focusTint : m_cellBack;
  RECT rect = cellRect;
  const bool selected = (cell.flags & kCellSelected) != 0;
  COLORREF textColor = m_text;
  if ((cell.flags & kCellFocus) != 0) {
    // The fill goes one pixel past the cell's right and bottom, while the frame stays on the
    // cell's own rectangle.
    RECT wide{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
    GridFillInclusive(port, wide, back);
    port.FrameBox(GridOpenRect(rect), m_text);
    // Moves the text area inside the frame just drawn.
    rect = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  } else if (!selected || tinted) {
    GridFillInclusive(port, rect, back);
  } else {
    RECT wide{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
    GridFillInclusive(port, wide, kGridSelectedBack);
    textColor = kGridWhite;
  }
  // The negated part is exactly the case of the selection branch above. There the white text
  // stays, even for a read-only cell, because the background is dark.
  if ((cell.flags & kCellReadOnly) != 0 && !(selected && !tinted && (cell.flags & kCellFocus) == 0)) {
    textColor = m_readOnlyText;
  }
  port.SetTextColor(textColor);
  RECT text{rect.left + m_textMargin, rect.top, rect.right - m_textMargin, rect.bottom};
  PaintCellText(port, text, cell);
  port.SelectFont(previous);
}

void CPPGridCross::OnDraw(CKVMetaDC& port) {
  RECT clip;
  if (port.GetClipBox(&clip) == 0) return;
  const RECT client = ClientRect();
  RECT editRect;
  const bool clipEditor = m_editor != nullptr && GetCellRect(m_editRow, m_editCol, &editRect);
  if (clipEditor) {
    // Takes the edited cell out of the clip region, so the painting below cannot draw over the
    // place of the in-place editor.
    CRgn whole, editor, rest;
    whole.CreateRectRgn(client);
    editor.CreateRectRgn(GridOpenRect(editRect));
    rest.CreateRectRgn(client);
    rest.CombineRgn(whole, editor, kRgnDiff);
    port.SelectClipRgn(&rest);
  }
  int firstRow, firstCol, lastRow, lastCol;
  GetVisibleRange(&firstRow, &firstCol, &lastRow, &lastCol);
  // The frozen counts may exceed what the grid holds; with 2 frozen rows and 1 row in all, this
  // gives 1 and keeps the loops below within m_rows.
  const int frozenRows = std::min(m_frozenRows, GetRowCount());
  const int frozenCols = std::min(static_cast<int>(m_frozenCols), GetColumnCount());
  const int frozenWidth = FrozenColsWidth(), frozenHeight = FrozenRowsHeight();
  // Where the visible content ends.
  int contentRight = client.left + frozenWidth;
  // Adds up the visible scrolling columns. With 40 pixels frozen and columns of 100 and 100 the
  // content ends at 240; a third column makes 340, which is cut below to the client's right edge,
  // say 300.
  for (int c = firstCol; c <= lastCol && c >= frozenCols && c < GetColumnCount(); ++c) contentRight += m_columns[c]->width;
  int contentBottom = client.top + frozenHeight;
  for (int r = firstRow; r <= lastRow && r >= frozenRows && r < GetRowCount(); ++r) contentBottom += m_rows[r]->height;
  contentRight = std::min(contentRight, static_cast<int>(client.right));
  contentBottom = std::min(contentBottom, static_cast<int>(client.bottom));

  // The frozen bands get the header colour only as far as there is content; the body and the ends
  // of the bands beyond the last row or column get the cell colour.
  port.FillSolidRectR({client.left, client.top, client.left + frozenWidth, contentBottom}, m_headerBack);
  port.FillSolidRectR({client.left, client.top, contentRight, client.top + frozenHeight}, m_headerBack);
  port.FillSolidRectR({client.left + frozenWidth, client.top + frozenHeight, client.right, client.bottom}, m_cellBack);
  port.FillSolidRectR({client.left, contentBottom, client.left + frozenWidth, client.bottom}, m_cellBack);
  port.FillSolidRectR({contentRight, client.top, client.right, client.top + frozenHeight}, m_cellBack);

  // False when no scrolling row is in view, for example when all rows are frozen; the cells and
  // lines that need one are then skipped.
  const bool scrollingRows = firstRow >= frozenRows && firstRow < GetRowCount();
  const bool scrollingCols = firstCol >= frozenCols && firstCol < GetColumnCount();
  auto paint = [&](int r0, int r1, int c0, int c1, bool header) {
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        RECT rect;
        if (!GetCellRect(r, c, &rect) || !GridRectsMeet(GridOpenRect(rect), clip)) continue;
        if (header) {
          PaintHeaderCell(port, rect, m_rows[r]->cells[c]);
        } else {
          PaintDataCell(port, rect, m_rows[r]->cells[c], r, c);
        }
      }
    }
  };
  // With no frozen rows or columns the range is 0 to -1 and the loops do nothing.
  paint(0, frozenRows - 1, 0, frozenCols - 1, true);
  if (scrollingCols) paint(0, frozenRows - 1, firstCol, lastCol, true);
  if (scrollingRows) paint(firstRow, lastRow, 0, frozenCols - 1, true);
  if (scrollingRows && scrollingCols) paint(firstRow, lastRow, firstCol, lastCol, false);

  // The lines come after the cells, whose fills would otherwise cover them. Each lies on the last
  // pixel of its column or row: with 40 pixels frozen and a first column of 100, the line is at
  // 139.
  CKVPen pen;
  pen.SetRGB(m_shadow);
  pen.weight = 1;
  pen.pattern = 1;
  CKVPen* previousPen = port.SelectPen(&pen);
  if (m_options.vertLines && scrollingCols) {
    int x = client.left + frozenWidth;
    for (int c = firstCol; c <= lastCol; ++c) {
      x += m_columns[c]->width;
      port.MoveTo(x - 1, client.top + frozenHeight);
      port.LineTo(x - 1, contentBottom);
    }
  }
  if (m_options.horzLines && scrollingRows) {
    int y = client.top + frozenHeight;
    for (int r = firstRow; r <= lastRow; ++r) {
      y += m_rows[r]->height;
      port.MoveTo(client.left + frozenWidth, y - 1);
      port.LineTo(contentRight, y - 1);
    }
  }
  port.SelectPen(previousPen);
  if (clipEditor) {
    CRgn whole;
    whole.CreateRectRgn(client);
    port.SelectClipRgn(&whole);
  }
}

}  // namespace kvwiz
