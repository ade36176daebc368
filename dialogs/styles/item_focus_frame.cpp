#include "dialogs/styles/item_focus_frame.h"

#include "model/base/draw/meta_dc.h"
#include "model/base/color/pen_brush.h"

void DrawItemFocusFrame(CKVMetaDC& port, uint32_t itemState, const RECT& item, COLORREF highlight,
                        COLORREF window) {
  if (item.right <= item.left || item.bottom <= item.top) return;
  const bool highlighted =
      (itemState & kItemStateSelected) != 0 && (itemState & kItemStateComboBoxEdit) == 0;
  CKVPen pen;
  pen.pattern = 1;
  pen.weight = 1;
  pen.SetRGB(highlighted ? highlight : window);
  CKVPen* previous = port.SelectPen(&pen);
  const int right = item.right - 1;
  const int bottom = item.bottom - 1;
  port.MoveTo(right, item.top);
  port.LineTo(item.left, item.top);
  port.LineTo(item.left, bottom);
  port.LineTo(right, bottom);
  port.LineTo(right, item.top);
  port.SelectPen(previous);
}
