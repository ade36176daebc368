// Painting the drawing view: every change adds outlines to the transform's dirty area, and one
// repaint renders exactly that area into the back buffer (surroundings, page fill, background
// page, page border and shadow, the page's objects, selection feedback) and shows it.
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "documents/kalven_doc.h"
#include "documents/printing/print_layout.h"
#include "model/base/draw/region.h"
#include "model/base/preferences.h"
#include "model/base/view_options.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document/drawing/page_drawing.h"
#include "model/document/drawing/preview_layout.h"
#include "model/document_storage/document_file_state.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "render/ports/gdiplus_dc.h"
#include "render/raster/region_qt.h"
#include "view/kalven_view.h"

namespace {

// More dirty quads than this repaint their bounding rectangle instead of their outline.
constexpr size_t kMaxDirtyQuads = 2048;
// Side of a selection handle square, in device pixels.
constexpr int kFeedbackHandleSide = 7;
// Outlines and handles: green for the primary object, blue for the others, grey for the
// groups that hold selected objects.
constexpr QRgb kPrimaryOutlineColour = 0xFF00C800;
constexpr QRgb kOtherOutlineColour = 0xFF0000C8;
constexpr QRgb kGroupOutlineColour = 0xFF808080;

// How far outside its frame a member may draw (text, line ends, shadow), for the quick test of
// the repaint: model units, device pixels, and times its line weight.
constexpr double kFrameReach = 100.0;
constexpr double kFrameReachPixels = 16.0;
constexpr double kLineReachFactor = 6.0;
// The page's index finds the members near areas smaller than this share of the window.
constexpr int64_t kIndexedAreaShare = 4;
// A dirty region of more separate parts than this is rendered in one pass.
constexpr size_t kMaxSeparateParts = 128;

QRgb RgbOfColorRef(COLORREF colour) {
  return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
              static_cast<int>((colour >> 16) & 0xFF));
}

const CKVPreferences& DefaultViewPreferences() {
  static const CKVPreferences preferences;
  return preferences;
}

QRect ToQRect(const RECT& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// The bounding rectangles of the region's connected parts (rectangles that overlap or touch
// belong to one part). They may overlap one another; each covers its part whole.
std::vector<QRect> SeparateParts(const QRegion& region) {
  const std::vector<QRect> rects(region.begin(), region.end());
  std::vector<size_t> root(rects.size());
  for (size_t i = 0; i < root.size(); ++i) root[i] = i;
  auto find = [&root](size_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  // The rectangles come in bands from the top: only those starting at most one row below a
  // rectangle's bottom can touch it.
  for (size_t i = 0; i < rects.size(); ++i) {
    const QRect touching = rects[i].adjusted(-1, -1, 1, 1);
    for (size_t j = i + 1; j < rects.size() && rects[j].top() <= touching.bottom(); ++j) {
      if (touching.intersects(rects[j])) root[find(j)] = find(i);
    }
  }
  std::vector<QRect> parts;
  std::vector<size_t> partOf(rects.size(), rects.size());
  for (size_t i = 0; i < rects.size(); ++i) {
    size_t& part = partOf[find(i)];
    if (part == rects.size()) {
      part = parts.size();
      parts.push_back(rects[i]);
    } else {
      parts[part] |= rects[i];
    }
  }
  return parts;
}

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
  // What the lists took goes unpainted when no repaint looked at it first.
  if (!m_drawnExtentsChecked) CheckDrawnExtents();
  m_drawnExtentsChecked = false;
  m_tool.m_current.Clear();
  m_tool.m_accumulated.Clear();
  m_tool.m_previous.Clear();
  m_dirtyRecord.Clear();
}

QRegion CKalvenView::DirtyRegion() const {
  if (const std::vector<KV_DQUAD>* quads = m_dirtyRecord.CollapsedOutline(m_tool)) {
    if (!quads->empty() && quads->size() <= kMaxDirtyQuads) {
      // The objects' own outlines, not the box the lists collapsed into: a few at a time, so
      // that no list collapses on the way.
      QRegion region;
      for (size_t at = 0; at < quads->size(); at += KV_DQUADLIST::kMaxQuads) {
        KV_DQUADLIST part;
        const size_t end = std::min(quads->size(), at + KV_DQUADLIST::kMaxQuads);
        for (size_t i = at; i < end; ++i) part.Add((*quads)[i]);
        CRgn partRegion;
        if (m_tool.QuadListToRegion(part, partRegion, true)) region += ToQRegion(partRegion);
      }
      return region;
    }
  }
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
  // A text block is no member of the page itself; its drawable is.
  CKVText* ownText = object->AsText();
  CKVPlaceObject* member =
      ownText != nullptr && ownText->GetHostObject() != nullptr ? ownText->GetHostObject() : object;
  if (m_page->FindMemberHolding(member) != nullptr) {
    ForgetDrawnExtent(member);
    m_dirtyRecord.Add(m_tool, [&] {
      object->AddToUpdateArea(m_tool, IsObjectSelected(object));
      // Its text may run outside its frame.
      CKVPaint* paint = object->AsPaint();
      CKVText* text = paint != nullptr ? paint->FindTextBlock() : nullptr;
      if (text != nullptr && static_cast<CKVPlaceObject*>(text) != object) text->AddToUpdateArea(m_tool, false);
    });
    return;
  }
  CKVPage* background = GetBackgroundPage();
  if (background != nullptr && background->FindMemberHolding(member) != nullptr) {
    m_tool.AddDirtyRect(GetClientRectDevice(), true);
    m_backgroundStale = 1;
  }
}

void CKalvenView::InvalidateObjectArea(CKVPlaceObject& object, bool withFeedback) {
  object.AddToUpdateArea(m_tool, withFeedback);
}

void CKalvenView::InvalidateWithFeedback(CKVPlaceObject* object) {
  if (object != nullptr) InvalidateObjectArea(*object, true);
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
  UpdateRulers();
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
    update(PaintDirtyInto(region));
  }
  ShareDirtyAreaWithOtherWindows();
  EmptyDirtyLists();
  // The scroll range looks at every object: while the pointer drags, it is set once the gesture
  // ends (an autoscroll sets it as it scrolls).
  if (!m_captured) UpdateScrollBars();
}

void CKalvenView::PaintRect(RECT area) {
  area = {area.left - 2, area.top - 2, area.right + 2, area.bottom + 2};
  m_tool.SetVisibleArea(GetClientRectDevice(), true);
  m_tool.AddDirtyRect(area, true);
  const QRegion region = DirtyRegion() & QRegion(rect());
  if (!region.isEmpty()) PaintDirtyInto(region);
  EmptyDirtyLists();
}

QRegion CKalvenView::PaintDirtyInto(QRegion region) {
  if (m_backBuffer.isNull()) return {};
  region &= QRegion(m_backBuffer.rect());
  if (region.isEmpty()) return {};
  // The page's index finds the members near each area by their committed areas; members changed
  // since are measured again.
  if (m_page != nullptr && m_document != nullptr) {
    if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) {
      for (CKVSIOwner* owner : tracker->GetChangedOwners()) {
        if (owner != nullptr) m_page->NoteMemberAreaChanged(owner);
      }
    }
  }
  CheckDrawnExtents();
  // Each separate part of the region is rendered whole within its bounding rectangle: a
  // rectangular clip keeps the drawing on its fast path, and far-apart parts (the objects of a
  // drag) do not render the space between them.
  QPainter painter(&m_backBuffer);
  QRegion rendered;
  const std::vector<QRect> parts = SeparateParts(region);
  if (parts.size() > kMaxSeparateParts) {
    // Each part draws the layers and the selection feedback again: past this many, one pass
    // under the region's own clip costs less.
    painter.setClipRegion(region);
    DrawAll(painter, region);
    rendered = region;
  } else {
    m_repaintSeveralParts = parts.size() > 1;
    for (const QRect& part : parts) {
      painter.setClipRect(part);
      DrawAll(painter, QRegion(part));
      rendered += part;
    }
    m_repaintSeveralParts = false;
  }
  painter.end();
  m_lastRendered = rendered;
  return rendered;
}

void CKalvenView::DrawAll(QPainter& painter, const QRegion& clip) {
  DrawPageArea(painter, clip);
  DrawSelectionFeedback(painter);
  m_overlayValid = 1;
}

void CKalvenView::DrawPageArea(QPainter& painter, const QRegion& region) {
  const QRect dirty = region.boundingRect();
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
  DrawPageContent(painter, region);
  DrawPageBreaks(painter);
}

void CKalvenView::DrawPageContent(QPainter& painter, const QRegion& region) {
  if (m_page == nullptr || m_document == nullptr || GetShownContainer() == nullptr) return;
  CKVGdiPlusDC port(m_document, &painter);
  m_tool.AttachPort(&port);
  UseDocumentTables(port, m_document);
  // Only the members whose drawn extent meets the dirty region are drawn again, each as the
  // page draws it; the others' pixels are still right in the back buffer. Members far from the
  // region are passed over by their frame and text first, which is cheaper than their extent.
  const QRect regionBox = region.boundingRect();
  const KV_DPOINT shadow = m_document->GetShadowOffset();
  const double reach = m_tool.ModelToDeviceX(kFrameReach + std::fabs(shadow.x) + std::fabs(shadow.y)) +
                       kFrameReachPixels;
  // A far member or a huge line weight (pasted or read from a file) still gives a box whose
  // corners and growth QRect can add without overflowing.
  static constexpr int32_t kBoxLimit = 1 << 28;
  auto deviceBox = [&](const KV_DRECT& model, double grow) {
    const RECT device = m_tool.ModelToDeviceRect(model, true);
    const auto limit = [&](int32_t v) { return std::clamp(v, -kBoxLimit, kBoxLimit); };
    const int pixels = std::clamp(SaturateToInt32(grow), 0, kBoxLimit) + 1;
    return QRect(QPoint(limit(std::min(device.left, device.right)), limit(std::min(device.top, device.bottom))),
                 QPoint(limit(std::max(device.left, device.right)), limit(std::max(device.top, device.bottom))))
        .adjusted(-pixels, -pixels, pixels, pixels);
  };
  auto meetsRegion = [&](const QRect& box) { return box.intersects(regionBox) && region.intersects(box); };
  // A member's drawn extent is measured once and kept for the repaints after (see
  // CheckDrawnExtents): a drag step renders many small areas near the same members. A pass over
  // every member keeps them only for the other parts of its repaint: a whole window's pass would
  // spend more on keeping them than the repaints after would save.
  auto measure = [&](CKVPaint& member) {
    KV_DRECT extent{1e101, 1e101, -1e101, -1e101};
    ComputePaintExtent(&member, &m_tool, &extent, false);
    return extent.right >= extent.left && extent.bottom >= extent.top ? deviceBox(extent, 1.0) : QRect();
  };
  auto drawIfExtentMeets = [&](CKVPaint& member, bool keep) {
    QRect box;
    if (keep) {
      auto [known, added] = m_drawnExtents.try_emplace(&member);
      if (added) known->second = measure(member);
      box = known->second;
    } else {
      const auto known = m_drawnExtents.find(&member);
      box = known != m_drawnExtents.end() ? known->second : measure(member);
    }
    if (box.isNull() || !meetsRegion(box)) return;
    // While a slow drag draws outlines, the dragged objects are left to the selection feedback.
    if (m_redrawLevels.IsOutlined(&member)) return;
    if (m_tool.m_skip != nullptr &&
        std::find(m_tool.m_skip->begin(), m_tool.m_skip->end(), static_cast<CKVObject*>(&member)) !=
            m_tool.m_skip->end()) {
      return;
    }
    DrawPaintOnPage(member, m_tool, 0);
  };
  if (const std::vector<CKVPaint*>* found = MembersNearDevice(regionBox, reach)) {
    // The index lists the members whose frame and text lie within the reach; its list is kept
    // apart from the drawing, which might ask the index again.
    const std::vector<CKVPaint*> near = *found;
    for (CKVPaint* member : near) drawIfExtentMeets(*member, true);
  } else {
    for (const auto& member : GetShownContainer()->Children()) {
      KV_DRECT frame = member->GetWorldBounds();
      if (CKVText* text = member->FindTextBlock()) {
        // Text may run far outside a small frame.
        const KV_DRECT lines = text->GetWorldFrameBounds();
        frame = {std::min(frame.left, lines.left), std::min(frame.top, lines.top),
                 std::max(frame.right, lines.right), std::max(frame.bottom, lines.bottom)};
      }
      const double weight = std::max(0, member->GetLineWeight());
      if (meetsRegion(deviceBox(frame, reach + m_tool.ModelToDeviceX(kLineReachFactor * weight)))) {
        drawIfExtentMeets(*member, m_repaintSeveralParts);
      }
    }
  }
  // The guides lie over the drawing, on screen only.
  const KVGuideView guideView = GuideViewOf();
  for (const auto& service : m_page->ServiceObjects()) {
    if (!service->IsKindOf(kKindGuide)) continue;
    CKVGuide& guide = static_cast<CKVGuide&>(*service);
    if (IsGuideVisibleIn(guide, guideView, 0)) DrawGuide(guide, m_tool, guideView, 0);
  }
  for (CKVGuide* guide : GetSelectedGuides()) {
    if (IsGuideVisibleIn(*guide, guideView, 0)) DrawSelectedGuide(*guide, m_tool, guideView);
  }
  m_tool.AttachPort(nullptr);
}

const std::vector<CKVPaint*>* CKalvenView::MembersNearDevice(const QRect& area, double reach) {
  // The page's index answers in model units: the area as a model box, when the transform maps
  // one onto the other without a turn (a little larger, for the rounding to pixels).
  if (m_tool.m_angle != 0.0 || area.isEmpty() || GetShownContainer() != m_page) return nullptr;
  // A large area holds most of the members anyway: walking them all costs no more.
  const int64_t clientArea = static_cast<int64_t>(width()) * height();
  if (static_cast<int64_t>(area.width()) * area.height() * kIndexedAreaShare > clientArea) return nullptr;
  const QRect grown = area.adjusted(-2, -2, 3, 3);
  const KV_DPOINT deviceLow{static_cast<double>(grown.left()), static_cast<double>(grown.top())};
  const KV_DPOINT deviceHigh{static_cast<double>(grown.right()), static_cast<double>(grown.bottom())};
  const KV_DPOINT a = m_tool.DeviceToModelDPoint(deviceLow, true);
  const KV_DPOINT b = m_tool.DeviceToModelDPoint(deviceHigh, true);
  const KV_DPOINT backA = m_tool.ModelToDeviceDPoint(a, true);
  const KV_DPOINT backB = m_tool.ModelToDeviceDPoint(b, true);
  if (!(std::fabs(backA.x - deviceLow.x) < 0.5 && std::fabs(backA.y - deviceLow.y) < 0.5 &&
        std::fabs(backB.x - deviceHigh.x) < 0.5 && std::fabs(backB.y - deviceHigh.y) < 0.5)) {
    return nullptr;
  }
  const double pixelsPerUnit = std::min(std::fabs(backB.x - backA.x) / std::fabs(b.x - a.x),
                                        std::fabs(backB.y - backA.y) / std::fabs(b.y - a.y));
  if (!(pixelsPerUnit > 0.0) || !std::isfinite(pixelsPerUnit)) return nullptr;
  const KV_DRECT box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return &m_page->MembersNear(box, (reach + 2.0) / pixelsPerUnit,
                              kLineReachFactor * std::fabs(m_tool.m_scaleX) / pixelsPerUnit);
}

void CKalvenView::CheckDrawnExtents() {
  DrawnExtentKey key;
  key.container = GetShownContainer();
  const KV_DPOINT origin = m_tool.ModelToDeviceDPoint({0.0, 0.0}, true);
  const KV_DPOINT alongX = m_tool.ModelToDeviceDPoint({1000.0, 0.0}, true);
  const KV_DPOINT alongY = m_tool.ModelToDeviceDPoint({0.0, 1000.0}, true);
  key.transform = {origin.x, origin.y, alongX.x, alongX.y, alongY.x, alongY.y, m_tool.m_fixedScaleX,
                   m_tool.m_fixedScaleY};
  // Members that left the page keep their entries until the next clear: not past a bound.
  const size_t members = key.container != nullptr ? key.container->Children().size() : 0;
  if (!(key == m_drawnExtentKey) || !m_dirtyRecord.HoldsOnlyAdded(m_tool) ||
      m_drawnExtents.size() > 2 * members + 64) {
    m_drawnExtents.clear();
    m_drawnExtentKey = key;
  }
  m_drawnExtentsChecked = true;
}

void CKalvenView::ForgetDrawnExtent(CKVObject* object) {
  // The object, and every group holding it, up to the page.
  for (int depth = 0; object != nullptr && depth < 64; ++depth) {
    if (CKVPaint* paint = object->AsPaint()) m_drawnExtents.erase(paint);
    CKVSIOwner* owner = object->AsSIOwner();
    object = owner != nullptr ? owner->GetParent() : nullptr;
  }
}

KVGuideView CKalvenView::GuideViewOf() const {
  KVGuideView view;
  KV_DQUAD visible = m_tool.DeviceRectToModelQuad(GetClientRectDevice(), true);
  visible.GetBounds(view.visible, true);
  const KV_DPOINT tolerance = m_tool.GetHitTolerance();
  view.toleranceX = tolerance.x;
  view.toleranceY = tolerance.y;
  view.documentViewFlags =
      m_document != nullptr ? static_cast<uint32_t>(m_document->GetViewFlags()) : kViewFlagGuides;
  return view;
}

namespace {

// The grid of one axis: where its lines lie in device pixels, major and minor.
struct GridAxisLines {
  std::vector<int> major;
  std::vector<int> minor;
};

// Measurement units whose rulers count in eighths (feet and inches, the inch kinds, miles).
bool CountsInEighths(int32_t unit) { return unit == 3 || unit == 5 || unit == 10; }

// The lines of one axis within [low - 1, high): majors every major step from the origin, and
// in density modes 0 and 1 minor lines between them.
GridAxisLines GridLinesOfAxis(double origin, double deviceStep, double fixedStep, int32_t mode,
                              int32_t unit, int low, int high) {
  GridAxisLines lines;
  const bool eighths = CountsInEighths(unit);
  const double majorStep = mode == 3 ? fixedStep : deviceStep * (eighths ? 8 : 10);
  // Lines closer than two pixels would paint the area solid and take unbounded time.
  if (!(majorStep >= 2.0) || !std::isfinite(majorStep) || !std::isfinite(origin)) return lines;
  double minorStep = 0.0;
  int minorPerMajor = 0;
  if (mode == 0) {
    minorStep = deviceStep * (eighths ? 4 : 5);
    minorPerMajor = 1;
  } else if (mode == 1) {
    minorStep = deviceStep * 2;
    minorPerMajor = eighths ? 3 : 4;
  }
  const double first = std::floor((low - 1 - origin) / majorStep);
  for (double k = first; origin + k * majorStep < high; k += 1.0) {
    const double major = origin + k * majorStep;
    const int x = RoundToDevice(major);
    if (x >= low - 1 && x < high) lines.major.push_back(x);
    for (int m = 1; m <= minorPerMajor && minorStep >= 2.0; ++m) {
      const int minor = RoundToDevice(major + m * minorStep);
      if (minor >= low - 1 && minor <= high) lines.minor.push_back(minor);
    }
  }
  return lines;
}

}  // namespace

void CKalvenView::DrawGrid(QPainter& painter, const QRect& area) {
  if (m_document == nullptr || (m_document->GetViewFlags() & kViewGridShown) == 0) return;
  const KVDocumentFileState& state = m_document->GetFileState();
  const int32_t unit = m_document->GetDocProps().GetUnit();
  const double step = RulerStepForZoom(m_tool.m_zoom, static_cast<unsigned>(unit));
  const KV_DPOINT origin = m_tool.ModelToDeviceDPoint({state.gridOriginX, state.gridOriginY}, true);
  const double fixedX = (state.gridSpacingX == 0 ? 100.0 : state.gridSpacingX) * m_tool.m_scaleX;
  const double fixedY = (state.gridSpacingY == 0 ? 100.0 : state.gridSpacingY) * m_tool.m_scaleY;
  const GridAxisLines columns = GridLinesOfAxis(origin.x, m_tool.m_scaleX * step, fixedX,
                                                state.gridDensityX, unit, area.left(), area.right() + 1);
  const GridAxisLines rows = GridLinesOfAxis(origin.y, m_tool.m_scaleY * step, fixedY,
                                             state.gridDensityY, unit, area.top(), area.bottom() + 1);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QColor colour = QColor::fromRgb(GridColour());
  QPen minorPen(colour, 0, Qt::DotLine);
  painter.setPen(minorPen);
  for (int x : columns.minor) painter.drawLine(x, area.top(), x, area.bottom());
  for (int y : rows.minor) painter.drawLine(area.left(), y, area.right(), y);
  painter.setPen(QPen(colour, 0));
  for (int x : columns.major) painter.drawLine(x, area.top(), x, area.bottom());
  for (int y : rows.major) painter.drawLine(area.left(), y, area.right(), y);
  painter.restore();
}

namespace {

// The frame of a placed object as a device polygon through its four corners.
QPolygon DeviceFrameOf(CKVPlaceObject& object, const CKVTool& tool) {
  const double w = object.GetWidthCell().GetDouble();
  const double h = object.GetHeightCell().GetDouble();
  QPolygon outline;
  for (int handle : {0, 2, 4, 6}) {
    const POINT p =
        tool.ModelToDevicePoint(object.LocalToWorldPoint(CKVPlaceObject::HandlePointOf(handle, w, h)), true);
    outline << QPoint(p.x, p.y);
  }
  return outline;
}

void DrawHandleSquare(QPainter& painter, POINT p) {
  painter.drawRect(p.x - kFeedbackHandleSide / 2, p.y - kFeedbackHandleSide / 2, kFeedbackHandleSide - 1,
                   kFeedbackHandleSide - 1);
}

}  // namespace

void CKalvenView::DrawSelectionFeedback(QPainter& painter) {
  if (m_selection.empty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBackgroundMode(Qt::TransparentMode);
  // The lowest level of a slow drag keeps the selection's frames and leaves out the handles.
  const bool handles = m_selection.size() < kMaxSelectionWithHandles && (!m_captured || m_redrawLevels.IsSelectionRedraw());
  // A repaint of several small areas draws the feedback once for each: objects whose outline
  // and handles lie outside the area are passed over.
  const QRect clip = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : QRect();
  auto outsideClip = [&clip](const QRect& outline) {
    return !clip.isNull() && !outline.adjusted(-kFeedbackHandleSide, -kFeedbackHandleSide, kFeedbackHandleSide,
                                               kFeedbackHandleSide)
                                  .intersects(clip);
  };
  // The other entries first, the primary object last so that it lies on top.
  for (size_t n = m_selection.size(); n-- > 0;) {
    CKVPlaceObject* object = m_selection[n].object;
    if (object->GetDragMode() != -1) continue;  // a dragged object shows its drag feedback
    const QColor colour = QColor::fromRgb(n == 0 ? kPrimaryOutlineColour : kOtherOutlineColour);
    const bool oneDimensional = object->IsOneDimensional() && object->GetEndPoints() != nullptr;
    if (oneDimensional) {
      const POINT a = ModelToDevice(object->GetWorldBegin());
      const POINT b = ModelToDevice(object->GetWorldEnd());
      if (outsideClip(QRect(QPoint(a.x, a.y), QPoint(b.x, b.y)).normalized())) continue;
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(colour, 0, Qt::DotLine));
      painter.drawLine(a.x, a.y, b.x, b.y);
    } else {
      const QPolygon frame = DeviceFrameOf(*object, m_tool);
      if (outsideClip(frame.boundingRect())) continue;
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(colour, 0, Qt::DotLine));
      painter.drawPolygon(frame);
    }
    if (!handles) continue;
    painter.setPen(QPen(colour, 0));
    painter.setBrush(colour);
    if (oneDimensional) {
      DrawHandleSquare(painter, ModelToDevice(object->GetWorldBegin()));
      DrawHandleSquare(painter, ModelToDevice(object->GetWorldEnd()));
      continue;
    }
    const double w = object->GetWidthCell().GetDouble();
    const double h = object->GetHeightCell().GetDouble();
    for (int handle = 0; handle < 8; ++handle) {
      DrawHandleSquare(painter, ModelToDevice(object->LocalToWorldPoint(CKVPlaceObject::HandlePointOf(handle, w, h))));
    }
  }
  // The groups that hold selected objects, each once, in grey.
  std::vector<CKVPlaceObject*> groups;
  for (const KVSelectionEntry& entry : m_selection) {
    if (entry.object->GetDragMode() != -1) continue;
    for (CKVObject* parent = entry.object->GetParent(); parent != nullptr && parent->AsGroup() != nullptr;) {
      CKVPlaceObject* group = static_cast<CKVPlaceObject*>(parent->AsGroup());
      if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
      parent = group->GetParent();
    }
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor::fromRgb(kGroupOutlineColour), 0, Qt::DotLine));
  for (CKVPlaceObject* group : groups) painter.drawPolygon(DeviceFrameOf(*group, m_tool));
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
  ScrollRulers(dx, dy);
}

// ---- showing the back buffer ----

void CKalvenView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), m_backBuffer, r);
  m_textEditor.PaintHighlight(painter);
  m_glueTargets.PaintMarker(painter);
  for (CKVViewTool* tool : ViewTools()) tool->Overlay(painter);
  m_dropTarget.Overlay(painter);
}

// The printer's sheet edges over the shown page, when the document shows page breaks: each sheet
// the page is printed on gets four strips between its paper edge and its printable area.
void CKalvenView::DrawPageBreaks(QPainter& painter) {
  if (m_page == nullptr || m_document == nullptr || (m_document->GetViewFlags() & kViewPageBreaksShown) == 0) {
    return;
  }
  CKalvenDoc* document = GetKalvenDoc();
  if (document == nullptr) return;
  CKVPrintLayout& layout = document->GetPrintLayout();
  const int32_t pageIndex = m_document->GetPageIndex(m_page);
  if (pageIndex < 0) return;
  const RECT page = GetPageRectDevice();
  const double scaleX = std::fabs(m_tool.m_basePixelsPerUnitX * m_zoomer.GetZoom());
  const double scaleY = std::fabs(m_tool.m_basePixelsPerUnitY * m_zoomer.GetZoom());
  const auto deviceX = [&](double x) { return page.left + static_cast<int>(std::lround(x * scaleX)); };
  const auto deviceY = [&](double y) { return page.top + static_cast<int>(std::lround(y * scaleY)); };
  painter.save();
  // Drawn so that they invert what lies below: the lines show on any background.
  painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  const QBrush brush(QColor::fromRgb(GridColour()), Qt::Dense4Pattern);
  std::array<double, 8> rects{};
  for (bool first = true; layout.NextSheetBreak(pageIndex, first, rects); first = false) {
    // Outer (x0, y0, x1, y1) and printable (x2, y2, x3, y3) rectangles of the sheet.
    const int x0 = deviceX(rects[0]), y0 = deviceY(rects[1]), x1 = deviceX(rects[2]), y1 = deviceY(rects[3]);
    const int x2 = deviceX(rects[4]), y2 = deviceY(rects[5]), x3 = deviceX(rects[6]), y3 = deviceY(rects[7]);
    for (const QRect strip : {QRect(QPoint(x0, y0), QPoint(x1 - 1, y2 - 1)),
                              QRect(QPoint(x0, y3), QPoint(x1 - 1, y1 - 1)),
                              QRect(QPoint(x0, y2), QPoint(x2 - 1, y3 - 1)),
                              QRect(QPoint(x3, y2), QPoint(x1 - 1, y3 - 1))}) {
      if (strip.isValid()) painter.fillRect(strip, brush);
    }
  }
  painter.restore();
}
