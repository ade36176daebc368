// Painting the drawing view: every change adds outlines to the transform's dirty area, and one
// repaint renders exactly that area into the back buffer (surroundings, page fill, background
// page, page border and shadow, the page's objects, selection feedback) and shows it.
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "model/base/draw/region.h"
#include "model/base/preferences.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/page_drawing.h"
#include "render/gdiplus_dc.h"
#include "render/region_qt.h"
#include "view/kalven_view.h"

namespace {

// More dirty quads than this repaint their bounding rectangle instead of their outline.
constexpr size_t kMaxDirtyQuads = 2048;
// Side of a selection handle square, in device pixels.
constexpr int kFeedbackHandleSide = 7;
constexpr QRgb kFeedbackHandleColour = 0xFF00C000;
constexpr QRgb kPrimaryHandleColour = 0xFF008000;

QRgb RgbOfColorRef(COLORREF colour) {
  return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
              static_cast<int>((colour >> 16) & 0xFF));
}

const CKVPreferences& DefaultViewPreferences() {
  static const CKVPreferences preferences;
  return preferences;
}

QRect ToQRect(const RECT& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

}  // namespace

QRgb CKalvenView::PageColour() const {
  const CKVPreferences& p = m_preferences != nullptr ? *m_preferences : DefaultViewPreferences();
  return RgbOfColorRef(p.m_pageColor);
}

QRgb CKalvenView::SurroundColour() const {
  const CKVPreferences& p = m_preferences != nullptr ? *m_preferences : DefaultViewPreferences();
  return RgbOfColorRef(p.m_pageBackground);
}

QRgb CKalvenView::GridColour() const {
  const CKVPreferences& p = m_preferences != nullptr ? *m_preferences : DefaultViewPreferences();
  return RgbOfColorRef(p.m_gridColor);
}

void CKalvenView::EmptyDirtyLists() {
  m_tool.m_current.Clear();
  m_tool.m_accumulated.Clear();
  m_tool.m_previous.Clear();
}

QRegion CKalvenView::DirtyRegion() const {
  KV_DQUADLIST device;
  m_tool.GetDirtyAreaDevice(device, true, false);
  if (device.Quads().empty()) return {};
  if (device.Quads().size() > kMaxDirtyQuads) return QRegion(ToQRect(m_tool.GetDirtyBounds()));
  CRgn region;
  if (!m_tool.DirtyAreaToRegion(region, true, false)) return {};
  return ToQRegion(region);
}

// ---- invalidation ----

void CKalvenView::DrawObject(CKVPlaceObject* object) {
  if (object == nullptr || m_page == nullptr) return;
  if (m_page->FindMemberHolding(object) != nullptr) {
    object->AddToUpdateArea(m_tool, IsObjectSelected(object));
    return;
  }
  CKVPage* background = GetBackgroundPage();
  if (background != nullptr && background->FindMemberHolding(object) != nullptr) {
    m_tool.AddDirtyRect(GetClientRectDevice(), true);
    m_backgroundStale = 1;
  }
}

void CKalvenView::InvalidateObjects(const std::vector<CKVPlaceObject*>& objects) {
  const int32_t hold = m_tool.m_hold;
  m_tool.m_hold = 1;
  for (CKVPlaceObject* object : objects) DrawObject(object);
  m_tool.m_hold = hold;
}

void CKalvenView::InvalidateAll() {
  if (m_page == nullptr && m_document != nullptr) return;
  m_tool.AddDirtyRect(GetClientRectDevice(), true);
  UpdateDirtyArea();
}

CKVPage* CKalvenView::GetBackgroundPage() const {
  if (m_page == nullptr || m_document == nullptr || m_page->GetBackgroundId() == 0) return nullptr;
  CKVPage* background = m_document->FindPageById(m_page->GetBackgroundId());
  return background != m_page ? background : nullptr;
}

void CKalvenView::MarkBackgroundStale(CKVPage* page) {
  if (page != nullptr && page == GetBackgroundPage()) m_backgroundStale = 1;
}

// ---- repaint ----

void CKalvenView::UpdateDirtyArea() {
  const QRegion region = DirtyRegion() & QRegion(rect());
  if (!region.isEmpty()) {
    m_tool.SetVisibleArea(GetClientRectDevice(), true);
    PaintDirtyInto(region);
    update(region);
  }
  EmptyDirtyLists();
  UpdateScrollBars();
}

void CKalvenView::PaintRect(RECT area) {
  area = {area.left - 2, area.top - 2, area.right + 2, area.bottom + 2};
  m_tool.SetVisibleArea(GetClientRectDevice(), true);
  m_tool.AddDirtyRect(area, true);
  const QRegion region = DirtyRegion() & QRegion(rect());
  if (!region.isEmpty()) PaintDirtyInto(region);
  EmptyDirtyLists();
}

void CKalvenView::PaintDirtyInto(QRegion region) {
  if (m_backBuffer.isNull()) return;
  region &= QRegion(m_backBuffer.rect());
  if (region.isEmpty()) return;
  QPainter painter(&m_backBuffer);
  painter.setClipRegion(region);
  DrawAll(painter, region);
  painter.end();
  m_lastRendered = region;
}

void CKalvenView::DrawAll(QPainter& painter, const QRegion& clip) {
  DrawPageArea(painter, clip.boundingRect());
  DrawSelectionFeedback(painter);
  m_overlayValid = 1;
}

void CKalvenView::DrawPageArea(QPainter& painter, const QRect& dirty) {
  if (dirty.isEmpty()) return;
  const RECT pageRect = GetPageRectDevice();
  const QRect page = m_page != nullptr ? ToQRect(pageRect) : QRect();
  const QRect shown = page.intersected(dirty);
  painter.fillRect(dirty, QColor::fromRgb(SurroundColour()));
  if (!shown.isEmpty()) {
    painter.fillRect(shown, QColor::fromRgb(PageColour()));
    if (GetBackgroundPage() != nullptr) {
      if (m_backgroundStale != 0) {
        const RECT area{shown.left(), shown.top(), shown.right() + 1, shown.bottom() + 1};
        RenderBackBuffer(&area);
      }
      painter.drawImage(shown.topLeft(), m_backgroundCache, shown);
    }
    DrawGrid(painter, shown);
    // The border lies just outside the filled page; the shadow two pixels below and right.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(dirty, Qt::IntersectClip);
    painter.setPen(QPen(Qt::black, 0));
    const int l = pageRect.left, t = pageRect.top, r = pageRect.right, b = pageRect.bottom;
    painter.drawLine(l - 1, t - 1, r, t - 1);
    painter.drawLine(l - 1, t - 1, l - 1, b);
    painter.drawLine(l - 1, b, r, b);
    painter.drawLine(r, t - 1, r, b);
    painter.drawLine(l + 2, b + 1, r + 1, b + 1);
    painter.drawLine(l + 2, b + 2, r + 2, b + 2);
    painter.drawLine(r + 1, t + 2, r + 1, b + 1);
    painter.drawLine(r + 2, t + 2, r + 2, b + 2);
    painter.restore();
  }
  DrawPageContent(painter);
}

void CKalvenView::DrawPageContent(QPainter& painter) {
  if (m_page == nullptr || m_document == nullptr) return;
  CKVGdiPlusDC port(m_document, &painter);
  m_tool.AttachPort(&port);
  DrawPageMembers(*m_page, m_tool, 0);
  m_tool.AttachPort(nullptr);
}

void CKalvenView::DrawGrid(QPainter& painter, const QRect& area) {
  // The grid's density settings belong to the snapping code; until then the view shows none.
  (void)painter;
  (void)area;
}

void CKalvenView::DrawSelectionFeedback(QPainter& painter) {
  if (m_selection.empty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (size_t i = 0; i < m_selection.size(); ++i) {
    CKVPlaceObject* object = m_selection[i].object;
    const QRgb colour = i == 0 ? kPrimaryHandleColour : kFeedbackHandleColour;
    painter.setPen(QPen(QColor::fromRgb(colour), 0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    if (object->IsOneDimensional() && object->GetEndPoints() != nullptr) {
      const POINT a = ModelToDevice(object->GetWorldBegin());
      const POINT b = ModelToDevice(object->GetWorldEnd());
      painter.setPen(QPen(QColor::fromRgb(colour), 0));
      painter.setBrush(QColor::fromRgb(colour));
      for (const POINT& p : {a, b}) {
        painter.drawRect(p.x - kFeedbackHandleSide / 2, p.y - kFeedbackHandleSide / 2,
                         kFeedbackHandleSide - 1, kFeedbackHandleSide - 1);
      }
      continue;
    }
    const double w = object->GetWidthCell().GetDouble();
    const double h = object->GetHeightCell().GetDouble();
    QPolygon outline;
    for (int handle : {0, 2, 4, 6}) {
      const POINT p = ModelToDevice(object->LocalToWorldPoint(CKVPlaceObject::HandlePointOf(handle, w, h)));
      outline << QPoint(p.x, p.y);
    }
    painter.drawPolygon(outline);
    painter.setPen(QPen(QColor::fromRgb(colour), 0));
    painter.setBrush(QColor::fromRgb(colour));
    for (int handle = 0; handle < 8; ++handle) {
      const POINT p = ModelToDevice(object->LocalToWorldPoint(CKVPlaceObject::HandlePointOf(handle, w, h)));
      painter.drawRect(p.x - kFeedbackHandleSide / 2, p.y - kFeedbackHandleSide / 2,
                       kFeedbackHandleSide - 1, kFeedbackHandleSide - 1);
    }
  }
  painter.restore();
}

void CKalvenView::RenderBackBuffer(const RECT* area) {
  CKVPage* background = GetBackgroundPage();
  if (background == nullptr || m_backgroundCache.isNull() || m_document == nullptr) {
    m_backgroundStale = 0;
    return;
  }
  const RECT client = GetClientRectDevice();
  const QRect target = ToQRect(area != nullptr ? *area : client).intersected(m_backgroundCache.rect());
  if (target.isEmpty()) return;
  QPainter painter(&m_backgroundCache);
  painter.setClipRect(target);
  const QRect page = ToQRect(GetPageRectDevice()).intersected(target);
  painter.fillRect(target, QColor::fromRgb(PageColour()));
  if (!page.isEmpty()) {
    CKVGdiPlusDC port(m_document, &painter);
    m_tool.AttachPort(&port);
    // The background is drawn whole under the clip: its objects need no dirty area of their own.
    DrawPageMembers(*background, m_tool, 1);
    m_tool.AttachPort(nullptr);
  }
  painter.end();
  m_backgroundStale = 0;
}

// ---- scrolling the buffers ----

void CKalvenView::ScrollContentBy(int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0) return;
  for (QImage* buffer : {&m_backBuffer, &m_backgroundCache}) {
    if (buffer->isNull()) continue;
    const QImage copy = buffer->copy();
    QPainter painter(buffer);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(dx, dy, copy);
  }
  const QRegion client(rect());
  const QRegion uncovered = client - client.translated(dx, dy);
  if (!uncovered.isEmpty()) {
    const QRect box = uncovered.boundingRect().adjusted(-1, -1, 1, 1);
    const RECT boxRect{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    RenderBackBuffer(&boxRect);
    m_tool.SetVisibleArea(GetClientRectDevice(), true);
    m_tool.AddDirtyRect(boxRect, true);
    PaintDirtyInto(uncovered + QRegion(box));
  }
  update();
  EmptyDirtyLists();
}

// ---- showing the back buffer ----

void CKalvenView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), m_backBuffer, r);
}
