// One row of a geometry section: the vertex that ends a piece of a shape's outline (cells X and
// Y in the shape's local coordinates), the kind of piece in the low six bits of its flags, a link
// to the row before it and the piece flattened into a polyline. The kinds add their control cells
// and their own maths; drawing goes through the drawing port and is not part of the row.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/cells/link_cells.h"
#include "model/cells/property_ids.h"

class CKVBinArch;
class CKVCommandHistory;
class CKVTool;
class CKVPlaceObject;
class CKVSIOwner;
class CKVSegment;

// Row kinds: one bit each in the low six bits of a row's flags.
enum KVRowKind : uint8_t {
  kRowStart = 1,
  kRowLineTo = 2,
  kRowArcTo = 4,
  kRowEllipseTo = 8,
  kRowSplineKnot = 16,
  kRowSplineStart = 32,
};
inline constexpr uint8_t kRowKindMask = 0x3F;
inline constexpr uint8_t kRowMarks = 0xC0;  // changed (0x80) and tracked (0x40) drag marks

// What a handle hit test found, and what a drag of that handle carries along.
struct KVHandleHit {
  static constexpr uint32_t kVertex = 0x40;
  static constexpr uint32_t kControlPoint = 0x80;
  static constexpr uint32_t kOpenStart = 0x200;
  static constexpr uint32_t kOpenEnd = 0x400;
  static constexpr uint32_t kControlHandle = 0x800;
  static constexpr int32_t kStateNormal = 1;
  static constexpr int32_t kStateLocked = 3;
  static constexpr int32_t kStateSelected = 5;

  uint32_t kind = 0;
  int32_t section = -1;
  int32_t row = -1;
  // 0 the end point, 1 an arc's control point, 2 a spline's control point or the first aspect
  // handle, 3 a knot's mirrored control point or the second aspect handle.
  int32_t handle = -1;
  int32_t state = kStateNormal;
  std::vector<CKVSegment*> rows;  // arcs that touch a dragged vertex; not owned
};

// A handle the view has selected: flags (0x40 vertex, 0x80 control point, 0x200, 0x400, 0x800 as
// in a hit; 0x02 and 0x04 draw a vertex as the first or last one), section, row and handle number.
struct KVPointSelection {
  uint32_t flags = 0;
  int32_t section = -1;
  int32_t row = -1;
  int32_t handle = -1;
};
using KVPointSelectionList = std::vector<KVPointSelection>;

// Half sizes of a pick box; a point counts as on a handle with a slack of 1e-8.
bool PointInHandleBox(const KV_DPOINT& handle, const KV_DPOINT& tolerance, const KV_DPOINT& point);
// Grows the corners (min, max) by a point.
void WidenCorners(KV_DPOINT& min, KV_DPOINT& max, const KV_DPOINT& point);
// Grows a rectangle (left/top the minima) by a point.
void WidenRect(KV_DRECT& rect, const KV_DPOINT& point);

class CKVSegment : public CKVObject {
 public:
  using CellVisitor = std::function<void(CKVProperty& cell, KVPropertyId id)>;

  CKVSegment(uint8_t kind, CKVSegment* previous);
  CKVSegment(uint8_t kind, CKVSegment* previous, const KV_DPOINT& point);
  ~CKVSegment() override;

  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindSegment, kind); }
  int32_t GetKindCode() const override { return kKindSegment; }
  // The X cell, then the Y cell.
  void Serialize(CKVBinArch& archive) override;
  // The cells the kind stores, in their stored order, each through the owner's cell storage
  // (paint_cell_storage.h); the owner may be null.
  virtual void SerializeCells(CKVBinArch& archive, CKVSIOwner* owner);

  // Cells (value and formula), flags, previous link and points.
  virtual void Assign(const CKVSegment& other);
  virtual void RecompileFormulas(CKVSIOwner* owner, CKVSIOwner* context);
  virtual std::unique_ptr<CKVSegment> Clone() const = 0;
  virtual void VisitCells(const CellVisitor& visitor);

  KV_DPOINT GetEndPoint() const { return {m_x.GetDouble(), m_y.GetDouble()}; }
  // The end point, or a control point by handle number where the kind has one.
  virtual KV_DPOINT GetPointOfKind(int32_t which) const;
  virtual void Flatten() = 0;
  // How much finer than one chord per degree a curve must be drawn at this view scale.
  virtual double GetSmoothnessScale(double viewScale) const;
  const std::vector<KV_DPOINT>& GetPoints() const { return m_points; }
  // The shape's corner rounding rewrites the flattened points in place.
  std::vector<KV_DPOINT>& MutablePoints() { return m_points; }

  virtual bool HitTestHandle(const KV_DPOINT& tolerance, const KV_DPOINT& point, int32_t mode,
                             KVHandleHit& hit, CKVSegment* next) = 0;
  virtual void RecalcDependents(CKVCommandHistory* history, KVHandleHit& hit,
                                CKVSIOwner* owner) = 0;
  virtual void MoveHandle(KVHandleHit& hit, double dx, double dy, CKVPlaceObject* shape) = 0;
  virtual void AdjustHitInfo(KVHandleHit&) {}
  // Values only: nobody is told.
  virtual void SetEndPoint(double x, double y);
  virtual void GetControlPoints(KV_DPOINT&, KV_DPOINT&, CKVSegment*) {}
  virtual void GetControlPoint(KV_DPOINT&, int32_t) {}
  virtual void AddControlBounds(int32_t, KV_DRECT&, CKVSegment*) {}
  // ---- handle drawing (geometry_row_handles.cpp) ----
  // The row's handle glyphs in handle mode `mode`, selected ones by the view's selection; the
  // base draws the vertex in modes 5, 6, 7, 9 and 14, as start rows do.
  virtual void DrawHandles(CKVTool& tool, CKVPlaceObject* shape, int32_t state, int32_t mode,
                           const KVPointSelectionList& selection, int32_t sectionIndex,
                           int32_t rowIndex, CKVSegment* next);
  // The construction lines of the row's control points; none for most kinds.
  virtual void DrawControlLines(CKVTool&, int32_t, CKVPlaceObject*, CKVSegment*) {}
  // A grey hairline between two local points, which it leaves converted to world coordinates so
  // the caller can put glyphs on them.
  static void DrawGuideLine(CKVTool& tool, CKVPlaceObject* shape, KV_DPOINT& from, KV_DPOINT& to);

  virtual void AddToBounds(KV_DPOINT& min, KV_DPOINT& max) = 0;
  // With a transformer each point is taken to world coordinates first.
  virtual void AddToTransformedBounds(KV_DRECT& rect, CKVPlaceObject* transformer) = 0;
  // Aspect and angle of an elliptical arc; other rows answer (0, 0).
  virtual KV_DPOINT ComputeEllipseShape(double fx, double fy, CKVPlaceObject* shape);
  virtual void RefitAfterSplit(CKVPlaceObject*, CKVSegment*, CKVCommandHistory*) {}
  virtual void RecenterControlPoint(CKVPlaceObject*, CKVCommandHistory*) {}
  virtual void TakePreviousPoint();
  virtual void TransferToShape(CKVPlaceObject* newShape, CKVPlaceObject* oldShape);
  virtual void Translate(const KV_DPOINT& delta, CKVSIOwner* owner, CKVCommandHistory* history,
                         bool notify);
  virtual void NotifyCellsChanged(CKVSIOwner* owner);
  virtual void Rotate(const KV_DPOINT& centre, double angle, CKVSIOwner* owner,
                      CKVCommandHistory* history);
  virtual void SetFormulaRowNumber(int32_t) {}
  virtual void SetFormulaGeometryNumber(int32_t) {}
  // Appends the points in world coordinates; answers how many.
  int32_t AppendTransformedPoints(std::vector<KV_DPOINT>& out, CKVPlaceObject* shape) const;
  virtual void UnregisterCells(CKVSIOwner* owner, CKVCommandHistory* history);
  virtual void UnregisterFormulas(CKVSIOwner* owner);

  CKVDoubleProp* GetXCell() { return &m_x; }
  CKVDoubleProp* GetYCell() { return &m_y; }
  virtual CKVDoubleProp* GetACell() { return nullptr; }
  virtual CKVDoubleProp* GetBCell() { return nullptr; }
  virtual CKVDoubleProp* GetCCell() { return nullptr; }
  virtual CKVDoubleProp* GetDCell() { return nullptr; }
  virtual void Scale(double factor);
  void SetKind(uint8_t kind) { m_flags = static_cast<uint8_t>(kind | (m_flags & kRowMarks)); }
  uint8_t GetKind() const { return m_flags & kRowKindMask; }
  uint8_t GetFlags() const { return m_flags; }
  void SetFlags(uint8_t flags) { m_flags = flags; }

  // "1.Start": the row's number (from 1) and its kind's name, as grids caption it.
  std::u16string GetGridCaption(int32_t number) const;

  CKVSegment* GetPrevious() const { return m_previous; }
  void SetPrevious(CKVSegment* previous) { m_previous = previous; }
  // The previous row's end point; the own end point for a first row.
  KV_DPOINT GetStartPoint() const;

  // Makes the end point follow row (section, row) of the same shape by formula.
  void BindToRow(CKVSIOwner* owner, int32_t sectionIndex, int32_t rowIndex,
                 CKVCommandHistory* history);
  // Whether X and Y are single references to the given cells.
  bool IsBoundTo(const CKVProperty* xCell, const CKVProperty* yCell) const;

 protected:
  // One coordinate of a translation: skipped under a user formula, its formula recorded and
  // regenerated, the value moved.
  static void TranslateCell(CKVDoubleProp& cell, KVPropertyId id, double delta, CKVSIOwner* owner,
                            CKVCommandHistory* history, bool notify);
  // Sets a cell's value and lets the owner write its default formula (no undo).
  static void SetCellRelative(CKVDoubleProp& cell, KVPropertyId id, double value,
                              CKVSIOwner* owner, bool notify);
  // The base part of TransferToShape for one point held in two cells.
  static void TransferPoint(CKVDoubleProp& xCell, KVPropertyId xId, CKVDoubleProp& yCell,
                            KVPropertyId yId, CKVPlaceObject* newShape, CKVPlaceObject* oldShape);
  // A user formula is one the program did not generate.
  static bool HasUserFormula(const CKVProperty& cell) {
    return cell.HasFormula() && !cell.HasLinkFormula();
  }
  static bool BothLocked(const CKVProperty& a, const CKVProperty& b) {
    return a.IsValueLocked() && b.IsValueLocked();
  }
  void MarkCell(CKVDoubleProp& cell) { cell.SetRowMark(); }
  // The vertex glyph: kind 64 (2 or 4 when the selection marks the first or last vertex), state 3
  // when both cells are locked, 5 when selected.
  void DrawVertexGlyph(CKVTool& tool, CKVPlaceObject* shape, int32_t state,
                       const KVPointSelectionList& selection, int32_t sectionIndex,
                       int32_t rowIndex);
  // The state of handle `handle`: 5 when the selection names it, else the given one.
  static int32_t SelectedState(int32_t state, const KVPointSelectionList& selection,
                               int32_t sectionIndex, int32_t rowIndex, int32_t handle);
  static KV_DPOINT ToWorld(CKVPlaceObject* shape, KV_DPOINT point);

  CKVDoubleProp m_x;
  CKVDoubleProp m_y;
  uint8_t m_flags;
  CKVSegment* m_previous;  // not owned
  std::vector<KV_DPOINT> m_points;
};
