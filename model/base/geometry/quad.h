// Rotated rectangles (quads) and the update-region accumulator built from them.
#pragma once

#include <cstddef>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

// Four corners in model units. The canonical order is (left, top), (right, top), (right, bottom),
// (left, bottom) with y pointing down; a quad built from a rectangle has it and rotation keeps it.
struct KV_DQUAD {
  KV_DPOINT p0, p1, p2, p3;

  static KV_DQUAD FromRect(double left, double top, double right, double bottom);
  static KV_DQUAD FromDRect(const KV_DRECT& rect);
  static KV_DQUAD FromPoints(const KV_DPOINT& a, const KV_DPOINT& b);

  // The axis-aligned tests read the quad as the box p0..p1 by p0..p3, so they are only right for
  // the canonical order; callers canonicalise first.
  bool IsAxisAligned() const;
  // With `reset` the rectangle becomes the corners' bounding box, otherwise it grows to hold them.
  void GetBounds(KV_DRECT& rect, bool reset) const;

  bool ContainsPoint(const KV_DPOINT& p) const;
  bool IntersectsSegment(const KV_DPOINT& p, const KV_DPOINT& q) const;
  bool TouchesSegment(const KV_DPOINT& p, const KV_DPOINT& q) const;
  bool ContainsQuad(const KV_DQUAD& other) const;
  bool OutlineMeets(const KV_DQUAD& other) const;
  // `loose` accepts as soon as a corner falls inside the other's bounding box.
  bool Intersects(const KV_DQUAD& other, bool loose) const;
  bool IntersectsRect(const KV_DRECT& rect, bool loose) const;

  // Rewrites an axis-aligned rectangle given in any corner order into the canonical order; any
  // other quad is left alone.
  void Canonicalize();
  // Exchanges p1 and p3 when the corners run against the canonical direction.
  void FixWinding();
};

// Regions that need redrawing or clipping: up to eight quads, collapsing into one growing
// axis-aligned box when a ninth arrives.
class KVQuadSet {
 public:
  static constexpr size_t kMaxQuads = 8;

  void Clear();
  void Add(KV_DQUAD quad);
  void SetRect(double left, double top, double right, double bottom);
  void Merge(const KVQuadSet& first, const KVQuadSet& second, bool addOneByOne);
  void GetBounds(KV_DRECT& out, bool recompute);
  void Collapse();

  const std::vector<KV_DQUAD>& Quads() const { return m_quads; }
  bool IsBoxMode() const { return m_boxMode; }

 private:
  void Append(const KV_DQUAD& quad);

  std::vector<KV_DQUAD> m_quads;
  bool m_boxMode = false;
  KV_DRECT m_bounds;
};
