// How a pop-up menu looks: its frame, scroll buttons and tear-off strip through the drawing
// port, the shadow it casts on the application's window, and its opening animation.
#include <algorithm>
#include <vector>

#include <QPainter>
#include <QPaintEvent>
#include <QTimer>

#include "model/base/draw/meta_dc.h"
#include "render/ports/port_dc.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/global_data.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"

namespace {

// The application's own top-level window the menu chain hangs from.
QWidget* ApplicationWindow(QWidget* owner) {
  // Each turn climbs from a widget to its top-level window. A pop-up found there is left through
  // its own owner, and the first window that is no pop-up is the answer. The limit of 64 ends the
  // climb should the owners form a ring; the caller then gets null, as for a missing owner.
  for (int depth = 0; owner != nullptr && depth < 64; ++depth) {
    QWidget* top = owner->window();
    auto* popup = dynamic_cast<CKVSPopupMenu*>(top);
    if (popup == nullptr) return top;
    owner = popup->Owner();
  }
  return nullptr;
}

// Draws an image's pixels through the port at a point.
void DrawImageThroughPort(CKVMetaDC& port, const QImage& image, QPoint at) {
  if (image.isNull()) return;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const RECT box{at.x(), at.y(), at.x() + rgb.width(), at.y() + rgb.height()};
  const int width = rgb.width();
  const int height = rgb.height();
  const short stride = static_cast<short>(rgb.bytesPerLine());
  port.DrawDib(box, box, &width, &height, &stride, rgb.constBits(), nullptr, nullptr);
}

QRgb Scaled(QRgb pixel, int percent) {
  // Integer arithmetic, rounding down: a channel of 201 at 50 per cent becomes 100.
  percent = std::clamp(percent, 0, 100);
  return qRgb(qRed(pixel) * percent / 100, qGreen(pixel) * percent / 100, qBlue(pixel) * percent / 100);
}

}  // namespace

bool CKVSPopupMenu::CaptureUnderneath() {
  m_underneath = QImage();
  QWidget* app = ApplicationWindow(m_owner);
  if (app == nullptr || !app->isVisible()) return false;
  // The shadow is part of the area to capture, so a 200 by 300 menu with a depth of 4 needs 204 by
  // 304 pixels inside the window. If they do not fit, m_underneath stays null, which DrawShadow,
  // RenderMenu and paintEvent take as having no backdrop.
  const QRect mine(QPoint(m_x, m_y), QSize(m_width + m_shadowDepth, m_height + m_shadowDepth));
  const QRect appRect(app->mapToGlobal(QPoint(0, 0)), app->size());
  if (!appRect.contains(mine)) return false;
  m_underneath = app->grab(QRect(app->mapFromGlobal(mine.topLeft()), mine.size())).toImage();
  m_underneath = m_underneath.convertToFormat(QImage::Format_RGB32);
  // A grab may come back in device pixels on a scaled screen, while DrawShadow and the fade
  // address the image by logical pixel, so the two sizes must agree.
  if (m_underneath.size() != mine.size()) m_underneath = m_underneath.scaled(mine.size());
  // The menus this one opened from lie between it and the window: outermost first.
  std::vector<CKVSPopupMenu*> chain;
  for (CKVSPopupMenu* parent = ParentPopup(); parent != nullptr; parent = parent->ParentPopup()) {
    chain.insert(chain.begin(), parent);
  }
  QPainter painter(&m_underneath);
  for (CKVSPopupMenu* parent : chain) {
    const QRect theirs = parent->geometry();
    if (!parent->isVisible() || !theirs.intersects(mine)) continue;
    painter.drawImage(theirs.topLeft() - mine.topLeft(), parent->grab().toImage());
  }
  return true;
}

void CKVSPopupMenu::CheckShadow() {
  const bool inside = CaptureUnderneath();
  if (m_shadowDepth > 0 && !inside) {
    // Part of the menu lies outside the application's window: no shadow at all.
    m_shadowDepth = 0;
    resize(m_width, m_height);
  }
  // The strips are made from the captured pixels, so a new capture makes them stale. DrawShadow
  // rebuilds them when it finds them null.
  m_shadowStrips = QImage();
}

void CKVSPopupMenu::DrawShadow(QImage& image) {
  const int depth = m_shadowDepth;
  if (depth <= 0 || m_underneath.isNull()) return;
  if (m_shadowStrips.isNull()) {
    // The screen under the shadow darkened: 50 per cent at the menu's edge, rising towards the
    // outer edge and towards both ends of each strip.
    m_shadowStrips = m_underneath.copy();
    // With a depth of 4 the step is 12: going outwards the percentages are 50, 62, 74 and 86.
    // Along the strip its end starts at 88 and falls to 76, 64 and 52, and the lighter of the two
    // values wins.
    const int step = 50 / depth;
    const int w = m_width;
    const int h = m_height;
    for (int y = 0; y < h + depth; ++y) {
      for (int x = 0; x < w + depth; ++x) {
        int percent = 100;
        // The right strip owns the bottom corner, and each strip starts one depth in from its top
        // or left end. The pixels skipped there keep 100 per cent, so the shadow looks shifted
        // down and to the right.
        if (x >= w && y >= depth) {
          const int across = x - w;
          percent = 50 + across * step;
          if (y >= h) percent = std::max(percent, 50 + (y - h) * step);
          if (y - depth < depth) percent = std::max(percent, 100 - (y - depth + 1) * step);
        } else if (y >= h && x >= depth) {
          percent = 50 + (y - h) * step;
          if (x - depth < depth) percent = std::max(percent, 100 - (x - depth + 1) * step);
        }
        if (percent < 100) m_shadowStrips.setPixel(x, y, Scaled(m_underneath.pixel(x, y), percent));
      }
    }
  }
  // The two strips (and the untouched corners) go through the port.
  QPainter painter(&image);
  CKVScreenDC port(nullptr, &painter);
  // The right strip runs the full height including the corner, so the bottom one stops at the
  // menu's width.
  DrawImageThroughPort(port, m_shadowStrips.copy(m_width, 0, depth, m_height + depth), QPoint(m_width, 0));
  DrawImageThroughPort(port, m_shadowStrips.copy(0, m_height, m_width, depth), QPoint(0, m_height));
}

void CKVSPopupMenu::DrawFrame(CKVMetaDC& port) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  const RECT whole{0, 0, m_width, m_height};
  port.FillSolidRectR(whole, data.buttonFace);
  Draw3dRect(port, whole, data.light, data.darkShadow);
  Draw3dRect(port, InflatedRect(whole, -1, -1), data.buttonHighlight, data.buttonShadow);
  if (!m_tearOffRect.isNull()) {
    // QRect's right and bottom are the last pixels inside, while RECT ends one past them, hence
    // the added 1. The coloured bar is inset by 2 pixels at the sides and 1 above and below.
    const QRect r = m_tearOffRect;
    port.FillSolidRectR({r.left(), r.top(), r.right() + 1, r.bottom() + 1}, data.buttonFace);
    port.FillSolidRectR({r.left() + 2, r.top() + 1, r.right() - 1, r.bottom()},
                        m_tearOffHot ? data.activeCaption : data.inactiveCaption);
  }
  const auto drawScrollButton = [&](const QRect& r, int glyph, int direction) {
    if (r.isNull()) return;
    const RECT box{r.left(), r.top() - 2, r.right() + 1, r.bottom() + 1};
    port.FillSolidRectR(box, data.buttonFace);
    DrawGlyph(port, glyph, {(r.left() + r.right() + 1 - kGlyphSize) / 2, (r.top() + r.bottom() + 1 - kGlyphSize) / 2});
    if (m_scrollDirection == direction) {
      Draw3dRect(port, {r.left(), r.top(), r.right() + 1, r.bottom() + 1}, data.buttonHighlight, data.buttonShadow);
    }
  };
  drawScrollButton(m_scrollUpRect, kGlyphUpArrow, -1);
  drawScrollButton(m_scrollDownRect, kGlyphDownArrow, 1);
}

QImage CKVSPopupMenu::RenderMenu() {
  QImage image(size(), QImage::Format_RGB32);
  image.fill(QColorOf(ToolkitGlobalData().buttonFace));
  if (!m_underneath.isNull()) {
    QPainter copy(&image);
    copy.drawImage(0, 0, m_underneath);
  }
  {
    // Qt allows one active painter per image, so this one must end with its block before
    // DrawShadow opens its own.
    QPainter painter(&image);
    CKVScreenDC port(nullptr, &painter);
    DrawFrame(port);
  }
  DrawShadow(image);
  if (!m_animationDone) {
    // The rows are hidden while the menu opens: they are drawn into the image instead.
    QPainter painter(&image);
    m_menuBar->render(&painter, m_menuBar->pos(), QRegion(), QWidget::DrawChildren);
  }
  return image;
}

void CKVSPopupMenu::paintEvent(QPaintEvent* event) {
  const QImage menu = RenderMenu();
  QPainter onWidget(this);
  if (m_animationDone) {
    onWidget.drawImage(event->rect(), menu, event->rect());
    return;
  }
  QImage frameImage = m_underneath.isNull() ? QImage(size(), QImage::Format_RGB32) : m_underneath.copy();
  if (m_underneath.isNull()) frameImage.fill(QColorOf(ToolkitGlobalData().buttonFace));
  if (m_animation == kMenuAnimationFade) {
    for (int y = 0; y < frameImage.height() && y < menu.height(); ++y) {
      for (int x = 0; x < frameImage.width() && x < menu.width(); ++x) {
        const QRgb under = frameImage.pixel(x, y);
        const QRgb top = menu.pixel(x, y);
        // At 30 per cent, a backdrop channel of 200 under a menu channel of 100 gives (200 * 70 +
        // 100 * 30) / 100 = 170.
        const int p = std::clamp(m_fadePercent, 0, 100);
        frameImage.setPixel(x, y, qRgb((qRed(under) * (100 - p) + qRed(top) * p) / 100,
                                      (qGreen(under) * (100 - p) + qGreen(top) * p) / 100,
                                      (qBlue(under) * (100 - p) + qBlue(top) * p) / 100));
      }
    }
  } else {
    // Unfold and slide show the part of the finished menu grown so far, from its anchor edge.
    const int w = std::min(m_animWidth, menu.width());
    const int h = std::min(m_animHeight, menu.height());
    // A menu that unfolds leftwards is anchored at its right edge: with 80 of 200 pixels grown,
    // left is 120. Source and target positions are the same, so the picture is uncovered rather
    // than moved.
    const int left = m_unfoldRight ? 0 : menu.width() - w;
    const int top = m_unfoldDown ? 0 : menu.height() - h;
    QPainter part(&frameImage);
    part.drawImage(QPoint(left, top), menu, QRect(left, top, w, h));
  }
  onWidget.drawImage(event->rect(), frameImage, event->rect());
}

void CKVSPopupMenu::StartAnimation() {
  const QSize full = size();
  const int row = std::max(1, m_menuBar->GetRowHeight());
  const int column = std::max(1, m_menuBar->GetColumnWidth());
  m_animationDone = false;
  m_fadePercent = 0;
  switch (m_animation) {
    case kMenuAnimationUnfold:
      m_animWidth = std::min(column, full.width());
      m_animHeight = std::min(row, full.height());
      break;
    case kMenuAnimationSlide:
      m_animWidth = full.width();
      m_animHeight = std::min(row, full.height());
      break;
    default:
      m_animWidth = full.width();
      m_animHeight = full.height();
      break;
  }
  // A visible bar would paint all its rows over the partly opened menu. While m_animationDone is
  // false, RenderMenu draws them into the image instead.
  m_menuBar->hide();
  m_animationClock.start();
  m_animationTimer->start();
}

void CKVSPopupMenu::AnimationStep() {
  const qint64 elapsed = m_animationClock.restart();
  // A late tick catches up: 2.6 intervals count as 3 steps, and even an early tick advances by 1.
  // The fade ignores this count and adds a flat 10 each time.
  const int steps = std::max(1, static_cast<int>(static_cast<double>(elapsed) / kMenuAnimationStepMs + 0.5));
  const QSize full = size();
  bool done = false;
  switch (m_animation) {
    case kMenuAnimationUnfold:
      m_animWidth += steps * std::max(1, m_menuBar->GetColumnWidth());
      m_animHeight += steps * std::max(1, m_menuBar->GetRowHeight());
      // Whichever side fills first ends the unfolding; the block below then brings the other to
      // full size at once.
      done = m_animHeight >= full.height() || m_animWidth >= full.width();
      break;
    case kMenuAnimationSlide:
      m_animHeight += steps * std::max(1, m_menuBar->GetRowHeight());
      done = m_animHeight >= full.height();
      break;
    default:
      m_fadePercent += 10;
      // The test is for more than 100, so the frame at exactly 100 is still painted and the
      // eleventh tick ends the fade.
      done = m_fadePercent > 100;
      break;
  }
  if (done) {
    m_animWidth = full.width();
    m_animHeight = full.height();
    m_animationTimer->stop();
    // The flag is set before the bar is shown, so the paints that follow leave the rows to the bar
    // itself.
    m_animationDone = true;
    m_menuBar->show();
  }
  update();
}
