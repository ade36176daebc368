// Small drawing steps shared by bars, buttons and menus: 3-D frames, separators and captions
// with their mnemonic underline, all through the drawing port.
#pragma once

#include <string>

#include "model/base/draw/device_types.h"

class CKVMetaDC;

// One-pixel frame: top and left in `topLeft`, bottom and right in `bottomRight`.
void Draw3dRect(CKVMetaDC& port, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
// The caption without its '&' markers ("&&" keeps one '&').
std::u16string TextWithoutMnemonic(const std::u16string& text);
// The character after the first single '&', 0 when none.
char16_t MnemonicOf(const std::u16string& text);
// Where the mnemonic character stands in TextWithoutMnemonic's text; npos when there is none.
size_t MnemonicPlace(const std::u16string& text);
// Draws a caption without its markers in `box` with the port's DrawText flags, and underlines
// the mnemonic character by hand (the port's text drawing knows nothing of '&').
void DrawCaption(CKVMetaDC& port, const std::u16string& text, const RECT& box, unsigned flags,
                 COLORREF color);
// The text up to the first tab, and the rest after it.
std::u16string LabelPart(const std::u16string& text);
std::u16string ShortcutPart(const std::u16string& text);
inline RECT InflatedRect(RECT r, int dx, int dy) { return RECT{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy}; }
inline bool RectContains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
inline bool RectsMeet(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
