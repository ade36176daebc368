#include "model/base/draw/region.h"
#include "model/base/draw/measure_port.h"

#include <algorithm>
#include <cmath>
#include <span>

// Appends bands to a region under its bounds, joining a band to the one above when they touch
// and have the same spans. Once a bound is passed the region it builds is empty.
class KVRegionBuilder {
 public:
  explicit KVRegionBuilder(CRgn& out) : m_out(out) {
    m_out.m_bands.clear();
    m_out.m_xs.clear();
    m_out.m_hasHandle = true;
  }
  void Reserve(size_t bands, size_t xs) {
    m_out.m_bands.reserve(std::min(bands, size_t{CRgn::kMaxBands}));
    m_out.m_xs.reserve(std::min(xs, size_t{2} * CRgn::kMaxSpans));
  }
  // Takes `work` units from the budget; false, with the region emptied, once it is spent.
  bool Charge(int64_t work) {
    if (m_failed) return false;
    m_work += work;
    if (m_work > CRgn::kMaxWork) Fail();
    return !m_failed;
  }
  void Append(int32_t top, int32_t bottom, std::span<const int32_t> xs) {
    if (m_failed || xs.empty() || bottom <= top) return;
    std::vector<CRgn::Band>& bands = m_out.m_bands;
    if (!bands.empty() && bands.back().bottom == top &&
        std::ranges::equal(SpansOf(m_out, bands.size() - 1), xs)) {
      bands.back().bottom = bottom;
      return;
    }
    if (bands.size() >= CRgn::kMaxBands ||
        m_out.m_xs.size() + xs.size() > size_t{2} * CRgn::kMaxSpans) {
      Fail();
      return;
    }
    bands.push_back({top, bottom, static_cast<uint32_t>(m_out.m_xs.size())});
    m_out.m_xs.insert(m_out.m_xs.end(), xs.begin(), xs.end());
  }

  static std::span<const int32_t> SpansOf(const CRgn& region, size_t band) {
    const size_t first = region.m_bands[band].first;
    const size_t end =
        band + 1 < region.m_bands.size() ? region.m_bands[band + 1].first : region.m_xs.size();
    return std::span<const int32_t>(region.m_xs).subspan(first, end - first);
  }

 private:
  void Fail() {
    m_failed = true;
    m_out.m_bands.clear();
    m_out.m_xs.clear();
  }

  CRgn& m_out;
  int64_t m_work = 0;
  bool m_failed = false;
};

namespace {

struct ScanEdge {
  int32_t top;     // the smaller y
  int32_t bottom;  // the larger y
  double x0;       // x at y0
  double y0;
  double slope;    // dx / dy
  int direction;   // +1 going down, -1 going up
  int polygon;
};

struct ScanCrossing {
  double x;
  int direction;
  int polygon;
};

// The edge from p to q of polygon `polygon` as the scan walks it; p and q lie on different rows.
ScanEdge EdgeBetween(const POINT& p, const POINT& q, int polygon) {
  const double dy = static_cast<double>(q.y) - p.y;
  return {std::min(p.y, q.y), std::max(p.y, q.y), static_cast<double>(p.x),
          static_cast<double>(p.y), (static_cast<double>(q.x) - p.x) / dy,
          p.y < q.y ? 1 : -1, polygon};
}

// Whether scanning `points` edges over `height` rows stays within a region's bounds of work,
// bands and spans (every row crossed by every edge).
bool ScanStaysInBounds(int64_t points, int64_t height) {
  return height < CRgn::kMaxBands && (2 * points + 1) * height <= CRgn::kMaxWork &&
         points * height <= int64_t{2} * CRgn::kMaxSpans;
}

// The first pixel whose centre lies at or right of x.
int32_t PixelAtOrRightOf(double x) { return SaturateToInt32(std::ceil(x - 0.5)); }

// Appends a span, joining it to the previous one when they touch.
void AppendSpan(std::vector<int32_t>& xs, int32_t left, int32_t right) {
  if (right <= left) return;
  if (!xs.empty() && xs.back() >= left) {
    xs.back() = std::max(xs.back(), right);
    return;
  }
  xs.push_back(left);
  xs.push_back(right);
}

// The spans of the pixel row whose centre is at yc, crossed by the active edges.
void RowSpans(const std::vector<ScanEdge>& edges, const std::vector<int>& active, double yc,
              bool winding, std::vector<int>& windings, std::vector<ScanCrossing>& crossings,
              std::vector<int32_t>& xs) {
  crossings.clear();
  for (int index : active) {
    const ScanEdge& e = edges[index];
    crossings.push_back({e.x0 + (yc - e.y0) * e.slope, e.direction, e.polygon});
  }
  std::ranges::sort(crossings, {}, &ScanCrossing::x);
  xs.clear();
  int inside = 0;  // alternate: crossings so far; winding: polygons wound around
  double start = 0.0;
  for (const ScanCrossing& c : crossings) {
    const bool was = winding ? inside > 0 : (inside & 1) != 0;
    if (winding) {
      int& w = windings[c.polygon];
      if (w == 0) ++inside;
      w += c.direction;
      if (w == 0) --inside;
    } else {
      ++inside;
    }
    const bool now = winding ? inside > 0 : (inside & 1) != 0;
    if (!was && now) start = c.x;
    if (was && !now) AppendSpan(xs, PixelAtOrRightOf(start), PixelAtOrRightOf(c.x));
  }
}

bool CombineOp(bool inA, bool inB, int mode) {
  switch (mode) {
    case kRgnAnd: return inA && inB;
    case kRgnOr: return inA || inB;
    case kRgnXor: return inA != inB;
    case kRgnDiff: return inA && !inB;
    default: return inA;
  }
}

// The spans of two sorted span lists combined by a clip mode.
void CombineSpans(std::span<const int32_t> a, std::span<const int32_t> b, int mode,
                  std::vector<int32_t>& xs) {
  xs.clear();
  size_t i = 0;
  size_t j = 0;
  bool inA = false;
  bool inB = false;
  bool in = false;
  while (i < a.size() || j < b.size()) {
    const int32_t x = j >= b.size() || (i < a.size() && a[i] <= b[j]) ? a[i] : b[j];
    if (i < a.size() && a[i] == x) {
      inA = !inA;
      ++i;
    }
    if (j < b.size() && b[j] == x) {
      inB = !inB;
      ++j;
    }
    if (CombineOp(inA, inB, mode) != in) {
      in = !in;
      xs.push_back(x);
    }
  }
}

}  // namespace

void KVAlternateFillProbe::AddPolygon(std::span<const POINT> polygon) {
  const size_t n = polygon.size();
  const double yc = m_pixel.y + 0.5;
  for (size_t k = 0; k < n; ++k) {
    const POINT& p = polygon[k];
    const POINT& q = polygon[(k + 1) % n];
    if (m_points++ == 0) m_minY = m_maxY = p.y;
    m_minY = std::min(m_minY, p.y);
    m_maxY = std::max(m_maxY, p.y);
    // The same edge rows and crossings as the region's scan, so the same pixels.
    if (p.y == q.y || m_pixel.y < std::min(p.y, q.y) || m_pixel.y >= std::max(p.y, q.y)) continue;
    const ScanEdge e = EdgeBetween(p, q, 0);
    if (PixelAtOrRightOf(e.x0 + (yc - e.y0) * e.slope) <= m_pixel.x) m_inside = !m_inside;
  }
}

std::optional<bool> KVAlternateFillProbe::Holds() const {
  const int64_t height = static_cast<int64_t>(m_maxY) - m_minY;
  if (m_points > CRgn::kMaxPoints || !ScanStaysInBounds(m_points, height)) return std::nullopt;
  return m_inside;
}

void CRgn::DeleteObject() {
  m_bands.clear();
  m_xs.clear();
  m_hasHandle = false;
}

void CRgn::CreateRectRgn(const RECT& rect) {
  KVRegionBuilder builder(*this);
  const int32_t xs[2] = {rect.left, rect.right};
  if (!rect.IsEmpty()) builder.Append(rect.top, rect.bottom, xs);
}

void CRgn::CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons,
                                bool winding) {
  KVRegionBuilder builder(*this);
  if (points == nullptr || counts == nullptr || polygons <= 0 || polygons > kMaxPoints) return;
  int64_t total = 0;
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 0) return;
    total += counts[i];
  }
  if (total > kMaxPoints) return;

  std::vector<ScanEdge> edges;
  std::vector<int32_t> rows;  // the y of every vertex an edge starts or ends at
  const POINT* first = points;
  for (int i = 0; i < polygons; ++i) {
    const int n = counts[i];
    for (int k = 0; k < n; ++k) {
      const POINT& p = first[k];
      const POINT& q = first[(k + 1) % n];
      if (p.y == q.y) continue;
      edges.push_back(EdgeBetween(p, q, i));
      rows.push_back(p.y);
      rows.push_back(q.y);
    }
    first += n;
  }
  std::ranges::sort(edges, {}, &ScanEdge::top);
  std::ranges::sort(rows);
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

  std::vector<int> active;
  std::vector<int> windings(winding ? polygons : 0, 0);
  std::vector<ScanCrossing> crossings;
  std::vector<int32_t> xs;
  size_t next = 0;
  // Between two vertex rows the same edges are active; where all of them are upright every
  // pixel row has the same spans, otherwise each row is scanned.
  for (size_t r = 0; r + 1 < rows.size(); ++r) {
    const int32_t top = rows[r];
    const int32_t bottom = rows[r + 1];
    std::erase_if(active, [&](int index) { return edges[index].bottom <= top; });
    while (next < edges.size() && edges[next].top == top) active.push_back(static_cast<int>(next++));
    if (!builder.Charge(static_cast<int64_t>(active.size()) + 1)) return;
    if (active.empty()) continue;
    const bool upright = std::ranges::all_of(active, [&](int index) { return edges[index].slope == 0.0; });
    if (upright) {
      RowSpans(edges, active, top + 0.5, winding, windings, crossings, xs);
      builder.Append(top, bottom, xs);
      continue;
    }
    const int64_t height = static_cast<int64_t>(bottom) - top;
    if (!builder.Charge(height * static_cast<int64_t>(active.size()))) return;
    for (int64_t y = top; y < bottom; ++y) {
      RowSpans(edges, active, static_cast<double>(y) + 0.5, winding, windings, crossings, xs);
      builder.Append(static_cast<int32_t>(y), static_cast<int32_t>(y + 1), xs);
    }
  }
}

RECT AlternateFillBox(std::span<const POINT> polygon) {
  // Kept from call to call: a page fills thousands of paths.
  struct EdgesScratch { std::vector<ScanEdge> value; };
  std::vector<ScanEdge>& edges = DrawScratch<EdgesScratch>().value;
  struct ActiveScratch { std::vector<int> value; };
  std::vector<int>& active = DrawScratch<ActiveScratch>().value;
  struct CrossingsScratch { std::vector<ScanCrossing> value; };
  std::vector<ScanCrossing>& crossings = DrawScratch<CrossingsScratch>().value;
  struct XsScratch { std::vector<int32_t> value; };
  std::vector<int32_t>& xs = DrawScratch<XsScratch>().value;
  // unused by alternate filling
  struct WindingsScratch { std::vector<int> value; };
  std::vector<int>& windings = DrawScratch<WindingsScratch>().value;
  edges.clear();
  active.clear();
  int32_t minY = 0;
  int32_t maxY = 0;
  const size_t n = polygon.size();
  for (size_t k = 0; k < n; ++k) {
    const POINT& p = polygon[k];
    const POINT& q = polygon[(k + 1) % n];
    minY = k == 0 ? p.y : std::min(minY, p.y);
    maxY = k == 0 ? p.y : std::max(maxY, p.y);
    if (p.y == q.y) continue;
    edges.push_back(EdgeBetween(p, q, 0));
  }
  // Where the region could pass its bounds (and so come out empty), it is built instead.
  const int64_t height = static_cast<int64_t>(maxY) - minY;
  const int64_t count = static_cast<int64_t>(n);
  if (count > CRgn::kMaxPoints) return RECT{};
  if (!ScanStaysInBounds(count, height)) {
    CRgn region;
    const int points = static_cast<int>(count);
    region.CreatePolyPolygonRgn(polygon.data(), &points, 1, false);
    return region.GetRgnBox();
  }
  std::ranges::sort(edges, {}, &ScanEdge::top);
  RECT box{INT32_MAX, 0, INT32_MIN, 0};
  bool any = false;
  size_t next = 0;
  for (int32_t y = minY; y < maxY; ++y) {
    std::erase_if(active, [&](int index) { return edges[index].bottom <= y; });
    while (next < edges.size() && edges[next].top == y) active.push_back(static_cast<int>(next++));
    if (active.empty()) continue;
    int32_t left = 0;
    int32_t right = 0;
    if (active.size() == 2) {
      // Most rows of most fills cross two edges: their one span, without sorting.
      const double yc = y + 0.5;
      const ScanEdge& e = edges[active[0]];
      const ScanEdge& f = edges[active[1]];
      const double a = e.x0 + (yc - e.y0) * e.slope;
      const double b = f.x0 + (yc - f.y0) * f.slope;
      left = PixelAtOrRightOf(std::min(a, b));
      right = PixelAtOrRightOf(std::max(a, b));
    } else {
      RowSpans(edges, active, y + 0.5, false, windings, crossings, xs);
      if (xs.empty()) continue;
      left = xs.front();
      right = xs.back();
    }
    if (right <= left) continue;
    if (!any) box.top = y;
    any = true;
    box.bottom = y + 1;
    box.left = std::min(box.left, left);
    box.right = std::max(box.right, right);
  }
  return any ? box : RECT{};
}

void CRgn::CombineRgn(const CRgn& a, const CRgn& b, int mode) {
  CRgn result;  // a or b may be this region
  KVRegionBuilder builder(result);
  // Bands that line up hold at most the spans of both.
  builder.Reserve(a.m_bands.size() + b.m_bands.size(), a.m_xs.size() + b.m_xs.size());
  std::vector<int32_t> rows;
  for (const CRgn* region : {&a, &b}) {
    for (const Band& band : region->m_bands) {
      rows.push_back(band.top);
      rows.push_back(band.bottom);
    }
  }
  std::ranges::sort(rows);
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

  // The spans of a region over the rows starting at y, moving its band cursor down.
  auto spansAt = [](const CRgn& region, size_t& cursor, int32_t y) {
    while (cursor < region.m_bands.size() && region.m_bands[cursor].bottom <= y) ++cursor;
    if (cursor == region.m_bands.size() || region.m_bands[cursor].top > y) {
      return std::span<const int32_t>();
    }
    return KVRegionBuilder::SpansOf(region, cursor);
  };
  size_t cursorA = 0;
  size_t cursorB = 0;
  std::vector<int32_t> xs;
  for (size_t r = 0; r + 1 < rows.size(); ++r) {
    const std::span<const int32_t> spansA = spansAt(a, cursorA, rows[r]);
    const std::span<const int32_t> spansB = spansAt(b, cursorB, rows[r]);
    if (!builder.Charge(static_cast<int64_t>(spansA.size() + spansB.size()) + 1)) break;
    CombineSpans(spansA, spansB, mode, xs);
    builder.Append(rows[r], rows[r + 1], xs);
  }
  *this = std::move(result);
}

RECT CRgn::GetRgnBox() const {
  if (m_bands.empty()) return RECT{};
  RECT box{INT32_MAX, m_bands.front().top, INT32_MIN, m_bands.back().bottom};
  for (size_t i = 0; i < m_bands.size(); ++i) {
    const std::span<const int32_t> xs = KVRegionBuilder::SpansOf(*this, i);
    box.left = std::min(box.left, xs.front());
    box.right = std::max(box.right, xs.back());
  }
  return box;
}

std::vector<RECT> CRgn::GetRects() const {
  std::vector<RECT> rects;
  for (size_t i = 0; i < m_bands.size(); ++i) {
    const std::span<const int32_t> xs = KVRegionBuilder::SpansOf(*this, i);
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      rects.push_back({xs[k], m_bands[i].top, xs[k + 1], m_bands[i].bottom});
    }
  }
  return rects;
}
