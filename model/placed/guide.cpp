/*
 * Treats a guide as an endless line through its pin at its angle, both held in the parent's
 * coordinates. Drawing turns pin and angle to world coordinates, clips the line to the view's
 * visible rectangle and converts the two ends to device points. The hit test goes the other way
 * and brings the world point into the parent's coordinates. Whatever the drawing functions change
 * on the port, they put back before they return.
 */
#include "model/placed/guide.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/base/draw/meta_dc.h"
#include "model/base/draw/tool.h"
#include "model/base/model_context.h"
#include "model/base/color/pen_brush.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/objects/si_owner.h"

std::unique_ptr<CKVGuide> CreateGuide(CKVPaintOwner* owner, int32_t id) {
  return std::make_unique<CKVGuide>(owner, id);
}

std::unique_ptr<CKVGuide> CreateGuideAt(CKVPaintOwner* owner, int32_t id, KV_DPOINT point, double angle) {
  auto guide = CreateGuide(owner, id);
  guide->GetPinXCell().SetDouble(point.x);
  guide->GetPinYCell().SetDouble(point.y);
  guide->GetAngleCell().SetDouble(angle);
  return guide;
}

bool IsGuideVisibleIn(CKVGuide& guide, const KVGuideView& view, uint32_t flags) {
  if ((flags & 1) != 0) return true;
  if (!guide.IsOnVisibleLayer() || (view.documentViewFlags & kViewFlagGuides) == 0) return false;
  // Matched by address: the list must hold this very object, not a copy with the same id.
  return std::find(view.excluded.begin(), view.excluded.end(), &guide) == view.excluded.end();
}

bool HitTestGuide(CKVGuide& guide, const KVGuideView& view, KV_DPOINT worldPoint) {
  if (!guide.IsSelectable() || (view.documentViewFlags & kViewFlagGuides) == 0) return false;
  KV_DPOINT p = worldPoint;
  if (CKVPaintOwner* parent = guide.GetParentOwner()) parent->WorldToLocal(p);
  const double angle = guide.GetAngleCell().GetDouble();
  const double pinX = guide.GetPinXCell().GetDouble();
  const double pinY = guide.GetPinYCell().GetDouble();
  // Vertical gap between line and point. With pin (2, 3), slope 1 and point (5, 6.5) it is |(3 -
  // 2) + (5 - 6.5)| = 0.5. Near upright the tangent grows without bound, so the horizontal gap is
  // used instead. The comparison is strict, so a tolerance of 0 never hits.
  if (std::fabs(EasyCos(angle)) >= 1e-6) {
    const double t = std::tan(angle);
    return std::fabs((pinY - t * pinX) + (t * p.x - p.y)) < view.toleranceY;
  }
  return std::fabs(pinX - p.x) < view.toleranceX;
}

bool ClipGuideToRect(CKVGuide& guide, const KV_DRECT& rect, KV_DPOINT& first, KV_DPOINT& second) {
  KV_DPOINT origin{guide.GetPinXCell().GetDouble(), guide.GetPinYCell().GetDouble()};
  double angle = guide.GetAngleCell().GetDouble();
  if (CKVPaintOwner* parent = guide.GetParentOwner()) {
    parent->LocalToWorld(origin);
    angle = parent->AngleToWorld(angle);
  }
  const double dx = std::cos(angle), dy = std::sin(angle);
  // The line's parameter range inside each slab of the rectangle.
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  auto slab = [&](double start, double direction, double min, double max) {
    // Parallel to this pair of sides: they cannot limit the line, which is either between them all
    // along or misses. Dividing here could give 0/0.
    if (std::fabs(direction) < 1e-12) return start >= min && start <= max;
    // Origin (2, 0) at 45 degrees against x 0..10, y 1..5: x allows about -2.83..11.31, y
    // 1.41..7.07. The overlap 1.41..7.07 gives (3, 1) and (7, 5). A line that only touches a
    // corner has low == high and still counts.
    double a = (min - start) / direction, b = (max - start) / direction;
    if (a > b) std::swap(a, b);
    low = std::max(low, a);
    high = std::min(high, b);
    return low <= high;
  };
  const double left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
  const double top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
  if (!slab(origin.x, dx, left, right) || !slab(origin.y, dy, top, bottom)) return false;
  first = {origin.x + low * dx, origin.y + low * dy};
  second = {origin.x + high * dx, origin.y + high * dy};
  return true;
}

namespace {

// The guide's stretch across the view in device points; false when it misses the view.
bool DeviceSpan(CKVGuide& guide, const CKVTool& tool, const KVGuideView& view, POINT& a, POINT& b) {
  KV_DPOINT first, second;
  if (!ClipGuideToRect(guide, view.visible, first, second)) return false;
  a = tool.ModelToDevicePoint(first, true);
  b = tool.ModelToDevicePoint(second, true);
  return true;
}

// Light blue, solid, one unit wide.
constexpr uint32_t kGuideColor = 0x00FFC800;  // RGB(0, 200, 255) as a colour reference

}  // namespace

void DrawGuide(CKVGuide& guide, CKVTool& tool, const KVGuideView& view, uint32_t flags) {
  CKVMetaDC* port = tool.m_port;
  if (port == nullptr || !IsGuideVisibleIn(guide, view, flags)) return;
  CKVPen pen;
  pen.pattern = 1;
  pen.weight = 1;
  pen.color = KV_COLOR::FromRgb(kGuideColor);
  CKVPen* previous = port->SelectPen(&pen);
  const double scale = port->ExchangeWidthScale(1.0);
  POINT a, b;
  if (DeviceSpan(guide, tool, view, a, b)) {
    port->BeginPath(0);
    port->MoveToPoint(a);
    port->LineToPoint(b);
    port->EndPath();
    port->StrokePath();
  }
  // Reached on a miss too: the pen is a local variable, so the port must not keep it selected
  // after the return.
  port->ExchangeWidthScale(scale);
  port->SelectPen(previous);
}

void DrawSelectedGuide(CKVGuide& guide, CKVTool& tool, const KVGuideView& view) {
  CKVMetaDC* port = tool.m_port;
  if (port == nullptr || !IsGuideVisibleIn(guide, view, 0)) return;
  const double scale = port->ExchangeWidthScale(0.5);
  POINT a, b;
  if (DeviceSpan(guide, tool, view, a, b)) {
    // Both ends move one pixel up and left, then the second line is shifted by two. A level guide
    // on row 100 gets lines on rows 99 and 101.
    a = {a.x - 1, a.y - 1};
    b = {b.x - 1, b.y - 1};
    port->DeviceMoveToPoint(a);
    port->DeviceLineToPoint(b);
    // Level on the device: the second line lies below the guide, otherwise to its right.
    const bool level = a.y == b.y;
    const POINT shift = level ? POINT{0, 2} : POINT{2, 0};
    port->DeviceMoveToPoint({a.x + shift.x, a.y + shift.y});
    port->DeviceLineToPoint({b.x + shift.x, b.y + shift.y});
  }
  port->ExchangeWidthScale(scale);
}

void DrawGuideFeedback(CKVGuide& guide, CKVTool& tool, const KVGuideView& view) {
  // Flag 1 passes the visibility test, so a guide listed as being dragged still shows; the quick
  // line below makes no such test either.
  if (ModelContext().useWysiwyg) {
    DrawGuide(guide, tool, view, 1);
    return;
  }
  POINT a, b;
  if (tool.m_port == nullptr || !DeviceSpan(guide, tool, view, a, b)) return;
  tool.m_port->DeviceMoveToPoint(a);
  tool.m_port->DeviceLineToPoint(b);
}

bool GuideSpanBounds(CKVGuide& guide, KV_DRECT& rect) {
  KV_DPOINT a, b;
  // On a miss the caller's rectangle stays as it was.
  if (!ClipGuideToRect(guide, rect, a, b)) return false;
  // Kept in order, so that a rising line still gives a sound rectangle.
  rect = {std::min(a.x, b.x) - 2.0, std::min(a.y, b.y) - 5.0, std::max(a.x, b.x) + 2.0,
          std::max(a.y, b.y) + 5.0};
  return true;
}

void EnlargeGuideByHandleSize(const CKVTool& tool, KV_DRECT& rect) {
  // 11.0 keeps the division in floating point: 5.5 pixels, not 5.
  const double x = tool.DeviceToModelX(11.0 / 2);
  const double y = tool.DeviceToModelY(11.0 / 2);
  rect = {rect.left - x, rect.top - y, rect.right + x, rect.bottom + y};
}

std::unique_ptr<CKVGuide> CloneGuide(CKVGuide& guide, CKVPaintOwner* owner, int32_t newId) {
  // The id pair is registered before the cells are copied, and a copy is made even without an
  // engine.
  if (KVFormulaEngine* engine = FormulaEngine()) engine->AddCopiedObject(guide.GetId(), newId);
  auto copy = CreateGuide(owner, newId);
  copy->CopyCellsFrom(guide);
  return copy;
}
