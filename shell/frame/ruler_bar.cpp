/*
 * Keeps a ruler's ticks in an off-screen image that paintEvent copies to the window, adding the
 * pointer line on top. m_freshArea links the two: code that has already brought the image up to
 * date, or changed only the pointer line, records the area there, and a paint reaching beyond it
 * calls RenderPicture first. ViewRect, GetScale and DrawTicks serve both the full drawing and the
 * strip drawn by ScrollRuler, so the two line up. Create fixes the orientation that nearly every
 * other method branches on, so it comes first; SetView then supplies the view. For the mouse,
 * m_pressed leads to m_forwarding once a drag has reached the view and a guide was begun.
 */
#include "shell/frame/ruler_bar.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "model/base/draw/tool.h"
#include "model/base/length_units.h"
#include "model/base/view_options.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "toolkit/bars/bar_painter.h"

namespace {

Qt::CursorShape ShapeOfRulerCursor(int32_t id) {
  switch (id) {
    case kRulerCursorTopGuide: return Qt::SplitVCursor;
    case kRulerCursorLeftGuide: return Qt::SplitHCursor;
    default: return Qt::ArrowCursor;
  }
}

QFont RulerFont(int points) {
  QFont font;
  font.setPointSize(points);
  return font;
}

}  // namespace

CRulerBar::CRulerBar() : m_cornerFont(RulerFont(10)), m_horizontalFont(RulerFont(9)), m_verticalFont(RulerFont(9)) {}

bool CRulerBar::Create(QWidget* parent, uint32_t style, uint32_t id) {
  setParent(parent);
  m_id = id;
  m_horizontal = (style & kCbrsOrientHorz) != 0;
  if (m_horizontal) {
    setFixedHeight(kRulerThickness);
  } else {
    setFixedWidth(kRulerThickness);
  }
  // Qt does not erase the background of an opaque widget, so paintEvent has to cover every pixel
  // it is asked for.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, moves would arrive only while a button is down and UpdateHover could not set
  // the cursor on a plain hover.
  setMouseTracking(true);
  setCursor(ShapeOfRulerCursor(kRulerCursorStandard));
  setVisible(true);
  return true;
}

QSize CRulerBar::CalcFixedLayout(int length) const {
  return m_horizontal ? QSize(length, kRulerThickness) : QSize(kRulerThickness, length);
}

void CRulerBar::SetView(KVRulerView* view) {
  m_view = view;
  m_viewWidget = view != nullptr ? view->RulerViewWidget() : nullptr;
  // A press on the ruler leaves the keyboard with the view (the space bar held there counts).
  setFocusProxy(m_viewWidget);
  // Qt hands a click's focus to the proxy only if the ruler itself accepts click focus.
  setFocusPolicy(m_viewWidget != nullptr ? Qt::ClickFocus : Qt::NoFocus);
  // Emptying the fresh area makes the coming paint render the picture for the new view instead of
  // reusing the old one.
  m_freshArea = QRegion();
  update();
}

// ---- the picture ----

QRect CRulerBar::ViewRect() const {
  // The mapping goes through screen coordinates, so ruler and view need not share a parent. A view
  // that starts 18 pixels to the right of a top ruler's left end gives a rectangle with left = 18.
  KVRulerView* view = GetView();
  if (view == nullptr) return {};
  QWidget* widget = view->RulerViewWidget();
  const QPoint at = mapFromGlobal(widget->mapToGlobal(QPoint(0, 0)));
  return m_horizontal ? QRect(at.x(), 0, widget->width(), kRulerThickness)
                      : QRect(0, at.y(), kRulerThickness, widget->height());
}

void CRulerBar::RenderPicture() {
  // At least one pixel each way, because a QImage of zero size is null and cannot be painted on.
  const QSize size(std::max(1, width()), std::max(1, height()));
  if (m_picture.size() != size) m_picture = QImage(size, QImage::Format_RGB32);
  // Labels take the window's point size.
  m_picture.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
  // An image carries its own resolution, from which point-sized fonts get their pixel size. At 96
  // dots per inch this is 96 / 0.0254, rounded to 3780 dots per metre.
  m_picture.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
  m_picture.fill(kRulerBackground);
  if (GetView() == nullptr) return;
  QPainter painter(&m_picture);
  const QRect r = ViewRect();
  DrawFrame(painter, r, true);
  DrawTicks(painter, r, r);
}

// Draws the edge line on the side the ticks grow from: the bottom of a horizontal ruler, the right
// of a vertical one. The corner box with the unit's short name belongs to the vertical ruler only;
// with withCorner false it stays as painted before.
void CRulerBar::DrawFrame(QPainter& painter, const QRect& r, bool withCorner) {
  painter.save();
  painter.setPen(QPen(Qt::black, 1));
  const int right = m_picture.width();
  if (!m_horizontal && withCorner) {
    CKVDocument* document = GetView() != nullptr ? GetView()->GetDocument() : nullptr;
    const int unit = document != nullptr ? document->GetDocProps().GetUnit() : kUnitMillimeters;
    painter.setFont(m_cornerFont);
    painter.fillRect(QRect(0, 0, right, kRulerThickness), kRulerBackground);
    painter.drawText(QRect(QPoint(0, 2), QPoint(right - 2, kRulerThickness - 1)),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                     QString::fromStdU16String(GetLengthUnit(unit).short_name));
    painter.drawLine(right - 1, 0, right - 1, kRulerThickness - 1);
    painter.drawLine(0, kRulerThickness - 1, right - 2, kRulerThickness - 1);
  }
  if (m_horizontal) {
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  } else {
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
  }
  painter.restore();
}

KVRulerScale CRulerBar::GetScale() const {
  KVRulerView* view = GetView();
  CKVDocument* document = view != nullptr ? view->GetDocument() : nullptr;
  // The empty scale has a zero pitch, for which CollectRulerTicks yields no ticks.
  if (document == nullptr) return {};
  const QRect r = ViewRect();
  const CKVTool& tool = view->GetTool();
  const KV_DPOINT zero = document->GetRulerZeroPoint();
  KVRulerAxis axis;
  axis.zoom = view->GetZoom();
  axis.unit = document->GetDocProps().GetUnit();
  axis.drawingScale = document->GetDrawingScale();
  axis.pixelsPerUnit = m_horizontal ? tool.m_pixelsPerUnitX : tool.m_pixelsPerUnitY;
  // Adds up where the document's zero point falls in ruler pixels: its device position, the tool's
  // device origin, then the view's offset in the ruler. With 50, -20 and 18 the origin is pixel
  // 48.
  axis.origin = m_horizontal ? tool.ModelToDeviceX(zero.x) + tool.GetDeviceOriginX() + r.left()
                             : tool.ModelToDeviceY(zero.y) + tool.GetDeviceOriginY() + r.top();
  return ComputeRulerScale(axis);
}

void CRulerBar::DrawTicks(QPainter& painter, const QRect& r, const QRect& clip) {
  KVRulerView* view = GetView();
  CKVDocument* document = view != nullptr ? view->GetDocument() : nullptr;
  if (document == nullptr) return;
  const KVRulerScale scale = GetScale();
  const int unit = document->GetDocProps().GetUnit();
  const KVRulerTickLengths lengths = RulerTickLengths(m_horizontal, m_horizontal ? r.height() : r.width());
  std::vector<KVRulerTick> ticks;
  // Ends are exclusive along the axis, as the strip's are.
  if (m_horizontal) {
    CollectRulerTicks(scale, lengths, unit, true, r.left(), r.right() + 1, clip.left(), clip.right(), ticks);
  } else {
    CollectRulerTicks(scale, lengths, unit, false, r.top(), r.bottom() + 1, clip.top(), clip.bottom(), ticks);
  }
  const bool eighths = IsFractionalRulerUnit(unit);
  painter.save();
  // Labels that begin outside the strip are drawn too, and the clip lets through just their part
  // inside it, which continues the pixels already there.
  painter.setClipRect(r.intersected(clip));
  painter.setPen(QPen(Qt::black, 1));
  painter.setFont(m_horizontal ? m_horizontalFont : m_verticalFont);
  // QRect's bottom() and right() name the last pixel inside, so one is added. For an 18-pixel
  // ruler and a tick of length 9 the line runs from y = 17 to y = 9, nine pixels.
  const int bottom = r.bottom() + 1;
  const int right = r.right() + 1;
  for (const KVRulerTick& tick : ticks) {
    const int n = tick.pixel;
    if (m_horizontal) {
      painter.drawLine(n, bottom - 1, n, bottom - tick.length);
    } else {
      painter.drawLine(right - 1, n, right - tick.length, n);
    }
    if (!tick.labelled) continue;
    const QString text = QString::fromStdU16String(tick.label);
    // Allows 10 pixels a character, the same reach CollectRulerTicks assumes. "120" gives t = 30;
    // fractional units get twice that. The box only places the text, since TextDontClip lets it
    // run over.
    const int t = 10 * static_cast<int>(tick.label.size());
    if (m_horizontal) {
      const int end = eighths ? n + 2 * t + 1 : n + t + 1;
      painter.drawText(QRect(QPoint(n + 3, r.top() + 2), QPoint(end - 1, r.top() + 11)),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    } else {
      // The text runs down the ruler from just past its tick, its tops towards the ticks.
      painter.save();
      painter.translate(r.left() + 2, n + 2);
      // After the turn, local x runs down the ruler and negative local y points right, so the box
      // from y = -11 to 0 covers the 11 pixels to the right of the translated origin.
      painter.rotate(90);
      painter.drawText(QRect(0, -(kRulerThickness / 2 + 2), 2 * t + 1, kRulerThickness / 2 + 2),
                       Qt::AlignLeft | Qt::AlignBottom | Qt::TextDontClip, text);
      painter.restore();
    }
  }
  painter.restore();
}

void CRulerBar::ScrollRuler(int distance) {
  if (GetView() == nullptr || distance == 0) return;
  // A picture of another size has nothing worth moving; the paint will render it anew.
  if (m_picture.size() != size()) {
    update();
    return;
  }
  QRect r = ViewRect();
  const int extent = m_horizontal ? r.width() : r.height();
  // A scroll of the view's whole extent or more leaves no old pixels to reuse.
  if (std::abs(distance) >= extent) {
    RenderPicture();
  } else {
    QRect moved = r;
    if (!m_horizontal && distance < 0) moved.setTop(moved.top() + 1);
    // The pixels are copied out first because source and target overlap in the same image. The
    // pointer line is not part of the picture, so it is not dragged along.
    const QImage copy = m_picture.copy(moved);
    QPainter painter(&m_picture);
    const QPoint shift = m_horizontal ? QPoint(-distance, 0) : QPoint(0, -distance);
    // Keeps the shifted copy inside the view's part of the ruler; otherwise scrolling a vertical
    // ruler could paint over the corner box.
    painter.setClipRect(moved);
    painter.drawImage(moved.topLeft() + shift, copy);
    painter.setClipping(false);
    // The uncovered strip, one pixel wider at each end where that stays inside, so that ticks
    // and labels at the seam come out whole.
    int start = 0;
    int end = 0;
    const int nearEdge = m_horizontal ? moved.left() : moved.top();
    const int farEdge = m_horizontal ? moved.right() + 1 : moved.bottom() + 1;
    if (distance < 0) {
      start = nearEdge;
      end = nearEdge - distance;
    } else {
      // With the view at pixels 18 to 417 and a distance of 30, farEdge is 418 and the strip
      // starts at 388. It is widened to 387 at the near end, while the far end stays at 418.
      start = farEdge - distance;
      end = farEdge;
    }
    if (start - 1 > 0) --start;
    if (end + 1 < farEdge) ++end;
    const QRect strip = m_horizontal ? QRect(start, r.top(), end - start, r.height())
                                     : QRect(r.left(), start, r.width(), end - start);
    painter.fillRect(strip, kRulerBackground);
    DrawFrame(painter, r, false);
    DrawTicks(painter, r, strip);
  }
  // The picture is now current everywhere, so the next paint copies it without rendering it again.
  m_freshArea = QRegion(rect());
  update();
}

// ---- the pointer line ----

bool CRulerBar::RulersShown() {
  KVRulerView* view = GetView();
  CKVDocument* document = view != nullptr ? view->GetDocument() : nullptr;
  return document != nullptr && (document->GetViewFlags() & kViewRulersShown) != 0;
}

QRect CRulerBar::MarkerRect(int at) const {
  return m_horizontal ? QRect(at, 0, 1, height()) : QRect(0, at, width(), 1);
}

void CRulerBar::MoveMarker(QPoint screen) {
  if (!RulersShown()) return;
  const QPoint point = mapFromGlobal(screen);
  const int old = m_horizontal ? m_markerX : m_markerY;
  const int now = m_horizontal ? point.x() : point.y();
  m_markerX = point.x();
  m_markerY = point.y();
  // Movement across the ruler's axis leaves the line where it is, but both coordinates have been
  // stored by then.
  if (now == old) return;
  // Only the two lines change: the picture under them is still what the window shows.
  for (const int at : {old, now}) {
    // A negative position means no line was drawn there, as before the first move or after a
    // reset.
    if (at < 0) continue;
    m_freshArea += MarkerRect(at);
    update(MarkerRect(at));
  }
}

void CRulerBar::ResetMarker() {
  const int old = m_horizontal ? m_markerX : m_markerY;
  m_markerX = -1;
  m_markerY = -1;
  // The area is not added to m_freshArea, so this paint renders the picture again before copying
  // it.
  if (old >= 0) update(MarkerRect(old));
}

void CRulerBar::DrawMarker(QPainter& painter) {
  const int at = m_horizontal ? m_markerX : m_markerY;
  if (at < 0 || m_picture.isNull()) return;
  const QRect line = m_horizontal ? QRect(at, 1, 1, m_picture.height() - 2) : QRect(1, at, m_picture.width() - 2, 1);
  const QRect inside = line.intersected(m_picture.rect());
  if (inside.isEmpty()) return;
  // Works on a copy, so the stored picture stays free of the line. The XOR flips green and blue
  // and keeps red: the background 0xFFDCE0E1 becomes 0xFFDC1F1E.
  QImage pixels = m_picture.copy(inside);
  for (int y = 0; y < pixels.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
    for (int x = 0; x < pixels.width(); ++x) row[x] ^= kRulerMarkerXor;
  }
  painter.drawImage(inside.topLeft(), pixels);
}

// ---- window events ----

void CRulerBar::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (GetView() == nullptr) {
    painter.fillRect(rect(), palette().button());
    return;
  }
  // Tests whether the paint reaches beyond the fresh area. A pointer move from 40 to 55 marks two
  // one-pixel lines as fresh, so the picture is reused; an uncovered window or a plain update()
  // renders it.
  if (m_picture.size() != size() || !(event->region() - m_freshArea).isEmpty()) RenderPicture();
  // Freshness holds for one paint only; later changes in the view must be able to trigger a new
  // rendering.
  m_freshArea = QRegion();
  for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), m_picture, r);
  DrawMarker(painter);
}

void CRulerBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize size(std::max(1, width()), std::max(1, height()));
  if (m_picture.size() != size) m_picture = QImage(size, QImage::Format_RGB32);
  // A newly allocated QImage has undefined contents, so nothing may count as fresh until it has
  // been rendered.
  m_freshArea = QRegion();
  m_markerX = -1;
  m_markerY = -1;
}

// More than a query: when a guide is allowed, it also sets the view's ruler cursor and resets its
// tracking mode to 0.
bool CRulerBar::UpdateHover() {
  KVRulerView* view = GetView();
  CKVDocument* document = view != nullptr ? view->GetDocument() : nullptr;
  const bool allowed = document != nullptr && (document->GetViewFlags() & kViewGuidesShown) != 0 &&
                       view->GetTrackingMode() != kRulerViewPanMode && !view->IsSpaceKeyHeld();
  m_hover = allowed ? 1 : 0;
  m_cursorId = allowed ? (m_horizontal ? kRulerCursorTopGuide : kRulerCursorLeftGuide) : kRulerCursorStandard;
  if (allowed) {
    view->SetRulerCursorId(m_cursorId);
    view->SetTrackingMode(0);
  }
  setCursor(ShapeOfRulerCursor(m_cursorId));
  return allowed;
}

void CRulerBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_pressed = true;
  event->accept();
}

void CRulerBar::mouseMoveEvent(QMouseEvent* event) {
  // Returns before UpdateHover, which could otherwise reset the view's tracking mode in the middle
  // of the guide's drag.
  if (m_forwarding) {
    ForwardToView(event);
    return;
  }
  const bool allowed = UpdateHover();
  KVRulerView* view = GetView();
  if (!m_pressed || view == nullptr) return;
  QWidget* widget = view->RulerViewWidget();
  const QPoint inView = widget->mapFromGlobal(event->globalPosition().toPoint());
  // The press stays pending while the pointer is on the ruler or anywhere outside the view, so a
  // drag may take a detour before it enters the view.
  if (rect().contains(event->position().toPoint()) || !widget->rect().contains(inView)) return;
  view->FinishRulerTextEdit();
  // Cleared before the checks below, so each press gets one attempt; after a refusal the button
  // must go down again.
  m_pressed = false;
  // The mode and the space key are read again because FinishRulerTextEdit has run since `allowed`
  // was worked out.
  if (!allowed || view->GetTrackingMode() == kRulerViewPanMode || view->IsSpaceKeyHeld()) return;
  if (!view->BeginGuideFromRuler(POINT{inView.x(), inView.y()}, m_horizontal)) return;
  m_forwarding = true;
  setCursor(ShapeOfRulerCursor(m_cursorId));
  view->SetRulerCursorId(m_cursorId);
}

void CRulerBar::mouseReleaseEvent(QMouseEvent* event) {
  // The release is forwarded before the flags are cleared, so the view receives the end of the
  // drag it was following.
  if (m_forwarding && event->button() == Qt::LeftButton) ForwardToView(event);
  if (event->button() == Qt::LeftButton) {
    m_forwarding = false;
    m_pressed = false;
  }
}

void CRulerBar::ForwardToView(QMouseEvent* event) {
  KVRulerView* view = GetView();
  if (view == nullptr) {
    m_forwarding = false;
    return;
  }
  QWidget* widget = view->RulerViewWidget();
  const QPointF global = event->globalPosition();
  // The position is converted to the view's coordinates while the global one is kept. sendEvent
  // delivers before it returns, so an event on the stack is enough.
  QMouseEvent copy(event->type(), widget->mapFromGlobal(global), global, event->button(), event->buttons(),
                   event->modifiers());
  QCoreApplication::sendEvent(widget, &copy);
}
