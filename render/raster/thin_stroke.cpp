#include "render/raster/thin_stroke.h"
#include "model/base/draw/measure_port.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "render/raster/coverage_raster.h"
#include "render/raster/pixel_blend.h"

namespace {

struct StrokeVector {
  double x = 0.0;
  double y = 0.0;
};

StrokeVector operator+(StrokeVector a, StrokeVector b) { return {a.x + b.x, a.y + b.y}; }
StrokeVector operator-(StrokeVector a, StrokeVector b) { return {a.x - b.x, a.y - b.y}; }
double Cross(StrokeVector a, StrokeVector b) { return a.x * b.y - a.y * b.x; }
double Dot(StrokeVector a, StrokeVector b) { return a.x * b.x + a.y * b.y; }

// Pixels as a fixed-point count of 1/65536 pixels, rounded to nearest.
int64_t ToFixed16(double v) { return static_cast<int64_t>(std::floor(v * 65536.0 + 0.5)); }

// Largest distance an arc's chords may leave the true circle, in pixels.
constexpr double kArcTolerance = 0.03;

// The points with each repeat of the one before left out. Kept from call to call: every line of
// a page comes here.
std::vector<StrokeVector>& DistinctPoints(const KVRasterPoint* points, int count) {
  struct DistinctScratch { std::vector<StrokeVector> value; };
  std::vector<StrokeVector>& distinct = DrawScratch<DistinctScratch>().value;
  distinct.clear();
  for (int i = 0; i < count; ++i) {
    const StrokeVector p{points[i].x, points[i].y};
    if (distinct.empty() || p.x != distinct.back().x || p.y != distinct.back().y) {
      distinct.push_back(p);
    }
  }
  return distinct;
}

// Builds the outline of a round-joined, round-capped stroke one side at a time, as Qt's stroker
// does: along a side, an outer corner turns on an arc round the vertex and an inner corner goes
// through the vertex itself, so the non-zero rule fills the overlap once.
class RoundOutline {
 public:
  RoundOutline(const std::vector<StrokeVector>& points, double halfWidth)
      : m_points(points), m_halfWidth(halfWidth) {
    const double angle = halfWidth > kArcTolerance
                             ? 2.0 * std::acos(1.0 - kArcTolerance / halfWidth)
                             : std::numbers::pi / 2.0;
    m_arcStep = std::min(angle, std::numbers::pi / 4.0);
  }

  // The open polyline's outline: one side, the cap at its end, the other side back, the cap at
  // the start.
  void AddOpen(KVCoverageRaster& raster) {
    Outline().clear();
    Side(false, false);
    Side(true, false);
    raster.AddPolygon(Outline().data(), static_cast<int>(Outline().size()));
  }

  // The closed polyline's outline: a loop along each side, in opposite directions.
  void AddClosed(KVCoverageRaster& raster) {
    for (const bool reverse : {false, true}) {
      Outline().clear();
      Side(reverse, true);
      raster.AddPolygon(Outline().data(), static_cast<int>(Outline().size()));
    }
  }

 private:
  static std::vector<KVRasterPoint>& Outline() {
    struct OutlineScratch { std::vector<KVRasterPoint> value; };
    std::vector<KVRasterPoint>& outline = DrawScratch<OutlineScratch>().value;
    return outline;
  }

  StrokeVector At(int k, bool reverse) const {
    const int n = static_cast<int>(m_points.size());
    return m_points[static_cast<size_t>(reverse ? n - 1 - k : k)];
  }
  // The unit direction from point k to the next (the first for the last, closed).
  StrokeVector Direction(int k, bool reverse) const {
    const int n = static_cast<int>(m_points.size());
    const StrokeVector d = At((k + 1) % n, reverse) - At(k, reverse);
    const double length = std::hypot(d.x, d.y);
    return {d.x / length, d.y / length};
  }
  // The offset to the side being drawn: left of the direction, half the width.
  StrokeVector Offset(StrokeVector d) const { return {-d.y * m_halfWidth, d.x * m_halfWidth}; }

  void Emit(StrokeVector p) {
    Outline().push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
  }

  void Side(bool reverse, bool closed) {
    const int n = static_cast<int>(m_points.size());
    const int segments = closed ? n : n - 1;
    StrokeVector direction = Direction(0, reverse);
    Emit(At(0, reverse) + Offset(direction));
    for (int s = 0; s < segments; ++s) {
      const StrokeVector vertex = At((s + 1) % n, reverse);
      Emit(vertex + Offset(direction));
      if (s + 1 < segments || closed) {
        const StrokeVector next = Direction((s + 1) % n, reverse);
        Join(vertex, direction, next);
        direction = next;
      } else {
        // The cap: half a turn round the end, through the point ahead of it.
        Arc(vertex, Offset(direction), StrokeVector{-Offset(direction).x, -Offset(direction).y},
            direction);
      }
    }
  }

  void Join(StrokeVector vertex, StrokeVector before, StrokeVector after) {
    const double turn = Cross(before, after);
    const StrokeVector from = Offset(before);
    const StrokeVector to = Offset(after);
    if (std::fabs(turn) < 1e-9 && Dot(before, after) > 0.0) {
      Emit(vertex + to);  // straight on
    } else if (turn > 0.0) {
      // The line turns towards this side: through the vertex, covered by the other pieces.
      Emit(vertex);
      Emit(vertex + to);
    } else {
      Arc(vertex, from, to, before - after);
    }
  }

  // Emits the arc round `centre` from offset `from` (already emitted) to offset `to`, turning
  // the way that passes `towards`.
  void Arc(StrokeVector centre, StrokeVector from, StrokeVector to, StrokeVector towards) {
    double sweep = std::atan2(Cross(from, to), Dot(from, to));
    const double way = Cross(from, towards);
    if (way > 0.0 && sweep < 0.0) sweep += 2.0 * std::numbers::pi;
    if (way < 0.0 && sweep > 0.0) sweep -= 2.0 * std::numbers::pi;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / m_arcStep)));
    const double c = std::cos(sweep / steps);
    const double s = std::sin(sweep / steps);
    StrokeVector r = from;
    for (int k = 1; k < steps; ++k) {
      r = {r.x * c - r.y * s, r.x * s + r.y * c};
      Emit(centre + r);
    }
    Emit(centre + to);
  }

  const std::vector<StrokeVector>& m_points;
  double m_halfWidth;
  double m_arcStep;
};

}  // namespace

bool AddRoundStroke(KVCoverageRaster& raster, const KVRasterPoint* points, int count, double width,
                    bool closed) {
  if (points == nullptr || count < 2 || !(width > 0.0)) return false;
  std::vector<StrokeVector>& loop = DistinctPoints(points, count);
  // A closed polyline's last point repeats its first.
  if (closed && loop.size() > 1 && loop.front().x == loop.back().x &&
      loop.front().y == loop.back().y) {
    loop.pop_back();
  }
  if (loop.size() < 2) return false;
  RoundOutline outline(loop, width / 2.0);
  if (closed) {
    outline.AddClosed(raster);
  } else {
    outline.AddOpen(raster);
  }
  return true;
}

namespace {

// How much of pixel step `c` the line from u0 to u1 reaches, in 64ths, as Qt measures it.
int StepReach64(double c, double u0, double u1) {
  if (c >= u0 && c + 1.0 <= u1) return 64;
  return std::clamp(static_cast<int>((std::min(u1, c + 1.0) - std::max(u0, c)) * 64.0), 0, 64);
}

// A segment square to the axes, steps `low` to `high` along u at the fixed-point span top `top`:
// its two lines of pixels across, as runs of steps that reach alike. Only the end steps can reach
// less than the whole step.
void SendStraightRuns(bool across, double low, double high, double u0, double u1, int64_t top,
                      KVRunSink runSink, void* context) {
  const int lower = static_cast<int>((top >> 8) & 0xFF);
  const int upper = 255 - lower;
  const int v = static_cast<int>(top >> 16);
  const double wholeLow = std::clamp(std::ceil(u0), low, high);
  const double wholeHigh = std::clamp(std::floor(u1), wholeLow, high);
  for (const auto& [runStart, runEnd] :
       {std::pair{low, wholeLow}, std::pair{wholeLow, wholeHigh}, std::pair{wholeHigh, high}}) {
    if (!(runStart < runEnd)) continue;
    const int reach64 = StepReach64(runStart, u0, u1);
    const int u = static_cast<int>(runStart);
    const int length = static_cast<int>(runEnd - runStart);
    for (const auto& [at, share] : {std::pair{v, upper}, std::pair{v + 1, lower}}) {
      KVCoverageRun run;
      run.x = across ? u : at;
      run.y = across ? at : u;
      run.length = length;
      run.across = across;
      run.coverage = static_cast<uint8_t>(share * reach64 >> 6);
      if (run.coverage != 0) runSink(run, context);
    }
  }
}

}  // namespace

bool DrawHairline(const KVRasterPoint* points, int count, bool closed, bool caps,
                  const RECT& clip, KVMaskSink sink, KVRunSink runSink, void* context) {
  if (points == nullptr || count < 2 || sink == nullptr) return false;
  const std::vector<StrokeVector>& distinct = DistinctPoints(points, count);
  const int segments = static_cast<int>(distinct.size()) - 1;
  if (segments < 1) return false;
  struct MaskKeptScratch { std::vector<uint8_t> value; };
  std::vector<uint8_t>& maskKept = DrawScratch<MaskKeptScratch>().value;
  std::vector<uint8_t>& mask = maskKept;
  for (int s = 0; s < segments; ++s) {
    StrokeVector a = distinct[static_cast<size_t>(s)];
    StrokeVector b = distinct[static_cast<size_t>(s + 1)];
    bool capA = caps && !closed && s == 0;
    bool capB = caps && !closed && s == segments - 1;
    // Walked along its main axis u from low to high; v is the other axis.
    const bool across = std::fabs(b.x - a.x) >= std::fabs(b.y - a.y);
    double u0 = across ? a.x : a.y, v0 = across ? a.y : a.x;
    double u1 = across ? b.x : b.y, v1 = across ? b.y : b.x;
    if (u0 > u1) {
      std::swap(u0, u1);
      std::swap(v0, v1);
      std::swap(capA, capB);
    }
    const double slope = (v1 - v0) / (u1 - u0);
    // Qt samples a line capped at its start half a step off the steps' middles: back when the
    // start lies in a pixel's second half, ahead when in its first.
    double sampleShift = 0.0;
    if (capA) {
      sampleShift = u0 - std::floor(u0) >= 0.5 ? -0.5 : 0.5;
      u0 -= 0.5;
      v0 -= 0.5 * slope;
    }
    if (capB) u1 += 0.5;
    // Steps outside the clip show nothing.
    const double clipLow = across ? clip.left : clip.top;
    const double clipHigh = across ? clip.right : clip.bottom;
    const double low = std::max(std::floor(u0), clipLow);
    const double high = std::min(std::ceil(u1), clipHigh);
    // Each pixel step along u holds a pixel-long span across, centred on the line at the step's
    // middle, split between the two pixels it overlaps; the end steps by how much of them the
    // line reaches (in 64ths, as Qt measures it). In pieces of a few steps, so a steep line's
    // masks stay small.
    constexpr int kStepsAPiece = 32;
    // The span's top edge in 1/65536 pixels, stepped along the line.
    const int64_t topStep = ToFixed16(slope);
    if (v0 == v1 && runSink != nullptr) {
      SendStraightRuns(across, low, high, u0, u1, ToFixed16(v0 - 0.5), runSink, context);
      continue;
    }
    for (double pieceStart = low; pieceStart < high; pieceStart += kStepsAPiece) {
      const int steps = static_cast<int>(std::min(double(kStepsAPiece), high - pieceStart));
      const int64_t firstTop =
          ToFixed16(v0 + (pieceStart + 0.5 + sampleShift - u0) * slope - 0.5);
      const int64_t lastTop = firstTop + topStep * (steps - 1);
      const int vLow = static_cast<int>(std::min(firstTop, lastTop) >> 16);
      const int spread = static_cast<int>(std::max(firstTop, lastTop) >> 16) - vLow + 2;
      mask.assign(static_cast<size_t>(steps) * static_cast<size_t>(spread), 0);
      int64_t top = firstTop;
      for (int k = 0; k < steps; ++k, top += topStep) {
        const double c = pieceStart + k;
        const int reach64 = StepReach64(c, u0, u1);
        const int lower = static_cast<int>((top >> 8) & 0xFF);
        const int upper = 255 - lower;
        const int at = std::clamp(static_cast<int>(top >> 16) - vLow, 0, spread - 2);
        // Within the piece's mask: steps along u, spans across v.
        const size_t first = across ? static_cast<size_t>(at * steps + k)
                                    : static_cast<size_t>(k * spread + at);
        const size_t second = across ? first + static_cast<size_t>(steps) : first + 1;
        mask[first] = static_cast<uint8_t>(upper * reach64 >> 6);
        mask[second] = static_cast<uint8_t>(lower * reach64 >> 6);
      }
      const int uStart = static_cast<int>(pieceStart);
      KVCoverageMask piece;
      piece.bits = mask.data();
      piece.left = across ? uStart : vLow;
      piece.top = across ? vLow : uStart;
      piece.width = across ? steps : spread;
      piece.height = across ? spread : steps;
      piece.stride = piece.width;
      sink(piece, context);
    }
  }
  return true;
}
