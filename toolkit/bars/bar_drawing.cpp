/*
 * Draws frames and captions for bars and splits menu text at its tab. The three mnemonic functions
 * each scan the raw text and must agree on what '&' and "&&" mean, because DrawCaption measures
 * the plain text at an index taken from the marked one.
 */
#include "toolkit/bars/bar_drawing.h"

#include "model/base/draw/meta_dc.h"

void Draw3dRect(CKVMetaDC& port, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  // The first two strips stop one pixel short, so the top right and bottom left corners belong to
  // `bottomRight`.
  port.FillSolidRectR(RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
  port.FillSolidRectR(RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
  port.FillSolidRectR(RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
  port.FillSolidRectR(RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

std::u16string TextWithoutMnemonic(const std::u16string& text) {
  std::u16string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      if (i + 1 < text.size() && text[i + 1] == u'&') plain += u'&';
      // Steps onto the character after the marker: "&File" gives "File", "&&" adds its one '&'
      // above and nothing below, and a lone '&' at the end vanishes.
      ++i;
      if (i < text.size() && text[i] != u'&') plain += text[i];
      continue;
    }
    plain += text[i];
  }
  return plain;
}

char16_t MnemonicOf(const std::u16string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    return text[i + 1];
  }
  return 0;
}

size_t MnemonicPlace(const std::u16string& text) {
  size_t plainAt = 0;
  // plainAt advances once per marker pair, as the plain text does: "A&&B&C" returns 3, the place
  // of C in "A&BC".
  for (size_t i = 0; i < text.size(); ++i, ++plainAt) {
    if (text[i] != u'&' || i + 1 >= text.size()) continue;
    ++i;
    if (text[i] != u'&') return plainAt;
  }
  return std::u16string::npos;
}

void DrawCaption(CKVMetaDC& port, const std::u16string& text, const RECT& box, unsigned flags,
                 COLORREF color) {
  const std::u16string plain = TextWithoutMnemonic(text);
  port.SetTextColor(color);
  port.DrawText(plain, box, flags);
  const size_t marked = MnemonicPlace(text);
  if (marked == std::u16string::npos) return;
  const SIZE whole = port.GetTextExtent(plain);
  const SIZE before = port.GetTextExtent(plain.substr(0, marked));
  const SIZE upTo = port.GetTextExtent(plain.substr(0, marked + 1));
  // Repeats the centring of the text: in a box from 0 to 100 with text 40 wide, left is 30, and a
  // character measured from 10 to 18 is underlined from 40 to 48.
  int left = box.left;
  if ((flags & kDtCenter) != 0) left += (box.right - box.left - whole.cx) / 2;
  int top = box.top;
  if ((flags & kDtVCenter) != 0) top += (box.bottom - box.top - whole.cy) / 2;
  const int baseline = top + whole.cy - 1;
  if (upTo.cx > before.cx) {
    port.FillSolidRectR(RECT{left + before.cx, baseline, left + upTo.cx, baseline + 1}, color);
  }
}

std::u16string LabelPart(const std::u16string& text) {
  const size_t tab = text.find(u'\t');
  return tab == std::u16string::npos ? text : text.substr(0, tab);
}

std::u16string ShortcutPart(const std::u16string& text) {
  const size_t tab = text.find(u'\t');
  // Only the first tab splits, so later tabs stay in the shortcut.
  return tab == std::u16string::npos ? std::u16string() : text.substr(tab + 1);
}
