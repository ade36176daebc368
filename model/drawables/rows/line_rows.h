// The row that ends a straight segment (LineTo), a circular arc through a control point (ArcTo)
// or an elliptical arc through a control point (EllipseTo). One class serves all three; the kind
// changes in place, with undo. The circle maths live in arc_rows.cpp and arc_geometry.h, the
// ellipse maths and its generated formulas in ellipse_rows.cpp and ellipse_geometry.h.
#pragma once

#include <memory>

#include "model/cells/objects/commands/command.h"
#include "model/drawables/rows/geometry_row.h"

class CKVCommand;
struct KVArc;
struct KVEllipseArc;

// The control point and ellipse cells of an arc row, kept apart so a LineTo carries none.
struct KVArcCells {
  KVArcCells();
  CKVDoubleProp a;  // control point x
  CKVDoubleProp b;  // control point y
  CKVDoubleProp c;  // EllipseTo: x radius over y radius
  CKVDoubleProp d;  // EllipseTo: angle of the x axis
  KV_DPOINT reference;     // EllipseTo: a fourth point of the ellipse, as fractions of the size
  KV_DPOINT handleOffset;  // EllipseTo: the dragged aspect handle's offset from the control point
};

class CKVLineSegment : public CKVSegment {
 public:
  CKVLineSegment(uint8_t kind, CKVSegment* previous);
  // ArcTo and EllipseTo start with their control point on the end point (a straight arc).
  CKVLineSegment(uint8_t kind, CKVSegment* previous, const KV_DPOINT& point);
  ~CKVLineSegment() override;

  CKVLineSegment* AsLineSegment() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindLineSegment, kind); }
  int32_t GetKindCode() const override { return kKindLineSegment; }
  void SerializeCells(CKVBinArch& archive, CKVSIOwner* owner) override;

  void RecompileFormulas(CKVSIOwner* owner, CKVSIOwner* context) override;
  std::unique_ptr<CKVSegment> Clone() const override;
  void VisitCells(const CellVisitor& visitor) override;
  KV_DPOINT GetPointOfKind(int32_t which) const override;
  void Flatten() override;
  double GetSmoothnessScale(double viewScale) const override;
  bool HitTestHandle(const KV_DPOINT& tolerance, const KV_DPOINT& point, int32_t mode,
                     KVHandleHit& hit, CKVSegment* next) override;
  void RecalcDependents(CKVCommandHistory* history, KVHandleHit& hit, CKVSIOwner* owner) override;
  void MoveHandle(KVHandleHit& hit, double dx, double dy, CKVPlaceObject* shape) override;
  void AdjustHitInfo(KVHandleHit& hit) override;
  void GetControlPoints(KV_DPOINT& first, KV_DPOINT& second, CKVSegment* next) override;
  void DrawHandles(CKVTool& tool, CKVPlaceObject* shape, int32_t state, int32_t mode,
                   const KVPointSelectionList& selection, int32_t sectionIndex, int32_t rowIndex,
                   CKVSegment* next) override;
  // Handle mode 7 of an elliptical arc: the line between its aspect handles.
  void DrawControlLines(CKVTool& tool, int32_t mode, CKVPlaceObject* shape,
                        CKVSegment* next) override;
  void GetControlPoint(KV_DPOINT& out, int32_t which) override;
  void AddControlBounds(int32_t mode, KV_DRECT& rect, CKVSegment* next) override;
  void AddToBounds(KV_DPOINT& min, KV_DPOINT& max) override;
  void AddToTransformedBounds(KV_DRECT& rect, CKVPlaceObject* transformer) override;
  KV_DPOINT ComputeEllipseShape(double fx, double fy, CKVPlaceObject* shape) override;
  void RefitAfterSplit(CKVPlaceObject* shape, CKVSegment* next,
                       CKVCommandHistory* history) override;
  void RecenterControlPoint(CKVPlaceObject* shape, CKVCommandHistory* history) override;
  void TransferToShape(CKVPlaceObject* newShape, CKVPlaceObject* oldShape) override;
  void Translate(const KV_DPOINT& delta, CKVSIOwner* owner, CKVCommandHistory* history,
                 bool notify) override;
  void Rotate(const KV_DPOINT& centre, double angle, CKVSIOwner* owner,
              CKVCommandHistory* history) override;
  // The shape's frame changed while the geometry stays: the reference point and formula centre
  // are re-expressed in the new size.
  void Rescale(double oldWidth, double newWidth, double oldHeight, double newHeight,
               const KV_DPOINT& offset, CKVSIOwner* owner, CKVCommandHistory* history);
  void SetFormulaRowNumber(int32_t number) override;
  void SetFormulaGeometryNumber(int32_t number) override;
  CKVDoubleProp* GetACell() override;
  CKVDoubleProp* GetBCell() override;
  CKVDoubleProp* GetCCell() override;
  CKVDoubleProp* GetDCell() override;
  void Scale(double factor) override;

  void AssignLine(const CKVLineSegment& source);
  void SetControlPoint(double x, double y, CKVSIOwner* owner);
  KV_DPOINT GetControlPointValue() const;
  void PlaceControlAtArcMiddle(CKVSIOwner* owner);
  void ResetEllipseControl(double x, double y, CKVSIOwner* owner);
  void MakeQuarterEllipse(double x, double y);
  void WriteEllipseFormulas(CKVPlaceObject* shape);
  void WriteEllipseFormulasAt(CKVPlaceObject* shape, int32_t geometry, int32_t row, double x,
                              double y);
  void MakeElliptical(CKVPlaceObject* shape, int32_t geometry, int32_t row,
                      CKVCommandHistory* history);
  void ResetReferencePoint(CKVPlaceObject* shape);
  void SetFormulaCentre(double fx, double fy);
  bool GetFormulaCentre(double& fx, double& fy) const;
  KV_DPOINT GetReferencePoint() const;
  void SetReferencePoint(const KV_DPOINT& point);
  // Command 61: the reference point as it is now; null for a row without the cells.
  std::unique_ptr<CKVCommand> MakeReferencePointCommand();
  // Undoes one of the row's own commands (reference point, kind changes), recording the way
  // back; false for a command of another type or target, or one that no longer fits the row.
  bool ReplayCommand(CKVCommand& command, CKVCommandHistory* history);

  // ---- kind changes, each recording the command that undoes it ----
  void AttachArcCells(CKVCommandHistory* history, CKVSIOwner* owner,
                      std::unique_ptr<KVArcCells> block);
  void AttachEllipseCells(CKVCommandHistory* history, CKVSIOwner* owner,
                          std::unique_ptr<KVArcCells> block);
  void LineToArc(CKVCommandHistory* history, CKVSIOwner* owner);
  void ArcToLine(CKVCommandHistory* history, CKVSIOwner* owner);
  void EllipseToLine(CKVCommandHistory* history, CKVSIOwner* owner);
  void ToLine(CKVCommandHistory* history, CKVSIOwner* owner);
  void ArcToEllipseCells(CKVCommandHistory* history, CKVSIOwner* owner);
  void EllipseToArc(CKVCommandHistory* history, CKVSIOwner* owner);
  // A curve that has become a line or a circle turns into the simpler kind; answers the kind.
  uint8_t SimplifyCurve(CKVSIOwner* owner, CKVCommandHistory* history, bool keepEllipse);

  bool IsStraight() const;
  // The circle through the previous end point, the control point and the end point.
  bool GetArcCenter(KVArc& arc) const;
  bool GetEllipseArc(KVEllipseArc& arc) const;
  void MoveControlPointBy(double dx, double dy, CKVSIOwner* owner);
  bool HasArcCells() const { return m_cells != nullptr; }
  // One end moves by `delta` while `fixed` stays: the similarity that carries `moving` along is
  // applied to the control point and, for an ellipse, to its angle, reference point and centre.
  void CarryAlong(const KV_DPOINT& fixed, const KV_DPOINT& moving, const KV_DPOINT& delta,
                  CKVPlaceObject* shape);

 private:
  bool IsArcKind() const { return GetKind() == kRowArcTo || GetKind() == kRowEllipseTo; }
  bool IsEllipse() const { return GetKind() == kRowEllipseTo && m_cells != nullptr; }
  // The aspect handles K +- f (cos D, sin D); f capped at 16000 where asked.
  void GetAspectHandles(KV_DPOINT& first, KV_DPOINT& second, bool capped) const;
  // Sets A and B with their formulas removed (recorded) and written again.
  void ReplaceControlPoint(const KV_DPOINT& point, CKVPlaceObject* shape,
                           CKVCommandHistory* history);
  // C and D rewritten as formulas after the reference point was taken to shape coordinates.
  void RewriteEllipseFormulas(CKVPlaceObject* shape, CKVCommandHistory* history);
  void RecordEllipseState(CKVCommandHistory* history, CKVSIOwner* owner);
  void ResetCell(CKVDoubleProp& cell, KVPropertyId id, CKVSIOwner* owner,
                 CKVCommandHistory* history);
  void NoteEllipseCells(CKVSIOwner* owner);
  void RefreshFormulaCentre(CKVPlaceObject* shape);
  void MoveVertex(KVHandleHit& hit, double dx, double dy, CKVPlaceObject* shape);
  void DragAspectHandle(double dx, double dy, CKVPlaceObject* shape);

  std::unique_ptr<KVArcCells> m_cells;
};

// Payload of commands 126 and 129: the control cells a change to LineTo took away. Undo hands
// the block back to its row, after which the record no longer owns it.
struct KVArcCellsRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kFirstWordObject;
  std::unique_ptr<KVArcCells> block;
  void ReleaseOwned() { (void)block.release(); }
};

// The evaluation behind _ELLIPSE_ASPECT (angle false) and _ELLIPSE_ANGLE (angle true): the row
// (geometry, row numbered from 1) of a shape; false for anything that is not an elliptical arc
// row of a shape.
bool EvaluateEllipseFunction(CKVObject* owner, double fx, double fy, int32_t geometry, int32_t row,
                             bool angle, double& out);
