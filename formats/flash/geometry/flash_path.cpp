/*
 * Reduces an outline to lines and quadratics and makes its segments meet. Arcs are cut into pieces
 * by angle, and cubics are judged one at a time and halved until a line or quadratic fits or the
 * split budget runs out. Joining comes last, because it handles only points, lines and quadratics
 * and relies on segments being in drawing order. Each conversion builds a new list and swaps it
 * in, leaving a path without such segments untouched.
 */
#include "formats/flash/geometry/flash_path.h"

#include <cmath>

namespace {

// 4 / pi: pieces per radian of sweep.
constexpr double kFlashArcPiecesPerRadian = 1.2732395447351628;
// Sweeps beyond a few turns redraw the same ellipse; the piece count stays bounded whatever a
// document holds.
constexpr double kFlashArcMaxPieces = 64.0;

KV_DPOINT FlashCubicLerp(KV_DPOINT a, KV_DPOINT b, double t) {
  return {(1.0 - t) * a.x + t * b.x, (1.0 - t) * a.y + t * b.y};
}

bool FlashFinitePoint(KV_DPOINT p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The cubic's two halves at t: the first from p0 to the point at t, the second from there to p3.
void FlashSplitCubic(const CFlashCurve& c, double t, CFlashCurve& first, CFlashCurve& second) {
  // Both halves share mid, so no gap opens between them. The outputs must be objects other than c,
  // whose p[3] is read after `first` has been written.
  const KV_DPOINT a = FlashCubicLerp(c.p[0], c.p[1], t);
  const KV_DPOINT b = FlashCubicLerp(c.p[1], c.p[2], t);
  const KV_DPOINT d = FlashCubicLerp(c.p[2], c.p[3], t);
  const KV_DPOINT ab = FlashCubicLerp(a, b, t);
  const KV_DPOINT bd = FlashCubicLerp(b, d, t);
  const KV_DPOINT mid = FlashCubicLerp(ab, bd, t);
  first = CFlashCurve::Cubic(c.p[0], a, ab, mid);
  second = CFlashCurve::Cubic(mid, bd, d, c.p[3]);
}

// In order: write nothing, write the chord from p0 to p3, write one quadratic, or judge the two
// halves separately.
enum class FlashCubicVerdict { kDrop, kLine, kQuadratic, kSplit };

// What one cubic becomes; `control` is the quadratic's control point, `splitAt` where to split.
FlashCubicVerdict FlashJudgeCubic(const CFlashCurve& c, KV_DPOINT& control, double& splitAt) {
  const KV_DPOINT p0 = c.p[0], c1 = c.p[1], c2 = c.p[2], p3 = c.p[3];
  splitAt = 0.5;
  if (FlashSamePoint(p0, c1) && FlashSamePoint(c1, c2) && FlashSamePoint(c2, p3)) return FlashCubicVerdict::kDrop;
  // With each control point on its own end the curve runs straight along the chord, only at uneven
  // speed.
  if (FlashSamePoint(p0, c1) && FlashSamePoint(c2, p3)) return FlashCubicVerdict::kLine;
  KV_DPOINT q{0.0, 0.0};
  // The wanted control point is where the two end tangents meet; equal control points already are
  // that place.
  if (FlashSamePoint(c1, c2)) {
    q = c1;
  } else {
    const int s2 = FlashSideOfLine(p0, c1, c2);
    const int s3 = FlashSideOfLine(p0, c1, p3);
    // c2 and p3 on opposite sides of the start tangent make a bend that no single quadratic
    // follows, so the cubic is halved at 0.5.
    if (s2 != 0 && s3 != 0 && s2 != s3) return FlashCubicVerdict::kSplit;
    if (s2 == 0 && s3 == 0) return FlashCubicVerdict::kLine;
    if (FlashSamePoint(p0, c1) && !FlashSamePoint(c2, p3)) q = c2;
    else if (FlashSamePoint(c2, p3) && !FlashSamePoint(c1, p0)) q = c1;
    else q = FlashIntersectLines(p0, c1, c2, p3);
  }
  // Parallel end tangents meet nowhere: no quadratic has such a control point, the halves may.
  if (!FlashFinitePoint(q)) return FlashCubicVerdict::kSplit;
  const KV_DPOINT quad[3] = {p0, q, p3};
  // Starts below any squared distance. Non-finite points give NaN, which never beats it, so worst
  // stays negative and the cubic is split instead of accepted.
  double worst = -1.0;
  for (int k = 1; k <= 7; ++k) {
    const double t = k / 8.0;
    const KV_DPOINT a = FlashEvalBezier(3, c.p.data(), t);
    const KV_DPOINT b = FlashEvalBezier(2, quad, t);
    const double d2 = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
    // Remembers the sample with the largest gap, so a rejected cubic is split where the quadratic
    // missed it most; on a tie the earlier t stays.
    if (d2 > worst) {
      worst = d2;
      splitAt = t;
    }
  }
  // Both sides are squared, which saves the root: a gap of 19 gives 361 and passes, a gap of 20
  // gives 400 and does not.
  if (worst >= 0.0 && worst < kFlashCubicTolerance * kFlashCubicTolerance) {
    control = q;
    return FlashCubicVerdict::kQuadratic;
  }
  return FlashCubicVerdict::kSplit;
}

}  // namespace

void FlashAppendArcPieces(const CFlashCurve& arc, std::vector<CFlashCurve>& out) {
  const double sweep = arc.sweep;
  // The angles or radii are unusable, but the stored end points still connect the neighbours.
  if (!std::isfinite(sweep) || !std::isfinite(arc.start) || !std::isfinite(arc.rx) || !std::isfinite(arc.ry) ||
      !std::isfinite(arc.rotation)) {
    out.push_back(CFlashCurve::Line(arc.p[0], arc.p[1]));
    return;
  }
  // The sweep is cut to whole radians before the piece count is taken: 1.57 gives 1 piece, 3.14
  // gives 3 and 6.28 gives 7.
  double pieces = std::trunc(std::fabs(std::trunc(sweep)) * kFlashArcPiecesPerRadian);
  if (pieces < 1.0) pieces = 1.0;
  if (pieces > kFlashArcMaxPieces) pieces = kFlashArcMaxPieces;
  const int n = static_cast<int>(pieces);
  // Divides the full signed sweep, so the truncation above affects only the number of pieces, and
  // a negative sweep runs backwards.
  const double step = sweep / n;
  KV_DPOINT begin = arc.p[0];
  for (int k = 0; k < n; ++k) {
    const double a0 = arc.start + k * step;
    const double a1 = a0 + step;
    const double am = a0 + step / 2.0;
    KV_DPOINT p0{arc.rx * std::cos(a0), arc.ry * std::sin(a0)};
    KV_DPOINT p1{arc.rx * std::cos(a1), arc.ry * std::sin(a1)};
    // Chosen so that the quadratic passes through the ellipse point at the middle angle for t =
    // 0.5: q is twice that point minus the mean of the ends. A quarter of the unit circle gets q
    // of about (0.914, 0.914).
    KV_DPOINT q{2.0 * arc.rx * std::cos(am) - (p0.x + p1.x) / 2.0, 2.0 * arc.ry * std::sin(am) - (p0.y + p1.y) / 2.0};
    p0 = FlashRotatePoint(p0, arc.rotation);
    p1 = FlashRotatePoint(p1, arc.rotation);
    q = FlashRotatePoint(q, arc.rotation);
    // The pieces are computed around the origin, as the arc holds no centre; this shift puts each
    // one where the last ended, the first at arc.p[0].
    const double dx = begin.x - p0.x;
    const double dy = begin.y - p0.y;
    p0 = {p0.x + dx, p0.y + dy};
    p1 = {p1.x + dx, p1.y + dy};
    q = {q.x + dx, q.y + dy};
    if (FlashSamePoint(q, p0) || FlashSamePoint(q, p1) || FlashSideOfLine(p0, p1, q) == 0)
      out.push_back(CFlashCurve::Line(p0, p1));
    else
      out.push_back(CFlashCurve::Quadratic(p0, q, p1));
    begin = p1;
  }
}

void CFlashPath::ConvertArcs() {
  bool any = false;
  for (const CFlashCurve& s : m_segments) any = any || s.type == FlashCurveType::kArc;
  if (!any) return;
  std::vector<CFlashCurve> out;
  out.reserve(m_segments.size() + 8);
  for (const CFlashCurve& s : m_segments) {
    if (s.type == FlashCurveType::kArc) FlashAppendArcPieces(s, out);
    else out.push_back(s);
  }
  m_segments.swap(out);
}

int CFlashPath::ApproximateCubics() {
  bool any = false;
  for (const CFlashCurve& s : m_segments) any = any || s.type == FlashCurveType::kCubic;
  if (!any) return 0;
  int splits = 0;
  std::vector<CFlashCurve> out;
  out.reserve(m_segments.size() * 2);
  // Halves still to judge, the next one on top: a cubic's first half comes out before its second.
  std::vector<CFlashCurve> pending;
  for (const CFlashCurve& s : m_segments) {
    if (s.type != FlashCurveType::kCubic) {
      out.push_back(s);
      continue;
    }
    pending.push_back(s);
    while (!pending.empty()) {
      // Copied, not referenced, because the pop below destroys the element.
      const CFlashCurve c = pending.back();
      pending.pop_back();
      KV_DPOINT control{};
      double splitAt = 0.5;
      switch (FlashJudgeCubic(c, control, splitAt)) {
        case FlashCubicVerdict::kDrop: break;
        case FlashCubicVerdict::kLine: out.push_back(CFlashCurve::Line(c.p[0], c.p[3])); break;
        case FlashCubicVerdict::kQuadratic: out.push_back(CFlashCurve::Quadratic(c.p[0], control, c.p[3])); break;
        case FlashCubicVerdict::kSplit: {
          // The budget is shared by all cubics of the path. Once it is spent no halves are pushed
          // any more, so the loop drains and ends.
          if (splits >= kFlashMaxCubicSplits) {
            out.push_back(c);
            break;
          }
          ++splits;
          CFlashCurve first, second;
          FlashSplitCubic(c, splitAt, first, second);
          pending.push_back(second);
          pending.push_back(first);
          break;
        }
      }
    }
  }
  m_segments.swap(out);
  return splits;
}

void CFlashPath::JoinSegments() {
  KV_DPOINT current{0.0, 0.0};
  KV_DPOINT moveTo{0.0, 0.0};
  bool haveMove = false;
  CFlashCurve* lastEnd = nullptr;
  for (CFlashCurve& s : m_segments) {
    switch (s.type) {
      case FlashCurveType::kPoint:
        current = s.p[0];
        moveTo = s.p[0];
        haveMove = true;
        break;
      case FlashCurveType::kLine:
      case FlashCurveType::kQuadratic:
        // Shifts the whole segment, not just its start, so its shape is kept and the shift carries
        // on to the segments after it.
        s.Translate(current.x - s.p[0].x, current.y - s.p[0].y);
        current = s.GetEnd();
        lastEnd = &s;
        break;
      // Cubics and arcs neither move nor advance the current point, so they should be converted
      // before this call.
      default: break;
    }
  }
  if (!haveMove || !lastEnd) return;
  const KV_DPOINT end = lastEnd->GetEnd();
  const double dx = end.x - moveTo.x;
  const double dy = end.y - moveTo.y;
  // Compares only the last move with the last line or quadratic; earlier subpaths are not closed
  // here. An end that is off by (3, 4) gives 25 against 100 and is set onto the move point.
  if (dx * dx + dy * dy < kFlashCloseDistance * kFlashCloseDistance)
    lastEnd->p[lastEnd->type == FlashCurveType::kLine ? 1 : 2] = moveTo;
}
