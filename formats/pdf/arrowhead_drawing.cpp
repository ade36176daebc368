/*
 * Fits arrowheads to the device's path buffer. DrawLineHead works out the head's scale, lets
 * CutPathForHead shorten the buffer and answer the tip and angle, then writes each figure turned,
 * scaled and moved to that tip. The cut changes the buffer in place, so a head at the other end
 * works on what the first one left.
 */
#include "formats/pdf/arrowhead_drawing.h"

#include <cmath>

#include "formats/pdf/export_device.h"
#include "formats/pdf/path_conversion.h"
#include "formats/pdf/vector_writer.h"
#include "model/base/draw/arrow.h"
#include "model/document/document.h"

namespace {

// The direction of the first segment next to the tip that has a length; 0 when none has.
double DirectionNextToTip(const std::vector<PathPoint>& path, bool atStart, const KV_DPOINT& tip) {
  const size_t count = path.size();
  for (size_t step = 1; step < count; ++step) {
    const PathPoint& p = path[atStart ? step : count - 1 - step];
    // Points lying on the tip are passed over, as they have no direction: (0,0), (0,0), (0,5) from
    // the start gives a quarter turn.
    if (p.x != tip.x || p.y != tip.y) return std::atan2(p.y - tip.y, p.x - tip.x);
  }
  return 0.0;
}

// The parameter where the segment a-b (relative to the tip) crosses the circle of radius² r2,
// or -1 when it does not within the segment.
double CircleCrossing(const KV_DPOINT& a, const KV_DPOINT& b, double r2) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double n = dx * dx + dy * dy;
  if (n == 0.0) return -1.0;
  const double half = a.x * dx + a.y * dy;
  // Discriminant of |a + g(b - a)|² = r2, a quadratic in g. With a = (0,0), b = (10,0) and r2 =
  // 25, d is 10000 and g comes out as 0.5.
  const double d = 4 * half * half - 4 * n * (a.x * a.x + a.y * a.y - r2);
  if (d < 0) return -1.0;
  const double root = std::sqrt(d);
  // The larger root is where the segment leaves the circle; the smaller one counts only when that
  // lies off the segment.
  double g = (-2 * half + root) / (2 * n);
  if (g < 0 || g > 1) g = (-2 * half - root) / (2 * n);
  return g >= 0 && g <= 1 ? g : -1.0;
}

}  // namespace

HeadPlacement CutPathForHead(std::vector<PathPoint>& path, bool atStart, double headScale,
                             const CKVArrow& head) {
  HeadPlacement placement;
  if (path.empty()) return placement;
  const PathPoint& tipEntry = atStart ? path.front() : path.back();
  const KV_DPOINT tip{tipEntry.x, tipEntry.y};
  placement.tip = tip;
  const double l = head.attach.x, m = head.attach.y;
  // The reach is the attach point's distance from the head's origin: attach (3,4) at scale 2 gives
  // radius 10, so r2 is 100.
  const double r2 = headScale * headScale * (l * l + m * m);
  const auto relative = [&](size_t i) { return KV_DPOINT{path[i].x - tip.x, path[i].y - tip.y}; };
  const size_t count = path.size();
  // Goes from the tip inwards, so the crossing nearest the tip along the path is taken.
  for (size_t step = 0; step + 1 < count; ++step) {
    const size_t c = atStart ? step : count - 1 - step;
    const size_t next = atStart ? c + 1 : c - 1;
    const KV_DPOINT a = relative(c), b = relative(next);
    const double g = CircleCrossing(a, b, r2);
    if (g < 0) continue;
    const KV_DPOINT crossing{tip.x + a.x + g * (b.x - a.x), tip.y + a.y + g * (b.y - a.y)};
    // The angle aims at the crossing, not along the first segment, so on a bent line the head
    // follows the chord.
    placement.angle = std::atan2(crossing.y - tip.y, crossing.x - tip.x);
    if (head.lineToTip != 0) return placement;
    if (atStart) {
      // Drops the points between the tip and the crossing; with c = 2 entries 1 and 2 go and the
      // old entry 3 follows the new start, which must remain a move.
      path.erase(path.begin() + 1, path.begin() + static_cast<std::ptrdiff_t>(c) + 1);
      path.front() = PathPoint{kPathMove, crossing.x, crossing.y};
    } else {
      // Entry c, the segment's end nearer the tip, becomes the last and moves to the crossing with
      // its kind unchanged.
      path.resize(c + 1);
      path.back().x = crossing.x;
      path.back().y = crossing.y;
    }
    return placement;
  }
  placement.angle = DirectionNextToTip(path, atStart, tip);
  return placement;
}

void DrawLineHead(ExportDevice& device, const CKVArrow& head, bool atStart, int sizeCode) {
  const double docScale = device.document != nullptr ? device.document->GetDrawingScale() : 1.0;
  const double headScale = GetLineEndScale(sizeCode) * docScale;
  if (device.path.empty() || !std::isfinite(headScale)) return;
  const HeadPlacement placement = CutPathForHead(device.path, atStart, headScale, head);
  VectorWriter& writer = *device.writer;
  for (const ArrowPoly& figure : head.figures) {
    bool first = true;
    // Taken by value, as turning it must not alter the head's own figure.
    for (KV_DPOINT point : figure.GetPoints()) {
      if (placement.angle != 0.0) RotatePoint(point, placement.angle);
      const double x = placement.tip.x + headScale * point.x;
      const double y = placement.tip.y + headScale * point.y;
      if (first) {
        writer.MoveTo(device.PageX(x), device.PageY(y));
      } else {
        writer.LineTo(device.PageX(x), device.PageY(y));
      }
      first = false;
    }
    // A figure without points has started no path, so there is nothing to paint.
    if (first) continue;
    if (figure.filled != 0) {
      writer.EoFill();
    } else {
      writer.Stroke();
    }
  }
}
