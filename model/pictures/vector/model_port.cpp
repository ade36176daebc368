// The drawing port's outlines given in model units: defined with the rows and transformers they
// read, so that the abstract port knows neither.
#include "model/pictures/vector/model_port.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/base/draw/bezier.h"
#include "model/base/draw/tool.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/line_rows.h"
#include "model/pictures/vector/vf_draw.h"
#include "model/pictures/vector/vector_format.h"
#include "model/placed/transformer.h"

namespace {

// Takes the point through up to three steps in a fixed order: scale in the caller's frame, then
// the transformer to world, then the tool to device. A null argument skips its step. The result
// stays unrounded, so callers apply RoundToDevice. A non-null scale must point to two doubles, x
// before y.
KV_DPOINT ModelPointToDevice(double x, double y, CKVTool* tool, CKVTransformer* transformer,
                   const double* scale) {
  KV_DPOINT p{x, y};
  if (scale != nullptr) {
    p.x *= scale[0];
    p.y *= scale[1];
  }
  if (transformer != nullptr) transformer->LocalToWorld(p);
  if (tool != nullptr) tool->ModelToDevice(p, true);
  return p;
}

}  // namespace

void CKVModelPort::MoveToModel(double x, double y, CKVTool* tool, CKVTransformer* transformer,
                            const double* scale) {
  const KV_DPOINT p = ModelPointToDevice(x, y, tool, transformer, scale);
  PathMoveTo(RoundToDevice(p.x), RoundToDevice(p.y));
}

void CKVModelPort::LineToModel(double x, double y, CKVTool* tool, CKVTransformer* transformer,
                            const double* scale) {
  const KV_DPOINT p = ModelPointToDevice(x, y, tool, transformer, scale);
  PathLineTo(RoundToDevice(p.x), RoundToDevice(p.y));
}

void CKVModelPort::PathAddRow(const CKVSegment& row, CKVTool& tool, CKVTransformer& transformer,
                           double) {
  // The points are copied by value because LocalToWorld changes its argument; a reference would
  // move the row's own geometry.
  for (KV_DPOINT p : row.GetPoints()) {
    transformer.LocalToWorld(p);
    PathLineToPoint(tool.ModelToDevicePoint(p, true));
  }
}

void CKVModelPort::ArcTo(double cx, double cy, double rx, double ry, double start, double sweep,
                      double rotation, CKVTool* tool, CKVTransformer* transformer,
                      const double* scale) {
  // The step count comes from the size of the sweep, while its sign still sets the direction in
  // the loop. A NaN sweep also fails the comparison below and draws nothing.
  const double turn = std::fabs(sweep);
  // One step per 0.055556 rad; a damaged sweep is held to a few thousand turns of steps.
  if (!(turn > 0.055556)) return;
  // Half a turn, 3.14159 rad, gives 56.5, cut to 56 steps and so 57 points. Past the cap the steps
  // grow longer instead of more numerous.
  const int n = static_cast<int>(std::min(turn * 17.99985600115199, 65536.0));
  if (n < 1) return;
  const double cr = std::cos(rotation);
  const double sr = std::sin(rotation);
  for (int k = 0; k <= n; ++k) {
    // Multiplying before dividing by n puts the last point at start + sweep, with no error added
    // up along the way. The point at k = 0 is also a line, which joins the current point to the
    // arc.
    const double theta = start + k * sweep / n;
    const double u = rx * std::cos(theta);
    const double v = ry * std::sin(theta);
    const KV_DPOINT p =
        ModelPointToDevice(cx + u * cr - v * sr, cy + u * sr + v * cr, tool, transformer, scale);
    PathLineTo(RoundToDevice(p.x), RoundToDevice(p.y));
  }
}

void CKVModelPort::BezierTo(KV_DPOINT p0, KV_DPOINT p1, KV_DPOINT p2, KV_DPOINT p3, CKVTool* tool,
                         CKVTransformer* transformer, const double* scale) {
  std::vector<KV_DPOINT> samples;
  samples.reserve(34);
  SampleCubicBezier(samples, p0, p1, p2, p3);
  for (const KV_DPOINT& sample : samples) {
    const KV_DPOINT p = ModelPointToDevice(sample.x, sample.y, tool, transformer, scale);
    PathLineToPoint(POINT{RoundToDevice(p.x), RoundToDevice(p.y)});
  }
}

void CKVModelPort::EllipticalArcTo(CKVLineSegment* row, CKVTool* tool, CKVTransformer* transformer,
                                double) {
  if (row == nullptr) return;
  const std::vector<KV_DPOINT>& points = row->GetPoints();
  if (points.empty()) return;
  const double viewScale = tool != nullptr ? tool->ModelToDeviceX(1.0) : 1.0;
  // The step is a stride through the stored points, not a length. Without a tool the row is judged
  // at one device unit per model unit.
  const double step = row->GetSmoothnessScale(viewScale);
  // A step below one sample would never leave the first point.
  if (!(step > 0) || !std::isfinite(step)) return;
  auto draw = [&](const KV_DPOINT& point) {
    const KV_DPOINT p = ModelPointToDevice(point.x, point.y, tool, transformer, nullptr);
    PathLineToPoint(POINT{RoundToDevice(p.x), RoundToDevice(p.y)});
  };
  const float count = static_cast<float>(points.size());
  // With 10 points and a step of 2.5 this draws points 0, 2, 5 and 7; a step below 1 draws some
  // points twice.
  for (float a = 0.0f; a < count; a += static_cast<float>(step)) {
    draw(points[static_cast<size_t>(a)]);
    if (a + static_cast<float>(step) == a) break;  // a step lost in single precision
  }
  // A stride above one can jump over the last point, so it is drawn here to make the outline reach
  // its end.
  if (step > 1) draw(points.back());
}

bool CKVModelPort::PlayMetafile(CKVVFDraw& player, CKVTool& view, const CKVVectorFormat* list,
                                const KV_DRECT& box, double, bool, bool) {
  if (list == nullptr) return false;
  // An empty box counts as played: the caller gets true although the player is not called.
  if (box.IsEmpty()) return true;
  return player.DrawList(view, list);
}
