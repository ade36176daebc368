// The figures the DXF import collects before it draws anything: one container for the model space
// and one per block, each with a stack of matrices through which added figures pass.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "formats/dxf/import/dxf_matrix.h"

enum class DxfFigureKind { kPoint, kLine, kPolyline, kHatch, kText, kMesh, kPolyface };

// {colour word, weight, pattern} and {fore colour word, back colour word, pattern}, as the vector
// list's pen and brush records take them. Colour word 0 stands for "the inserting block's colour".
using DxfPen = std::array<int32_t, 3>;
using DxfBrush = std::array<int32_t, 3>;

struct DxfTextData {
  std::u16string text;
  // Origin, top left, top right, bottom right.
  std::array<DxfVector, 4> corners{};
  DxfVector normal{0, 0, 1};
  bool multiLine = false;
  // A multi-line text's corners 0 and 1 span its reference width; without one they only give its
  // direction.
  bool hasWidth = false;
  double height = 0.0;
  int32_t attachment = 1;
  bool upsideDown = false;
  bool backwards = false;
};

struct DxfFigure {
  DxfFigureKind kind = DxfFigureKind::kPoint;
  // Point: one; line: two; polyline, hatch, mesh and polyface: the vertices.
  std::vector<DxfVector> points;
  bool closed = false;
  bool filled = false;
  std::optional<DxfPen> pen;
  std::optional<DxfBrush> brush;
  // Hatch: the pattern's direction and angle in degrees.
  DxfVector direction{1, 0, 0};
  double patternAngle = 0.0;
  DxfTextData text;
  // Mesh: rows and columns; polyface: faces of up to four vertex numbers (1-based, negative for an
  // invisible edge, 0 ends the face).
  int32_t meshRows = 0;
  int32_t meshColumns = 0;
  std::vector<std::array<int32_t, 4>> faces;

  void Transform(const DxfMatrix& matrix);
};

class DxfFigureContainer {
 public:
  // Every point added is also counted in `sharedTotal` when given, so that an import can watch all
  // its containers at once.
  explicit DxfFigureContainer(size_t* sharedTotal = nullptr) : m_sharedTotal(sharedTotal) { m_stack.emplace_back(); }

  void PushMatrix() { m_stack.push_back(m_stack.back()); }
  // The bottom identity stays.
  void PopMatrix() {
    if (m_stack.size() > 1) m_stack.pop_back();
  }
  DxfMatrix& TopMatrix() { return m_stack.back(); }
  const DxfMatrix& TopMatrix() const { return m_stack.back(); }
  size_t StackDepth() const { return m_stack.size(); }

  // Transforms the figure by the top matrix and appends it; returns the appended figure.
  DxfFigure& AddFigure(DxfFigure figure);
  DxfFigure& AddPoint(DxfVector p);
  DxfFigure& AddLine(DxfVector p1, DxfVector p2);
  DxfFigure& AddPolyline(std::vector<DxfVector> points, bool closed, bool filled);
  // Appends a point to the last figure through the top matrix (the vertices of a POLYLINE).
  void AppendPoint(DxfVector p);

  // Copies of the other container's figures, each through this container's top matrix; returns the
  // index of the first copy.
  size_t AppendTransformedCopies(const DxfFigureContainer& other);

  std::vector<DxfFigure>& Figures() { return m_figures; }
  const std::vector<DxfFigure>& Figures() const { return m_figures; }
  DxfFigure* LastFigure() { return m_figures.empty() ? nullptr : &m_figures.back(); }
  // Every point held, so that an import can stop before the figures outgrow memory.
  size_t PointCount() const { return m_pointCount; }

 private:
  // A deque keeps existing matrices in place as the stack grows.
  std::deque<DxfMatrix> m_stack;
  void Count(size_t points) {
    m_pointCount += points;
    if (m_sharedTotal != nullptr) *m_sharedTotal += points;
  }
  std::vector<DxfFigure> m_figures;
  size_t m_pointCount = 0;
  size_t* m_sharedTotal = nullptr;
};

// Points a figure counts towards the import's limit.
size_t DxfFigurePointCount(const DxfFigure& figure);
