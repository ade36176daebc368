// The base of every drawable, with the clickable areas it hands to exporters. The drawables with
// line, fill and shadow attributes derive from it (draw_paint.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/base/color/color.h"
#include "model/cells/objects/custom_prop.h"
#include "model/cells/ref_cells.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/drawables/paint/routing_object.h"
#include "model/placed/place_object.h"
#include "model/text/text_host.h"
#include "script/script_level.h"

class CBProgram;
class CKVCommand;
class CKVHyperLink;
class CKVMetaDC;
class CKVPaintObjContainer;
class CKVProgressInterface;
class CKVSITable;
class CKVText;
class CKVTool;
struct KVIndexRemapList;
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
                 public KVRoutingObject,
                 public CKVTextHost {
 public:
  explicit CKVPaint(CKVPaintOwner* container = nullptr, int32_t id = 0);
  CKVPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin);
  CKVPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin, double width, double height);
  ~CKVPaint() override;

  CKVPaint* AsPaint() override { return this; }
  CKVIdObj* AsIdObject() override { return this; }
  CKVTransformer* AsTransformer() override { return this; }
  CKVGroup* AsGroup() override { return nullptr; }
  // A group's list of members; null for every other drawable.
  virtual CKVPaintObjContainer* GetMemberList() { return nullptr; }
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
  // A committed move that may cross routes: the container that holds the paint reroutes the
  // self-routing connectors it touches; connectors reroute their own fan instead.
  virtual void RerouteAfterMove();
  void RecompileFormulas(CKVSIOwner* source, CKVCommandHistory* history) override;
  void ClearChanged() override;
  void PrefetchChangeState() const override;
  // Section flags 16, 128, 256, 0x4000, 0x10000: the list is empty; 0x8000: no text block.
  virtual bool IsSectionEmpty(int32_t flag) const;
  bool HasVerifiedCustomProps() const;
  bool IsControlPointGlued(int32_t index) const;
  bool IsControlXGlued(int32_t index) const;
  bool IsControlYGlued(int32_t index) const;
  // Makes the drawable's lock cells when it has none yet.
  CKVBoolProp* GetLockCell(KVPropertyId id) override;
  bool GetLockValue(KVPropertyId id) override;
  uint8_t GetResizeBehaviourCode() override { return m_resizeBehaviour.GetByte(); }
  bool ShowsObjHandles() override { return m_showObjHandles.GetBool(); }
  bool IsHitTestable() override { return IsOnVisibleLayer(); }
  CKVBoolProp& GetShowObjHandlesCell() { return m_showObjHandles; }
  CKVBoolProp& GetShowCtrlHandlesCell() { return m_showCtrlHandles; }
  CKVBoolProp& GetShowAlignBoxCell() { return m_showAlignBox; }
  CKVBoolProp& GetNonPrintingCell() { return m_nonPrinting; }
  CKVByteProp& GetResizeBehaviourCell() { return m_resizeBehaviour; }
  CKVBoolProp& GetShowTextCell() { return m_showText; }
  // What the text block asks of its drawable.
  CKVPaintOwner* TextOwner() override { return this; }
  CKVPlaceObject* TextHostObject() override { return this; }
  bool IsTextShown() override { return m_showText.GetValue(); }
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
  // could not be read back. The object sets are the document's, so these two are defined with
  // them (document/containers/paint_content_copy.cpp).
  bool CopyContentFrom(CKVPaint& source);
  // A copy with the owner as its owner; when the owner is a library's master the copy is made in
  // that library, with the library's own table numbers. Null when nothing was read back.
  std::unique_ptr<CKVPaint> CloneForMaster(CKVPaintOwner& master);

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
  // (document/containers/paint_content_copy.cpp) ----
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

  // ---- the glue of a line's ends to what lies under them (glue_target.cpp) ----
  int32_t ConnectionRowNumberOf(const CKVProperty* cell) const override;
  bool HoldsMemberDeep(const CKVPlaceObject* object) const override;
  // Glues each end to what lies under it in `container` (the object's parent when null).
  bool AutoGlueEnds(CKVPaintOwner* container, bool testOnly, CKVPaint** beginTarget,
                    CKVPaint** endTarget, int32_t* beginKind, int32_t* endKind);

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
  // The deletion lock state: 0 locked, 1 free, 2 a group (free itself) with a locked member.
  static constexpr int32_t kDeleteLocked = 0;
  static constexpr int32_t kDeleteFree = 1;
  static constexpr int32_t kDeleteSomeMembersLocked = 2;
  virtual int32_t CanDelete() { return IsLocked(7) ? kDeleteLocked : kDeleteFree; }
  // A lock cell (LockWidth 55 to LockFlipY 67) with its undo type; false for other ids or no change.
  bool SetLock(CKVCommandHistory* history, KVPropertyId id, bool value);
  bool GetShowObjHandles() const { return m_showObjHandles.GetValue(); }
  bool GetShowCtrlHandles() const { return m_showCtrlHandles.GetValue(); }
  // Code 9 (run an action) with a number past the action rows resets that number first.
  void SetDblClickAction(CKVCommandHistory* history, uint8_t code) override;
  void SetActionDblClick(CKVCommandHistory* history, uint8_t number);
  // The action row that double-clicks cycling through the rows ran last (255 before the first);
  // kept while the drawing is open, never stored.
  uint8_t& ActionListPosition() { return m_actionListPosition; }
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
  void GetRoutingBoxes(KV_DRECT& obstacle, KV_DRECT& world) const override;
  bool HasSettledBoxes() const override;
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
  // Steps of storing and reading section 17 (paint_storage.cpp).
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
  // The lock cells by property id, LockWidth (55) to LockFlipY (67). Nearly every drawable keeps
  // them all false without a formula, so they are made on the first ask for a cell (a formula
  // that reads one, a setter, undo, a sheet), and reads of a drawable without them answer the
  // defaults. Once made they stay: formulas and undo may hold their addresses.
  using LockCells = std::array<CKVBoolProp, 13>;
  std::unique_ptr<LockCells> m_locks;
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
  uint8_t m_actionListPosition = 255;
};
