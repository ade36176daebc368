// The drawable objects as far as the object base needs them: their kinds, their casts and their
// id part. Their cells, drawing and storage come with the paint classes themselves.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "model/custom_prop.h"
#include "model/paint_rows.h"
#include "model/place_object.h"
#include "model/ref_cells.h"

class CBProgram;
class CKVCommand;
class CKVGeometry;
class CKVMasterObject;
class CKVSITable;
class CKVTool;
class CKVSegment;
class CKVText;

// The base of every drawable: a placed object with an id, name, layer, hyperlink, double-click
// settings, locks, display flags, five lists of user rows and a text block made on first need.
class CKVPaint : public CKVSubIdObj, public CKVPlaceObject, public virtual CKVPaintOwner {
 public:
  explicit CKVPaint(CKVPaintOwner* container = nullptr, int32_t id = 0);
  CKVPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin);
  CKVPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin, double width, double height);
  ~CKVPaint() override;

  CKVPaint* AsPaint() override { return this; }
  CKVIdObj* AsIdObject() override { return this; }
  CKVTransformer* AsTransformer() override { return this; }
  CKVGroup* AsGroup() override { return nullptr; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindPaint, kind); }
  int32_t GetKindCode() const override { return kKindPaint; }
  // The id part, the placement and own cells, the five row lists and the text block (and what
  // a derived drawable adds); damaged data raises the archive's read error. Formulas are stored
  // with their references in id form and bound again once everything is read
  // (paint_storage.cpp).
  void Serialize(CKVBinArch& archive) override;
  // Runs the placed-object set-up, then puts the paint on its document's active layer.
  void Initialize() override;
  // Releases the text block and every user row.
  void Clear(bool detach) override;

  int32_t GetId() const override { return m_id; }
  int32_t GetSubId() const override { return m_subId; }
  CKVSubIdObj* GetSubIdObj() override { return this; }
  // "ObjID" and the id.
  std::u16string GetDefaultName() const;
  // Takes the sub-id again from the new owner.
  void OnReparented();

  // ---- cells (paint_cells.cpp) ----
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;
  // The row of a cell of the row sections (variables, controls, connection points, actions,
  // custom properties) or of the text block's; false for a cell the paint does not hold.
  bool FindCellIndexes(const CKVProperty* cell, KVPropertyId id, int32_t& row,
                       int32_t& section) override;
  void RecalcAll() override;
  bool MarkChanged(CKVProperty* cell) override;
  bool OnChangesCommitted() override;
  void RecompileFormulas(CKVSIOwner* source, CKVCommandHistory* history) override;
  void ClearChanged() override;
  // Section flags 16, 128, 256, 0x4000, 0x10000: the list is empty; 0x8000: no text block.
  bool IsSectionEmpty(int32_t flag) const;
  bool HasVerifiedCustomProps() const;
  bool IsControlPointGlued(int32_t index) const;
  bool IsControlXGlued(int32_t index) const;
  bool IsControlYGlued(int32_t index) const;
  CKVBoolProp* GetLockCell(KVPropertyId id);
  CKVBoolProp& GetShowObjHandlesCell() { return m_showObjHandles; }
  CKVBoolProp& GetShowCtrlHandlesCell() { return m_showCtrlHandles; }
  CKVBoolProp& GetShowAlignBoxCell() { return m_showAlignBox; }
  CKVBoolProp& GetNonPrintingCell() { return m_nonPrinting; }
  CKVByteProp& GetResizeBehaviourCell() { return m_resizeBehaviour; }
  CKVBoolProp& GetShowTextCell() { return m_showText; }
  CKVRefIntProp& GetHyperlinkCell() { return m_hyperlink; }
  CKVByteProp& GetDblClickCell() { return m_dblClick; }
  CKVByteProp& GetActionDblClickCell() { return m_actionDblClick; }

  // ---- rows: null for an index out of range ----
  int32_t GetConnectionPointCount() const { return static_cast<int32_t>(m_connections.size()); }
  int32_t GetControlCount() const { return static_cast<int32_t>(m_controls.size()); }
  int32_t GetVariableCount() const { return static_cast<int32_t>(m_variables.size()); }
  int32_t GetActionCount() const { return static_cast<int32_t>(m_actions.size()); }
  int32_t GetCustomPropCount() const { return static_cast<int32_t>(m_customProps.size()); }
  CKVConnectionRow* GetConnectionPoint(int32_t index) const;
  CKVControlRow* GetControl(int32_t index) const;
  CKVVariableRow* GetVariable(int32_t index) const;
  CKVActionRow* GetAction(int32_t index) const;
  CKVCustomProp* GetCustomProp(int32_t index) const;
  void AppendControl(std::unique_ptr<CKVControlRow> row);
  void AppendVariable(std::unique_ptr<CKVVariableRow> row);
  void AppendAction(std::unique_ptr<CKVActionRow> row);
  void AppendCustomProp(std::unique_ptr<CKVCustomProp> row);

  // ---- connection points and control handles (connection_points.cpp) ----
  // Inserts before a valid index, else appends; answers the final index.
  int32_t InsertConnectionPoint(CKVCommandHistory* history, std::unique_ptr<CKVConnectionRow> row,
                                int32_t index);
  // A row at a world point, with its default formulas.
  int32_t AddConnectionPoint(CKVCommandHistory* history, KV_DPOINT worldPoint, int32_t index);
  bool DeleteConnectionPoint(CKVCommandHistory* history, int32_t index);
  void OffsetConnectionPoint(KV_DPOINT worldDelta, int32_t index, CKVCommandHistory* history);
  void MoveConnectionPoints(KV_DPOINT worldDelta, const std::vector<KVHandleRef>& handles,
                            CKVCommandHistory* history);
  void MoveControlPoint(KV_DPOINT localPoint, int32_t index, CKVCommandHistory* history);
  // Glues control row `index` to connection point `targetIndex` of the shape with id
  // `targetShapeId`.
  bool GlueControlToConnection(int32_t index, int32_t targetShapeId, int32_t targetIndex,
                               CKVCommandHistory* history);
  // Glues control row `index` to a guide; a vertical guide (angle not 0) holds X.
  bool GlueControlToGuide(int32_t index, int32_t guideId, bool vertical,
                          CKVCommandHistory* history);
  // The control handle, else the connection point, whose box of half sizes `tolerance` holds
  // the world point.
  bool TrackHandle(KV_DPOINT tolerance, KV_DPOINT worldPoint, bool usesConnectionPoints,
                   bool connectionPointsShown, KVHandleRef& out);
  using CKVPlaceObject::TrackHandle;

  // ---- undo (paint_undo.cpp) ----
  // Undoes a connection-point or control-handle command of this paint, recording the way back;
  // false for another command or a row that is no longer there.
  bool ReplayCommand(CKVCommand& command, CKVCommandHistory* history);
  // Puts control row `index` back at a local point whatever its behaviours, recording type 67.
  bool RestoreControlPoint(int32_t index, KV_DPOINT localPoint, CKVCommandHistory* history);

  // ---- the paint's drag modes (paint_drag.cpp) ----
  static constexpr int32_t kDragConnectionPoints = 22;
  static constexpr int32_t kDragControlHandles = 23;
  static constexpr int32_t kDragLayer = 27;
  // The placed object's drag protocol (modes 0-9) stays callable beside the paint's own modes.
  using CKVPlaceObject::BeginDrag;
  using CKVPlaceObject::Drag;
  using CKVPlaceObject::EndDrag;
  // Mode 22 or 23 prepares the listed rows' cells (formula undo, default formula, change note;
  // 23 also records each row's point), 27 records the Layer cell; answers 1 and keeps the mode.
  // 0 for 22 and 23 without a handle list, and for every other mode.
  int32_t BeginDrag(CKVCommandHistory* history, int32_t mode,
                    const std::vector<KVHandleRef>* handles);
  // Moves the listed rows of modes 22 and 23 by a world offset; 0 in other modes.
  int32_t Drag(const std::vector<KVHandleRef>* handles, KV_DPOINT worldDelta);
  // Ends a drag of modes 22, 23 and 27 (1); mode 23 glues the dropped control handles onto the
  // target. 0, keeping the mode, for other modes.
  int32_t EndDrag(CKVCommandHistory* history, const std::vector<KVHandleRef>* handles,
                  const KVDropTarget* target);

  // ---- handle glyphs (connection_points_drawing.cpp) ----
  // Whether a handle at a local point shows: the paint's layer visible, the handle's box of 8.5
  // device pixels each way meeting the area the view repaints, the paint's handles not hidden.
  bool IsHandleVisible(CKVTool& tool, double x, double y);
  // Glyph class 0x10: state 4 when highlighted, else 1; the selected ones again in state 5.
  void DrawConnectionPoints(CKVTool& tool, const std::vector<KVHandleRef>& selection,
                            bool highlighted);
  // Glyph class 0x20 for rows with both behaviours at most 4, when ShowCtrlHandles is on: state 4
  // when glued, else 1 when highlighted, else 2; the selected ones again in state 5 (4 glued).
  void DrawControlHandles(CKVTool& tool, const std::vector<KVHandleRef>& selection,
                          bool highlighted);

  // ---- relative formulas (paint_formulas.cpp) ----
  void MakeRelativeFormula(CKVProperty* cell, KVPropertyId id, bool removeWhenDegenerate,
                           CKVCommandHistory* history) override;
  bool IsGeneratedFormula(CKVSIOwner* context, CKVProperty* cell, KVPropertyId id) override;
  // A child (the text block, or a group's member) asks for the formula that keeps its cell
  // relative to this paint's frame; flag 1: a zero reference removes the formula instead.
  void ComputeGluePoint(CKVSIOwner* child, CKVProperty* cell, KVPropertyId id, int32_t flag,
                        CKVCommandHistory* history) override;
  void WriteRelativeFormula(CKVSIOwner* child, CKVProperty* cell, KVPropertyId id,
                            bool removeWhenDegenerate);

  // ---- property sections (paint_sections.cpp) ----
  // The grid of one section, by its section bit; null when the paint shows no such section (a
  // row section without rows, a text section without text block).
  virtual std::unique_ptr<CKVSITable> BuildSectionTable(int32_t sectionBit);

  // ---- copying (paint_copy.cpp) ----
  void Assign(const CKVPaint& source);
  void AssignAppearance(const CKVPaint& source);
  // Replaces this paint's content by the source's, which may lie in another document, through an
  // object-set archive in memory; keeps this paint's id and sub-id. False, with this paint
  // untouched, for a source of another kind or one that cannot be stored; false when its data
  // could not be read back (paint_content_copy.cpp).
  bool CopyContentFrom(CKVPaint& source);
  // A copy made in the master's library with the master as its owner, with the library's own
  // table numbers; null when nothing was read back.
  std::unique_ptr<CKVPaint> CloneForMaster(CKVMasterObject& master);

  // ---- owner of its text block ----
  CKVObject* GetOwnerObject() override { return this; }
  CKVDocument* GetDocument() override { return CKVCommonObj::GetDocument(); }
  CKVPage* GetRoutingIndex() override { return CKVCommonObj::GetRoutingIndex(); }
  CKVSIOwner* FindServiceObjById(int32_t id) override {
    return CKVCommonObj::FindServiceObjById(id);
  }
  CKVPaint* FindPaintById(int32_t id) override { return id == m_id ? this : nullptr; }
  CKVCommonObj* FindObjectById(int32_t id) override { return FindPaintById(id); }
  int32_t NewObjectId() override;
  bool IsSelfOrTextBlock(const CKVObject* object) const;

  // The paint's text block, created on first use.
  CKVText* GetTextBlock();
  // The text block when there is one; never creates it.
  CKVText* FindTextBlock() const { return m_text.get(); }
  void EnsureText() { GetTextBlock(); }
  void ReleaseTextBlock(bool detach);

  // The script program that formulas of this paint call into: the paint's own script level's,
  // else its page's. Null while paints and pages carry no script levels.
  virtual CBProgram* GetScriptProgram() { return nullptr; }

  // Each sets its cell (ObjName, ObjDescription, Layer) and, with a history, records a value
  // command of type 245, 246 or 209.
  void SetName(CKVCommandHistory* history, const std::u16string& name) override;
  void SetDescription(CKVCommandHistory* history, const std::u16string& description) override;
  void SetLayer(CKVCommandHistory* history, int32_t layerId) override;
  void SetLayerIfPresent(int32_t layerId);
  bool IsOnVisibleLayer();
  bool IsOnLockedLayer();
  bool IsOnPrintableLayer();

 protected:
  // What Serialize reads or writes; derived drawables add their own after the paint's.
  virtual void SerializeContent(CKVBinArch& archive);
  // Binds the id-form formulas of every cell read back to this drawable's cells.
  virtual void BindStoredFormulas();

 private:
  void SetDefaults();
  void ClearRows();
  std::unique_ptr<CKVSITable> BuildTextSectionTable(int32_t sectionBit);
  static bool IsControlAxisDraggable(const CKVDoubleProp& cell, const CKVByteProp& behaviour,
                                     bool glued);
  void PrepareDraggedCell(CKVCommandHistory* history, CKVDoubleProp& cell, KVPropertyId id);
  void DragCellTo(CKVDoubleProp& cell, KVPropertyId id, double value);
  void GlueDroppedControls(CKVCommandHistory* history, const std::vector<KVHandleRef>& handles,
                           const KVDropTarget& target);
  KV_DPOINT MovedByWorldDelta(KV_DPOINT local, KV_DPOINT worldDelta);
  // IsHandleVisible at the row's point cut to whole model units.
  bool IsRowHandleVisible(CKVTool& tool, const CKVDoubleProp& x, const CKVDoubleProp& y);
  std::unique_ptr<CKVSITable> BuildOwnSectionTable(int32_t sectionBit);
  // Every cell of the five row lists, list by list.
  void ForEachRowCell(const std::function<void(CKVProperty&, KVPropertyId)>& visit);
  // Layer, the locks and the display cells.
  void ForEachOwnCell(const std::function<void(CKVProperty&, KVPropertyId)>& visit);

  std::vector<std::unique_ptr<CKVConnectionRow>> m_connections;
  std::vector<std::unique_ptr<CKVControlRow>> m_controls;
  std::vector<std::unique_ptr<CKVVariableRow>> m_variables;
  std::vector<std::unique_ptr<CKVCustomProp>> m_customProps;
  std::vector<std::unique_ptr<CKVActionRow>> m_actions;
  std::array<CKVBoolProp, 13> m_locks;  // by property id, LockWidth (55) to LockFlipY (67)
  CKVBoolProp m_showObjHandles;
  CKVBoolProp m_showCtrlHandles;
  CKVBoolProp m_showAlignBox;
  CKVBoolProp m_nonPrinting;
  CKVByteProp m_resizeBehaviour;
  CKVBoolProp m_showText;
  std::unique_ptr<CKVText> m_text;
  CKVRefIntProp m_hyperlink;
  CKVByteProp m_dblClick;
  CKVByteProp m_actionDblClick;
};

class CKVDrawPaint : public CKVPaint {
 public:
  using CKVPaint::CKVPaint;
  CKVDrawPaint* AsDrawPaint() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindDrawPaint, kind); }
  int32_t GetKindCode() const override { return kKindDrawPaint; }
};

class CKVArrowDrawPaint : public CKVDrawPaint {
 public:
  using CKVDrawPaint::CKVDrawPaint;
  CKVArrowDrawPaint* AsArrowDrawPaint() override { return this; }
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindArrowDrawPaint, kind);
  }
  int32_t GetKindCode() const override { return kKindArrowDrawPaint; }
};

// A drawable whose outline is a list of geometry sections.
class CKVShape : public CKVArrowDrawPaint {
 public:
  explicit CKVShape(CKVPaintOwner* container);
  ~CKVShape() override;
  CKVShape* AsShape() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindShape, kind); }
  int32_t GetKindCode() const override { return kKindShape; }
  void Clear(bool detach) override;
  // The row cells (14-19: section and row) and section cells (20-21: section) besides the
  // paint's own; null for an index out of range.
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;
  // The section and row of a row or section cell; false for a cell the shape does not hold.
  bool FindCellIndexes(const CKVProperty* cell, KVPropertyId id, int32_t& row,
                       int32_t& section) override;

  int32_t GetGeometryCount() const { return static_cast<int32_t>(m_geometry.size()); }
  // Null for an index out of range.
  CKVGeometry* GetGeometry(int32_t index) const;
  // Appends an empty section and answers it.
  CKVGeometry* AddGeometry();
  // The section and row indexes of a row of this shape; false when it is none of them.
  bool FindGeometryRow(const CKVSegment* row, int32_t& section, int32_t& index) const;

 protected:
  // The paint, then the geometry sections.
  void SerializeContent(CKVBinArch& archive) override;
  void BindStoredFormulas() override;

 private:
  std::vector<std::unique_ptr<CKVGeometry>> m_geometry;
};

class CKVConnector : public CKVArrowDrawPaint {
 public:
  explicit CKVConnector(CKVPaintOwner* container) : CKVArrowDrawPaint(container) {}
  CKVConnector* AsConnector() override { return this; }
  // model/connector.cpp
  void Initialize() override;
  virtual void WriteGlueFormulas(KV_DPOINT begin, KV_DPOINT end, const KVGlueRequest& target);
  void GlueEndsToShapes(CKVPaint* beginShape, CKVPaint* endShape);
  virtual void BuildPath(std::vector<KV_DPOINT>& points);
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindConnector, kind); }
  int32_t GetKindCode() const override { return kKindConnector; }
};

struct KVSmartRouteState;

class CKVSmartConnector : public CKVConnector {
 public:
  // model/smart_connector.cpp
  explicit CKVSmartConnector(CKVPaintOwner* container);
  ~CKVSmartConnector() override;
  CKVSmartConnector* AsSmartConnector() override { return this; }
  void Initialize() override;
  bool MarkChanged(CKVProperty* cell) override;
  bool OnChangesCommitted() override;
  void ClearChanged() override;
  void BuildPath(std::vector<KV_DPOINT>& points) override;
  void WriteGlueFormulas(KV_DPOINT begin, KV_DPOINT end, const KVGlueRequest& target) override;
  // Takes the other's route without its crossings and jumps.
  void CopyRouteFrom(const CKVSmartConnector& other);
  KVSmartRouteState& GetRouteState() { return *m_routeState; }
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindSmartConnector, kind);
  }
  int32_t GetKindCode() const override { return kKindSmartConnector; }

 private:
  std::unique_ptr<KVSmartRouteState> m_routeState;
};

class CKVOlePaint : public CKVPaint {
 public:
  explicit CKVOlePaint(CKVPaintOwner* container) : CKVPaint(container) {}
  CKVOlePaint* AsOlePaint() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindOlePaint, kind); }
  int32_t GetKindCode() const override { return kKindOlePaint; }
};

#include "model/text_block.h"  // CKVText, the paint's text block
#include "model/picture/picture.h"  // the picture drawables
