#include "panels/library/library_row_painter.h"

#include "model/base/draw/font_spec.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/draw/system_colors.h"
#include "model/document/containers/library.h"

namespace {

constexpr COLORREF kRowWhite = 0x00FFFFFF;
constexpr COLORREF kRowBlack = 0x00000000;
constexpr int kRowIconSide = 16;
constexpr int kRowIconLeft = 2;
constexpr int kRowTextGap = 4;
constexpr int kRowFontSize = 12;

void RowEdge(CKVMetaDC& port, int left, int top, int right, int bottom, COLORREF color) {
  if (right > left && bottom > top) port.FillSolidRectR({left, top, right, bottom}, color);
}

// A closed book: a dark cover with light pages along its right edge.
void DrawLibraryIcon(CKVMetaDC& port, int left, int top) {
  port.FillSolidRectR({left + 2, top + 1, left + 13, top + 15}, 0x00804000);
  port.FillSolidRectR({left + 13, top + 2, left + 15, top + 15}, kRowWhite);
  port.FillSolidRectR({left + 4, top + 4, left + 11, top + 6}, 0x0000C0FF);
}

}  // namespace

void DrawLibraryRow(CKVMetaDC& port, const RECT& row, const CKVLibrary& library, bool pressed, bool programCurrent) {
  const int l = row.left, t = row.top, r = row.right, b = row.bottom;
  port.FillSolidRectR(row, KVGetSysColor(kSysButtonFace));
  // Black outside; inside it the light edge at the top left and the shadow at the bottom right,
  // the other way round for a pressed row.
  port.FrameBox(row, kRowBlack);
  const COLORREF topLeft = pressed ? KVGetSysColor(kSysButtonShadow) : kRowWhite;
  const COLORREF bottomRight = pressed ? kRowWhite : KVGetSysColor(kSysButtonShadow);
  RowEdge(port, l + 1, t + 1, r - 1, t + 2, topLeft);
  RowEdge(port, l + 1, t + 1, l + 2, b - 1, topLeft);
  RowEdge(port, l + 1, b - 2, r - 1, b - 1, bottomRight);
  RowEdge(port, r - 2, t + 1, r - 1, b - 1, bottomRight);
  const int shift = pressed ? 1 : 0;
  const int iconTop = t + ((b - t) - kRowIconSide) / 2 + shift;
  DrawLibraryIcon(port, l + kRowIconLeft + shift, iconTop);
  FontSpec font;
  font.size = kRowFontSize;
  font.color = programCurrent ? kLibraryRowCurrentText : kLibraryRowText;
  FontSpec* previous = port.SelectFont(&font);
  port.SetTextColor(font.color);
  const RECT text{l + kRowIconLeft + kRowIconSide + kRowTextGap + shift, t + shift, r - 2, b + shift};
  // The row holds one line; an '&' in a name is shown as it is.
  port.DrawText(const_cast<CKVLibrary&>(library).GetTitleCell().GetText(), text, kDtSingleLine | kDtVCenter);
  port.SelectFont(previous);
}
