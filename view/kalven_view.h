// The drawing view: one page of a document at any zoom, drawn into an off-screen back buffer
// through the page's own drawing and shown from there; it holds the current tool, the tracking
// mode, the selection with its marked parts and the pointer records, and turns zoom and scroll
// requests into a new device origin of its view transform.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "documents/document_view.h"
#include "model/base/draw/tool.h"
#include "model/document/view.h"
#include "model/document/view_state.h"
#include "model/placed/guide.h"
#include "model/placed/place_object.h"
#include "shell/base_view.h"
#include "shell/frame/ruler_view.h"
#include "shell/tips/baloon_tip_wnd.h"
#include "view/cursor_ids.h"
#include "view/dirty_outline_record.h"
#include "view/dragdrop/view_drop_target.h"
#include "view/interaction/hit_test_host.h"
#include "view/interaction/scroll_host.h"
#include "view/interaction/view_hit_tester.h"
#include "view/interaction/view_scroll_bar.h"
#include "view/interaction/view_scroller.h"
#include "view/interaction/view_zoomer.h"
#include "view/interaction/zoom_host.h"
#include "view/keyboard_dispatch.h"
#include "view/selection/selection_host.h"
#include "view/selection/view_selection.h"
#include "view/text/in_place_editor.h"
#include "view/tools/drag/auto_scroll.h"
#include "view/tools/drag/part_clicks.h"
#include "view/tools/drag/view_snap.h"
#include "view/tools/glue/glue_targets.h"
#include "view/tools/guide_tool.h"
#include "view/tools/line_tool.h"
#include "view/tools/redraw_levels.h"
#include "view/tools/rotate_tool.h"
#include "view/tools/select_tool.h"
#include "view/tools/shape_tool.h"
#include "view/tools/stamp_tool.h"
#include "view/tools/text_tool.h"
#include "view/tools/tool_host.h"
#include "view/tools/vertex_tool.h"
#include "view/tools/view_drawing.h"
#include "view/tools/zoom_tool.h"
#include "view/view_editing_context.h"
#include "view/view_types.h"

class CKalvenDoc;
class CKVClipboard;
class CKVConnector;
class CKVCommandHistory;
class CKVDocument;
class CKVSMenu;
class CKVText;
class CKVGroup;
class CKVHyperLink;
class CKVMasterGroup;
class CKVPage;
class CKVPaint;
class CKVPlaceObject;
class CKVShape;
class CKVPreferences;
class QPainter;
struct KVHandleRef;
struct KVHyperlinkDesc;
struct KVGlueRequest;
struct KVSnapSettings;
struct KVTextSheetChanges;
struct KVTextSheetFormats;

// The smallest back buffer side: an empty window still gets 10 x 10 pixels.
inline constexpr int32_t kMinBackBufferSide = 10;
// Timers of the view.
inline constexpr int32_t kTimerCaretBlink = 100;
inline constexpr int32_t kTimerRefine = 101;
inline constexpr int32_t kTimerAutoScroll = 102;

class CKalvenView : public CBaseView,
                    public CKVView,
                    public CKVDocumentPageView,
                    public KVToolHost,
                    public KVScrollHost,
                    public KVZoomHost,
                    public KVHitTestHost,
                    public KVSelectionHost,
                    public KVRulerView {
 public:
  explicit CKalvenView(QWidget* parent = nullptr);
  ~CKalvenView() override;
  CKalvenView(const CKalvenView&) = delete;
  CKalvenView& operator=(const CKalvenView&) = delete;

  // ---- document and page (kalven_view.cpp) ----
  // The document the view shows; not owned. Its first page is shown when it has one.
  void SetDocument(CKVDocument* document);
  // The view's one way to its drawing model.
  CKVDocument* GetDocument() override { return m_document; }
  // The window's answers about the view: it is the drawing view, showing the main document it was
  // attached to, whose drawing it takes when the document is ready.
  bool IsDrawingView() const override { return true; }
  void UpdateIdleStatusTexts() override { UpdateStatusTexts(nullptr); }
  CBaseDocument* GetFrameDocument() override { return GetBaseDocument(); }
  double GetFrameZoom() const override { return m_zoomer.GetZoom(); }
  CKalvenDoc* GetKalvenDoc();
  void OnInitialUpdate() override;
  // The document's hints: draw again, paint pending changes, rulers.
  void OnUpdate(CBaseView* sender, int64_t hint) override;
  // The drawing window's caption: the document's title and the page shown.
  std::u16string GetFrameTitle(int viewKind) override;
  std::vector<KVSelectionEntry>& GetSelectionList() override { return m_selection.Entries(); }
  // The document went before the view: the view shows nothing from then on.
  void ForgetDocument() override;
  // ---- what the document asks of all its views (kalven_view.cpp) ----
  void CancelUserOperation(int flag) override;
  void ClearSelectionForDocument() override;
  // The page, window and grid colours come from these preferences (not owned; null: defaults).
  void SetPreferences(const CKVPreferences* preferences) { m_preferences = preferences; }
  CKVTool& GetTool() override { return m_tool; }
  const CKVTool& GetTool() const { return m_tool; }
  // Puts a page into the view: the transform takes its origin, the document's drawing scale and
  // the view's zoom; the scroll bars follow. The selection stays for the caller to clear.
  void AttachDocumentPage(CKVPage* page);
  // The transform measures from the main document's ruler zero point: its offset pair becomes
  // that point, unchanged. Nothing without a transform or a document; nothing is redrawn
  // (view_rulers.cpp).
  virtual void ApplyRulerZeroPoint(CKVTool* transform, CKalvenDoc* document);
  // Both rulers of the page frame painted again now; nothing outside a page frame.
  void RedrawRulers() override;
  // Shows or hides both rulers of the page frame, which lays itself out again.
  void ShowRulers(bool show);
  // What the rulers ask of the view (view_rulers.cpp).
  QWidget* RulerViewWidget() override { return this; }
  void SetRulerCursorId(int32_t id) override { SetViewCursor(id); }
  bool IsSpaceKeyHeld() const override { return m_spaceDown; }
  void FinishRulerTextEdit() override;
  // The guide is made and selected inside the gesture's user action, so the drag that follows
  // and the new guide undo as one step.
  bool BeginGuideFromRuler(POINT device, bool horizontal) override;
  // The rulers follow the pointer (a screen point), the scrolled content, and a redraw.
  void MoveRulerMarkers(QPoint screen);
  void ScrollRulers(int32_t dx, int32_t dy);
  void UpdateRulers();
  void ResetRulerMarkers();
  // Shows another page: the selection is cleared first, then everything is drawn again.
  void SetCurrentPage(CKVPage* page);
  CKVPage* GetShownPage() const override { return m_page; }
  // The container whose members are drawn, picked and selected: the shown page here.
  CKVMasterGroup* GetShownContainer() const override;
  void ShowPage(CKVPage* page) override;
  // The index of the shown page in the document; -1 when it shows none.
  int32_t GetShownPageIndex() const;
  // Turns this view to the page of the 0-based index, as one user action; nothing for an index
  // outside the document's pages (commands/page_commands.cpp).
  void GoToPageIndex(int32_t index);
  double GetPageWidth() const override;
  double GetPageHeight() const override;
  // Writes the middle of the page; always answers false (view_page_queries.cpp).
  bool GetPageCentre(KV_DPOINT& centre) const;
  // The page's size in device pixels at the current zoom; (0, 0) without a page.
  KV_DPOINT GetPageSizeDevice() const override;
  // The page as device rectangle from the device origin.
  RECT GetPageRectDevice() const override;
  // The device bounds of the page's objects; false for a page without objects.
  bool GetClipRectDevice(RECT& rect) const override;
  // Moves the dragged corner at least one drawing-scale unit away from the anchor in x and in y,
  // on the side where it lies (a corner on the anchor goes to the positive side).
  void ClampMinimumSize(KV_DPOINT anchor, KV_DPOINT& corner) const override;
  // The step of the length spin buttons: three small steps of the document's unit times the
  // drawing scale, never below 0.
  double GetSpinStep() const;
  RECT GetClientRectDevice() const override;
  // Model point under a device point, and back.
  KV_DPOINT DeviceToModel(POINT point) const override;
  POINT ModelToDevice(KV_DPOINT point) const override;
  // Model coordinates of the client area's centre.
  double GetCenterX() override;
  double GetCenterY() override;
  CKVPage* GetPage() override { return m_page; }
  int16_t GetType() override { return kWindowKindDocumentView; }

  // ---- tools and modes (kalven_view.cpp) ----
  void SetTool(int32_t tool) override;
  void SetToolId(int32_t tool) { m_toolId = tool; }
  int32_t GetToolId() const override { return m_toolId; }
  int32_t GetPreviousToolId() const override { return m_previousToolId; }
  void SetTrackingMode(int32_t mode) override;
  int32_t GetTrackingMode() const override { return m_trackingMode; }
  // Shift 1 (left Shift) or 2, Ctrl 4, Alt 8; reading it clears the left-Shift flag.
  int GetModifierFlags() const override;
  // The modifier flags taken at the last button press.
  int GetPressModifiers() const override { return m_pressModifiers; }

  // ---- what only the tools ask of the view (view_tool_members.cpp) ----
  KVMousePoint& EditPressPoint() override { return m_pressPoint; }
  KVMousePoint& EditCurrentPoint() override { return m_currentPoint; }
  KVResizeRequest& EditResizeRequest() override { return m_resizeRequest; }
  KV_DPOINT GetDragTotal() const override { return m_selectTool.GetDragTotal(); }
  bool IsCtrlAtPress() const override { return m_ctrlAtPress; }
  POINT GetPressDevice() const override { return m_pressDevice; }
  void InvalidateClientArea() override;
  void RepaintWindow() override;
  void RepaintWindowArea(const QRegion& area) override;
  void MarkMoved() override { m_moved = true; }
  void DiscardGestureChanges() override { m_discardAction = true; }
  void ForgetDuplicateOffset() override { ResetDuplicateOffset(); }

  // ---- pointer records (kalven_view.cpp) ----
  void BeginPointerPress(int32_t value, void* pointer, double x, double y);
  void UpdatePointer(double x, double y) override;
  // The document's snap flag, turned round while Alt is held.
  bool IsSnapActive() const override;
  bool IsAltDown() const;
  // The point snapped to the grid and guides as the document's snap options say
  // (view_tool_members.cpp).
  KV_DPOINT SnapPoint(KV_DPOINT point) const override;
  // Snaps the point in place; answers 0 (nothing), 1 (a line) or 3 (a point).
  int32_t SnapPointKind(KV_DPOINT& point) const override;
  const KVMousePoint& GetPressPoint() const override { return m_pressPoint; }
  const KVMousePoint& GetCurrentPoint() const override { return m_currentPoint; }
  const KVMousePoint& GetPreviousPoint() const override { return m_previousPoint; }

  // ---- the record a document keeps of the view (kalven_view.cpp) ----
  void CaptureViewRecord(KVViewState& record);
  void ApplyViewRecord(const KVViewState& record);
  bool SaveViewRecord(KVViewState& record) override {
    CaptureViewRecord(record);
    return true;
  }
  bool RestoreViewRecord(const KVViewState& record) override {
    ApplyViewRecord(record);
    return true;
  }

  // ---- selection (selection/view_selection.cpp: the view's selection, which these hand on to) ----
  void ToggleSelection(CKVPlaceObject* object, bool clearFirst) override { m_selection.ToggleSelection(object, clearFirst); }
  bool Select(CKVPlaceObject* object) { return m_selection.Select(object); }
  void AddSelectionEntry(CKVPlaceObject* object) override { m_selection.AddSelectionEntry(object); }
  bool Deselect(CKVPlaceObject* object) override { return m_selection.Deselect(object); }
  bool ClearSelection() override { return m_selection.ClearSelection(); }
  bool SelectAllObjects() { return m_selection.SelectAllObjects(); }
  void DeselectWithParts(CKVPlaceObject* object) { m_selection.DeselectWithParts(object); }
  void MakePrimary(CKVPlaceObject* object) { m_selection.MakePrimary(object); }
  void ReplaceSelectedObject(CKVPlaceObject* oldObject, CKVPlaceObject* newObject) {
    m_selection.ReplaceSelectedObject(oldObject, newObject);
  }
  void SelectGroupInsteadOf(CKVPlaceObject* object, CKVMasterGroup* container) {
    m_selection.SelectGroupInsteadOf(object, container);
  }
  bool IsObjectSelected(CKVPlaceObject* object) override { return m_selection.IsObjectSelected(object); }
  bool HasSelectedAncestor(CKVPlaceObject* object) { return m_selection.HasSelectedAncestor(object); }
  CKVMasterGroup* FindSelectedAncestor(CKVPlaceObject* object) { return m_selection.FindSelectedAncestor(object); }
  bool GroupHoldsSelected(CKVPlaceObject* object) { return m_selection.GroupHoldsSelected(object); }
  bool IsInSelectedObject(CKVPlaceObject* object) { return m_selection.IsInSelectedObject(object); }
  KVSelectionEntry* FindSelectionEntry(CKVPlaceObject* object) override {
    return m_selection.FindSelectionEntry(object);
  }
  CKVPlaceObject* GetPrimarySelected() const { return m_selection.GetPrimarySelected(); }
  CKVPlaceObject* GetFirstSelected() const override { return GetPrimarySelected(); }
  int32_t GetSelectionCount() override { return static_cast<int32_t>(m_selection.size()); }
  // The paint of entry i, or its id; null (0) when i is out of range.
  CKVPaint* GetSelectedObject(int32_t index) const { return m_selection.GetSelectedObject(index); }
  int32_t GetSelectedObjectId(int32_t index) const { return m_selection.GetSelectedObjectId(index); }
  CKVPaint* GetSelectedShape(int32_t index) override { return GetSelectedObject(index); }
  bool SelectById(int32_t id) override { return m_selection.SelectById(id); }
  bool DeselectById(int32_t id) override { return m_selection.DeselectById(id); }
  bool SelectAll() override { return m_selection.SelectAll(); }
  bool DeselectAll() override { return m_selection.DeselectAll(); }
  void SelectAllAndRepaint() { SelectAll(); }
  void ClearSelectionAndRepaint() { DeselectAll(); }
  // Area selection: every drawable, then every guide, of the page touching the device
  // rectangle; with Shift the ones inside are toggled instead.
  void SelectInRectangle(RECT deviceRect, bool toggle) override {
    m_selection.SelectInArea(m_tool.DeviceRectToModelQuad(deviceRect, true), toggle);
  }
  bool AddPartMark(KVSelectionEntry& entry, const KVPartMark& mark) { return m_selection.AddPartMark(entry, mark); }
  bool AddPartMarkFor(CKVPlaceObject* object, const KVPartMark& mark) override {
    return m_selection.AddPartMarkFor(object, mark);
  }
  bool RemovePartMark(KVSelectionEntry& entry, const KVPartMark& mark) override {
    return m_selection.RemovePartMark(entry, mark);
  }
  bool RemovePartMarkFor(CKVPlaceObject* object, const KVPartMark& mark) {
    return m_selection.RemovePartMarkFor(object, mark);
  }
  bool HasPartMark(const KVSelectionEntry& entry, const KVPartMark& mark) const {
    return m_selection.HasPartMark(entry, mark);
  }
  bool HasPartMarkFor(CKVPlaceObject* object, const KVPartMark& mark) override {
    return m_selection.HasPartMarkFor(object, mark);
  }
  void ClearPartMarks(bool invalidate) override { m_selection.ClearPartMarks(invalidate); }
  void ShiftPartMarks(CKVPlaceObject* object, int32_t kind, int32_t index) {
    m_selection.ShiftPartMarks(object, kind, index);
  }
  // Duplicate offset and its state, which selection changes reset.
  KV_DPOINT GetDuplicateOffset() const override { return m_duplicateOffset; }
  bool IsDuplicateOffsetValid() const override { return m_duplicateOffsetValid != 0; }
  void SetDuplicateOffset(KV_DPOINT offset) override {
    m_duplicateOffset = offset;
    m_duplicateOffsetValid = 1;
  }
  // The outermost container below the page holding the object: the page for a direct member,
  // null when the page does not hold it.
  CKVMasterGroup* TopContainerOf(CKVPlaceObject* object) const override { return m_selection.TopContainerOf(object); }
  // ---- what the selection asks of the view (view_painting.cpp, kalven_view.cpp) ----
  void InvalidateObjectArea(CKVPlaceObject& object, bool withFeedback) override;
  int GetGestureModifiers() const override { return m_captured ? m_pressModifiers : GetModifierFlags(); }
  CKVText* GetEditedText() const override { return m_textEditor.GetEditedText(); }
  void FinishTextEdit() override { m_textEditor.FinishTextEdit(); }
  void ClearSelectionInOtherViews() override;

  // ---- painting (view_painting.cpp) ----
  // Adds the object's area (with its selection feedback when selected) to the dirty area.
  void DrawObject(CKVPlaceObject* object) override;
  virtual void InvalidateObjects(const std::vector<CKVPlaceObject*>& objects);
  void InvalidateAll() override;
  // Repaints the dirty area into the back buffer and onto the window, if there is one.
  void UpdateDirtyArea() override;
  // Renders a device rectangle of the client area again (inflated by 2 pixels).
  void PaintRect(RECT rect);
  // Renders the background page into the background cache (the whole client area when null).
  void RenderBackBuffer(const RECT* rect) override;
  void MarkBackgroundStale(CKVPage* page);
  CKVPage* GetBackgroundPage() const;
  // Moves the window's pixels and both buffers, and renders the uncovered strip.
  void ScrollContentBy(int32_t dx, int32_t dy) override;
  // The picture the window shows, without drag feedback.
  const QImage& GetBackBuffer() const { return m_backBuffer; }
  const QImage& GetBackgroundCache() const { return m_backgroundCache; }
  // Device rectangles rendered by the last repaint (for the tests and the drag feedback).
  const QRegion& GetLastRenderedRegion() const { return m_lastRendered; }

  // ---- window life cycle (view_lifecycle.cpp) ----
  void RecreateBackBuffer();
  void OnActivationChanged(bool activate);
  void OnViewTimer(int32_t id);
  QSize GetBackBufferSize() const { return m_backBuffer.size(); }

  // ---- zoom (interaction/view_zoomer.cpp) ----
  double GetZoom() override { return m_zoomer.GetZoom(); }
  // The script's zoom: through ZoomTo, then drawn again.
  void SetZoom(double zoom) override { m_zoomer.ZoomAndRedraw(zoom); }
  double GetPreviousZoom() const { return m_zoomer.GetPreviousZoom(); }
  void ClampZoom(double& zoom) const { m_zoomer.ClampZoom(zoom); }
  bool CanZoomTo(double zoom) const { return m_zoomer.CanZoomTo(zoom); }
  double NextZoomStep(bool in) const { return m_zoomer.NextZoomStep(in); }
  bool ZoomTo(double zoom) { return m_zoomer.ZoomTo(zoom); }
  bool SetZoom(double zoom, const KV_DRECT& rect) { return m_zoomer.ZoomToArea(zoom, rect); }
  double ComputePresetZoom(std::u16string_view text, KV_DRECT& rect) { return m_zoomer.ComputePresetZoom(text, rect); }
  bool IsPresetRectangleSet() const { return m_zoomer.IsPresetRectangleSet(); }
  // A preset or percentage text as the zoom combo and the zoom commands apply it.
  void ApplyZoomText(std::u16string_view text) { m_zoomer.ApplyZoomText(text); }
  void ZoomToDeviceRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
    m_zoomer.ZoomToDeviceRect(left, top, right, bottom);
  }
  void ZoomStepAtPoint(POINT point) override { m_zoomer.ZoomStepAtPoint(point); }
  // The zoom commands; true when the command is one of them.
  bool OnZoomCommand(uint32_t command) { return m_zoomer.OnZoomCommand(command); }

 private:
  // The zoomer's host: the objects' bounds (kalven_view.cpp) and the keyboard focus.
  bool GetObjectsBounds(KV_DRECT& bounds) const override;
  void FocusView() override { setFocus(); }

 public:
  // ---- printing (view_printing.cpp) ----
  void OnFilePrint(bool direct);
  void OnFilePrintPreview();
  void OnPrintCurrentPage();
  // The print preview window while it is open, else null.
  QWidget* GetPrintPreview() const { return m_printPreview; }

  // ---- scrolling (interaction/view_scroller.cpp) ----
  CKVViewScrollBar& GetHorizontalBar() { return m_scroller.Bar(true); }
  CKVViewScrollBar& GetVerticalBar() { return m_scroller.Bar(false); }
  bool SetScrollPosBy(int32_t dx, int32_t dy) { return m_scroller.SetScrollPosBy(dx, dy); }
  void ScrollBy(int32_t dx, int32_t dy) override { m_scroller.ScrollBy(dx, dy); }
  bool ScrollHorizontalBy(int32_t dx) { return m_scroller.ScrollAxisBy(true, dx); }
  bool ScrollVerticalBy(int32_t dy) { return m_scroller.ScrollAxisBy(false, dy); }
  void ScrollByLines(bool horizontal, int32_t lines) { m_scroller.ScrollByLines(horizontal, lines); }
  // Low byte: the horizontal scroll code; high byte: the vertical one (255: no change).
  void ScrollByCode(uint32_t codes, int32_t thumb) { m_scroller.ScrollByCode(codes, thumb); }
  void UpdateScrollSteps() { m_scroller.UpdateSteps(); }
  void UpdateScrollBars() { m_scroller.UpdateBars(); }
  void CenterPageInWindow() { m_scroller.CenterPageInWindow(); }
  void RefreshScrollBarsAndRulers() { m_scroller.Refresh(); }
  bool ScrollPointTo(POINT point, const POINT* target, bool scrollContent) {
    return m_scroller.ScrollPointTo(point, target, scrollContent);
  }
  bool ScrollRectIntoView(RECT rect, int32_t mode, const POINT* target) override {
    return m_scroller.ScrollRectIntoView(rect, mode, target);
  }
  bool ScrollObjectIntoView(CKVPlaceObject* object, int32_t mode, const POINT* target) {
    return m_scroller.ScrollObjectIntoView(object, mode, target);
  }
  void CenterOnModelPoint(KV_DPOINT point) { m_scroller.CenterOnModelPoint(point); }
  void CenterOnPoint(KV_DPOINT point) {
    m_scroller.CenterOnModelPoint(point);
    InvalidateAll();
  }
  void ScrollTo(double x, double y) override { CenterOnPoint(KV_DPOINT{x, y}); }
  POINT GetScrollPositions() const { return m_scroller.GetScrollPositions(); }
  void SetScrollPositions(int32_t h, int32_t v, bool scrollContent) {
    m_scroller.SetScrollPositions(h, v, scrollContent);
  }
  void ScrollToPageTop() { m_scroller.ScrollToPageEdge(false); }
  void ScrollToPageBottom() { m_scroller.ScrollToPageEdge(true); }
  void PageUp() { m_scroller.PageUp(); }
  void PageDown() { m_scroller.PageDown(); }
  POINT GetLineSteps() const { return m_scroller.GetLineSteps(); }
  POINT GetPageSteps() const { return m_scroller.GetPageSteps(); }
  void ClampOrigin(int32_t& x, int32_t& y) const { m_scroller.ClampOrigin(x, y); }

  // ---- hit test, cursors and tips (interaction/view_hit_tester.cpp) ----
  // Fills the current pointer record for a model point and answers the cursor id to show.
  int32_t HitTestAtPointer(KV_DPOINT point) { return m_hitTester.HitTestAtPointer(point); }
  void UpdateHover(KV_DPOINT point) { m_hitTester.UpdateHover(point); }
  void SetViewCursor(int32_t id) { m_hitTester.SetViewCursor(id); }
  int32_t GetViewCursorId() const { return m_hitTester.GetViewCursorId(); }
  // The cursor of frame handle 0-7 of an object, turned with the object and its groups.
  int32_t ResizeCursorFor(CKVPlaceObject* object, int32_t handle) override {
    return CKVViewHitTester::ResizeCursorFor(object, handle);
  }
  // The text of the first status pane ("Ready" after a cursor change).
  const std::u16string& GetStatusText() const { return m_statusText; }
  // The text of the balloon tip; empty when hidden.
  const std::u16string& GetTipText() const { return m_tipText; }
  // The view's one balloon tip window, made on first use with the view as its owner.
  CBaloonTipWnd& GetTipWindow();
  // Hides the tip window and forgets its text.
  void HideTip();
  // ---- selection feedback on any painter (view_painting.cpp) ----
  // The outlines and handles of the selection as the window shows them, for another device.
  void PaintSelectionFeedback(QPainter& painter) { DrawSelectionFeedback(painter); }
  void UpdateTips() { m_hitTester.UpdateTips(); }
  // Whether the Space key is down (the pan cursors).
  void SetSpaceKeyDown(bool down) { m_spaceDown = down; }

 private:
  // The hit tester's host: what it fills and where its answers show.
  const CKVPreferences* GetPreferences() const override { return m_preferences; }
  bool IsSpaceDown() const override { return m_spaceDown; }
  int32_t PanCursor() const override { return m_zoomTool.PanCursor(); }
  int32_t ToolFamilyCursor() override {
    for (CKVViewTool* tool : ViewTools()) {
      const int32_t cursor = tool->Cursor();
      if (cursor >= 0) return cursor;
    }
    return -1;
  }
  bool IsCopyMove() const override { return m_selectTool.IsCopyMove(); }
  bool HoverPartHandle(CKVPlaceObject* object, KV_DPOINT point, KVPartMark& hit) override {
    return m_vertexTool.PartHandleTest(object, point, hit);
  }
  int32_t HoverPartHandleCursor(CKVPlaceObject* object, const KVPartMark& hit) override {
    return m_vertexTool.PartHandleCursor(object, hit);
  }
  int32_t HoverVertexTool(KV_DPOINT point) override { return m_vertexTool.VertexToolHitTest(point); }
  int32_t HoverConnectionPointTool(KV_DPOINT point) override {
    return m_vertexTool.ConnectionPointToolHitTest(point);
  }
  int32_t HoverControlDrag(KV_DPOINT point) override { return m_vertexTool.ControlDragHoverTest(point); }
  bool IsGlueTargetTracking() const override {
    return CKVGlueTargetFinder::IsTargetMode(m_trackingMode) || m_trackingMode == kTrackStamping;
  }
  int32_t HoverGlueTarget(KV_DPOINT point) override {
    return m_trackingMode == kTrackStamping ? m_stampTool.DragCursor(point) : m_glueTargets.DragCursor(point);
  }
  int32_t HoverStampTool(KV_DPOINT point) override { return m_stampTool.HoverTest(point); }
  int32_t HoverConnectorGlue(KV_DPOINT point) override { return m_glueTargets.ConnectorToolHover(point); }
  void RefreshGlueMarker() override { m_glueTargets.RefreshMarker(); }
  void ForgetTextBlockHandle() override { m_textTool.ForgetTextBlockHandle(); }
  int32_t HoverTextBlockHandle(KV_DPOINT point, int32_t& kind) override {
    return m_textTool.TextBlockHandleTest(point, kind);
  }
  bool HoverSelectedTextBlock(KV_DPOINT point) override { return m_textTool.SelectedTextBlockTest(point); }
  CKVPaint* OutermostOnShownPage(CKVPlaceObject* object) override { return OutermostOnPage(object, m_page); }
  void ShowCursor(const QCursor& cursor) override { setCursor(cursor); }
  void SetStatusText(std::u16string text) override { m_statusText = std::move(text); }
  // The tip in the view's own tip window (kalven_view.cpp).
  void ShowTip(const std::u16string& text, POINT device) override;

 public:
  // ---- mouse dispatch (view_dispatch.cpp); the select tool takes what the other tools leave ----
  // A left-button gesture from press to release (or cancel) is one user action of the document.
  void OnToolButtonDown(POINT device, int modifiers);
  void OnToolMouseMove(POINT device, int modifiers);
  void OnToolButtonUp(POINT device, int modifiers);
  // Ends a gesture without its release effects; what the drag steps did stays, as one step.
  void CancelTracking();
  bool IsTracking() const override { return m_captured; }
  // The topmost object at the current point replaces the selection (is added with Shift);
  // nothing there clears it.
  void SelectObjectAtPointer() override;
  int GetReleaseModifiers() const override { return m_releaseModifiers; }
  KVMousePoint& EditPreviousPoint() override { return m_previousPoint; }
  void ReplaceDuplicateOffset(KV_DPOINT offset) override { m_duplicateOffset = offset; }
  void SetLastDuplicated(CKVPaint* paint) override { m_lastDuplicated = paint; }
  bool IsSmartToolSwitching() const override;
  int32_t StartViewTimer(int32_t milliseconds) override { return startTimer(milliseconds); }
  void StopViewTimer(int32_t id) override { killTimer(id); }
  // Select Connected: the primary drawable and, following the glued connectors in the direction
  // of their arrows, every shape reached from it (selection/view_selection.cpp).
  void SelectConnected() { m_selection.SelectConnected(); }

  // ---- typing text into shapes (view_tool_members.cpp) ----
  CKVInPlaceEditor& GetTextEditor() { return m_textEditor; }
  CKVKeyboardDispatch& GetKeyboardDispatch() { return m_keyboard; }

  // ---- the context the commands work on (view_editing_context.cpp); the members of the command
  // and context-menu families hand on to the handlers that take it (view_command_members.cpp) ----
  KVEditingContext& GetEditingContext() { return m_editing; }

  // ---- clipboard, duplicate and delete (commands/view_clipboard.cpp) ----
  void OnEditCopy();
  void OnEditCut();
  // The common start of Paste, Paste Special, Paste Special as Previous and the object menu's
  // Paste: the duplicate state is reset and the paste point chosen.
  void PrepareClipboardPaste(uint32_t command);
  void OnPasteInPlace();
  void OnDuplicate();
  void DuplicateSelection();
  void OnEditDelete();
  // Whole objects, or only the marked parts (vertices, geometries, control handles, connection
  // points) when the selection has such marks; guides go only with `withGuides`.
  void DeleteSelection(bool withGuides);
  // Whether the object may go: locked objects are refused (told once when `ask`), a group with
  // some locked members asks first.
  bool CanDeleteObject(CKVPaint* paint, bool ask);
  bool CanPaste() const;
  bool HasCopyableSelection() const;
  CKVPaint* GetLastDuplicated() const override { return m_lastDuplicated; }

  // ---- pasting, inserting and converting (commands/view_paste.cpp) ----
  void PasteFromClipboard(KV_DPOINT point);
  void PasteSpecial(KV_DPOINT point);
  void PasteAsPrevious(KV_DPOINT point);
  // The program's objects from the open clipboard, centred on the point or, without one, where
  // they were copied from; they become the selection.
  void PasteObjects(const CKVClipboard& clipboard, const KV_DPOINT* point);
  // The clipboard's text replaces the text of the last selected object; false when nothing is
  // selected or no text format applies. kPasteFormatNone lets the view choose the format.
  bool PasteTextIntoSelection(const CKVClipboard& clipboard, int32_t format);
  bool PasteTextAsShape(const CKVClipboard& clipboard, KV_DPOINT point, int32_t format);
  // Puts the new object on the shown page, on top, as the whole selection; false when it did not go in.
  // With the connection mode on it is joined to the object selected before the paste: from that
  // object, or with `joinFromNew` (a pasted text) from the new object to it.
  bool InsertAsSelection(std::unique_ptr<CKVPaint> paint, bool joinFromNew = false);
  bool SetTextFromClipboard(const CKVClipboard& clipboard, int32_t format, CKVText& text);
  // Pictures of other programs: an enhanced metafile, or a raster picture (PNG, BMP, DIB, TIFF
  // when the image codecs read it); each is inserted and selected.
  bool PasteMetafile(const CKVClipboard& clipboard, KV_DPOINT point);
  bool PasteRasterPicture(const CKVClipboard& clipboard, KV_DPOINT point, int32_t format);
  // Insert Picture: a picture file at the window's centre; false, changing nothing, when the
  // file does not load.
  bool InsertPictureAtCentre(const std::u16string& path, int32_t kind);
  // The two conversions; each replaces the object at its stacking index and answers the new
  // object, or null leaving the object and the selection as they were.
  CKVPaint* MakeVectorPicture(CKVPaint* object);
  CKVPaint* ConvertPictureToGroup(CKVPaint* picture);
  // The conversion commands over the selection, as one undoable step each.
  void OnConvertToVectorPicture();
  void OnConvertPictureToShapes();
  // Combine, Join and Separate of the selected shapes, one undoable step each.
  bool CollectSelectedShapes(std::vector<CKVPaint*>& shapes);
  void CombineShapes();
  void JoinShapes();
  void SeparateShapes();

  // ---- right button, context menu and double-click (context/view_context.cpp) ----
  void OnToolRightButtonDown(POINT device);
  void SelectForContextMenu(KV_DPOINT point);
  // The context menu for the first selected object, as it would be shown.
  std::unique_ptr<CKVSMenu> BuildContextMenu();
  void OnContextMenu(POINT screen);
  // Shift+F10: the context menu at the pointer when it is over the view, else at the view's corner.
  void OpenContextMenuFromKeyboard();
  void OnActionCommand(uint32_t command);
  // The state of an action item: as the first selected object's Actions row says; off without
  // that row.
  void OnUpdateUserAction(CKVSCmdUI& ui);
  void OnToolDoubleClick(POINT device, int modifiers);
  bool RunActionRow(CKVPaint* paint, int32_t row);
  bool RunNextAction(CKVPaint* paint);
  void ShowObjectTable(CKVPaint* object);
  // A group opens in its own editing window; anything else is told it is no group.
  void EditGroup(CKVPaint* object);
  // The "Shape Properties" sheet on the selection, its pages chosen by the mask, open at
  // `firstPage`; OK applies the changes as one undo step (commands/property_sheet_commands.cpp).
  void ShowObjectPropertiesSheet(int32_t pageMask, int32_t firstPage);

  // ---- align, distribute and make same (commands/align_commands.cpp) ----
  void AlignObject(uint32_t id, CKVPlaceObject& reference, CKVPlaceObject& object);
  void DistributeHorizontally(uint32_t id);
  void DistributeVertically(uint32_t id);
  void MakeSame(uint32_t id, CKVPaint& reference, CKVPaint& object);

  // ---- custom properties (commands/custom_property_commands.cpp) ----
  // Asks for the values of the object's properties marked Verify; nothing when it has none.
  void EditCustomProperties(CKVPlaceObject* object);
  void EditCustomPropertiesOfSelection();
  void OnCustomProperties();
  void OnUpdateCustomProperties(CKVSCmdUI& ui);

  // ---- redraw levels of a drag: the redraw levels' (tools/redraw_levels.h) ----
  // A drag frame of 50 ms or more lowers the next frames a level: whole objects, then the dragged
  // objects as outlines only, then the selection's frames off too; a pointer resting 650 ms gets
  // one full frame, and the release or a cancel brings the levels back.
  void SetRedrawMode(int32_t code) { m_redrawLevels.SetMode(code); }
  void RestoreRedrawFlags() { m_redrawLevels.Restore(); }
  void RefineView() { m_redrawLevels.Refine(); }
  bool IsFullRedraw() const { return m_redrawLevels.IsFullRedraw(); }
  bool IsSelectionRedraw() const { return m_redrawLevels.IsSelectionRedraw(); }
  // Milliseconds of a steady clock; tests give their own, for one view or for every view that
  // has none (empty: the steady clock).
  void SetFrameClock(std::function<int64_t()> clock) { m_redrawLevels.SetClock(std::move(clock)); }
  static void SetDefaultFrameClock(std::function<int64_t()> clock) {
    CKVRedrawLevels::SetDefaultClock(std::move(clock));
  }
  // The object that stands directly on the page and holds the object (the object itself when it
  // stands there).
  static CKVPaint* OutermostOnPage(CKVPlaceObject* object, CKVPage* page);

  // ---- hyperlinks (context/view_hyperlinks.cpp) ----
  // The link at the point of the object: its text's link there, else the link of the object or
  // of its nearest group (below the shown page); 0 for none.
  int32_t FindLinkAt(CKVPlaceObject* object, KV_DPOINT point);
  // Puts the target of the link at the point in the status text; false when there is none.
  bool ShowHyperlinkStatus(CKVPlaceObject* object, KV_DPOINT point) override;
  // False for id 0; otherwise follows the drawing's link of that id (nothing when it has none).
  bool FollowLinkById(int32_t linkId) override;
  bool FollowHyperlink(const CKVHyperLink* link);
  // The hyperlink commands (Insert > Hyperlink, Format > HyperLink).
  bool CanSetHyperlink();
  int32_t GetCurrentLinkId();
  void ApplyHyperlinkId(int32_t linkId);
  void OnEditHyperlink();
  void OnOpenHyperlink();
  void OnRemoveHyperlink();
  // Turns the view to the page (or the page of the object) and scrolls the object into sight.
  static void GoToLinkTarget(CKalvenView& view, int32_t pageId, int32_t objectId);
  // Who opens the object's own windows (its table, its group): the document's window code.
  static constexpr int kObjectWindowTable = kObjectWindowKindTable;
  static constexpr int kObjectWindowGroup = kObjectWindowKindGroup;
  using KVObjectWindowOpener = std::function<void(int kind, CKVPaint& object)>;
  void SetObjectWindowOpener(KVObjectWindowOpener opener) { m_objectWindowOpener = std::move(opener); }
  // The last menu the view put up (tests read its rows); null before the first.
  const CKVSMenu* GetLastContextMenu() const { return m_lastContextMenu.get(); }

  // ---- selected guides (selection/view_selection.cpp) ----
  // The selected guides of the shown page, in selection order; they move with the selection and
  // are no snap targets.
  std::vector<CKVGuide*> GetSelectedGuides() const override { return m_selection.GetSelectedGuides(); }
  bool IsGuideSelected(const CKVGuide* guide) const override { return m_selection.IsGuideSelected(guide); }
  // Adds the guide to the selection (after clearing it, with `clearFirst`); a guide on a hidden
  // or locked layer stays out.
  void SelectGuide(CKVGuide* guide, bool clearFirst) override { m_selection.SelectGuide(guide, clearFirst); }
  bool ClearGuideSelection() { return m_selection.ClearGuideSelection(); }

  // ---- glue to guides (view_tool_members.cpp) ----
  // Every selected object ties itself to the guides near it, as after a move (the end of an
  // arrow-key run).
  void GlueSelectionToGuides() override;

  // ---- glue targets of line ends (the tools' glue target finder) ----
  // The connection point or shape under the model point that a line end would glue to (never
  // `self` or a group holding it); null when there is none.
  CKVPaint* GlueTargetAt(KV_DPOINT point, const CKVPlaceObject* self, KVGlueRequest& request) {
    return m_glueTargets.TargetAt(point, self, request);
  }
  // Whether the pressed line's dragged begin (or end) may glue to the target: its locked glue
  // type, a group never gluing to what it holds, and no whole-shape glue for a line lying inside.
  bool MayGlueDraggedEnd(const KVGlueRequest& target, bool begin) {
    return m_glueTargets.MayGlueDraggedEnd(target, begin);
  }
  CKVGlueTargetFinder& GlueTargets() override { return m_glueTargets; }
  CKVVertexTool& VertexTool() override { return m_vertexTool; }
  CKVPartClicks& PartClicks() override { return m_partClicks; }
  CKVPlaceObject* GetStampObject() const override;

  // ---- the Stamp tool (view_tool_members.cpp; the stamp tool's) ----
  // The dimension (1 or 2) of the master selected in the current library's bar; 0 without one.
  int32_t GetLibraryStampDimension() const { return m_stampTool.GetLibraryStampDimension(); }
  // The library master's dimension, else the stamp object's (`fromStampObject`) or the first
  // selected object's; 0 when nothing can be stamped.
  int32_t GetStampDimension(bool fromStampObject) const { return m_stampTool.GetStampDimension(fromStampObject); }
  // Builds the stamp object of a press (a copy of the master, of the selected object, or a group
  // of copies of the selection) and asks for its verified custom properties; answers 0.
  int32_t PrepareStampObject() { return m_stampTool.PrepareStampObject(); }
  // The sizing quadrant of a stamp drag step (0, 2, 4 or 6; 1 for a one-dimensional stamp, -1
  // without one); with Shift the stamp flips into the pointer's quadrant.
  int32_t ChooseStampQuadrant(CKVPlaceObject* stamp, KV_DPOINT delta) {
    return m_stampTool.ChooseStampQuadrant(stamp, delta);
  }
  void AskVerifiedProperties(CKVPlaceObject* object) override;

  // ---- edit and arrange commands (commands/*.cpp) ----
  // Undo and Redo of the document's history; objects the step took off the page leave the
  // selection. False when there was nothing to replay.
  bool OnEditUndo();
  bool OnEditRedo();
  // Turns the selected drawables by the angle (radians, positive clockwise on screen): all about
  // their common centre, or each about its own pin (with `marksOnly`, only entries with rotation
  // marks, once per mark). True when an object turned.
  bool RotateSelection(double angle, bool aboutCentre, bool marksOnly);
  // Mirrors every selected object about the line through the selection centre.
  void FlipSelectionHorizontal();
  void FlipSelectionVertical();
  // Send to Back, Bring to Front, Send Backward or Bring Forward (the command id), each container
  // moving its own selected children.
  void ChangeStackingOrder(uint32_t command);
  // A new group around the selected drawables in the first one's container; it becomes the
  // selection.
  void OnGroup();
  void OnUngroup();
  void UngroupSelectedGroups();
  // Center Page, Center Vertically or Center Horizontally (the command id).
  void MoveSelectionToPageCenter(uint32_t command);
  // Substitute, Replace and Put into Library, between the selection and the current library.
  void SubstituteSelection();
  void ReplaceLibraryObject();
  void PutIntoLibrary();
  // Connectors from the first selected object to every later selected drawable that is not a
  // connector itself.
  void ConnectSelection(bool smart);
  // With the connection mode on, a connector from the object selected before to a new object:
  // direct or smart as the mode says. Null with the mode off, for a missing object, between two
  // connectors and from a smart connector.
  CKVConnector* AutoConnect(CKVPlaceObject* from, CKVPlaceObject* to, bool recordUndo) override;
  // A segment of the row kind (line, sector, arc or spline) added at the pressed end vertex of an
  // open outline: before the first row or after the last; its drag begins, going by the vertex.
  // Null when the press and current points are one or the press lay on no end vertex.
  CKVShape* AppendSegmentAtVertex(int32_t kind);
  // A new open section of the row kind in the first selected shape, from the press point to the
  // current point, marked as the shape's last part while it is dragged; false when it could not
  // be added.
  bool ExtendSelectedShape(int32_t kind);
  // The Sector tool's shape: one circular arc row from the press point to the current point,
  // one-dimensional, inserted and selected; null when nothing was made.
  CKVShape* CreateSectorShape();
  void ReverseSelectedLinks();
  void ToggleAutoRouting();
  void ToggleFlowAround();
  // The side a connector leaves (enters) its object from: 1 left, 2 top, 3 right, 4 bottom,
  // 5 automatic.
  void SetRouteSideBegin(uint8_t side);
  void SetRouteSideEnd(uint8_t side);
  // 0 none, 1 direct, 2 smart: what the drawing tools connect with.
  int32_t GetConnectionMode() const { return m_connectionMode; }
  void SetConnectionMode(int32_t mode) { m_connectionMode = mode; }

  // ---- tool-bar combo boxes (commands/combo_commands.cpp) ----
  // Commands with a control's notification go to the rows bound to it; the rest as the base
  // routes them.
  bool OnCommand(uint32_t id, uint32_t code) override;
  // The zoom combo's choice: its text as a preset or a percentage ("100%" when it has none).
  void OnZoomComboSelect();
  // The style combo's choice becomes the document's current style and is applied to every
  // selected drawable, as one step of the history; the keyboard goes back to the view.
  void OnStyleComboSelect();

  // ---- text commands (commands/text_commands.cpp) ----
  // Each selected drawable, the last first, takes the size of its text and glues to the guides
  // again; one undo step.
  void FitSelectionToText();

  // ---- text formats (commands/text_format_commands.cpp) ----
  // The text sheet on the edited text's or the selection's format; on OK its changed fields
  // go on as one undo step.
  void OnFormatText();
  KVTextSheetFormats LoadTextSheet();
  void ApplyTextSheet(const KVTextSheetChanges& changes);
  // A uniformly set style bit is taken off, else it goes on everywhere; one undo step.
  void ToggleCharStyle(uint8_t bit);
  // Glues an object the text editor resized to its text to the guides again
  // (view_tool_members.cpp).
  void GlueResizedToGuides(CKVPlaceObject* object) override;

  // ---- automatic zoom of text editing (view_tool_members.cpp) ----
  // Small text (its first row's size at this zoom below the AutoZoomPoints preference) is edited
  // at 100 %; the zoom and scroll positions before are kept to go back to.
  void AutoZoomForTextEdit(CKVText* text) override;
  void SaveZoomForTextEdit();
  // The kept zoom comes back only when the user did not zoom meanwhile.
  bool ShouldRestoreZoom() const;
  void RestoreZoomAfterTextEdit(bool repaint);
  // After an edit ended: back now, or at the next button release.
  void OnTextEditEnded(bool restoreZoomNow) override;
  bool IsZoomRestorePending() const { return m_zoomRestorePending; }

  // ---- shortcuts ahead of the accelerators (keyboard_dispatch.cpp) ----
  // While a text is edited, Ctrl with B, I, U, E, L or R formats it instead of running the
  // command bound to the key.
  bool PreTranslateKey(const QKeyEvent& event) override;

  // ---- values from the panels and object pages (view_panel_members.cpp) ----
  // The record goes to the data row of its id; false for an id without one.
  bool OnCommandWithData(uint32_t id, const KVPanelRecord& record) override;
  // A library master's objects, centred in the visible area (commands/view_place_objects.cpp).
  bool PlaceObjectsAtCentre(const QMimeData& data) override;
  // Dropped when the control's update rule disables it; then the control row of the id, or the
  // ordinary command route when it has none.
  bool OnPanelControlCommand(uint32_t id, uint16_t value) override;
  double GetLengthStep() const override { return GetSpinStep(); }
  // The frame's scroll bars scroll the drawing as the view's own would.
  void OnFrameScroll(bool horizontal, int32_t code, int32_t position) override;

 protected:
  // The zoom factor as a fit found it, without the zoom steps' clamping or scrolling.
  void SetZoomFactor(double zoom) { m_zoomer.SetFactor(zoom); }
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void changeEvent(QEvent* event) override;
  bool OnViewCommand(uint32_t command, bool update) override;
  bool OnViewUpdate(CKVSCmdUI& ui) override;

 public:
  // ---- arrow-key nudges of parts and whole objects (tools/nudge_rules.h) ----
  // The grid steps in model units at the current zoom (view_tool_members.cpp).
  double GetGridStepX() const;
  double GetGridStepY() const;

  // ---- status bar texts (view_tool_members.cpp) ----
  // The pointer text only with a point; the object and id texts from the first selected object.
  KVStatusTexts ComposeStatusTexts(const KV_DPOINT* point);
  void UpdateStatusTexts(const KV_DPOINT* point);
  // What the view last gave the status bar.
  const KVStatusTexts& GetShownStatusTexts() const { return m_shownStatusTexts; }

  // ---- glue preview of a dragged line end (the tools' glue target finder) ----
  // The glue target a dragged begin or end of a one-dimensional object would take at the release,
  // or null; set each move, cleared when the gesture ends.
  const CKVPlaceObject* GluePreviewTarget() const { return m_glueTargets.PreviewTarget(); }
 private:
  friend class CKVViewEditingContext;

  // A new connector in the shown page glued from one drawable to the other; null when either
  // is missing or no object id is left.
  CKVConnector* AddConnectorBetween(CKVPaint* from, CKVPaint* to, bool smart, bool recordUndo);

  // Selection helpers.
  void InvalidateWithFeedback(CKVPlaceObject* object);
  void ResetDuplicateOffset();
  bool IsOnShownPage(CKVPlaceObject* object) const { return m_selection.IsOnShownPage(object); }

  // Painting helpers.
  // Renders the region into the back buffer; answers the area rendered, which holds it.
  QRegion PaintDirtyInto(QRegion region);
  void DrawAll(QPainter& painter, const QRegion& clip);
  void DrawPageArea(QPainter& painter, const QRegion& region);
  void DrawPageContent(QPainter& painter, const QRegion& region);
  // The page's members that may draw into the device area, bottom first, for members that reach
  // `reach` pixels beyond their frames (and more by their line weights); null when the page's
  // index cannot answer for the view's transform, and every member is to be looked at.
  const std::vector<CKVPaint*>* MembersNearDevice(const QRect& area, double reach);
  // Keeps the measured extents only when nothing but object outlines and no other transform
  // came since they were measured.
  void CheckDrawnExtents();
  // The object's page member (and the groups on the way) are measured again.
  void ForgetDrawnExtent(CKVObject* object);
  void DrawGrid(QPainter& painter, const QRect& area);
  void DrawSelectionFeedback(QPainter& painter);
  QRegion DirtyRegion() const;
  void EmptyDirtyLists() override;
  QRgb PageColour() const;
  QRgb SurroundColour() const;
  QRgb GridColour() const;
  // ---- page breaks (view_painting.cpp) ----
  void DrawPageBreaks(QPainter& painter);
  // The dirty area goes to the drawing's other windows on this page (kalven_view.cpp).
  void ShareDirtyAreaWithOtherWindows();

  // Zoom and scroll helpers.
  bool GetSelectionCentre(KV_DPOINT& centre) override { return m_zoomer.SelectionCentre(centre); }
  void StopAutoScroll();
  void CheckAutoScroll(POINT device);
  void StopAutoScrollInside(POINT device);
  void PanByPointerDelta();

  // Tracking helpers: the press handlers hand on to the select tool where the press is its.
  bool PressOnHandle();
  bool PressOnSelectedBody();
  bool PressOnObject();
  // The Text tool's press on an object opens its text where it was pressed.
  bool OpenTextAtPress();
  void BeginToolTracking();
  void DispatchTrackingMove(POINT device);
  // Ties a moved or resized object to the guides near its handle points or ends
  // (view_tool_members.cpp).
  void GlueToGuides(CKVPlaceObject* object);
  void EndDragOfObjects() override;
  void ClickSelectAtPoint();
  void FinishGesture();
  CKVCommandHistory* RecordingHistory() const override;
  std::vector<CKVPlaceObject*> DraggedObjects() const override;

  // ---- rotation by mouse: the rotate tool's (view_tool_members.cpp) ----
  // Whether the ends of a one-dimensional object are glued (in the glue index or to a target).
  void GetGluedEnds(CKVPlaceObject& object, bool& beginGlued, bool& endGlued);
  // The turn from pivot->from to pivot->to, snapped by the pointer's distance from the pivot.
  double SnapRotationAngle(KV_DPOINT pivot, KV_DPOINT from, KV_DPOINT to) const;
  // How far the object's angle is off the nearest multiple of the current step.
  double ResidualAngle(CKVPlaceObject& object) const;
  void RotationStep();
  // A line from each turning pivot to the pointer, over the shown picture.
  void DrawRotationLines(QPainter& painter);
  // ---- autoscroll step (view_dispatch.cpp; the timer is the auto-scroll's, tools/auto_scroll.h) ----
  // Scrolls by the step and, when the window moved, runs the tracking step again at the pointer.
  void AutoScrollBy(int32_t dx, int32_t dy) override;
  bool IsAutoScrollOn() const override;
  // ---- page switch ----
  void ClearSelectionInDocumentViews() { m_selection.ClearSelectionInDocumentViews(); }
  // ---- scripts of copies (commands/copy_scripts.cpp, view_command_members.cpp) ----
  void RunScriptsOfSelectedCopies();

  // What a snap in this view goes by (view_tool_members.cpp).
  KVViewSnapContext SnapContext() const;

  // Hit-test helpers.
  // The handles, then the bodies, of the selected objects under the point (the part tools' tests
  // and the click selection go by them too).
  int32_t HandleTest(KV_DPOINT point, int32_t& kind) override { return m_hitTester.HandleTest(point, kind); }
  CKVPlaceObject* BodyTest(KV_DPOINT point) override { return m_hitTester.BodyTest(point); }
  int32_t CursorForHandleKind(CKVPlaceObject* object, const KVPartMark& hit, bool rotateTool) override {
    return m_hitTester.CursorForHandleKind(object, hit, rotateTool);
  }
  // What the guides are told of this view: its visible area, tolerances and view flags.
  KVGuideView GuideViewOf() const override;


  CKVTool m_tool;
  // The quads the objects' invalidation added to the transform's dirty lists.
  KVDirtyOutlineRecord m_dirtyRecord;
  // The selected objects with their marks and the selected guides; read as the list of its entries.
  CKVViewSelection m_selection{*this};
  CKVDocument* m_document = nullptr;  // not owned
  CKVPage* m_page = nullptr;          // not owned
  QPointer<QWidget> m_printPreview;   // the open print preview, a window of the view's own
  const CKVPreferences* m_preferences = nullptr;  // not owned
  // ---- automatic zoom of text editing (view_tool_members.cpp) ----
  double m_textEditZoom = 0.0;  // 0: none kept
  POINT m_textEditScroll{0, 0};
  bool m_zoomRestorePending = false;
  QImage m_backBuffer;
  QImage m_composeBuffer;
  QImage m_backgroundCache;
  QRegion m_lastRendered;
  // The drawn extents (device pixels) of the shown members, measured by earlier repaints. They
  // hold while every change since came as the outlines of objects, which forget their own
  // members' extents, and the transform stays; any other dirty area forgets them all.
  struct DrawnExtentKey {
    const CKVMasterGroup* container = nullptr;
    std::array<double, 8> transform{};
    bool operator==(const DrawnExtentKey&) const = default;
  };
  DrawnExtentKey m_drawnExtentKey;
  std::unordered_map<const CKVPaint*, QRect> m_drawnExtents;
  bool m_drawnExtentsChecked = false;  // by a repaint of what the lists hold now
  bool m_repaintSeveralParts = false;  // the repaint renders separate parts one by one
  int32_t m_toolId = kToolSelect;
  int32_t m_previousToolId = kToolSelect;
  int32_t m_trackingMode = kTrackNone;
  int32_t m_connectionMode = 0;
  // Ctrl as the press found it: the moves that follow may come without their keys.
  bool m_ctrlAtPress = false;
  uint8_t m_backgroundStale = 0;
  int m_pressModifiers = 0;
  KV_DRECT m_trackingRect{0, 0, 0, 0};
  KVMousePoint m_pressPoint;
  KVMousePoint m_currentPoint;
  KVMousePoint m_previousPoint;
  KV_DPOINT m_duplicateOffset{33.0, 33.0};
  uint8_t m_duplicateOffsetValid = 0;
  CKVPaint* m_lastDuplicated = nullptr;  // not owned
  mutable uint8_t m_leftShift = 0;
  uint8_t m_overlayValid = 1;
  // Zoom and scroll state: the scroller owns the bars and steps, the zoomer the factor.
  CKVViewScroller m_scroller{*this};
  CKVViewZoomer m_zoomer{*this, m_scroller};
  CKVViewHitTester m_hitTester{*this};
  // Hover state.
  std::u16string m_statusText;
  std::u16string m_tipText;
  std::unique_ptr<CBaloonTipWnd> m_tipWindow;
  bool m_spaceDown = false;
  // Wheel movement short of a notch (fine-grained wheels and touchpads), kept for the next event.
  int m_wheelRest = 0;
  bool m_captured = false;
  KVStatusTexts m_shownStatusTexts;
  POINT m_pressDevice{0, 0};
  POINT m_lastDevice{0, 0};
  // Tracking state.
  bool m_actionOpen = false;
  bool m_discardAction = false;
  bool m_moved = false;
  KVResizeRequest m_resizeRequest;
  int m_releaseModifiers = 0;
  // Text editing and key handling.
  CKVInPlaceEditor m_textEditor{*this};
  CKVKeyboardDispatch m_keyboard{*this, m_textEditor};
  // The tool families; each talks to the view through its tool host.
  CKVZoomTool m_zoomTool{*this};
  CKVShapeTool m_shapeTool{*this};
  CKVLineTool m_lineTool{*this};
  CKVRotateTool m_rotateTool{*this};
  CKVGuideTool m_guideTool{*this};
  CKVTextTool m_textTool{*this};
  CKVRedrawLevels m_redrawLevels{*this};
  CKVAutoScroll m_autoScroll{*this};
  // Parts of selected objects by the mouse, and the line-end glue targets the tools share.
  CKVVertexTool m_vertexTool{*this};
  CKVPartClicks m_partClicks{*this};
  CKVGlueTargetFinder m_glueTargets{*this};
  CKVSelectTool m_selectTool{*this, m_guideTool, m_textTool, m_redrawLevels};
  // The tools a gesture's events go to, in the order they are asked; the select tool comes last.
  std::array<CKVViewTool*, 6> ViewTools() {
    return {&m_zoomTool, &m_shapeTool, &m_lineTool, &m_rotateTool, &m_stampTool, &m_selectTool};
  }
  // Clipboard and context menu.
  std::vector<CKVPaint*> m_duplicateSources;  // not owned
  CKVPaint* m_stampObject = nullptr;          // not owned
  CKVStampTool m_stampTool{*this, m_stampObject};
  std::unique_ptr<CKVSMenu> m_lastContextMenu;
  KVObjectWindowOpener m_objectWindowOpener;
  CKVViewEditingContext m_editing{*this};
  // What a drag brings in while it is over the view.
  CKVViewDropTarget m_dropTarget{m_editing};
};
