/*
 * Turns one row of the arrowhead table into a small shape in twips. The setters convert tip and
 * bounds at once, and Build then scales, turns and shifts the table points to that tip and writes
 * them as one move followed by relative edges for each run. GetLength and KeepsLine read the same
 * row, so the shortening of the line and the drawn head agree on kind and size.
 */
#include "formats/flash/geometry/flash_arrow_head.h"

#include <cmath>
#include <numbers>

#include "formats/flash/geometry/flash_arrow_table.h"

namespace {

constexpr int32_t kFlashArrowKeptOpenKind = 7;
constexpr int kFlashArrowCircleSteps = 16;

// Maps table units to twips: scale by s, turn by the angle, shift to the tip, so table point (0,
// 0) lands on the tip. With angle 0, s = 20 and tip (100, 50), point (3, 1) goes to (160, 70).
struct FlashArrowPlacer {
  double s;
  double cosA;
  double sinA;
  int32_t tipX;
  int32_t tipY;
  void Place(double px, double py, int32_t& x, int32_t& y) const {
    x = FlashTruncToInt32((px * cosA - py * sinA) * s + tipX);
    y = FlashTruncToInt32((px * sinA + py * cosA) * s + tipY);
  }
};

// A closed run through `xs`/`ys` from `first` on, starting with a move carrying the given styles.
void FlashArrowClosedRun(CFlashShapeRecords& out, const int32_t* xs, const int32_t* ys, int first, int count,
                         bool fill, bool line) {
  // An empty run writes nothing, not even a move, which callers can detect by the records staying
  // empty.
  if (count - first < 1) return;
  out.push_back(CFlashShapeRecord::Move(xs[first], ys[first], false, 0, fill, 1, line, 1));
  for (int i = first + 1; i < count; ++i)
    FlashAppendStraightEdge(out, int64_t{xs[i]} - xs[i - 1], int64_t{ys[i]} - ys[i - 1]);
  // The edges are relative, so the outline closes only through this edge from the last point back
  // to the first. The subtraction is done in 64 bits because the difference of two int32 values
  // may not fit in 32.
  FlashAppendStraightEdge(out, int64_t{xs[first]} - xs[count - 1], int64_t{ys[first]} - ys[count - 1]);
}

}  // namespace

double FlashArrowSizeFactor(int32_t sizeCode) {
  static constexpr double kFactors[] = {0.5, 0.75, 1.0, 1.5, 2.0};
  // Codes outside the table get the factor of code 2.
  if (sizeCode < 0 || sizeCode > 4) return 1.0;
  return kFactors[sizeCode];
}

void CFlashArrowHead::SetTip(const CFlashMovieUnits& units, double x, double y, double angle) {
  // The tip is kept in twips and Build does not convert it again, so both calls need the same
  // units.
  m_tipX = units.ToTwipsX(x);
  m_tipY = units.ToTwipsY(y);
  m_angle = angle;
}

void CFlashArrowHead::SetBounds(const CFlashMovieUnits& units, double x1, double y1, double x2, double y2) {
  m_bounds = {units.ToTwipsX(x1), units.ToTwipsY(y1), units.ToTwipsX(x2), units.ToTwipsY(y2)};
}

bool CFlashArrowHead::Draws() const { return FlashArrowRowOf(m_kind) != nullptr; }

double CFlashArrowHead::GetLength() const {
  const FlashArrowRow* row = FlashArrowRowOf(m_kind);
  // No conversion to twips here: the length is compared with distances between path points. A row
  // length of 4 at size code 3 gives 6.0.
  return row ? row->length * FlashArrowSizeFactor(m_sizeCode) : 0.0;
}

bool CFlashArrowHead::KeepsLine() const {
  const FlashArrowRow* row = FlashArrowRowOf(m_kind);
  return !row || row->drawing == kFlashArrowStrokes || m_kind == kFlashArrowKeptOpenKind;
}

bool CFlashArrowHead::Build(const CFlashMovieUnits& units, double lineWidth, CFlashSimpleShape& out) const {
  const FlashArrowRow* row = FlashArrowRowOf(m_kind);
  // Leaves before `out` is touched, so a kind without a row keeps whatever the caller had in it.
  if (!row) return false;
  out = CFlashSimpleShape{};
  out.bounds = m_bounds;
  out.hasLineStyle = true;
  out.lineWidth = units.ToTwipsAvg(lineWidth);
  out.hasFillStyle = true;
  out.colour = m_colour;
  // s is the size of one path unit in twips times the size factor.
  const FlashArrowPlacer placer{units.ToTwipsAvg(1.0) * FlashArrowSizeFactor(m_sizeCode), std::cos(m_angle),
                                std::sin(m_angle), m_tipX, m_tipY};
  // The arrays hold kFlashArrowMaxPoints entries, so a row's count must not exceed that.
  int32_t xs[kFlashArrowMaxPoints];
  int32_t ys[kFlashArrowMaxPoints];
  for (int i = 0; i < row->count; ++i) placer.Place(row->points[i].x, row->points[i].y, xs[i], ys[i]);
  CFlashShapeRecords& rec = out.records;
  switch (row->drawing) {
    case kFlashArrowFilledPolygon:
      FlashArrowClosedRun(rec, xs, ys, 0, row->count, true, false);
      break;
    case kFlashArrowOutlinedPolygon:
      FlashArrowClosedRun(rec, xs, ys, 0, row->count, false, true);
      break;
    case kFlashArrowStrokes:
      // Every stroke starts at point 0, so each needs its own move back there: a row of four
      // points gives three strokes.
      for (int i = 1; i < row->count; ++i) {
        rec.push_back(CFlashShapeRecord::Move(xs[0], ys[0], false, 0, false, 0, true, 1));
        FlashAppendStraightEdge(rec, int64_t{xs[i]} - xs[0], int64_t{ys[i]} - ys[0]);
      }
      break;
    case kFlashArrowFilledCircle:
    case kFlashArrowOutlinedCircle: {
      // For circles, point 0 is no corner: its x is the radius and its y the distance of the
      // centre from the tip along the line. With (3, 5), s = 20, angle 0 and tip (100, 50), the
      // radius is 60 and the centre (200, 50).
      const double r = row->points[0].x * placer.s;
      const double cy = row->points[0].y;
      const double cx = FlashTruncToInt32(placer.s * cy * placer.cosA + m_tipX);
      const double cyy = FlashTruncToInt32(placer.s * cy * placer.sinA + m_tipY);
      int32_t px[kFlashArrowCircleSteps + 1];
      int32_t py[kFlashArrowCircleSteps + 1];
      // Seventeen points bound sixteen chords of pi / 8 each, a full turn.
      for (int k = 0; k <= kFlashArrowCircleSteps; ++k) {
        const double a = k * std::numbers::pi / 8.0;
        px[k] = FlashTruncToInt32(std::cos(a) * r + cx);
        py[k] = FlashTruncToInt32(std::sin(a) * r + cyy);
      }
      const bool filled = row->drawing == kFlashArrowFilledCircle;
      rec.push_back(CFlashShapeRecord::Move(px[0], py[0], false, 0, filled, 1, !filled, 1));
      for (int k = 1; k <= kFlashArrowCircleSteps; ++k)
        FlashAppendStraightEdge(rec, int64_t{px[k]} - px[k - 1], int64_t{py[k]} - py[k - 1]);
      if (row->count >= 2) {
        // The polygon is drawn with the line only: the circle's fill ends here.
        CFlashShapeRecords poly;
        // Starts at point 1 because point 0 holds the circle's measures.
        FlashArrowClosedRun(poly, xs, ys, 1, row->count, false, true);
        if (!poly.empty()) {
          // A style that a move does not mention stays in force in SWF, so a filled circle needs
          // an explicit change to style 0, which means no fill. An outlined circle set no fill and
          // needs no change.
          poly.front().hasFillStyle1 = filled;
          poly.front().fillStyle1 = 0;
        }
        rec.insert(rec.end(), poly.begin(), poly.end());
      }
      break;
    }
    default: break;
  }
  return true;
}
