// The placement part of every drawable and text block: pin, size, angle, flips and local pin,
// and the conversions between the object's frame, its parent's and the page's.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "model/cells/objects/common_object.h"
#include "model/placed/end_points.h"

class CKVCommand;
class CKVGuide;
class CKVTool;
class CKVSITable;
struct KV_DQUAD;

// The handle a hit test found: kind 1 size handle, 2 begin point, 4 end point, 8 pin, 256
// rotation handle; index the handle number 0-7, 0 begin / 1 end, -1 for the pin.
struct KVPlaceHandleHit {
  int32_t kind = 0;
  int32_t index = 0;
};

// What a resize drag step is told: the handle grabbed, the modifier bits (bits 0 and 1 turn the
// proportional rule around) and the size when the drag began.
struct KVResizeRequest {
  KVPlaceHandleHit hit;
  int32_t modifiers = 0;
  double startWidth = 0.0;
  double startHeight = 0.0;
};

class CKVPlaceObject : public CKVCommonObj, public virtual CKVTransformer {
 public:
  // The double-click action code (DblClick); only drawables keep one.
  virtual void SetDblClickAction(CKVCommandHistory* /*history*/, uint8_t /*code*/) {}
  // Bits of the change word beyond bit 0.
  static constexpr uint32_t kSizeChanged = 0x2;
  static constexpr uint32_t kFrameStale = 0x4;

  explicit CKVPlaceObject(CKVPaintOwner* parent = nullptr);
  CKVPlaceObject(CKVPaintOwner* parent, KV_DPOINT pin);
  // The local pin takes the centre.
  CKVPlaceObject(CKVPaintOwner* parent, KV_DPOINT pin, double width, double height);

  CKVPlaceObject* AsPlaceObject() override { return this; }
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindPlaceObject, kind);
  }
  int32_t GetKindCode() const override { return kKindPlaceObject; }

  // The local pins follow the size (generated Width*0.5, Height*0.5); the parent may bind the
  // placement cells; the local frame is rebuilt.
  void Initialize() override;
  void Clear(bool detach) override;
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;
  void RecalcAll() override;
  bool MarkChanged(CKVProperty* cell) override;
  void PrefetchChangeState() const override;
  bool OnChangesCommitted() override;
  // Whether no placement cell of the object or of a container above it waits to be recalculated,
  // so that a box read from them changes only after a cell is marked changed.
  bool PlacementSettled();
  void RecompileFormulas(CKVSIOwner* source, CKVCommandHistory* history) override;
  // Leaving the drawing for the history: notes which end and placement formulas were current.
  void NoteEvaluatedCells();
  // Back from the history: evaluates again the formulas noted current, so they read as before.
  void RecalculateStaleCells();
  void RecompileEventFormulas(CKVSIOwner* source, CKVCommandHistory* history);
  KV_DPOINT GetDefaultLocPin() override;
  int32_t GetDragMode() const override { return m_dragMode; }

  // ---- transforms ----
  void LocalToParent(KV_DPOINT& point) override;
  void ParentToLocal(KV_DPOINT& point) override;
  void LocalToWorld(KV_DPOINT& point) override;
  void WorldToLocal(KV_DPOINT& point) override;
  double AngleToWorld(double angle) override;
  double AngleFromWorld(double angle) override;
  void FlipsToWorld(bool& flipX, bool& flipY) override;

  // ---- points and bounds ----
  KV_DPOINT GetWorldPin();
  // Grows the rectangle by (0, 0, Width, Height), a side below 1 counted one unit longer.
  void GetLocalBounds(KV_DRECT& rect);
  KV_DRECT GetWorldBounds();
  KV_DRECT GetWorldFrameBounds();
  // The world bounds grown on every side by the document's routing margin.
  KV_DRECT GetObstacleBounds();
  // Both boxes from one pass over the transforms.
  void GetWorldAndObstacleBounds(KV_DRECT& world, KV_DRECT& obstacle);
  // The frame is the box (0, 0, Width, Height); a text block's is its laid-out lines.
  virtual void UpdateLocalFrame();
  const KV_DRECT& GetLocalFrame() const { return m_frame; }
  // Grows the rectangle by the world corners of the local frame, taken into the frame owner's
  // coordinates when one is given.
  void ExtendBounds(KV_DRECT& rect, CKVTransformer* frameOwner);
  // Grows the rectangle (local coordinates) by the local frame and answers its corners taken to
  // the page, then into the frame owner's coordinates when one is given, ordered min then max.
  void GetFrameBoundsIn(KV_DRECT& rect, CKVTransformer* frameOwner);
  // The world bounds of the local frame as its top-left and bottom-right corners.
  void GetWorldBoundsCorners(KV_DPOINT& topLeft, KV_DPOINT& bottomRight);
  // Cells, formulas, frame, drag mode and flags of the source.
  void CopyPlacement(const CKVPlaceObject& source);
  bool IsOneDimensional() const { return (m_flags & 1) != 0; }

  CKVDoubleProp& GetWidthCell() { return m_width; }
  CKVDoubleProp& GetHeightCell() { return m_height; }
  CKVDoubleProp& GetAngleCell() { return m_angle; }
  CKVDoubleProp& GetPinXCell() { return m_pinX; }
  CKVDoubleProp& GetPinYCell() { return m_pinY; }
  CKVBoolProp& GetFlipXCell() { return m_flipX; }
  CKVBoolProp& GetFlipYCell() { return m_flipY; }
  CKVDoubleProp& GetLocPinXCell() { return m_locPinX; }
  CKVDoubleProp& GetLocPinYCell() { return m_locPinY; }
  CKVEventProp& GetEventMoveCell() { return m_eventMove; }

  // Stores the nine values straight into the cells: no formula removal, undo or change note.
  struct Placement {
    double pinX = 0.0, pinY = 0.0, width = 0.0, height = 0.0, angle = 0.0;
    double locPinX = 0.0, locPinY = 0.0;
    bool flipX = false, flipY = false;
  };
  void SetPlacementDirect(const Placement& placement);

  // ---- locks (lock indexes 0-14; a bare placed object has none) ----
  static constexpr int32_t kLockAspect = 0, kLockRotate = 1, kLockMoveX = 3, kLockMoveY = 4,
                           kLockWidth = 5, kLockHeight = 6, kLockBegin = 8, kLockEnd = 9,
                           kLockFlipX = 12, kLockFlipY = 13;
  bool IsLocked(int32_t index);
  // The lock cell of the id; null for an object without locks.
  virtual CKVBoolProp* GetLockCell(KVPropertyId /*id*/) { return nullptr; }
  // The lock's value; false without locks. Kinds that make their lock cells on demand answer
  // it without making them.
  virtual bool GetLockValue(KVPropertyId id) {
    const CKVBoolProp* cell = GetLockCell(id);
    return cell != nullptr && cell->GetBool();
  }
  // The ResizeBehavior code (1: the size stays when the parent is resized); 0 for an object
  // that keeps none.
  virtual uint8_t GetResizeBehaviourCode() { return 0; }
  // A line drawn by one geometry section of two rows: its pin formulas follow the ends.
  virtual bool IsTwoPointLine() { return false; }

  // ---- one-dimensional objects (place_object_ends.cpp) ----
  CKVEndPoints* GetEndPoints() const { return m_endPoints.get(); }
  CKVGlueInfo* GetGlueInfo() const { return m_glueInfo.get(); }
  // Creates the end-point record when absent.
  CKVEndPoints& EnsureEndPoints();
  // Makes the object one-dimensional with these ends (parent coordinates), without undo.
  void InitEndPoints(double beginX, double beginY, double endX, double endY);
  void MakeOneDimensional(CKVCommandHistory* history);
  void MakeTwoDimensional(CKVCommandHistory* history);
  // Moves one end to a world point, detaching its glue; false when the end may not move.
  bool SetBeginPoint(double x, double y, CKVCommandHistory* history);
  bool SetEndPoint(double x, double y, CKVCommandHistory* history);
  // The ends in world coordinates; the pin for an object without end points.
  KV_DPOINT GetWorldBegin();
  KV_DPOINT GetWorldEnd();
  void SetGPinXFormula(CKVCommandHistory* history, const std::u16string& text);
  void SetGPinYFormula(CKVCommandHistory* history, const std::u16string& text);
  void SetBeginXFormula(CKVCommandHistory* history, const std::u16string& text);
  void SetBeginYFormula(CKVCommandHistory* history, const std::u16string& text);
  void SetEndXFormula(CKVCommandHistory* history, const std::u16string& text);
  void SetEndYFormula(CKVCommandHistory* history, const std::u16string& text);
  void SetConnectTypeBegin(int32_t link, uint8_t type, CKVCommandHistory* history);
  void SetConnectTypeEnd(int32_t link, uint8_t type, CKVCommandHistory* history);
  void ResetBeginLink();
  void ResetEndLink();
  void EnsureGlueInfo(CKVCommandHistory* history, std::unique_ptr<CKVGlueInfo> record);
  void RemoveGlueInfo(CKVCommandHistory* history, bool discard);
  void AttachGlueInfo(std::unique_ptr<CKVGlueInfo> record) { m_glueInfo = std::move(record); }
  std::unique_ptr<CKVGlueInfo> DetachGlueInfo() { return std::move(m_glueInfo); }
  void AttachEndPoints(CKVCommandHistory* history, std::unique_ptr<CKVEndPoints> record);
  void RemoveEndPoints(CKVCommandHistory* history, bool discard);
  void SetOneDimensional(CKVCommandHistory* history);
  void ClearOneDimensional(CKVCommandHistory* history);
  // ---- storage (place_object_ends.cpp) ----
  // Cells go through `owner`; without one they store themselves as they are.
  // The whole placement as one section: the placement cells and end points, the event cells,
  // the local frame, the flags byte and the glue information.
  void SerializePlacement(CKVBinArch& archive, CKVSIOwner* owner);
  // Binds the read formulas of the placement, event, end-point and glue cells.
  void BindPlacementFormulas();
  // The values of the dynamic glue functions: the end on its target's side, in this object's
  // parent coordinates; the current value without a target.
  double EvalConnectBeginX(CKVPlaceObject* beginTarget, CKVPlaceObject* endTarget, int32_t type);
  double EvalConnectBeginY(CKVPlaceObject* beginTarget, CKVPlaceObject* endTarget, int32_t type);
  double EvalConnectEndX(CKVPlaceObject* beginTarget, CKVPlaceObject* endTarget, int32_t type);
  double EvalConnectEndY(CKVPlaceObject* beginTarget, CKVPlaceObject* endTarget, int32_t type);
  // The automatic side of an end: 0 bottom, 1 top, 2 left, 3 right, anything else none.
  virtual int32_t QueryGlueBegin();
  virtual int32_t QueryGlueEnd();
  // The side glued to a guide through GPinX (GPinY), or -1; the guide's id under the same test.
  int32_t GetGuideGlueX();
  int32_t GetGuideGlueY();
  int32_t GetGuideIdX();
  int32_t GetGuideIdY();
  bool IsSideGlued(int32_t side);
  // The pin coordinate that puts the side onto the guide (the value of GLUETOSERVICE).
  double GetSideCoordinate(CKVServiceObj* guide, int32_t side);
  void RecordGuideGlueFormulas(CKVCommandHistory* history);
  // Re-derives (keep false: the default, true: keeping the proportions) the formula of one of
  // the placement cells; other ids clear the formula with undo.
  virtual void ResetCellFormula(CKVProperty* cell, KVPropertyId id, bool keep,
                                CKVCommandHistory* history);
  // The links of a 1-D drawable enter (leave) the document's glue index.
  void AnnounceGlueLinks(bool entering);
  // The object table's placement grids: kSectionTransform, kSectionEndPoints and
  // kSectionGlueInfo; null for other kinds and for a record the object does not have.
  std::unique_ptr<CKVSITable> BuildSectionGrid(int32_t kind);

  // ---- glue (place_object_glue.cpp) ----
  void GlueBegin(CKVPlaceObject* target, const KVGlueRequest& request, bool updateIndex);
  void GlueEnd(CKVPlaceObject* target, const KVGlueRequest& request, bool updateIndex);
  virtual int32_t ApplyGlueBegin(const KVGlueRequest* request);
  virtual int32_t ApplyGlueEnd(const KVGlueRequest* request);
  virtual int32_t UnglueBegin(CKVCommandHistory* history, bool apply);
  virtual int32_t UnglueEnd(CKVCommandHistory* history, bool apply);
  // The begin step of rotating a 1-D object; `centre` in parent coordinates or null.
  virtual int32_t DisconnectAll(CKVCommandHistory* history, const KV_DPOINT* centre);
  // 0 none, 1 dynamic glue, 2 glue to a connection point.
  int32_t GetBeginGlueKind();
  int32_t GetEndGlueKind();
  int32_t GetBeginConnectionPoint();
  int32_t GetEndConnectionPoint();
  bool IsBeginXGlued();
  bool IsBeginYGlued();
  bool IsEndXGlued();
  bool IsEndYGlued();
  void ReleaseBeginX();
  void ReleaseBeginY();
  void ReleaseEndX();
  void ReleaseEndY();
  // The 1-based number of the connection-point row that holds the cell, one past the last row
  // when none does; a bare placed object has no rows.
  virtual int32_t ConnectionRowNumberOf(const CKVProperty* /*cell*/) const { return 1; }
  // Whether the object lies inside this one at any depth (a group's members).
  virtual bool HoldsMemberDeep(const CKVPlaceObject* /*object*/) const { return false; }

  // ---- hit tests, handles and drags (place_object_drag.cpp) ----
  // A drawable on a hidden layer is not hit.
  virtual bool IsHitTestable() { return true; }
  // Drawables may hide their selection handles (ShowObjHandles).
  virtual bool ShowsObjHandles() { return true; }
  virtual CKVPlaceObject* HitTest(const KV_DQUAD& quad);
  // The view's point test: the frame grown by the tool's pick tolerance; drawables refine it.
  virtual CKVPlaceObject* HitTestRect(const CKVTool& tool, const KV_DPOINT& worldPoint);
  CKVPlaceObject* HitTestRect(KV_DPOINT tolerance, KV_DPOINT worldPoint);
  CKVPlaceObject* HitTestBorder(KV_DPOINT tolerance, KV_DPOINT worldPoint);
  virtual CKVPlaceObject* TrackHandle(KV_DPOINT tolerance, KV_DPOINT worldPoint, int32_t handleSet,
                                      KVPlaceHandleHit& hit);
  CKVPlaceObject* FindSizeHandleAt(KV_DPOINT tolerance, KV_DPOINT worldPoint, int32_t handleSet,
                                   KVPlaceHandleHit& hit);
  CKVPlaceObject* FindPinHandleAt(KV_DPOINT tolerance, KV_DPOINT worldPoint, KVPlaceHandleHit& hit);
  CKVPlaceObject* FindCornerHandleAt(KV_DPOINT tolerance, KV_DPOINT worldPoint, KVPlaceHandleHit& hit);
  // The drag protocol. Modes 0-5 take the world displacement since the previous step (`delta`);
  // 6, 7 a rotation centre in parent coordinates (or null) and the angle increment (`extra`);
  // 8, 9 the resize request and the total world displacement since the drag began.
  int32_t BeginDrag(CKVCommandHistory* history, int32_t mode, const KVResizeRequest* request,
                    const KV_DPOINT* centre);
  int32_t Drag(KV_DPOINT delta, const KV_DPOINT* centre, double angleIncrement,
               const KVResizeRequest* request);
  int32_t EndDrag(const KVGlueRequest* glue, const KVResizeRequest* request);
  int32_t BeginMovePin(CKVCommandHistory* history);
  int32_t MovePinBy(KV_DPOINT delta, bool forced);
  int32_t EndMovePin();
  int32_t BeginMoveEnds(CKVCommandHistory* history);
  virtual int32_t MoveEndsBy(KV_DPOINT delta);
  int32_t EndMoveEnds();
  virtual int32_t MoveBeginBy(KV_DPOINT delta);
  virtual int32_t MoveEndBy(KV_DPOINT delta);
  int32_t BeginMovePinHandle(CKVCommandHistory* history);
  int32_t MovePinHandleBy(KV_DPOINT delta);
  int32_t EndMovePinHandle();
  // The rotation steps are virtual so that an object that never turns can refuse them.
  virtual int32_t Rotate(CKVCommandHistory* history, const KV_DPOINT* centre);
  virtual void RotateBy(double increment, const KV_DPOINT* centre);
  virtual void RotateEndsBy(double increment, const KV_DPOINT* centre);
  virtual int32_t EndRotateEnds();
  int32_t BeginResize(CKVCommandHistory* history, const KVResizeRequest& request);
  int32_t ResizeStep(const KVResizeRequest& request, KV_DPOINT totalDelta);
  int32_t EndResize(const KVResizeRequest& request);
  int32_t BeginResizeHeight(CKVCommandHistory* history);
  int32_t ResizeHeightStep(const KVResizeRequest& request, KV_DPOINT totalDelta);
  int32_t EndResizeHeight();

  // ---- the frame in a view (place_object_view.cpp) ----
  virtual bool HasFrame() { return true; }
  // The outline through the tool's port in device coordinates: the line between the ends of a
  // 1-D object, the closed frame of a 2-D one.
  void DrawFrameLines(CKVTool& tool);
  void DrawFrame(CKVTool& tool);
  // Flag bit 0: visible whatever else holds.
  bool IsVisibleIn(const CKVTool& tool, uint32_t flags);
  void AddToUpdateArea(CKVTool& tool, bool withExtras);
  // The handle glyphs of a handle set (0, 8, 10, 19 selection; 1 rotation; 3 pin and rotation;
  // 12, 18 corners), each in its state: 3 protected, 4 glued, 5 highlighted, 6 locked, 9 a
  // linked end on an automatic side, the default state otherwise.
  virtual void DrawHandles(CKVTool& tool, int32_t handleSet, int32_t defaultState,
                           const std::vector<KVPlaceHandleHit>& highlights);
  void DrawHandleGlyphs(CKVTool& tool, int32_t defaultState,
                        const std::vector<KVPlaceHandleHit>& highlights, int32_t mode);

  // ---- handles and placement commands (place_object_handles.cpp) ----
  static KV_DPOINT HandlePointOf(int32_t handle, double width, double height);
  KV_DPOINT GetHandlePoint(int32_t handle);
  KV_DPOINT GetLocalCentre();
  int32_t ResizeByHandle(int32_t handle, KV_DPOINT worldDelta, bool keepProportions,
                         CKVCommandHistory* history);
  void ResizeWidth(CKVCommandHistory* history, double width);
  void ResizeHeight(CKVCommandHistory* history, double height);
  bool ResizeAnchored(KV_DPOINT size, int32_t hAnchor, int32_t vAnchor,
                      CKVCommandHistory* history);
  bool SetWidth(CKVCommandHistory* history, double value);
  bool SetHeight(CKVCommandHistory* history, double value);
  bool SetPinX(CKVCommandHistory* history, double value);
  bool SetPinY(CKVCommandHistory* history, double value);
  bool SetSize(CKVCommandHistory* history, KV_DPOINT size);
  void MovePinTo(KV_DPOINT localPoint, CKVCommandHistory* history);
  void MoveBy(KV_DPOINT worldDelta, CKVCommandHistory* history);
  void MovePinToWorld(double x, double y, CKVCommandHistory* history);
  bool FlipHorizontal(CKVCommandHistory* history, bool angleToo);
  bool FlipVertical(CKVCommandHistory* history, bool angleToo);
  void FlipHorizontalAbout(double x, CKVCommandHistory* history);
  void FlipVerticalAbout(double y, CKVCommandHistory* history);
  bool RotateAroundPin(CKVCommandHistory* history, double delta);
  bool RotateAroundPoint(CKVCommandHistory* history, double delta, KV_DPOINT centre);
  bool SetAngle(CKVCommandHistory* history, double angle);
  // Another parent takes the object over where it stands: pin, ends and angle are converted from
  // the old parent's frame into the new one's. Leaving (null), entering from no parent or the
  // same parent again only link.
  bool SetParent(CKVPaintOwner* parent) override;
  // The placement cells take the parent's generated links again.
  void ReannounceToParent();
  // An embedded object never turns.
  virtual bool CanRotate();
  bool ScaleBy(double factor);
  void RestorePinAndSize(double pinX, double pinY, double width, double height);
  bool MatchesParentFrame();
  bool SnapToFrame(KV_DPOINT point, double tx, double ty, double tolerance, KV_DPOINT& out);
  std::unique_ptr<CKVCommand> MakeAngleCommand();
  std::unique_ptr<CKVCommand> MakeRotateCommand(KV_DPOINT centre);
  std::unique_ptr<CKVCommand> MakePinAndSizeCommand();
  std::unique_ptr<CKVCommand> MakeLocalPinCommand();
  std::unique_ptr<CKVCommand> MakePlacementCommand();
  std::unique_ptr<CKVCommand> MakeFlipXCommand(bool angleToo);
  std::unique_ptr<CKVCommand> MakeFlipYCommand(bool angleToo);
  std::unique_ptr<CKVCommand> MakeBeginPointCommand();
  std::unique_ptr<CKVCommand> MakeEndPointCommand();
  // Replays a command of the placement, end-point and glue types this object recorded; false
  // for any other type.
  bool ReplayPlacementCommand(CKVCommand& command, CKVCommandHistory* history);

 private:
  void SerializeFlagsAndGlue(CKVBinArch& archive, CKVSIOwner* owner);
  // Hands the cell to the parent's release (flag 1: a zero reference drops the formula).
  void ReleaseCell(CKVProperty* cell, KVPropertyId id, int32_t flag, CKVCommandHistory* history);
  // Takes a world displacement to a new parent point for a point given in parent coordinates.
  KV_DPOINT MovedParentPoint(KV_DPOINT parentPoint, KV_DPOINT worldDelta);
  void SetConnectType(bool begin, int32_t link, uint8_t type, CKVCommandHistory* history);
  void GlueOneEnd(bool begin, CKVPlaceObject* target, const KVGlueRequest& request, bool updateIndex);
  int32_t UnglueOneEnd(bool begin, CKVCommandHistory* history, bool apply);
  int32_t GetGlueKindOf(bool begin);
  double EvalConnect(bool begin, bool wantX, CKVPlaceObject* target, int32_t type);
  int32_t GetGuideSide(bool x, bool wantId);
  bool MoveOneEndBy(bool begin, KV_DPOINT delta);
  bool SetOneEndPoint(bool begin, double x, double y, CKVCommandHistory* history);
  bool FlipAbout(bool horizontal, double axis, CKVCommandHistory* history);
  void MoveIntoParent(CKVPaintOwner* oldParent, CKVPaintOwner* newParent);
  void ReleaseSizeCellsToParent();
  bool Flip(bool horizontal, CKVCommandHistory* history, bool angleToo);
  CKVDocumentServices* DocumentOfParent();
  // Whether the document's glue index links this object's begin (end) to a target.
  bool HasEndLink(bool begin);
  void LinkFormula(CKVDoubleProp& pin, KVPropertyId pinId, CKVDoubleProp& size,
                   KVPropertyId sizeId, bool keep, CKVCommandHistory* history);

 protected:
  void SetLocalFrame(const KV_DRECT& frame) { m_frame = frame; }
  // The drag mode under way; -1 when none.
  void SetDragMode(int32_t mode) { m_dragMode = mode; }
  // The points from the frame to the world, each as LocalToWorld takes it, the placement read
  // once for all: for kinds that keep this object's own step to the parent (a text block does
  // not). A point test converts whole outlines.
  void PlacedToWorld(KV_DPOINT* points, size_t count);

 private:
  // This object's own step to the parent, for each point.
  void StepToParent(KV_DPOINT* points, size_t count);
  // Width, Height, Angle, GPinX, GPinY, FlipX, FlipY, LocPinX, LocPinY: the order of their ids.
  std::array<CKVProperty*, 9> PlacementCells();
  std::vector<CKVProperty*> EndAndPlacementCells();

  int32_t m_dragMode = -1;
  CKVEventProp m_eventMove;      // EventMove
  CKVEventProp m_eventResize;    // EventResize
  CKVEventProp m_eventDblClick;  // EventDblClick
  CKVDoubleProp m_width;
  CKVDoubleProp m_height;
  CKVDoubleProp m_angle;
  CKVDoubleProp m_pinX;
  CKVDoubleProp m_pinY;
  CKVBoolProp m_flipX;
  CKVBoolProp m_flipY;
  CKVDoubleProp m_locPinX;
  CKVDoubleProp m_locPinY;
  uint8_t m_flags = 0;  // bit 0: one-dimensional
  KV_DRECT m_frame;
  std::unique_ptr<CKVEndPoints> m_endPoints;
  uint16_t m_evaluatedWhenDetached = 0;  // bits: the four ends, then the placement cells
  std::unique_ptr<CKVGlueInfo> m_glueInfo;
};
