#include "formats/powerpoint/export/ppt_export_anchor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/base/ellipse_geometry.h"
#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

namespace {

constexpr double kPptAnchorSlack = 1e-6;

void FinishPptAnchor(double x0, double y0, double x1, double y1, double width, double height, double scale,
                     double angle, PptAnchor& out) {
  const double k = kPptMasterPerModel / scale;
  out.cx = (x0 + x1) / 2 * k;
  out.cy = (y0 + y1) / 2 * k;
  out.width = width * k;
  out.height = height * k;
  const PptAnchorRects rects = PptAnchorFromBox({out.cx, out.cy}, {out.width, out.height}, angle);
  out.plain = rects.plain;
  out.turned = rects.turned;
}

bool NearPpt(double a, double b) { return std::fabs(a - b) <= kPptAnchorSlack * std::max(1.0, std::fabs(a)); }

bool LocalPptGeometryBounds(CKVShape& shape, KV_DPOINT& min, KV_DPOINT& max) {
  min = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  max = {-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
  bool any = false;
  for (int32_t i = 0; i < shape.GetGeometryCount(); ++i) {
    CKVGeometry* section = shape.GetGeometry(i);
    if (section == nullptr) continue;
    for (int32_t r = 0; r < section->RowCount(); ++r) {
      CKVSegment* row = section->GetRow(r);
      if (row == nullptr) continue;
      row->AddToBounds(min, max);
      any = true;
    }
  }
  return any && min.x <= max.x && min.y <= max.y;
}

double PptRowDistance(CKVSegment* a, CKVSegment* b) {
  if (a == nullptr || b == nullptr) return 0.0;
  const KV_DPOINT p = a->GetEndPoint();
  const KV_DPOINT q = b->GetEndPoint();
  return std::hypot(p.x - q.x, p.y - q.y);
}

}  // namespace

bool GetPptAnchor(CKVPaint& object, double scale, double angle, PptAnchor& out) {
  if (CKVSmartConnector* routed = object.AsSmartConnector()) {
    std::vector<KV_DPOINT> route;
    routed->BuildPath(route);
    if (route.empty()) return false;
    double x0 = route[0].x, y0 = route[0].y, x1 = x0, y1 = y0;
    for (const KV_DPOINT& p : route) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    FinishPptAnchor(x0, y0, x1, y1, x1 - x0, y1 - y0, scale, 0.0, out);
    return true;
  }
  if (object.AsConnector() != nullptr) {
    const KV_DPOINT b = object.GetWorldBegin();
    const KV_DPOINT e = object.GetWorldEnd();
    FinishPptAnchor(b.x, b.y, e.x, e.y, std::fabs(e.x - b.x), std::fabs(e.y - b.y), scale, 0.0, out);
    return true;
  }
  if (CKVShape* shape = object.AsShape()) {
    KV_DPOINT min, max;
    if (LocalPptGeometryBounds(*shape, min, max)) {
      KV_DPOINT a = min, b = max;
      // The centre of the geometry box on the page; its size is the local one.
      KV_DPOINT centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
      object.LocalToWorld(centre);
      FinishPptAnchor(centre.x, centre.y, centre.x, centre.y, b.x - a.x, b.y - a.y, scale, angle, out);
      return true;
    }
  }
  const double w = object.GetWidthCell().GetDouble();
  const double h = object.GetHeightCell().GetDouble();
  KV_DPOINT centre{w / 2, h / 2};
  object.LocalToWorld(centre);
  FinishPptAnchor(centre.x, centre.y, centre.x, centre.y, w, h, scale, angle, out);
  return true;
}

bool GetPptTextAnchor(CKVPaint& owner, double scale, PptAnchor& out) {
  CKVText* text = owner.FindTextBlock();
  if (text == nullptr) return false;
  const double w = text->GetWidthCell().GetDouble();
  const double h = text->GetHeightCell().GetDouble();
  KV_DPOINT centre{w / 2, h / 2};
  text->LocalToWorld(centre);
  FinishPptAnchor(centre.x, centre.y, centre.x, centre.y, w, h, scale, 0.0, out);
  return true;
}

bool IsPptTextBoxPlain(CKVPaint& paint) {
  CKVText* text = paint.FindTextBlock();
  if (text == nullptr || text->GetText().empty()) return true;
  if (paint.AsShape() == nullptr || text->GetAngleCell().GetDouble() != 0.0) return false;
  auto same = [](CKVDoubleProp& a, CKVDoubleProp& b) { return NearPpt(a.GetDouble(), b.GetDouble()); };
  return same(text->GetPinXCell(), paint.GetLocPinXCell()) && same(text->GetPinYCell(), paint.GetLocPinYCell()) &&
         same(text->GetWidthCell(), paint.GetWidthCell()) && same(text->GetHeightCell(), paint.GetHeightCell()) &&
         !text->GetFlipXCell().GetBool() && !text->GetFlipYCell().GetBool();
}

uint32_t GetPptShapeType(CKVPaint& paint) {
  if (paint.AsRasterPicture() != nullptr) return 75;
  CKVShape* shape = paint.AsShape();
  if (shape == nullptr || shape->GetGeometryCount() != 1) return 0;
  const double rounding = shape->GetCornersRounding();
  if (rounding > 0.0) return 0;
  CKVGeometry* section = shape->GetGeometry(0);
  if (section == nullptr || !IsPptTextBoxPlain(paint)) return 0;
  const int32_t rows = section->RowCount();
  auto kind = [&](int32_t i) { return section->GetRow(i) != nullptr ? section->GetRow(i)->GetKind() : 0; };
  auto point = [&](int32_t i) { return section->GetRow(i)->GetEndPoint(); };
  if (rows == 2 && kind(0) == kRowStart && kind(1) == kRowLineTo) {
    return shape->GetHeightCell().GetDouble() == 0.0 ? 20 : 0;
  }
  if (rows == 3 && kind(0) == kRowStart && kind(1) == kRowEllipseTo && kind(2) == kRowEllipseTo) {
    if (!NearPpt(point(2).x, point(0).x) || !NearPpt(point(1).y, point(0).y) || !NearPpt(point(2).y, point(1).y)) {
      return 0;
    }
    auto* first = dynamic_cast<CKVLineSegment*>(section->GetRow(1));
    auto* second = dynamic_cast<CKVLineSegment*>(section->GetRow(2));
    KVEllipseArc a, b;
    if (first == nullptr || second == nullptr || !first->GetEllipseArc(a) || !second->GetEllipseArc(b)) return 0;
    const bool same = NearPpt(a.centre.x, b.centre.x) && NearPpt(a.centre.y, b.centre.y) &&
                      NearPpt(a.radiusX, b.radiusX) && NearPpt(a.radiusY, b.radiusY);
    return same ? 3 : 0;
  }
  if (rows == 5 && kind(0) == kRowStart) {
    for (int32_t i = 1; i < 5; ++i) {
      if (kind(i) != kRowLineTo) return 0;
    }
    if (!NearPpt(point(4).x, point(0).x) || !NearPpt(point(4).y, point(0).y)) return 0;
    auto d = [&](int32_t i, int32_t j) { return PptRowDistance(section->GetRow(i), section->GetRow(j)); };
    if (!NearPpt(d(2, 3), d(0, 1)) || !NearPpt(d(3, 4), d(1, 2))) return 0;
    if (NearPpt(d(1, 3), d(0, 2))) {
      // An unturned rectangle: its sides run along the axes.
      const KV_DPOINT p0 = point(0), p1 = point(1);
      return NearPpt(p0.x, p1.x) || NearPpt(p0.y, p1.y) ? 1 : 0;
    }
    if (NearPpt(d(1, 2), d(0, 1))) {
      // A diamond fills its box: its diagonals run along the axes.
      const KV_DPOINT p0 = point(0), p1 = point(1), p2 = point(2), p3 = point(3);
      const bool upright = NearPpt(p0.x, p2.x) && NearPpt(p1.y, p3.y);
      const bool sideways = NearPpt(p0.y, p2.y) && NearPpt(p1.x, p3.x);
      return upright || sideways ? 4 : 0;
    }
  }
  return 0;
}
