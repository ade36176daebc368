#include "toolkit/bars/vertical_caption.h"

#include "model/base/draw/meta_dc.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

void DrawVerticalCaption(CKVMetaDC& port, const std::u16string& text, int right, int top, int bottom,
                         int markX, COLORREF color) {
  FontSpec* previous = port.SelectFont(&ToolkitGlobalData().verticalSpec);
  const std::u16string plain = TextWithoutMnemonic(text);
  port.SetTextColor(color);
  // Turned a quarter clockwise, the text's top faces right: it starts at the right edge.
  port.DrawText(plain, {right, top, right + 1, bottom}, kDtSingleLine);
  // The port underlines nothing in a turned font, so the mark goes beside the marked character.
  const size_t marked = MnemonicPlace(text);
  if (marked != std::u16string::npos) {
    const int before = port.GetTextExtent(plain.substr(0, marked)).cx;
    const int upTo = port.GetTextExtent(plain.substr(0, marked + 1)).cx;
    if (upTo > before) port.FillSolidRectR({markX, top + before, markX + 1, top + upTo}, color);
  }
  port.SelectFont(previous);
}
