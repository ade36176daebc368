// A device clip region: a set of pixels built from rectangles and polygons.
#pragma once

#include <memory>

#include "render/device_types.h"

class QRegion;

class CRgn {
 public:
  CRgn();
  ~CRgn();
  CRgn(const CRgn& other);
  CRgn& operator=(const CRgn& other);

  // A region without a handle has never been given a shape.
  bool HasHandle() const { return m_hasHandle; }
  void DeleteObject();
  void CreateRectRgn(const RECT& rect);
  // Several polygons; `winding` unites them, otherwise alternate filling leaves overlaps out.
  void CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, bool winding);
  // Combines a and b with a clip mode (kRgnAnd, kRgnOr, kRgnXor, kRgnDiff, kRgnCopy: a).
  void CombineRgn(const CRgn& a, const CRgn& b, int mode);
  RECT GetRgnBox() const;
  bool IsEmpty() const;

  const QRegion& Get() const { return *m_region; }
  void Set(const QRegion& region);

 private:
  std::unique_ptr<QRegion> m_region;
  bool m_hasHandle = false;
};
