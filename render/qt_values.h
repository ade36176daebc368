// Conversions between the model's colour words and Qt colours, and the transform test the
// drawing code shares.
#pragma once

#include <QColor>
#include <QTransform>
#include <cmath>

#include "model/base/draw/device_types.h"

inline QColor ColorOfRef(COLORREF c, int alpha = 255) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, alpha);
}

inline COLORREF RefOfColor(const QColor& c) {
  return static_cast<COLORREF>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// Whether the transform only moves by whole pixels, so pixel rectangles and kept images land
// on pixels unchanged.
inline bool IsWholePixelTranslation(const QTransform& transform) {
  return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx()) &&
         transform.dy() == std::floor(transform.dy());
}
