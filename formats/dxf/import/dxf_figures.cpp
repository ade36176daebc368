/*
 * Stores imported figures in their final coordinates: each passes through the container's top
 * matrix once as it is added, and its points are counted at the same time. Pushing or changing a
 * matrix later therefore leaves figures already held as they are. A block's figures reach another
 * container as copies, which pass through that container's matrix in turn.
 */
#include "formats/dxf/import/dxf_figures.h"

#include <cmath>

void DxfFigure::Transform(const DxfMatrix& matrix) {
  if (matrix.IsIdentity()) return;
  for (DxfVector& p : points) matrix.TransformPoint(p);
  if (kind == DxfFigureKind::kHatch) {
    matrix.TransformDirection(direction);
    // The angle travels as a vector, so turning and mirroring both come out right: 30 degrees
    // turned by 90 becomes 120. A uniform scale does not matter, as atan2 uses only the ratio.
    DxfVector angle{std::cos(patternAngle * kDxfDegreesToRadians), std::sin(patternAngle * kDxfDegreesToRadians), 0};
    matrix.TransformDirection(angle);
    patternAngle = std::atan2(angle.y, angle.x) * kDxfRadiansToDegrees;
  } else if (kind == DxfFigureKind::kText) {
    // The normal stays as the entity gave it: the conversion reads it through the view alone.
    for (DxfVector& corner : text.corners) matrix.TransformPoint(corner);
  }
}

size_t DxfFigurePointCount(const DxfFigure& figure) {
  // A text's place lies in its four corners, not in points.
  return figure.kind == DxfFigureKind::kText ? 4 : figure.points.size();
}

DxfFigure& DxfFigureContainer::AddFigure(DxfFigure figure) {
  figure.Transform(TopMatrix());
  Count(DxfFigurePointCount(figure));
  m_figures.push_back(std::move(figure));
  // Valid only until the next figure is added, as the vector may then move its elements.
  return m_figures.back();
}

DxfFigure& DxfFigureContainer::AddPoint(DxfVector p) {
  DxfFigure figure;
  figure.kind = DxfFigureKind::kPoint;
  figure.points = {p};
  return AddFigure(std::move(figure));
}

DxfFigure& DxfFigureContainer::AddLine(DxfVector p1, DxfVector p2) {
  DxfFigure figure;
  figure.kind = DxfFigureKind::kLine;
  figure.points = {p1, p2};
  return AddFigure(std::move(figure));
}

DxfFigure& DxfFigureContainer::AddPolyline(std::vector<DxfVector> points, bool closed, bool filled) {
  DxfFigure figure;
  figure.kind = DxfFigureKind::kPolyline;
  figure.points = std::move(points);
  figure.closed = closed;
  figure.filled = filled;
  return AddFigure(std::move(figure));
}

void DxfFigureContainer::AppendPoint(DxfVector p) {
  if (m_figures.empty()) return;
  // Uses the matrix on top now, so it must still be the one the figure was added under.
  TopMatrix().TransformPoint(p);
  m_figures.back().points.push_back(p);
  Count(1);
}

size_t DxfFigureContainer::AppendTransformedCopies(const DxfFigureContainer& other) {
  const size_t first = m_figures.size();
  // The other container may be this one; its figures are counted before any is appended.
  const size_t count = other.m_figures.size();
  m_figures.reserve(first + count);
  for (size_t i = 0; i < count; ++i) {
    // The source figure stays unchanged. A container of three appended to itself copies 0 to 2
    // into 3 to 5 and returns 3.
    DxfFigure copy = other.m_figures[i];
    copy.Transform(TopMatrix());
    Count(DxfFigurePointCount(copy));
    m_figures.push_back(std::move(copy));
  }
  return first;
}
