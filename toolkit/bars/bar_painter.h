// The border and gripper work of a control bar: the room they take around the client area, and
// their painting through the drawing port.
#pragma once

#include <cstdint>

#include "model/base/draw/device_types.h"

class CKVMetaDC;

// Bar style bits.
inline constexpr uint32_t kCbrsFloating = 0x0001;
inline constexpr uint32_t kCbrsHideInplace = 0x0008;
inline constexpr uint32_t kCbrsTooltips = 0x0010;
inline constexpr uint32_t kCbrsFlyby = 0x0020;
inline constexpr uint32_t kCbrsSizeDynamic = 0x0040;
inline constexpr uint32_t kCbrsSizeFixed = 0x0080;
inline constexpr uint32_t kCbrsBorderLeft = 0x0100;
inline constexpr uint32_t kCbrsBorderTop = 0x0200;
inline constexpr uint32_t kCbrsBorderRight = 0x0400;
inline constexpr uint32_t kCbrsBorderBottom = 0x0800;
inline constexpr uint32_t kCbrsAlignLeft = 0x1000;
inline constexpr uint32_t kCbrsAlignTop = 0x2000;
inline constexpr uint32_t kCbrsAlignRight = 0x4000;
inline constexpr uint32_t kCbrsAlignBottom = 0x8000;
inline constexpr uint32_t kCbrsGripper = 0x00400000;
inline constexpr uint32_t kCbrsBorder3d = 0x01000000;
inline constexpr uint32_t kCbrsBorderAny = 0x0F00;
inline constexpr uint32_t kCbrsOrientHorz = kCbrsAlignTop | kCbrsAlignBottom;
// Width of the gripper strip of a docked bar.
inline constexpr int kGripperRoom = 8;

struct KVSBarMetrics {
  uint32_t style = kCbrsAlignTop;
  int leftBorder = 6;
  int topBorder = 1;
  int rightBorder = 6;
  int bottomBorder = 1;
  bool hasDockContext = true;
  bool Horizontal() const { return (style & kCbrsOrientHorz) != 0 || (style & kCbrsFloating) != 0; }
};

class CKVSBarPainter {
 public:
  explicit CKVSBarPainter(const KVSBarMetrics* bar) : m_bar(bar) {}
  virtual ~CKVSBarPainter() = default;

  // The insets borders and gripper take on each side of the bar.
  RECT CalcNonClientSize() const;
  // Paints borders, background and gripper around the client rectangle of a bar of `size`.
  void PaintNonClient(CKVMetaDC& port, SIZE size) const;
  // Draws the borders the style asks for and shrinks the rectangle by them.
  void DrawBorders(CKVMetaDC& port, RECT* rect) const;
  void DrawGripper(CKVMetaDC& port, const RECT& rect, bool horizontal) const;

 private:
  const KVSBarMetrics* m_bar;  // not owned
};
