/*
 * Adapts the smoothed port to paper and to print previews. Without preview, characters take the
 * smoothed port's way and no device mapping applies. With preview on and a mapping set, line
 * widths and rectangles are converted by its scales. The origin used for rectangles is stored
 * state: UpdatePreviewOrigin must run after the world transform changes, or MapRectByDeviceScale
 * shifts by the old one.
 */
#include "render/ports/printer_dc.h"

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <QTransform>

#include "render/ports/port_dc_state.h"

CKVPrinterDC::CKVPrinterDC(CKVDocument* document, QPainter* painter)
    : CKVGdiPlusDC(document, painter) {
  m_outsideField1 = -1;
  m_outsideField2 = -1;
}

void CKVPrinterDC::SetPreview(bool preview) {
  m_preview = preview;
  if (preview) {
    m_outsideField1 = 0;
    m_outsideField2 = 0;
  }
}

double CKVPrinterDC::GetPreviewScale() const {
  if (!PreviewOnDevice()) return 1.0;
  return (m_mapping->offsetX + 10000 * m_mapping->scaleX) * 0.0001;
}

// The smaller scale decides, so the line reaches a pixel on both axes: scales of 0.5 and 0.25 give
// 1 / 0.25 = 4 printer units. Mirrored axes count by their size, and 0 means no minimum.
double CKVPrinterDC::MinimumStrokeWidth() const {
  if (!PreviewOnDevice()) return 0.0;
  const double scale = std::min(std::fabs(m_mapping->scaleX), std::fabs(m_mapping->scaleY));
  return scale > 0.0 ? 1.0 / scale : 0.0;
}

void CKVPrinterDC::MapRectByDeviceScale(RECT* rect, bool inverse) {
  if (rect == nullptr || !PreviewOnDevice()) return;
  const double kx = m_mapping->scaleX;  // ((offset + 1000 k) - offset) x 0.001
  const double ky = m_mapping->scaleY;
  // Leaves the rectangle as it was, since the inverse would divide by zero.
  if (kx == 0.0 || ky == 0.0) return;
  if (inverse) {
    const int32_t dx = static_cast<int32_t>(-(m_originX / kx));
    const int32_t dy = static_cast<int32_t>(-(m_originY / ky));
    *rect = RECT{RoundToDevice(rect->left / kx) + dx, RoundToDevice(rect->top / ky) + dy,
                 RoundToDevice(rect->right / kx) + dx, RoundToDevice(rect->bottom / ky) + dy};
  } else {
    // Both edges get the same whole shift, so cutting off its fraction can't change the
    // rectangle's size. With a scale of 0.5 and an origin of 20, a left edge of 100 becomes 50 -
    // 10 = 40.
    const int32_t dx = static_cast<int32_t>(-(kx * m_originX));
    const int32_t dy = static_cast<int32_t>(-(ky * m_originY));
    *rect = RECT{RoundToDevice(rect->left * kx) + dx, RoundToDevice(rect->top * ky) + dy,
                 RoundToDevice(rect->right * kx) + dx, RoundToDevice(rect->bottom * ky) + dy};
  }
}

void CKVPrinterDC::UpdatePreviewOrigin() {
  if (!m_preview) return;
  QRectF box(0, 0, 100, 100);
  if (m_painter != nullptr) box = m_painter->worldTransform().mapRect(box);
  // A transform that flattens the square has no usable corner, so the origin goes back to zero.
  if (box.isEmpty()) {
    m_originX = 0.0;
    m_originY = 0.0;
    return;
  }
  // This is the corner of the bounding box, not the image of (0, 0): after a quarter turn
  // clockwise the box spans -100 to 0 across, and the origin is -100.
  m_originX = box.left();
  m_originY = box.top();
}

void CKVPrinterDC::ScaleWorldTransform(double sx, double sy) { ScaleWorldTransformBy(sx, sy, 1); }

bool CKVPrinterDC::DrawChar(int x, int y, int index) {
  if (!m_preview) return CKVGdiPlusDC::DrawChar(x, y, index);
  if (m_text == nullptr || index < 0 || index >= m_textLength) return true;
  // The position without the script offset; turned text turns the world transform about it.
  TextOut(x, y, m_text + index, 1);
  return true;
}

bool CKVPrinterDC::DrawCharRun(const POINT* cells, int index, int count) {
  // In preview each character goes through DrawChar, which leaves out the script offset.
  if (m_preview) return CKVMetaDC::DrawCharRun(cells, index, count);
  return CKVGdiPlusDC::DrawCharRun(cells, index, count);
}
