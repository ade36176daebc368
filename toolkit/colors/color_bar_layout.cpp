// The colour bar's grid: how many columns and rows for its docking, its size, and where each
// cell, row and separator stands.
#include <cmath>

#include "toolkit/bars/bar_drawing.h"
#include "toolkit/colors/color_bar.h"
#include "toolkit/colors/color_button.h"

namespace {

// Room around the grid inside the client area.
constexpr int kMargin = 4;

int CeilDiv(int n, int d) { return d > 0 ? (n + d - 1) / d : 0; }

}  // namespace

SIZE CKVSColorBar::CalcSize(bool) {
  const int n = static_cast<int>(m_palette.size());
  const bool docked = m_tearOff && !IsFloating();
  const bool dockedHorz = docked && (GetBarStyle() & kCbrsOrientHorz) != 0;
  int columns;
  int rows;
  if (dockedHorz && m_rowsDockedHorz > 0) {
    rows = m_rowsDockedHorz;
    columns = CeilDiv(n, rows);
  } else if (docked && m_columnsDockedVert > 0) {
    columns = m_columnsDockedVert;
    rows = CeilDiv(n, columns);
  } else {
    columns = m_columns > 0 ? m_columns : static_cast<int>(std::floor(std::sqrt(static_cast<double>(n)))) + 1;
    rows = CeilDiv(n, columns);
  }
  // An empty palette still leaves room for the rows below it.
  if (columns < 1) columns = 1;
  int height = rows * m_cellHeight;
  if (!m_automaticText.empty()) {
    height += m_textRowHeight;
  } else if (!m_otherText.empty()) {
    height += 4;
  }
  if (!m_otherText.empty()) height += m_textRowHeight;
  const int documents = static_cast<int>(m_documentColors.size());
  if (!m_documentCaption.empty() && documents > 0 && (m_inPopup || IsFloating())) {
    height += CeilDiv(documents, columns) * m_cellHeight + m_textRowHeight + 8;
  }
  return SIZE{columns * m_cellWidth + 2 * kMargin, height + 2 * kMargin};
}

void CKVSColorBar::PlaceButtons() {
  if (!m_created) return;
  const RECT area = InflatedRect(ClientRect(), -kMargin, -kMargin);
  const bool documentsShown = m_inPopup || IsFloating();
  int x = area.left;
  int y = area.top;
  bool needCustom = m_automaticText.empty() || m_current != kKVSAutomaticColor;
  bool previousWasSeparator = false;
  for (int i = 0; i < GetCount(); ++i) {
    CKVSToolbarButton& button = *GetButton(i);
    RECT rect{};
    CColorButton* cell = Cell(i);
    if (button.IsSeparator()) {
      if (!previousWasSeparator) {
        if (x > area.left) y += m_cellHeight + 4;
        rect = {area.left, y, area.right, y + 2};
        y += 4;
        x = area.left;
      }
    } else if (cell == nullptr || (cell->m_document && !documentsShown)) {
      // Document colours show only in the pop-up and in a floating bar.
    } else if (cell->IsFullRow()) {
      if (x > area.left) {
        y += m_cellHeight;
        x = area.left;
      }
      const int rowHeight = m_textRowHeight - 2;
      if (cell->m_other && needCustom) {
        // The custom cell follows at the right end of this row, centred on it.
        rect = {area.left, y, area.right - m_cellWidth, y + rowHeight};
        y += (rowHeight - m_cellHeight) / 2;
        x = area.right - m_cellWidth;
      } else {
        rect = {area.left, y, area.right, y + rowHeight};
        y += rowHeight;
      }
      if (cell->m_other) rect = InflatedRect(rect, -2, -2);
    } else {
      if (x + m_cellWidth > area.right) {
        y += m_cellHeight;
        x = area.left;
      }
      if (!cell->m_custom || needCustom) {
        rect = {x, y, x + m_cellWidth, y + m_cellHeight};
        x += m_cellWidth;
      }
      if (!cell->m_custom && cell->m_color == m_current) needCustom = false;
    }
    previousWasSeparator = button.IsSeparator();
    if (rect != button.m_rect) {
      button.m_rect = rect;
      button.OnMove();
    }
  }
}
