// Spline runs: a spline start followed by knots, each knot ending one cubic Bezier piece. A knot
// holds its incoming control point; the outgoing one is its mirror through the knot, so the curve
// is smooth at every knot. The freehand tool fits runs to the pointer's path through the fit
// operations here.
#pragma once

#include "model/drawables/rows/geometry_row.h"

// What a document keeps for building spline rows: the smoothness of the automatic control points
// and, while the spline tool runs, the object it builds and the points collected so far.
struct CKVCreateSplineInfo {
  int32_t smoothness = 50;  // percent
  CKVObject* object = nullptr;
  std::vector<KV_DPOINT> points;
};

class CKVDocumentServices;
// The document's spline-creation settings.
CKVCreateSplineInfo GetSplineCreationInfo(CKVDocumentServices* document);

// Appends P0, then the cubic Bezier P0..P3 at t = k/32 for k = 0..32 (34 points).
void FlattenBezier(std::vector<KV_DPOINT>& out, const KV_DPOINT& p0, const KV_DPOINT& p1,
                   const KV_DPOINT& p2, const KV_DPOINT& p3);

class CKVSplineSegment : public CKVSegment {
 public:
  explicit CKVSplineSegment(CKVSegment* previous, uint8_t kind = kRowSplineKnot);
  CKVSplineSegment(CKVSegment* previous, const KV_DPOINT& point, uint8_t kind = kRowSplineKnot);

  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindSplineSegment, kind);
  }
  int32_t GetKindCode() const override { return kKindSplineSegment; }
  void SerializeCells(CKVBinArch& archive, CKVSIOwner* owner) override;

  void AssignSpline(const CKVSplineSegment& other);
  void RecompileFormulas(CKVSIOwner* owner, CKVSIOwner* context) override;
  std::unique_ptr<CKVSegment> Clone() const override;
  void VisitCells(const CellVisitor& visitor) override;
  void NotifyCellsChanged(CKVSIOwner* owner) override;
  KV_DPOINT GetPointOfKind(int32_t which) const override;
  void GetControlPoints(KV_DPOINT& in, KV_DPOINT& out, CKVSegment* next) override;
  void GetControlPoint(KV_DPOINT& out, int32_t which) override;
  void Flatten() override;
  bool HitTestHandle(const KV_DPOINT& tolerance, const KV_DPOINT& point, int32_t mode,
                     KVHandleHit& hit, CKVSegment* next) override;
  // A knot draws in every handle mode: its guide line, its vertex and its control handles.
  void DrawHandles(CKVTool& tool, CKVPlaceObject* shape, int32_t state, int32_t mode,
                   const KVPointSelectionList& selection, int32_t sectionIndex, int32_t rowIndex,
                   CKVSegment* next) override;
  void DrawControlLines(CKVTool& tool, int32_t mode, CKVPlaceObject* shape,
                        CKVSegment* next) override;
  void RecalcDependents(CKVCommandHistory* history, KVHandleHit& hit, CKVSIOwner* owner) override;
  void MoveHandle(KVHandleHit& hit, double dx, double dy, CKVPlaceObject* shape) override;
  void AddControlBounds(int32_t mode, KV_DRECT& rect, CKVSegment* next) override;
  void AddToBounds(KV_DPOINT& min, KV_DPOINT& max) override;
  void AddToTransformedBounds(KV_DRECT& rect, CKVPlaceObject* transformer) override;
  void RefitAfterSplit(CKVPlaceObject* shape, CKVSegment* neighbour,
                       CKVCommandHistory* history) override;
  void TakePreviousPoint() override;
  void TransferToShape(CKVPlaceObject* newShape, CKVPlaceObject* oldShape) override;
  void Translate(const KV_DPOINT& delta, CKVSIOwner* owner, CKVCommandHistory* history,
                 bool notify) override;
  void Scale(double factor) override;
  CKVDoubleProp* GetACell() override { return &m_a; }
  CKVDoubleProp* GetBCell() override { return &m_b; }

  KV_DPOINT GetControl() const { return {m_a.GetDouble(), m_b.GetDouble()}; }
  void SetControl(const KV_DPOINT& point);
  // The control point of the piece after this row: a start's own, a knot's mirror.
  KV_DPOINT GetOutgoingControl() const;
  const KV_DPOINT& GetFitPointValue() const { return m_fit; }

  // Records where the freehand path passed and places the neighbouring control points.
  virtual void SetFitPoint(CKVSegment* next, const KV_DPOINT& point, int32_t percent,
                           CKVSegment* nextOfNext);
  // Whether the path has left this piece: true asks for a new knot; false moved this row there.
  virtual bool FitPoint(CKVSegment* next, const KV_DPOINT& point, int32_t percent, double scale);
  // Places the control point from the neighbours and the smoothness percentage.
  virtual void AutoControlPoint(CKVSegment* next, int32_t percent);

 protected:
  bool IsStart() const { return GetKind() == kRowSplineStart; }
  static CKVSplineSegment* AsSpline(CKVSegment* row);
  static bool IsKnot(const CKVSegment* row);
  // Moves one cell by a delta unless its value is locked, marking it evaluated.
  static void MoveUnlessLocked(CKVDoubleProp& cell, double delta);
  // Deviation of `point` from the ray origin->fit point, and the tolerance it is held to.
  bool WithinTolerance(const KV_DPOINT& origin, const KV_DPOINT& point, int32_t percent,
                       double scale) const;

  CKVDoubleProp m_a;
  CKVDoubleProp m_b;
  KV_DPOINT m_fit;
};

class CKVSplineStart : public CKVSplineSegment {
 public:
  explicit CKVSplineStart(CKVSegment* previous) : CKVSplineSegment(previous, kRowSplineStart) {}
  CKVSplineStart(CKVSegment* previous, const KV_DPOINT& point)
      : CKVSplineSegment(previous, point, kRowSplineStart) {}

  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindSplineStart, kind); }
  int32_t GetKindCode() const override { return kKindSplineStart; }

  std::unique_ptr<CKVSegment> Clone() const override;
  KV_DPOINT GetPointOfKind(int32_t which) const override;
  void GetControlPoints(KV_DPOINT& in, KV_DPOINT& out, CKVSegment* next) override;
  void GetControlPoint(KV_DPOINT& out, int32_t which) override;
  void Flatten() override;
  bool HitTestHandle(const KV_DPOINT& tolerance, const KV_DPOINT& point, int32_t mode,
                     KVHandleHit& hit, CKVSegment* next) override;
  void MoveHandle(KVHandleHit& hit, double dx, double dy, CKVPlaceObject* shape) override;
  // Only when a knot follows: the guide line to the control point and its handle; the start's
  // vertex is the previous row's.
  void DrawHandles(CKVTool& tool, CKVPlaceObject* shape, int32_t state, int32_t mode,
                   const KVPointSelectionList& selection, int32_t sectionIndex, int32_t rowIndex,
                   CKVSegment* next) override;
  void AddControlBounds(int32_t mode, KV_DRECT& rect, CKVSegment* next) override;
  void AddToBounds(KV_DPOINT& min, KV_DPOINT& max) override;
  void AddToTransformedBounds(KV_DRECT& rect, CKVPlaceObject* transformer) override;
  void SetFitPoint(CKVSegment* knot, const KV_DPOINT& point, int32_t percent,
                   CKVSegment* nextOfKnot) override;
  void AutoControlPoint(CKVSegment* next, int32_t percent) override;
  // The freehand path extends the run at its start.
  bool FitStartPoint(CKVSegment* next, const KV_DPOINT& point, int32_t percent, double scale,
                     CKVSegment* nextOfNext);
};
