/*
 * Holds a pixel region in a QRegion and converts between RECTs, whose right and bottom edges are
 * exclusive, and QRect corners, which are inclusive. Each function that gives the region a shape
 * also sets the handle flag, even when the shape comes out empty, so an empty region and one
 * without a handle are different states. DeleteObject resets both.
 */
#include "render/region.h"

#include <QPolygon>
#include <QRegion>

CRgn::CRgn() : m_region(std::make_unique<QRegion>()) {}
// Defined here because the unique_ptr needs the complete QRegion, which the header only declares.
CRgn::~CRgn() = default;
CRgn::CRgn(const CRgn& other)
    : m_region(std::make_unique<QRegion>(*other.m_region)), m_hasHandle(other.m_hasHandle) {}
CRgn& CRgn::operator=(const CRgn& other) {
  *m_region = *other.m_region;
  m_hasHandle = other.m_hasHandle;
  return *this;
}

void CRgn::DeleteObject() {
  *m_region = QRegion();
  m_hasHandle = false;
}

// A RECT of 0, 0, 10, 5 becomes the corners (0, 0) and (9, 4), which is 10 by 5 pixels.
void CRgn::CreateRectRgn(const RECT& rect) {
  *m_region = QRegion(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)));
  m_hasHandle = true;
}

void CRgn::CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons,
                                bool winding) {
  QRegion result;
  const POINT* next = points;
  for (int i = 0; i < polygons; ++i) {
    QPolygon polygon;
    polygon.reserve(counts[i]);
    for (int k = 0; k < counts[i]; ++k) polygon << QPoint(next[k].x, next[k].y);
    // The polygons lie back to back in `points`, so the next one starts right after this one's
    // count.
    next += counts[i];
    QRegion part(polygon, winding ? Qt::WindingFill : Qt::OddEvenFill);
    result = winding ? result.united(part) : result.xored(part);
  }
  *m_region = result;
  m_hasHandle = true;
}

// Each result is complete before it is assigned, so this region may also be passed as a or b.
void CRgn::CombineRgn(const CRgn& a, const CRgn& b, int mode) {
  switch (mode) {
    case kRgnAnd: *m_region = a.m_region->intersected(*b.m_region); break;
    case kRgnOr: *m_region = a.m_region->united(*b.m_region); break;
    case kRgnXor: *m_region = a.m_region->xored(*b.m_region); break;
    case kRgnDiff: *m_region = a.m_region->subtracted(*b.m_region); break;
    default: *m_region = *a.m_region; break;
  }
  m_hasHandle = true;
}

RECT CRgn::GetRgnBox() const {
  const QRect box = m_region->boundingRect();
  if (box.isEmpty()) return RECT{};
  return RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
}

bool CRgn::IsEmpty() const { return m_region->isEmpty(); }

void CRgn::Set(const QRegion& region) {
  *m_region = region;
  m_hasHandle = true;
}
