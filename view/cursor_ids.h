// The cursor ids of the drawing view (its cursor resources), as the hit test and the tools answer
// them.
#pragma once

#include <cstdint>

inline constexpr int32_t kCursorArrow = 3029;
inline constexpr int32_t kCursorHandle = 3042;
inline constexpr int32_t kCursorMove = 3043;
inline constexpr int32_t kCursorHyperlink = 3030;
inline constexpr int32_t kCursorCaptured = 3003;
inline constexpr int32_t kCursorRotationBody = 3040;
inline constexpr int32_t kCursorRotationPin = 3005;
inline constexpr int32_t kCursorGuideVertical = 3032;
inline constexpr int32_t kCursorGuideOther = 3033;
// The copy forms of the move cursors, shown while Ctrl is held during a move.
inline constexpr int32_t kCursorCopy = 3034;
inline constexpr int32_t kCursorGuideVerticalCopy = 632;
inline constexpr int32_t kCursorGuideOtherCopy = 633;
inline constexpr int32_t kCursorPan = 3058;
inline constexpr int32_t kCursorPanCaptured = 3059;
inline constexpr int32_t kCursorZoomIn = 3036;
inline constexpr int32_t kCursorZoomOut = 3037;
inline constexpr int32_t kCursorSmartConnector = 3000;
inline constexpr int32_t kCursorDirectConnector = 3001;
inline constexpr int32_t kCursorDirectGlue = 3002;
inline constexpr int32_t kCursorSmartGlue = 3006;
inline constexpr int32_t kCursorRectangle = 3020;
inline constexpr int32_t kCursorEllipse = 3025;
inline constexpr int32_t kCursorTextNothing = 3026;
// The Text Box tool over a body or a text block it can drag.
inline constexpr int32_t kCursorTextBlock = 3027;
// The Stamp tool: a one-dimensional stamp (or a glue target under the pointer), a
// two-dimensional one.
inline constexpr int32_t kCursorStampLine = 3016;
inline constexpr int32_t kCursorStampBox = 3017;
