/*
 * Replaces the cubic curves of a glyph outline by sending the whole outline through CFlashPath and
 * back. Glyph elements hold only the points they add, while path segments also hold their start,
 * so a running current point supplies the starts on the way in and they are dropped again on the
 * way out. The result replaces the elements of the caller's outline in place.
 */
#include "formats/flash/flash_text.h"

#include "formats/flash/geometry/flash_path.h"

void FlashApproximateGlyphCubics(FGlyphOutline& outline) {
  bool any = false;
  for (const FGlyphElement& e : outline.elements) any = any || e.kind == FGlyphElement::Kind::Cubic;
  // An outline without cubics is left exactly as it was.
  if (!any) return;
  CFlashPath path;
  KV_DPOINT current{0, 0};
  auto point = [](const FGlyphPoint& p) { return KV_DPOINT{p.x, p.y}; };
  for (const FGlyphElement& e : outline.elements) {
    switch (e.kind) {
      case FGlyphElement::Kind::Move:
        current = point(e.p[0]);
        path.Add(CFlashCurve::Point(current));
        break;
      case FGlyphElement::Kind::Line:
        path.Add(CFlashCurve::Line(current, point(e.p[0])));
        current = point(e.p[0]);
        break;
      case FGlyphElement::Kind::Quad:
        path.Add(CFlashCurve::Quadratic(current, point(e.p[0]), point(e.p[1])));
        current = point(e.p[1]);
        break;
      case FGlyphElement::Kind::Cubic:
        path.Add(CFlashCurve::Cubic(current, point(e.p[0]), point(e.p[1]), point(e.p[2])));
        current = point(e.p[2]);
        break;
    }
  }
  path.ApproximateCubics();
  std::vector<FGlyphElement> out;
  out.reserve(path.Size());
  auto glyphPoint = [](const KV_DPOINT& p) { return FGlyphPoint{p.x, p.y}; };
  for (const CFlashCurve& s : path.Segments()) {
    FGlyphElement e;
    switch (s.type) {
      case FlashCurveType::kPoint:
        e.kind = FGlyphElement::Kind::Move;
        e.p[0] = glyphPoint(s.p[0]);
        break;
      // p[0] is the segment's start, which a glyph element takes from the element before it, so
      // copying begins at p[1].
      case FlashCurveType::kLine:
        e.kind = FGlyphElement::Kind::Line;
        e.p[0] = glyphPoint(s.p[1]);
        break;
      case FlashCurveType::kQuadratic:
        e.kind = FGlyphElement::Kind::Quad;
        e.p[0] = glyphPoint(s.p[1]);
        e.p[1] = glyphPoint(s.p[2]);
        break;
      // A cubic is still here only when the path used up its splits; it is passed on unchanged.
      case FlashCurveType::kCubic:
        e.kind = FGlyphElement::Kind::Cubic;
        e.p[0] = glyphPoint(s.p[1]);
        e.p[1] = glyphPoint(s.p[2]);
        e.p[2] = glyphPoint(s.p[3]);
        break;
      default: continue;
    }
    out.push_back(e);
  }
  outline.elements.swap(out);
}
