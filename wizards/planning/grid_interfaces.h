// The small interfaces between the planning grid and its window: the window paints by calling the
// grid's draw listener, hands it mouse, key and scroll-bar input, and offers it drawing and
// scrolling services. The grid knows nothing else of the window, so it runs without one in tests.
#pragma once

#include <string>
#include <vector>

#include "model/base/draw/device_types.h"

class CKVMetaDC;
struct FontSpec;

namespace kvwiz {

class CPPGridCross;
class CPPGridCrossRow;

// Modifier bits of mouse and key input.
inline constexpr int kGridShift = 1;
inline constexpr int kGridCtrl = 2;
inline constexpr int kGridAlt = 4;

// Cursor kinds.
inline constexpr int kGridCursorArrow = 1;
inline constexpr int kGridCursorSizeWE = 2;
inline constexpr int kGridCursorSizeNS = 3;

// The key codes the grid acts on (the virtual-key numbers of the classic desktop).
inline constexpr int kGridKeyEnter = 13;
inline constexpr int kGridKeyEscape = 27;
inline constexpr int kGridKeyPageUp = 33;
inline constexpr int kGridKeyPageDown = 34;
inline constexpr int kGridKeyLeft = 37;
inline constexpr int kGridKeyUp = 38;
inline constexpr int kGridKeyRight = 39;
inline constexpr int kGridKeyDown = 40;
inline constexpr int kGridKeyInsert = 45;
inline constexpr int kGridKeyDelete = 46;

// The system colours the grid reads.
inline constexpr int kGridColorWindow = 5;
inline constexpr int kGridColorWindowText = 8;
inline constexpr int kGridColorButtonFace = 15;
inline constexpr int kGridColorButtonShadow = 16;

class IScrollListener {
 public:
  virtual void LineLeft() = 0;
  virtual void LineRight() = 0;
  virtual void PageLeft() = 0;
  virtual void PageRight() = 0;
  virtual void ThumbHorz(int pos) = 0;
  virtual void LineUp() = 0;
  virtual void LineDown() = 0;
  virtual void PageUp() = 0;
  virtual void PageDown() = 0;
  virtual void ThumbVert(int pos) = 0;
  virtual ~IScrollListener() = default;
};

class IDrawListener {
 public:
  virtual void OnDraw(CKVMetaDC& port) { (void)port; }
  virtual ~IDrawListener() = default;
};

class IMouseListener {
 public:
  virtual int OnButtonUp(int, int, int) { return 0; }
  virtual int OnButtonDown(int, int, int) { return 0; }
  virtual int OnMouseMove(int, int, int) { return 0; }
  virtual int OnDoubleClick(int, int, int) { return 0; }
  virtual ~IMouseListener() = default;
};

class IKeyListener {
 public:
  // Non-zero when the key was used.
  virtual int OnKey(int code, int mods) {
    (void)code;
    (void)mods;
    return 0;
  }
  virtual ~IKeyListener() = default;
};

class IDraw {
 public:
  virtual bool GetClientRect(RECT* rect) = 0;
  virtual COLORREF GetSysColor(int index) = 0;
  virtual const FontSpec& GetFontSpec() = 0;
  virtual void InvalidateRect(const RECT* rect) = 0;
  virtual void InvalidateAll() = 0;
  virtual void SetCursorKind(int kind) = 0;
  // Width in pixels of the text in the window's font.
  virtual int GetTextWidth(const std::u16string& text) = 0;
  virtual void SetFocus() = 0;
  // Inverts the pixels of the rectangle; inverting it again restores them.
  virtual void InvertRect(const RECT* rect) = 0;
  virtual ~IDraw() = default;
};

// Positions are pixels; a bar's maximum is the last pixel of its content, its page the pixels
// seen at once, so the position runs from the minimum to maximum - page + 1.
class IScrollBroadcaster {
 public:
  virtual int GetVertPos() = 0;
  virtual int GetHorzPos() = 0;
  virtual void SetHorzPos(int pos) = 0;
  virtual void SetVertPos(int pos) = 0;
  virtual void SetHorzPage(int page) = 0;
  virtual void SetVertPage(int page) = 0;
  virtual void SetHorzMin(int min) = 0;
  virtual void SetVertMin(int min) = 0;
  virtual void SetHorzMax(int max) = 0;
  virtual void SetVertMax(int max) = 0;
  // Moves the pixels of the rectangle by (dx, dy).
  virtual void Scroll(int dx, int dy, const RECT* rect) = 0;
  std::vector<IScrollListener*> scrollListeners;
  virtual ~IScrollBroadcaster() = default;
};

using CPPMouseListeners = std::vector<IMouseListener*>;
using CPPKeyListeners = std::vector<IKeyListener*>;

class CPPGridCrossEventsListener {
 public:
  virtual ~CPPGridCrossEventsListener() = default;
  virtual void BeforeCommit(CPPGridCross&, int, int) {}
  virtual void AfterCommit(CPPGridCross&, int, int) {}
  virtual void RowDeleted(CPPGridCross&, CPPGridCrossRow&) {}
  virtual void FocusChanged(CPPGridCross&) {}
  virtual bool OnKey(CPPGridCross&, int, int) { return false; }
};

// An editor of one cell, shown over it while it is edited; it reads and writes the value of the
// row's object.
class CPPGridCrossInplaceEdit {
 public:
  explicit CPPGridCrossInplaceEdit(CPPGridCross* grid) : m_grid(grid) {}
  virtual ~CPPGridCrossInplaceEdit() = default;
  // Enter commits and Esc cancels the edit.
  virtual bool OnKey(int code);
  // The rectangle is the cell's, inclusive; the character the one that started the edit (0 when
  // it was not started by typing).
  virtual void Show(const RECT& cell, int row, int col, char16_t typed) = 0;
  virtual void Hide() = 0;
  virtual void Load() = 0;
  virtual void Store() = 0;
  virtual void SetFont(const FontSpec&) {}

 protected:
  CPPGridCross* m_grid;
};

}  // namespace kvwiz
