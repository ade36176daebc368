// The drawable objects as far as the object base needs them: their kinds, their casts and their
// id part. Their cells, drawing and storage come with the paint classes themselves.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "model/cells/objects/custom_prop.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/placed/place_object.h"
#include "model/cells/ref_cells.h"
#include "model/connectors/routing/routing_index.h"
#include "model/document/containers/style_cells.h"
#include "script/script_level.h"

class CBProgram;
class CKVCommand;
class CKVGeometry;
class CKVMasterObject;
class CKVSITable;
class CKVTool;
class CKVSegment;
class CKVStyle;
class CKVTool;
class CKVSITable;
struct KVHandleHit;
struct KVPointSelection;
struct KVShapeDragInput;
struct KVShapeDragState;
class CKVMetaDC;
class CKVBrush;
struct KV_DQUAD;
class CKVText;
class CKVHyperLink;
struct KVIndexRemapList;
class CKVProgressInterface;
struct KVTextFormatRequest;

// One clickable area handed to exporters: a closed polyline in world coordinates (its first
// point again at the end), a name and the hyperlink it leads to.
struct KVPaintOutline {
  std::vector<KV_DPOINT> outline;
  std::u16string name;
  CKVHyperLink* link = nullptr;
};

// The base of every drawable: a placed object with an id, name, layer, hyperlink, double-click
// settings, locks, display flags, five lists of user rows, a text block made on first need and
// a script level whose program is made when the drawable is read with a script.
class CKVPaint : public CKVSubIdObj,
                 public CKVPlaceObject,
                 public CKVScriptLevel,
                 public virtual CKVPaintOwner,
                 public KVRoutingObject {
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
  // The chain of sections of the drawable's class, base class outermost (section 17 for the
  // paint's own part); damaged data raises the archive's read error. Formulas are stored with
  // their references in id form and bound again once everything is read (paint_storage.cpp).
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
  void PrefetchChangeState() const override;
  // Section flags 16, 128, 256, 0x4000, 0x10000: the list is empty; 0x8000: no text block.
  virtual bool IsSectionEmpty(int32_t flag) const;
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

  // ---- inserting and deleting user rows with undo (paint_row_lists.cpp) ----
  // Each puts the row before a valid index, else at the end, records the list's row-inserted
  // command with a history and answers the index used (-1 for no row).
  int32_t InsertControlRow(CKVCommandHistory* history, std::unique_ptr<CKVControlRow> row,
                           int32_t index);
  int32_t InsertVariableRow(CKVCommandHistory* history, std::unique_ptr<CKVVariableRow> row,
                            int32_t index);
  int32_t InsertActionRow(CKVCommandHistory* history, std::unique_ptr<CKVActionRow> row,
                          int32_t index);
  int32_t InsertCustomPropRow(CKVCommandHistory* history, std::unique_ptr<CKVCustomProp> row,
                              int32_t index);
  // A control row at a world point whose dynamic cells start on it.
  int32_t AddControlRowAt(CKVCommandHistory* history, KV_DPOINT worldPoint, int32_t index);
  int32_t AddVariableRow(CKVCommandHistory* history, int32_t index);
  int32_t AddCustomPropRow(CKVCommandHistory* history, int32_t index);
  // The command cell reads "0.000000".
  int32_t AddActionRow(CKVCommandHistory* history, int32_t index);
  // Nothing for an index outside the list; with a history the removed row lives on in the
  // row-removed command, else it is destroyed.
  bool DeleteControlRow(CKVCommandHistory* history, int32_t index);
  bool DeleteVariableRow(CKVCommandHistory* history, int32_t index);
  bool DeleteCustomPropRow(CKVCommandHistory* history, int32_t index);
  // A double click that runs an action no longer points past the rows left.
  bool DeleteActionRow(CKVCommandHistory* history, int32_t index);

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
  // The placed object's protocol with the text block's modes: 1, 5, 7 and 9 move, move the pin
  // of, rotate and resize the text block (created when missing), every other mode the paint.
  // Ending a text-block drag always leaves the paint's mode at -1; 0 without a text block.
  int32_t BeginDrag(CKVCommandHistory* history, int32_t mode, const KVResizeRequest* request,
                    const KV_DPOINT* centre);
  int32_t Drag(KV_DPOINT delta, const KV_DPOINT* centre, double angleIncrement,
               const KVResizeRequest* request);
  int32_t EndDrag(const KVGlueRequest* glue, const KVResizeRequest* request);
  static bool IsTextBlockDragMode(int32_t mode) { return mode == 1 || mode == 5 || mode == 7 || mode == 9; }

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

  // ---- drawing attributes, answered by the drawables that have them; a paint without them (a
  // group) answers -2 for numbers, null for colours and 0 for transparencies ----
  virtual int32_t GetLinePattern() const { return -2; }
  virtual const KV_COLOR* GetLineColor() const { return nullptr; }
  virtual int32_t GetLineColorRGB(const KVColorTable*) const { return -2; }
  virtual int32_t GetLineWeight() const { return -2; }
  virtual uint8_t GetLineAlpha() const { return 0; }
  virtual int32_t GetFillPattern() const { return -2; }
  virtual const KV_COLOR* GetFillPatColor() const { return nullptr; }
  virtual int32_t GetFillPatColorRGB(const KVColorTable*) const { return -2; }
  virtual const KV_COLOR* GetFillColor() const { return nullptr; }
  virtual int32_t GetFillColorRGB(const KVColorTable*) const { return -2; }
  virtual uint8_t GetFillPatAlpha() const { return 0; }
  virtual uint8_t GetFillAlpha() const { return 0; }
  virtual int32_t GetShadowPattern() const { return -2; }
  virtual const KV_COLOR* GetShadowPatColor() const { return nullptr; }
  virtual int32_t GetShadowPatColorRGB(const KVColorTable*) const { return -2; }
  virtual const KV_COLOR* GetShadowColor() const { return nullptr; }
  virtual int32_t GetShadowColorRGB(const KVColorTable*) const { return -2; }
  virtual uint8_t GetShadowPatAlpha() const { return 0; }
  virtual uint8_t GetShadowAlpha() const { return 0; }
  virtual int32_t GetLineEndsSize() const { return -2; }
  virtual int32_t GetLineBegin() const { return -2; }
  virtual int32_t GetLineEnd() const { return -2; }
  virtual double GetCornersRounding() const { return -2.0; }
  // Replaces this paint's content by the source's, which may lie in another document, through an
  // object-set archive in memory; keeps this paint's id and sub-id. False, with this paint
  // untouched, for a source of another kind or one that cannot be stored; false when its data
  // could not be read back (paint_content_copy.cpp).
  bool CopyContentFrom(CKVPaint& source);
  // A copy made in the master's library with the master as its owner, with the library's own
  // table numbers; null when nothing was read back.
  std::unique_ptr<CKVPaint> CloneForMaster(CKVMasterObject& master);

  // ---- drawing of the paint's own parts (paint_drawing.cpp) ----
  // The feedback of a drag: the text block's, then the frame's outline. Whole objects or
  // outlines follow the view's program-wide feedback flags; `flags` goes on to the text.
  virtual void DrawDragFeedback(CKVMetaDC& port, CKVTool& tool, int32_t flags);
  // The text block on the port, when there is one to show.
  void DrawTextBlock(CKVMetaDC& port, CKVTool& tool);
  void DrawTextDragFeedback(CKVMetaDC& port, CKVTool& tool);
  // The frame's outline on the port, the drag feedback of a paint drawn neither whole nor as
  // its outline.
  void DrawFrameFeedback(CKVMetaDC& port, CKVTool& tool);

  // ---- owner of its text block ----
  CKVObject* GetOwnerObject() override { return this; }
  CKVDocumentServices* GetDocument() override { return CKVCommonObj::GetDocument(); }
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
  // Format requests for the text, which is made when missing; false when it cannot be made.
  bool ApplyCharFormat(const KVTextFormatRequest& request);
  bool ApplyRangeFormat(const KVTextFormatRequest& request);
  bool ApplyTextBlockFormat(const KVTextFormatRequest& request);
  bool ApplyTabRequest(const KVTextFormatRequest& request);
  void ReleaseTextBlock(bool detach);
  // The content drawing of plain drawables: the text block where it shows in the view; true.
  bool ForwardSlot304(CKVTool& view, int32_t flags);

  // The program of the paint's own script level; null while it has none.
  virtual CBProgram* GetScriptProgram() { return GetProgram(); }
  // The drawable's program knows it as THISSHAPE (paint_storage.cpp).
  bool RegisterSymbols() override;
  // ---- indexes stored in the paint, after its tables were merged into another document's
  // (paint_content_copy.cpp) ----
  // The Hyperlink cell and the text runs' hyperlinks take the new ids of the list's link pairs.
  void RemapHyperlinks(const KVIndexRemapList& remap);
  // The text runs' face indexes and the hyperlink ids follow the list.
  void RemapStoredIndexes(const KVIndexRemapList& remap);
  // ---- the drawable's script level (paint_script_level.cpp) ----
  // An empty source is also reported to the callback as a warning naming the drawable's id.
  int CompileScript(const ScriptErrorCallback& callback) override;
  // Nothing (false) without a program or while scripts may not run automatically.
  bool CompileAndRun(const ScriptErrorCallback& callback, ScriptPermission permission) override;
  // "Shape - <document file name> : <default name>".
  std::u16string GetScriptTitle() override;
  void WriteOutput(const std::u16string& text) override;
  // Through the document's level while the drawable is in a document.
  bool ResolveFilePath(const std::u16string& name, std::u16string& result,
                       const std::u16string* folder, bool directoriesAllowed) override;

  // Each sets its cell (ObjName, ObjDescription, Layer) and, with a history, records a value
  // command of type 245, 246 or 209.
  void SetName(CKVCommandHistory* history, const std::u16string& name) override;
  void SetDescription(CKVCommandHistory* history, const std::u16string& description) override;
  void SetLayer(CKVCommandHistory* history, int32_t layerId) override;
  void SetLayerIfPresent(int32_t layerId);
  bool IsOnVisibleLayer();
  bool IsOnLockedLayer();
  bool IsOnPrintableLayer();

  // ---- glue targets, row positions, locks, double click (paint_glue.cpp) ----
  // On a visible, unlocked layer.
  bool IsEditable();
  // A side's midpoint (kind 4096, sides 1 left, 4 bottom, 3 right, 2 top) or the central zone
  // (kind 8192, index 5) within the tolerance (local units) of the world point; null when the
  // paint is not editable, is being dragged or nothing is hit.
  virtual CKVPlaceObject* FindSideGlueAt(KV_DPOINT tolerance, KV_DPOINT point, KVHandleRef& glue);
  // The first connection point within the tolerance (kind 16 and its index).
  virtual CKVPlaceObject* FindConnectionPointAt(KV_DPOINT tolerance, KV_DPOINT point,
                                                KVHandleRef& glue);
  bool GetConnectionPointWorld(int32_t index, KV_DPOINT& out);
  bool GetControlPointWorld(int32_t index, KV_DPOINT& out);
  // One lock cell by lock kind (0 aspect, 1 rotate, 3/4 move x/y, 5/6 width/height, 7 delete,
  // 8/9 begin/end, 11 calc WH, 12/13 flip x/y, 14 vertex); false for other kinds.
  virtual bool IsLocked(int32_t kind);
  bool CanDelete() { return !IsLocked(7); }
  // A lock cell (LockWidth 55 to LockFlipY 67) with its undo type; false for other ids or no change.
  bool SetLock(CKVCommandHistory* history, KVPropertyId id, bool value);
  bool GetShowObjHandles() const { return m_showObjHandles.GetValue(); }
  bool GetShowCtrlHandles() const { return m_showCtrlHandles.GetValue(); }
  // Code 9 (run an action) with a number past the action rows resets that number first.
  void SetDblClickAction(CKVCommandHistory* history, uint8_t code);
  void SetActionDblClick(CKVCommandHistory* history, uint8_t number);
  // A link makes a double click follow it, none makes it edit the text.
  virtual void SetHyperlink(int32_t linkId, CKVCommandHistory* history);

  // ---- scaling, glue registration and handle bounds ----
  // The placement, then the connection and control points and the text block multiplied by
  // `factor` (paint_row_lists.cpp); false for the factor 1, or with `respect` when
  // ResizeBehaviour keeps the points at their original scale (bit 4).
  virtual bool ScaleRows(double factor, bool respect);
  // Flag 2 enters the glue links in the document's glue index, flag 1 also refreshes the local
  // frame; the text block follows, then one progress step (paint_glue.cpp).
  virtual void RegisterGlueLinks(uint32_t flags, CKVProgressInterface* progress);
  // Grows a local rectangle by what the handles of a handle mode cover: the frame, the pin with
  // the rotate mode, the control points where they show, a 1-D paint's ends unless mode 5
  // (connection_points.cpp).
  virtual void ExtendBoundsByHandles(const CKVTool& tool, int32_t handleMode, KV_DRECT& rect);

  // ---- reverse link (reverse_link.cpp) ----
  // Turns a 1-D paint end for end: ends, glue cells and glue formulas swap sides, recorded in
  // the document's open user action; nothing without end points.
  void ReverseLink();

  // ---- resizing, hyperlinks, layers and outlines (paint_behaviour.cpp) ----
  // Mode 0 stores the value (undo 262); modes 0 and 1 then apply it to Width and Height: 0
  // scale with the group (generated formulas), 1 reposition only (formulas removed), 2 the
  // nearest enclosing group's own setting (0 at the top). Answers the behaviour applied.
  virtual uint8_t SetResizeBehaviour(CKVCommandHistory* history, uint8_t value, int32_t mode);
  // This paint or the nearest enclosing group, below `stop`, whose hyperlink has a target.
  virtual CKVPaint* FindHyperlink(const CKVObject* stop);
  // Moves the paint to `toLayer` when it is on `fromLayer`; answers its layer.
  virtual int32_t ReplaceLayer(CKVCommandHistory* history, int32_t fromLayer, int32_t toLayer);
  // The frame as one area leading to the paint's own hyperlink (else `link`), then the text's
  // hyperlink areas; nothing on a hidden layer or for a non-printing paint. Answers the count.
  virtual int32_t CollectOutlines(std::vector<KVPaintOutline>& outlines, CKVHyperLink* link);
  // The hyperlink areas of the text block where the text shows; answers how many.
  int32_t CollectTextOutlines(std::vector<KVPaintOutline>& outlines);
  // Makes the paint (or, when their frames differ and cannot be matched, its text block) as
  // large as its text, keeping the edges the text's alignment names; nothing for a 1-D paint,
  // without text, or when the sizes may not change (paint_text_fit.cpp).
  virtual void AutoFitText(CKVCommandHistory* history);
  // The paint takes its text block's frame and the text block fills the paint again; 1 when
  // every step was allowed, else 0.
  int32_t MatchFrameToText(CKVCommandHistory* history);
  // The outermost group holding the paint, or the paint itself.
  CKVPaint* GetTopLevelObject();

  // Change-mark bit: the paint moved or changed size in this change scope, which may touch the
  // routes of self-routing connectors beside it.
  static constexpr uint32_t kMovedForRoutes = 0x100;

  // ---- what the router's obstacle index asks of a drawable (paint_routing.cpp) ----
  int32_t GetRoutingId() const override { return m_id; }
  bool IsRoutingConnector() const override;
  bool IsRoutingGroup() const override;
  void GetRoutingChildren(std::vector<KVRoutingObject*>& out) const override;
  const void* GetRoutingParent() const override;
  int32_t GetRoutingLayer() const override;
  KV_DRECT GetObstacleBounds() const override;
  KV_DRECT GetWorldBounds() const override;
  // The local frame's origin and axes in world coordinates with the frame's size.
  KVShapeFrame GetRoutingFrame() const override;
  // The mean world pin of the non-null objects (their text blocks with `useText`); false when
  // there are none.
  static bool AverageWorldPin(const std::vector<CKVPlaceObject*>& objects, bool useText,
                              KV_DPOINT& out);

 protected:
  // The class's own section: a derived drawable opens its section, writes its base class's
  // inside it, then its own fields.
  virtual void SerializeContent(CKVBinArch& archive);
  // Binds the id-form formulas of every cell read back to this drawable's cells.
  virtual void BindStoredFormulas();

 private:
  // Parts of section 17 (paint_storage.cpp).
  void NameAfterLibraryItem();
  void SerializeRowLists(CKVBinArch& archive);
  void SerializeLocksAndBehaviour(CKVBinArch& archive);
  void SerializeScript(CKVBinArch& archive);
  bool CanBeGlueTarget();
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

// A drawable with line, fill and shadow attributes (draw_paint.cpp).
class CKVDrawPaint : public CKVPaint {
 public:
  // Each takes the document's default attributes when the owner belongs to a document.
  explicit CKVDrawPaint(CKVPaintOwner* container = nullptr, int32_t id = 0);
  CKVDrawPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin);
  CKVDrawPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin, double width, double height);
  CKVDrawPaint* AsDrawPaint() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindDrawPaint, kind); }
  int32_t GetKindCode() const override { return kKindDrawPaint; }
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;
  // The frame widened by the line and the shadow.
  void UpdateLocalFrame() override;
  // Widens a local rectangle in place by half the line weight and by the shadow offset.
  void InflateBounds(KV_DPOINT& min, KV_DPOINT& max);
  // Extends a local rectangle towards the document's shadow offset when the shadow shows.
  void AddShadowExtent(KV_DPOINT& min, KV_DPOINT& max);

  CKVPropPen& GetLinePart() { return m_line; }
  CKVPropBrush& GetFillPart() { return m_fill; }
  CKVPropShadow& GetShadowPart() { return m_shadow; }
  const CKVPropPen& GetLinePart() const { return m_line; }
  const CKVPropBrush& GetFillPart() const { return m_fill; }
  const CKVPropShadow& GetShadowPart() const { return m_shadow; }

  // Setters with undo: each refuses a locked cell and records nothing for an unchanged value.
  void SetLinePattern(CKVCommandHistory* history, int32_t pattern);
  void SetLineWeight(CKVCommandHistory* history, int32_t weight);
  void SetLineColor(CKVCommandHistory* history, const KV_COLOR& color);
  void SetLineColorRGB(CKVCommandHistory* history, uint32_t colorref);
  void SetLineColorValue(CKVCommandHistory* history, int32_t value);
  void SetLineAlpha(CKVCommandHistory* history, uint8_t alpha);
  void SetFillPattern(CKVCommandHistory* history, int32_t pattern);
  void SetFillColor(CKVCommandHistory* history, const KV_COLOR& color);
  void SetFillColorRGB(CKVCommandHistory* history, uint32_t colorref);
  void SetFillColorValue(CKVCommandHistory* history, int32_t value);
  void SetFillPatColor(CKVCommandHistory* history, const KV_COLOR& color);
  void SetFillPatColorRGB(CKVCommandHistory* history, uint32_t colorref);
  void SetFillPatColorValue(CKVCommandHistory* history, int32_t value);
  void SetFillAlpha(CKVCommandHistory* history, uint8_t alpha);
  void SetFillPatAlpha(CKVCommandHistory* history, uint8_t alpha);
  void SetShadowPattern(CKVCommandHistory* history, int32_t pattern);
  void SetShadowColor(CKVCommandHistory* history, const KV_COLOR& color);
  void SetShadowColorRGB(CKVCommandHistory* history, uint32_t colorref);
  void SetShadowColorValue(CKVCommandHistory* history, int32_t value);
  void SetShadowPatColor(CKVCommandHistory* history, const KV_COLOR& color);
  void SetShadowPatColorRGB(CKVCommandHistory* history, uint32_t colorref);
  void SetShadowPatColorValue(CKVCommandHistory* history, int32_t value);
  void SetShadowAlpha(CKVCommandHistory* history, uint8_t alpha);
  void SetShadowPatAlpha(CKVCommandHistory* history, uint8_t alpha);
  // Pattern, weight and colour of another drawable's part; alphas are not taken.
  void SetLineFrom(CKVCommandHistory* history, const CKVBasePen& line);
  void SetFillFrom(CKVCommandHistory* history, const CKVBaseBrush& fill);
  void SetShadowFrom(CKVCommandHistory* history, const CKVBaseBrush& shadow);
  // The paint's own copy, then the fourteen attribute cells, formulas included.
  void AssignDrawAttributes(const CKVDrawPaint& source);
  // The line colour becomes the layer's where the document draws the layer in its colour
  // (shape_draw.cpp); drawers keep the old colour and put it back.
  void ApplyLayerColor();
  // On a printer: on a printable layer and not non-printing; elsewhere: on a visible layer.
  bool IsVisibleOn(const CKVMetaDC& port);
  // The text's shadow in the shadow colour, moved by the shadow offset, for an object without
  // fill (a filled one's shadow is its fill's); drawers with fills and lines shadow those first.
  virtual void DrawShadows(CKVMetaDC& port, CKVTool& tool);
  // A text-only object (no line, no fill) on a text-frame default paint.
  bool IsTextFrameDefault() const;
  // The line grid (section bit 2) and the fill grid (4), else the paint's grids.
  std::unique_ptr<CKVSITable> BuildSectionTable(int32_t sectionBit) override;
  // A changed line, fill or shadow cell (not a transparency) marks the frame for redrawing.
  bool MarkChanged(CKVProperty* cell) override;
  // The paint's own look, then the line, fill and shadow cells.
  using CKVPaint::AssignAppearance;
  void AssignAppearance(const CKVDrawPaint& source);

  int32_t GetLinePattern() const override;
  const KV_COLOR* GetLineColor() const override;
  int32_t GetLineColorRGB(const KVColorTable* table) const override;
  int32_t GetLineWeight() const override;
  uint8_t GetLineAlpha() const override;
  int32_t GetFillPattern() const override;
  const KV_COLOR* GetFillPatColor() const override;
  int32_t GetFillPatColorRGB(const KVColorTable* table) const override;
  const KV_COLOR* GetFillColor() const override;
  int32_t GetFillColorRGB(const KVColorTable* table) const override;
  uint8_t GetFillPatAlpha() const override;
  uint8_t GetFillAlpha() const override;
  int32_t GetShadowPattern() const override;
  const KV_COLOR* GetShadowPatColor() const override;
  int32_t GetShadowPatColorRGB(const KVColorTable* table) const override;
  const KV_COLOR* GetShadowColor() const override;
  int32_t GetShadowColorRGB(const KVColorTable* table) const override;
  uint8_t GetShadowPatAlpha() const override;
  uint8_t GetShadowAlpha() const override;
  // With a style: the line, fill and shadow cells of the groups the style's flags name follow it
  // through style-reference formulas. Without one: those formulas go, their values stay. Locked
  // cells are left alone; alphas never follow a style.
  virtual void ApplyStyle(const CKVStyle* style, CKVCommandHistory* history);

 protected:
  struct StyledCellRef {
    CKVLinkProperty* cell;
    KVPropertyId id;
    const char16_t* function;
  };
  void BindStyledCells(const CKVStyle* style, CKVCommandHistory* history, int32_t flag,
                       std::initializer_list<StyledCellRef> cells);
  // The grids of section bits 2 and 4 (draw_paint_sections.cpp).
  virtual std::unique_ptr<CKVSITable> BuildLineSection();
  std::unique_ptr<CKVSITable> BuildFillSection();
  // Section 19: the paint's section, then the line, fill and shadow sets.
  void SerializeContent(CKVBinArch& archive) override;
  void BindStoredFormulas() override;

 private:
  void TakeDocumentDefaults();

  CKVPropPen m_line;
  CKVPropBrush m_fill;
  CKVPropShadow m_shadow;
};

// A draw paint with line ends and rounded corners: the base of shapes and connectors.
class CKVArrowDrawPaint : public CKVDrawPaint {
 public:
  // The line ends take the document's default values; the rounding starts at 0.
  explicit CKVArrowDrawPaint(CKVPaintOwner* container = nullptr, int32_t id = 0);
  CKVArrowDrawPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin);
  CKVArrowDrawPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin, double width,
                    double height);
  CKVArrowDrawPaint* AsArrowDrawPaint() override { return this; }
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindArrowDrawPaint, kind);
  }
  int32_t GetKindCode() const override { return kKindArrowDrawPaint; }
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;

  int32_t GetLineBegin() const override { return m_lineBegin.GetValue(); }
  int32_t GetLineEnd() const override { return m_lineEnd.GetValue(); }
  int32_t GetLineEndsSize() const override { return m_lineEndsSize.GetValue(); }
  double GetCornersRounding() const override { return m_cornersRounding.GetValue(); }
  // The line ends and the rounding mark the frame (0x04) and the size (0x02) as the line does.
  bool MarkChanged(CKVProperty* cell) override;
  // The draw paint's look, then the line ends and the rounding.
  using CKVDrawPaint::AssignAppearance;
  void AssignAppearance(const CKVArrowDrawPaint& source);
  // The line-end setters record their command even when the value does not change.
  void SetLineBegin(CKVCommandHistory* history, int32_t code);
  void SetLineEnd(CKVCommandHistory* history, int32_t code);
  void SetLineEndsSize(CKVCommandHistory* history, int32_t code);
  // Both heads, or neither when either is locked.
  void SetLineEnds(CKVCommandHistory* history, int32_t code);
  // A negative radius is stored as 0.
  void SetCornersRounding(CKVCommandHistory* history, double radius);
  // The draw attributes, then the line ends and the rounding, formulas included.
  void Assign(const CKVArrowDrawPaint& source);
  // The line ends and the rounding alone.
  void AssignLineEndCells(const CKVArrowDrawPaint& source);
  bool IsLineEndCell(const CKVProperty* cell) const {
    return cell == &m_lineBegin || cell == &m_lineEnd || cell == &m_lineEndsSize;
  }
  // The draw paint's groups, then the line ends for a style with flag 0x02; the rounding never
  // follows a style.
  void ApplyStyle(const CKVStyle* style, CKVCommandHistory* history) override;

  // ---- corner rounding (corner_rounding.cpp), in local model units ----
  // The arc of `radius` rounding the corner between the rays corner->p0 and corner->p2: its
  // tangent points and the arc point nearest the corner. False for collinear points.
  static bool ComputeCornerArc(double radius, const KV_DPOINT& p0, const KV_DPOINT& corner,
                               const KV_DPOINT& p2, KV_DPOINT& t1, KV_DPOINT& t2,
                               KV_DPOINT& nearest);
  // The circle through a, b and e and the arc from a through b to e; false when a and e lie
  // less than one unit apart, a zero radius and sweep for collinear points.
  static bool ArcThroughThreePoints(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& e,
                                    KV_DPOINT& centre, double& radius, double& start,
                                    double& sweep);
  void RoundPolylineCorners(std::vector<KV_DPOINT>& polyline);
  // A path of consecutive polylines, one per geometry row, the first ending at the start point;
  // rounds in place and answers false.
  bool RoundPathCorners(std::vector<std::vector<KV_DPOINT>>& path, bool closed);

 protected:
  // Section 25: the draw paint's section, then the line ends and the rounding.
  void SerializeContent(CKVBinArch& archive) override;
  // With the line transparency and the line ends.
  std::unique_ptr<CKVSITable> BuildLineSection() override;
  void BindStoredFormulas() override;

 private:
  void TakeDocumentLineEnds();
  void SetLineEndCell(CKVCommandHistory* history, CKVLongProp& cell, KVPropertyId id,
                      int32_t commandType, int32_t code);

  CKVLongProp m_lineBegin;
  CKVLongProp m_lineEnd;
  CKVLongProp m_lineEndsSize;
  CKVDoubleProp m_cornersRounding;
};

// A drawable whose outline is a list of geometry sections.
class CKVShape : public CKVArrowDrawPaint {
 public:
  // The constructors leave the shape without sections; the factories add the first one.
  explicit CKVShape(CKVPaintOwner* container, int32_t id = 0);
  CKVShape(CKVPaintOwner* container, int32_t id, KV_DPOINT pin);
  CKVShape(CKVPaintOwner* container, int32_t id, KV_DPOINT pin, double width, double height);
  ~CKVShape() override;

  // ---- making and copying (shape_object.cpp); null when the memory runs out ----
  // A shape with one section holding a start row, in the document's current style.
  static std::unique_ptr<CKVShape> CreateShape(CKVPaintOwner* parent, int32_t id, KV_DPOINT pin);
  static std::unique_ptr<CKVShape> CreateShapeWithGeometry(CKVPaintOwner* parent, int32_t id,
                                                           KV_DPOINT pin, double width,
                                                           double height);
  // No sections: for clones and readers that add their own.
  static std::unique_ptr<CKVShape> CreatePlainShape(CKVPaintOwner* parent, int32_t id);
  // Applies the document's current style, then adds the default section.
  void OnCreated();
  void AddDefaultGeometry();
  void ClearGeometries();
  // The attributes and line ends, then copies of the source's sections (a failed copy is left
  // out).
  void Assign(const CKVShape& source);
  // Tells the formula compiler that formulas naming this shape's id now name `id`.
  std::unique_ptr<CKVShape> Clone(CKVPaintOwner* parent, int32_t id) const;
  void CopyLineEndCells(const CKVShape& source);
  // One grid per section (shape_tables.cpp), section flag 64, titled "Geometry" and the
  // section's number; answers true.
  bool BuildGeometryTables(std::vector<std::unique_ptr<CKVSITable>>& out);
  // Every grid the shape shows, in the object table's order: the geometry grids come after the
  // glue-info grid (shape_tables.cpp).
  void BuildAllSectionTables(std::vector<std::unique_ptr<CKVSITable>>& out);
  // The geometry grids (flag 64) count as empty, so the generic list never builds them.
  bool IsSectionEmpty(int32_t flag) const override;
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

  // ---- hit tests (shape_hit.cpp); null when the layer is hidden or locked ----
  // A world point within the frame that lies near an outline segment (half the line width plus
  // the view's pick tolerance), on a line-end head or inside the filled sections (exclusive or).
  CKVShape* HitTestRect(const CKVTool& tool, const KV_DPOINT& point) override;
  using CKVPlaceObject::HitTestRect;
  // An area (world) that holds or crosses an outline segment; a 2-D shape's frame must meet it.
  CKVShape* HitTest(const KV_DQUAD& area) override;
  // A world segment crossing any outline segment, visible or not.
  CKVShape* IntersectsSegment(const KV_DPOINT& from, const KV_DPOINT& to);
  // The first section with a vertex handle under the world point (kinds 5, 6, 7, 9 and 14),
  // its index written into the hit record; null with LockVertex set.
  CKVShape* TrackVertexHandle(const KV_DPOINT& tolerance, const KV_DPOINT& worldPoint,
                              int32_t handleKind, KVHandleHit& hit);
  // The handles of a handle kind: the paint's own (its text's in kinds 2 and 3), then in the
  // vertex kinds 5, 6, 7, 9 and 14 every row's, last section and last row first. LockVertex
  // empties the selection and shows plain vertices (kind 6).
  void TestHandle(CKVTool& tool, int32_t kind, int32_t state,
                  std::vector<KVPointSelection>& selection);
  // P within `halfWidth` plus the tolerance of the segment AB.
  static bool SegmentNearPoint(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& p,
                               double halfWidth, const KV_DPOINT& tolerance);

  // ---- drawing (shape_draw.cpp) ----
  // The shadows, the fill and the lines, in the line colour of a coloured layer; false when the
  // layer is not shown on this port (hidden, or not printed on a printer).
  bool Draw(CKVMetaDC& port, CKVTool& tool);
  // The fill's shadow (only under a fill), the lines' shadow, then the text's.
  void DrawShadows(CKVMetaDC& port, CKVTool& tool) override;
  void DrawFillShadow(CKVMetaDC& port, CKVTool& tool);
  void DrawLineShadow(CKVMetaDC& port, CKVTool& tool);
  void DrawFill(CKVMetaDC& port, CKVTool& tool);
  void DrawLines(CKVMetaDC& port, CKVTool& tool);
  // An open, unfilled section with line ends becomes a polyline with its heads; any other is
  // stroked as a path with rounded corners.
  void DrawGeometryLine(CKVMetaDC& port, CKVTool& tool, const CKVGeometry& section,
                        bool withEnds);
  // Redraws the rows a vertex drag has just moved (tracked, not yet changed) and clears their
  // tracked marks; `wysiwyg` draws them with the shape's own pen.
  void DrawVertexFeedback(CKVMetaDC& port, CKVTool& tool, bool wysiwyg);
  // What the shape shows while its drag mode runs: the rows a segment or vertex drag changed,
  // the full picture with the WYSIWYG flag, else the outline or the frame; then its text's.
  void DrawDragFeedback(CKVMetaDC& port, CKVTool& tool, int32_t flags) override;

  // ---- sections and rows with undo (shape_edit.cpp); indexes are 0-based ----
  static constexpr int32_t kAppendRow = 0x7fffffff;
  // Replays a frame, section or row command this shape recorded; false for any other.
  bool ReplayGeometryCommand(CKVCommand& command, CKVCommandHistory* history);
  // A section holding a Start row at the local point, not yet in the list.
  std::unique_ptr<CKVGeometry> NewGeometry(double x, double y);
  // Below 0 or at or beyond the count appends; records type 60 with the index as passed.
  void InsertGeometry(std::unique_ptr<CKVGeometry> section, CKVCommandHistory* history,
                      int32_t index);
  // An index out of range takes the last section.
  void DeleteGeometry(CKVCommandHistory* history, int32_t index);
  // Takes the section out into a type 57 (59 out of range) record; no fitting, no refresh.
  void RemoveSectionRecorded(CKVCommandHistory* history, int32_t index);
  // Out of the list and refreshed; with a history the caller keeps the section for its record.
  std::unique_ptr<CKVGeometry> DetachGeometry(int32_t index, CKVCommandHistory* history);
  int32_t DestroyGeometry(int32_t index, bool detach);
  void RefreshGeometry(CKVCommandHistory* history);
  // The table view's "&Insert Section...": a diagonal across the frame as a new last section.
  void InsertDiagonalSection(CKVCommandHistory* history);
  bool InsertGeometryRow(CKVCommandHistory* history, int32_t section,
                         std::unique_ptr<CKVSegment> row, int32_t after, bool flag, bool replay);
  bool InsertGeometryRowAfter(CKVCommandHistory* history, int32_t section,
                              std::unique_ptr<CKVSegment> row, int32_t after, bool flag,
                              bool replay);
  void DeleteGeometryRow(CKVCommandHistory* history, int32_t section, int32_t index, bool flag,
                         bool replay);
  void RemoveRowWithUndo(CKVCommandHistory* history, int32_t section, int32_t index, bool flag,
                         bool replay);
  CKVSegment* SetStartPoint(int32_t section, double x, double y);
  void TranslateRows(const KV_DPOINT& delta, CKVCommandHistory* history, bool notify);
  void RotateRows(double angle, CKVCommandHistory* history);
  void RescaleRows(double oldWidth, double oldHeight, double newWidth, double newHeight,
                   const KV_DPOINT& offset, CKVCommandHistory* history);

  // ---- the frame that follows the rows (shape_fit.cpp) ----
  void FitFrameToGeometry(CKVCommandHistory* history, bool notify);
  // `point` in parent coordinates: where the local origin is to go.
  void FitFrameWithOffset(const KV_DPOINT& point, double width, double height,
                          CKVCommandHistory* history);
  void ApplyFrame(const KV_DPOINT& offset, double width, double height,
                  CKVCommandHistory* history, bool notify);
  std::unique_ptr<CKVCommand> MakeFrameCommand();

  // ---- derived data and outline queries (shape_services.cpp) ----
  void RecomputeGeometry();
  // Rounds the section's flattened rows in place (CornersRounding); a closed section's Start
  // row then holds the outline's new start.
  void RoundGeometryCorners(int32_t section);
  void UpdateLocalFrame() override;
  void AddRowBounds(KV_DPOINT& min, KV_DPOINT& max);
  void FitSizeToRows();
  // Local corners; the drags' frame update, without undo.
  void ApplyFrameBox(const KV_DPOINT& min, const KV_DPOINT& max);
  // The nearest row end point or arc control point to a world point; (0, 0) without rows.
  bool NearestVertex(double x, double y, KV_DPOINT& out);
  // This shape when a visible section's outline passes within `tolerance` of the world point.
  CKVShape* HitTestOutlinePoint(double tolerance, const KV_DPOINT& worldPoint);
  bool IsSingleSpline() const;
  // The line-end heads at every section's ends, then the line width and the shadow.
  void InflateBounds(KV_DPOINT& min, KV_DPOINT& max);
  // Every ArcTo row becomes an EllipseTo with generated formulas.
  void MakeArcsElliptical(CKVCommandHistory* history);
  void ResetEllipseReferencePoints();
  // The paint's scaling, then every section's rows; false when the paint refused.
  bool ScaleRows(double factor, bool respect) override;
  // The paint's registration, then the elliptical arcs' reference points, the flattened rows
  // (unless flag 2) and the local frame (flag 1).
  void RegisterGlueLinks(uint32_t flags, CKVProgressInterface* progress) override;
  // The paint's handle bounds, then every row's control points shown in the handle mode.
  void ExtendBoundsByHandles(const CKVTool& tool, int32_t handleMode, KV_DRECT& rect) override;
  // Widens a world box by every row's points; with `other` the corners then go into its local
  // coordinates.
  void AddTransformedBounds(KV_DRECT& box, CKVTransformer* other);
  // The outline point nearest to a parent point, written in parent coordinates; false when the
  // point lies outside the frame box widened by the tolerances.
  bool NearestOutlinePoint(const KV_DPOINT& parentPoint, KV_DPOINT& out, double toleranceX,
                           double toleranceY);
  // One area per visible section leading to the link (the shape's own first), when the shape
  // draws a fill or a line; then the text's hyperlink areas.
  int32_t CollectOutlines(std::vector<KVPaintOutline>& outlines, CKVHyperLink* link) override;
  // The visible outline segment within two device pixels of the world point, which moves onto
  // it: answers the row kind with the section and the index of the row before; 0 and row -2
  // when nothing is near.
  int32_t FindOutlineSegment(const CKVTool& tool, KV_DPOINT& worldPoint, int32_t& section,
                             int32_t& row);

  // ---- shapes built from points (shape_build.cpp); tool builders take parent points ----
  void BuildRectangleGeometry(double x1, double y1, double x2, double y2);
  void BuildEllipseGeometry(double x1, double y1, double x2, double y2);
  void BuildLineGeometry(const KV_DPOINT& p1, const KV_DPOINT& p2);
  void BuildArcGeometry(const KV_DPOINT& p1, const KV_DPOINT& p2);
  void BuildEllipticalArcGeometry(const KV_DPOINT& p1, const KV_DPOINT& p2);
  void BuildThreePointArcGeometry(const KV_DPOINT& p0, const KV_DPOINT& p1, const KV_DPOINT& p2);
  void FitFrameToRows();
  // Script path builders, local coordinates.
  CKVSegment* PathMoveTo(double x, double y);
  CKVSegment* PathLineTo(double x, double y);
  CKVSegment* PathArcTo(double x, double y, double a, double b);
  CKVSegment* PathEllipseTo(double x, double y, double a, double b, double c, double d);
  CKVSegment* PathSplineStart(double x, double y, double a, double b);
  CKVSegment* PathSplineTo(double x, double y, double a, double b);
  // Whether the last row of the last section is a spline knot or a spline start: the script's
  // SPLINETO adds a knot only then.
  bool EndsInSpline();
  void PathDrawLine(const KV_DPOINT& p1, const KV_DPOINT& p2);
  void PathDrawRect(const KV_DPOINT& p1, const KV_DPOINT& p2);
  void PathDrawOval(const KV_DPOINT& p1, const KV_DPOINT& p2);
  void PathDrawArc(const KV_DPOINT& p1, const KV_DPOINT& p2, const KV_DPOINT& p3);

  // ---- drags of the drawing tools and the vertex editor (shape_drag_modes.cpp) ----
  static constexpr int32_t kDragArc = 11, kDragFreehand = 12, kDragSector = 13, kDragLine = 14,
                           kDragRectangle = 15, kDragPlainRectangle = 16, kDragEllipse = 17,
                           kDragPolyLine = 19, kDragPolyArc = 20, kDragPolyEllipse = 21,
                           kDragVertices = 26;
  using CKVPaint::BeginDrag;
  using CKVPaint::Drag;
  using CKVPaint::EndDrag;
  // Starts a drag of one of the modes above with the pointer at `worldPoint`; `tool` is the
  // view (null: sections close within 5.5 units). The history is not used when its newest
  // record inserted this shape. 0 when the shape serves no such mode or cannot begin.
  int32_t BeginDrag(CKVCommandHistory* history, CKVTool* tool, int32_t mode,
                    const std::vector<KVPointSelection>* entries, const KV_DPOINT& worldPoint);
  // One step of the drag under way, without undo; 0 when the step does not fit the mode.
  int32_t Drag(const KVShapeDragInput& input);
  // Records, refits the frame and tells the dependants; non-zero ends the drag (mode -1).
  int32_t EndDrag(CKVCommandHistory* history, CKVTool* tool,
                  const std::vector<KVPointSelection>* entries);
  // A keyboard move of the selected points: begin, one step by the world vector and the end.
  int32_t NudgePoints(CKVCommandHistory* history, CKVTool* tool,
                      const std::vector<KVPointSelection>& entries, const KV_DPOINT& worldVector);

  // ---- Combine, Join and Separate (shape_combine.cpp); no undo of their own ----
  // Appends copies of the source's sections, kept where they stand on the page; a shape without
  // sections first takes the source's line, fill, shadow and line ends.
  void CombineFrom(CKVShape& source);
  // As CombineFrom, but an open path whose end lies within 10 units of an open section's end
  // continues that section (turned round when needed); a path that comes back to its start
  // closes and is filled.
  void JoinFrom(CKVShape& source);
  // A new shape in `container` (not yet added to it) holding a copy of section `index`, at the
  // same place, angle and appearance; null for no such section, no rows or no document.
  std::unique_ptr<CKVShape> SeparateGeometry(CKVPaintOwner* container, int32_t index);

  // ---- vertex editing (vertex_edit.cpp) ----
  static constexpr uint8_t kRowChangedMark = 0x80;
  static constexpr uint8_t kRowTrackedMark = 0x40;
  bool IsSimpleLine() const;
  // Null for a kind other than 2, 4, 8, 16 or 32.
  std::unique_ptr<CKVSegment> NewRowAtWorldPoint(int32_t kind, const KV_DPOINT& worldPoint);
  void InsertVertexAtPoint(CKVCommandHistory* history, int32_t section, const KV_DPOINT& worldPoint,
                           int32_t kind, int32_t before, bool keep);
  void AppendVertexAtPoint(CKVCommandHistory* history, int32_t section, const KV_DPOINT& worldPoint,
                           int32_t kind, int32_t before, bool keep);
  int32_t RemoveVertex(CKVCommandHistory* history, int32_t section, int32_t index);
  void InsertVertexRow(CKVCommandHistory* history, int32_t section, int32_t index, bool flag,
                       std::unique_ptr<CKVSegment> row);
  void DeleteVertexRow(CKVCommandHistory* history, int32_t section, int32_t index);
  void MakeTwoDimensionalForEdit(CKVCommandHistory* history);
  // Cuts section `section` open at a world point on row `row`; false for indexes out of range.
  bool SplitGeometryAtPoint(int32_t section, int32_t row, const KV_DPOINT& worldPoint,
                            CKVCommandHistory* history);
  // The row's point of a handle number in world coordinates; (0, 0) for a row not there.
  void GetRowPointWorld(KV_DPOINT& out, int32_t section, int32_t row, int32_t handle);
  // The Spline tool's first point (world coordinates): a spline start and a knot.
  void BeginSplineGeometry(const KV_DPOINT& worldPoint);
  void MarkRowForRecompute(int32_t section, int32_t index);
  void ClearRowMarks();
  void MarkAllRowsTracked();
  void MakeRelativeFormula(CKVProperty* cell, KVPropertyId id, bool removeWhenDegenerate,
                           CKVCommandHistory* history) override;

  // ---- change notes (shape_changes.cpp) ----
  // A marked row cell asks for the outline to be recomputed at the commit; Width and Height
  // queue the rows' generated formulas.
  bool MarkChanged(CKVProperty* cell) override;
  bool OnChangesCommitted() override;
  void PrefetchChangeState() const override;

 protected:
  // Section 16: the arrow draw paint's section, then the geometry sections.
  void SerializeContent(CKVBinArch& archive) override;
  void BindStoredFormulas() override;

 private:
  // Pattern brushes keep their origin on the shape so hatches move with it.
  void SelectBrushAligned(CKVMetaDC& port, CKVTool& tool, CKVBrush& brush);
  void AddSectionToPath(CKVMetaDC& port, CKVTool& tool, const CKVGeometry& section);
  void FillSections(CKVMetaDC& port, CKVTool& tool);
  void DrawChangedRows(CKVMetaDC& port, CKVTool& tool);
  void DrawOutlineFeedback(CKVMetaDC& port, CKVTool& tool);
  // Mode 26: the control lines of the dragged control points' and handles' changed rows.
  void DrawMovingControlLines(CKVMetaDC& port, CKVTool& tool, int32_t flags);
  void DrawPolylineWithEnds(CKVMetaDC& port, CKVTool& tool, const CKVGeometry& section);
  double GetHalfLineWidth();
  bool FillContains(const CKVTool& tool, const KV_DPOINT& point);
  // A section copied from `source`, appended and moved into this shape's coordinates; a closed
  // one gets its last row bound to its start.
  void AppendTransferredSection(std::unique_ptr<CKVGeometry> section, CKVShape& source,
                                bool closed);
  // Moves a section that is not in the list from the source's coordinates into this shape's.
  void TransferDetachedSection(CKVGeometry& section, CKVShape& source);
  // The drag step's frame: the box becomes the frame cells' (no undo), the cached extent
  // follows the rows and the widened box becomes the local frame.
  void ApplyDragFrame(KV_DPOINT min, KV_DPOINT max, bool vertexDrag);
  // Closes the dragged section when its ends meet, refits the frame and tells the dependants.
  void CommitDrag(CKVCommandHistory* history, CKVTool* tool, int32_t section, bool moveLast);
  KVShapeDragState& DragState();

  std::unique_ptr<KVShapeDragState> m_dragState;

  std::vector<std::unique_ptr<CKVGeometry>> m_geometry;
  // Set while an undo or redo puts the frame back: the rows come back through their own records.
  bool m_restoringFrame = false;
};

class CKVConnector : public CKVArrowDrawPaint {
 public:
  explicit CKVConnector(CKVPaintOwner* container) : CKVArrowDrawPaint(container) {}
  CKVConnector* AsConnector() override { return this; }
  // model/connectors/connector.cpp
  void Initialize() override;
  virtual void WriteGlueFormulas(KV_DPOINT begin, KV_DPOINT end, const KVGlueRequest& target);
  void GlueEndsToShapes(CKVPaint* beginShape, CKVPaint* endShape);
  virtual void BuildPath(std::vector<KV_DPOINT>& points);
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindConnector, kind); }
  int32_t GetKindCode() const override { return kKindConnector; }

  // ---- drawing, hit tests and handles (model/connectors/connector_hit.cpp); points in world coordinates ----
  // The line from the begin point with its line ends and shadow; false when not visible in the
  // tool (flags bit 0 draws it regardless).
  virtual bool Draw(CKVMetaDC& port, CKVTool& tool, uint32_t flags);
  // The shown text hit, else the quad holding an end or crossing the line.
  CKVPlaceObject* HitTest(const KV_DQUAD& quad) override;
  // The point within two device pixels of the line's local box.
  CKVPlaceObject* HitTestRect(const CKVTool& tool, const KV_DPOINT& worldPoint) override;
  using CKVPlaceObject::HitTestRect;
  // The handle under the point for a view tool (0 select, 1 rotate, 8, 10, 12, 18, 19 drawing
  // tools): begin (2, 0), end (4, 1), control point (32, row), rotation ends (256, 0 or 1); a
  // handle hits within the tolerance plus 1e-8 each way.
  CKVPlaceObject* TrackHandle(KV_DPOINT tolerance, KV_DPOINT worldPoint, int32_t tool,
                              KVPlaceHandleHit& hit) override;
  using CKVPaint::TrackHandle;
  // This connector when its line crosses the segment a-b.
  virtual CKVPlaceObject* IntersectsSegment(const KV_DPOINT& a, const KV_DPOINT& b);
  // The end glyphs of a tool in their states (3 protected, 4 glued, 5 selected, 6 locked, 9 on
  // an automatic side); `selection` is the view's list of selected handles.
  void DrawHandles(CKVTool& tool, int32_t toolId, int32_t defaultState,
                   const std::vector<KVPlaceHandleHit>& selection) override;
  // The whole connector or its begin-to-end line, as the view's feedback flags say, else the
  // frame; then its text's feedback.
  void DrawDragFeedback(CKVMetaDC& port, CKVTool& tool, int32_t flags) override;

  // ---- frame and repaint area (model/connectors/connector_frame.cpp) ----
  // A changed line end rebuilds the frame when the changes are committed.
  bool MarkChanged(CKVProperty* cell) override;
  // The line's box along local x from -2 to its length and -2 to 2 across, widened by the line
  // ends, the pen and the shadow.
  void UpdateLocalFrame() override;
  // Adds the area to repaint to the tool's dirty area: the frame, the connection points while the
  // document shows them, the control points of a selected connector whose tool uses them, and a
  // margin of half a handle glyph when selected, else `UnselectedMargin` device pixels.
  virtual void InvalidateBounds(CKVTool& tool, int32_t toolId, bool selected);

 protected:
  virtual double UnselectedMargin() const { return 2.0; }
  // Grows the box by a square around each end that carries a line end, wide enough for the
  // head in any direction (points in local coordinates).
  void AddLineEndSquares(KV_DPOINT& min, KV_DPOINT& max, const KV_DPOINT& begin, const KV_DPOINT& end);
  // Tools 3 and 13 find the connector's own connection points while the document shows them.
  CKVPlaceObject* FindShownConnectionPoint(KV_DPOINT tolerance, KV_DPOINT worldPoint, KVPlaceHandleHit& hit);
  // Tools whose handles are the ends: select and the drawing tools.
  static bool IsEndHandleTool(int32_t tool);
};

struct KVSmartRouteState;

class CKVSmartConnector : public CKVConnector {
 public:
  // model/connectors/smart_connector.cpp
  explicit CKVSmartConnector(CKVPaintOwner* container);
  ~CKVSmartConnector() override;
  CKVSmartConnector* AsSmartConnector() override { return this; }
  void Initialize() override;
  bool MarkChanged(CKVProperty* cell) override;
  bool OnChangesCommitted() override;
  void ClearChanged() override;
  // Takes this connector's crossings and jumps off the connectors it crossed.
  void OnDelete(CKVCommandHistory* history) override;
  void BuildPath(std::vector<KV_DPOINT>& points) override;
  void WriteGlueFormulas(KV_DPOINT begin, KV_DPOINT end, const KVGlueRequest& target) override;
  // An automatically glued end leaves its shape where a route gets out best.
  int32_t QueryGlueBegin() override;
  int32_t QueryGlueEnd() override;
  // Takes the other's route without its crossings and jumps.
  void CopyRouteFrom(const CKVSmartConnector& other);
  // The local frame spans the route (widened by the jump size where jumps are drawn), the pen
  // and the shadow; without a route, the frame of the two ends (smart_connector_hit.cpp).
  void UpdateLocalFrame() override;
  KVSmartRouteState& GetRouteState() { return *m_routeState; }
  // model/connectors/smart_connector_draw.cpp: the route with its jumps, shadow and line ends; false for
  // an empty route or one not visible in the tool (flags bit 0 draws it regardless).
  bool Draw(CKVMetaDC& port, CKVTool& tool, uint32_t flags) override;
  // ---- hit tests, route handles and feedback (model/connectors/smart_connector_hit.cpp) ----
  CKVPlaceObject* HitTest(const KV_DQUAD& quad) override;
  CKVPlaceObject* HitTestRect(const CKVTool& tool, const KV_DPOINT& worldPoint) override;
  using CKVPlaceObject::HitTestRect;
  // Besides the ends: segment middles (0x48000 vertical, 0x88000 horizontal; index the segment)
  // and, for the connector tools 12 and 18, corners (0x4000, with 0x10000 on the first and
  // 0x20000 on the last); none under LockVertex.
  CKVPlaceObject* TrackHandle(KV_DPOINT tolerance, KV_DPOINT worldPoint, int32_t tool,
                              KVPlaceHandleHit& hit) override;
  using CKVPaint::TrackHandle;
  CKVPlaceObject* IntersectsSegment(const KV_DPOINT& a, const KV_DPOINT& b) override;
  void DrawHandles(CKVTool& tool, int32_t toolId, int32_t defaultState,
                   const std::vector<KVPlaceHandleHit>& selection) override;
  void DrawDragFeedback(CKVMetaDC& port, CKVTool& tool, int32_t flags) override;
  // Unselected, the repaint area takes in jumps and rounded corners.
  double UnselectedMargin() const override { return 38.0; }
  // ---- route drags and moves (model/connectors/smart_connector_edit.cpp) ----
  // Drag modes 24 (the selected segment handles) and 25 (the first selected corner handle); the
  // placed object's own modes go through its BeginDrag, Drag and EndDrag. A corner drag may
  // rewrite its handle in `selection` (the corner's index after inserted jogs). 0 for other
  // modes.
  static constexpr int32_t kDragRouteSegments = 24;
  static constexpr int32_t kDragRouteCorner = 25;
  int32_t BeginDrag(CKVCommandHistory* history, int32_t mode, std::vector<KVPlaceHandleHit>& selection);
  // Mode 24 moves the segments by `step` (a displacement), mode 25 the corner to `step` (a
  // point); parent coordinates.
  int32_t Drag(const std::vector<KVPlaceHandleHit>& selection, KV_DPOINT step);
  // Ends a route drag, removing coincident vertices with undo; 0 in other modes.
  int32_t EndDrag(CKVCommandHistory* history);
  using CKVPaint::BeginDrag;
  using CKVPaint::Drag;
  using CKVPaint::EndDrag;
  // Both ends move; without "Flow Around Objects" the route moves with them and stays as it is.
  int32_t MoveEndsBy(KV_DPOINT delta) override;
  // An end glued provisionally while its handle is dragged does not move.
  int32_t MoveBeginBy(KV_DPOINT delta) override;
  int32_t MoveEndBy(KV_DPOINT delta) override;
  // A hand-shaped route is recorded before an end comes loose.
  int32_t UnglueBegin(CKVCommandHistory* history, bool apply) override;
  int32_t UnglueEnd(CKVCommandHistory* history, bool apply) override;
  // Without auto-routing the route drops its coincident vertices before the end is glued.
  int32_t ApplyGlueBegin(const KVGlueRequest* request) override;
  int32_t ApplyGlueEnd(const KVGlueRequest* request) override;
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindSmartConnector, kind);
  }
  int32_t GetKindCode() const override { return kKindSmartConnector; }

 protected:
  // Section 20: the connector's section 25, the options, the route records and the flow-around
  // byte (smart_connector_storage.cpp).
  void SerializeContent(CKVBinArch& archive) override;

 private:
  std::unique_ptr<KVSmartRouteState> m_routeState;
};

class CKVCntrItem;

// An embedded object shown as a drawable (ole_paint.cpp). The paint owns its container item;
// without an object server the item is kept as stored data and drawn from its cached picture.
class CKVOlePaint : public CKVPaint {
 public:
  // Made with id 0 (while an archive is read) the paint gets at once an item of no document.
  explicit CKVOlePaint(CKVPaintOwner* container, int32_t id = 0);
  ~CKVOlePaint() override;
  // Each answers null when the memory runs out. The first is placed at (250, 100) world, 325
  // square; the last is left unplaced without a source item, else sized by the item's extent
  // times the document's drawing scale.
  static std::unique_ptr<CKVOlePaint> CreateOlePaint(CKVPaintOwner* owner, int32_t id);
  static std::unique_ptr<CKVOlePaint> CreateOlePaintAt(CKVPaintOwner* owner, int32_t id,
                                                       KV_DPOINT worldPoint, KV_DPOINT size);
  static std::unique_ptr<CKVOlePaint> CreateOlePaintFromItem(CKVPaintOwner* owner, int32_t id,
                                                             KV_DPOINT worldPoint,
                                                             const CKVCntrItem* source);
  CKVOlePaint* AsOlePaint() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindOlePaint, kind); }
  int32_t GetKindCode() const override { return kKindOlePaint; }
  int32_t GetObjectType() const override { return 9; }
  void Clear(bool detach) override;

  // The paint's creation, then the frame at the world point with the size (values, no undo,
  // angle 0), an item when there is none, and a copy of the source item's object.
  void Place(KV_DPOINT worldPoint, KV_DPOINT size, const CKVCntrItem* source);
  void OnCreated() { Place({250, 100}, {325, 325}, nullptr); }
  // The world rectangle an object server moved the object to.
  void SetBounds(double left, double top, double right, double bottom);
  CKVCntrItem* GetItem() const { return m_item.get(); }
  // A new item of the owner's document; null without owner or document.
  CKVCntrItem* CreateItem();
  // The paint's cells and rows, then a copy of the source's item; false without an item.
  bool AssignOle(const CKVOlePaint& source);
  std::unique_ptr<CKVOlePaint> Clone(CKVPaintOwner* parent, int32_t id) const;
  // Activation needs an object server, which this platform has not: false.
  bool DoVerb(bool open);
  // The item's picture taken again from its stored data; false without item or picture.
  bool RefreshPicture();
  void WriteItem(CKVBinArch& archive);
  void ReadItem(CKVBinArch& archive);
  // The item's picture and then the text; false, drawing nothing, when the paint is not shown.
  bool Draw(CKVTool& view, uint32_t flags);
  // An embedded object never turns: LockRotate stays set whatever is asked, with no undo.
  void SetLockRotate(CKVCommandHistory* history, bool value);
  bool CanRotate() override { return false; }
  // The rotation drag's steps change nothing and answer 1, so the object never turns.
  int32_t DisconnectAll(CKVCommandHistory*, const KV_DPOINT*) override { return 1; }
  int32_t Rotate(CKVCommandHistory*, const KV_DPOINT*) override { return 1; }
  void RotateBy(double, const KV_DPOINT*) override {}
  void RotateEndsBy(double, const KV_DPOINT*) override {}
  int32_t EndRotateEnds() override { return 1; }
  // The object table's grids: those of a shape without geometry, line and fill.
  void BuildAllSectionTables(std::vector<std::unique_ptr<CKVSITable>>& out);

 protected:
  // Section 22: the paint's section, then the item's counted bytes (a count of 0 without item).
  void SerializeContent(CKVBinArch& archive) override;

 private:
  std::unique_ptr<CKVCntrItem> m_item;
};

#include "model/text/text_block.h"  // CKVText, the paint's text block
#include "model/pictures/picture/picture.h"  // the picture drawables
