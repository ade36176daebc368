/*
 * Shows one owned image centred in a widget, shrunk when it is too large but not enlarged.
 * SetBitmap swaps the image and repaints; paintEvent fills the background, asks FitPictureInArea
 * for the target rectangle inside the preview area and draws there.
 */
#include "sheets/preview/bitmap_preview_control.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "dialogs/base/dialog_template.h"
#include "model/base/draw/system_colors.h"
#include "render/ports/port_dc.h"

QRect FitPictureInArea(const QRect& area, int pictureWidth, int pictureHeight) {
  // At least 1, so that the divisions below work for a control too small to have any preview area.
  const int areaWidth = std::max(area.width(), 1);
  const int areaHeight = std::max(area.height(), 1);
  if (pictureWidth <= 0 || pictureHeight <= 0) return {};
  if (pictureWidth > areaWidth || pictureHeight > areaHeight) {
    // The larger ratio makes both sides fit. A 200 by 50 picture in a 100 by 100 area at the
    // origin gives factor 2, size 100 by 25, left 0 and top 37.5 rounded to 38.
    const double factor = std::max(static_cast<double>(pictureWidth) / areaWidth,
                                   static_cast<double>(pictureHeight) / areaHeight);
    const double width = pictureWidth / factor;
    const double height = pictureHeight / factor;
    const int left = static_cast<int>(std::lround(area.left() + (areaWidth - width) / 2.0));
    const int top = static_cast<int>(std::lround(area.top() + (areaHeight - height) / 2.0));
    return {left, top, static_cast<int>(std::lround(width)),
            static_cast<int>(std::lround(height))};
  }
  return {area.left() + (areaWidth - pictureWidth) / 2, area.top() + (areaHeight - pictureHeight) / 2,
          pictureWidth, pictureHeight};
}

CPreviewControl::CPreviewControl(QWidget* parent) : QWidget(parent) {}

CPreviewControl::~CPreviewControl() { delete m_bitmap; }

bool CPreviewControl::SubclassDlgItem(int32_t id, QWidget& dialog) {
  return ReplaceDialogItem(*this, id, dialog);
}

void CPreviewControl::SetBitmap(QImage* bitmap, bool deletePrevious) {
  // Passing the held picture again must not delete it, as it is about to be drawn.
  if (m_bitmap != nullptr && m_bitmap != bitmap && deletePrevious) delete m_bitmap;
  m_bitmap = bitmap;
  repaint();
}

QRect CPreviewControl::GetPreviewArea() const { return rect().adjusted(2, 2, -2, -2); }

void CPreviewControl::paintEvent(QPaintEvent* event) {
  if (m_bitmap == nullptr || m_bitmap->isNull()) {
    QWidget::paintEvent(event);
    return;
  }
  QPainter painter(this);
  {
    CKVScreenDC port(nullptr, &painter);
    port.FillSolidRect(0, 0, width(), height(), KVGetSysColor(kSysButtonFace));
  }
  const QRect target = FitPictureInArea(GetPreviewArea(), m_bitmap->width(), m_bitmap->height());
  // Empty when a side rounds to zero: 1000 by 1 in a 100 by 100 area gives a height of 0.1.
  if (target.isEmpty()) return;
  // Colour-on-colour stretching: every target pixel takes one source pixel, no blending.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(target, *m_bitmap);
}
