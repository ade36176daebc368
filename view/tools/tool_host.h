// What a tool of the drawing view may ask of the view it works in: the document and the shown
// page, the pointer records of the gesture, the selection, coordinates, repainting, the cursor
// and the view's zoom and scroll. The tools see the view only through this, so a tool's change
// never reaches the view's own header.
#pragma once

#include <cstdint>
#include <vector>

#include "model/base/draw/device_types.h"
#include "model/base/geometry/plane_geometry.h"
#include "model/document/view.h"
#include "view/view_types.h"

class CKVCommandHistory;
class CKVConnector;
class CKVDocument;
class CKVGlueTargetFinder;
class CKVGuide;
class CKVMasterGroup;
class CKVPage;
class CKVPartClicks;
class CKVPaint;
class CKVPlaceObject;
class CKVShape;
class CKVText;
class CKVTool;
class CKVVertexTool;
struct KVResizeRequest;
class QRegion;

class KVToolHost {
 public:
  virtual ~KVToolHost() = default;

  // ---- document and page ----
  virtual CKVDocument* GetDocument() = 0;
  virtual CKVPage* GetShownPage() const = 0;
  // What the tools pick members of: the shown page, or the group an edit-group window shows.
  virtual CKVMasterGroup* GetShownContainer() const = 0;
  // The view's drawing context (its transform and dirty lists).
  virtual CKVTool& GetTool() = 0;
  // The document's history while the gesture's user action records; null otherwise.
  virtual CKVCommandHistory* RecordingHistory() const = 0;

  // ---- the gesture ----
  virtual int32_t GetToolId() const = 0;
  virtual int32_t GetTrackingMode() const = 0;
  virtual void SetTrackingMode(int32_t mode) = 0;
  virtual const KVMousePoint& GetPressPoint() const = 0;
  // The press record for a tool that retargets the gesture (the object and part it drags).
  virtual KVMousePoint& EditPressPoint() = 0;
  virtual const KVMousePoint& GetCurrentPoint() const = 0;
  // The current record for a tool's own hit test (what lies under the pointer).
  virtual KVMousePoint& EditCurrentPoint() = 0;
  virtual const KVMousePoint& GetPreviousPoint() const = 0;
  // The current record's points for a model point (raw and snapped).
  virtual void UpdatePointer(double x, double y) = 0;
  virtual int GetPressModifiers() const = 0;
  // Ctrl as the press found it: the moves that follow may come without their keys.
  virtual bool IsCtrlAtPress() const = 0;
  // The device point of the press.
  virtual POINT GetPressDevice() const = 0;
  // The keys now, as the view reads them (Shift 1 or 2, Ctrl 4, Alt 8).
  virtual int GetModifierFlags() const = 0;
  // While a button gesture runs (the mouse is captured).
  virtual bool IsTracking() const = 0;
  // The resize of the gesture's pressed handle, and the whole way a drag has gone.
  virtual KVResizeRequest& EditResizeRequest() = 0;
  virtual KV_DPOINT GetDragTotal() const = 0;
  // A drag step changed the drawing: the release is no click.
  virtual void MarkMoved() = 0;

  // ---- coordinates ----
  virtual KV_DPOINT DeviceToModel(POINT point) const = 0;
  virtual POINT ModelToDevice(KV_DPOINT point) const = 0;
  virtual RECT GetClientRectDevice() const = 0;
  // Keeps a drawn corner at least one drawing-scale unit away from the anchor.
  virtual void ClampMinimumSize(KV_DPOINT anchor, KV_DPOINT& corner) const = 0;
  // The document's snap flag, turned round while Alt is held.
  virtual bool IsSnapActive() const = 0;
  // The point snapped to the grid and guides as the document's snap options say.
  virtual KV_DPOINT SnapPoint(KV_DPOINT point) const = 0;
  // Snaps the point in place; answers kSnapNothing, kSnapLine or kSnapPointKind.
  virtual int32_t SnapPointKind(KV_DPOINT& point) const = 0;

  // ---- selection ----
  virtual std::vector<KVSelectionEntry>& GetSelectionList() = 0;
  virtual CKVPlaceObject* GetFirstSelected() const = 0;
  virtual KVSelectionEntry* FindSelectionEntry(CKVPlaceObject* object) = 0;
  virtual bool ClearSelection() = 0;
  virtual void AddSelectionEntry(CKVPlaceObject* object) = 0;
  virtual void ClearPartMarks(bool invalidate) = 0;
  virtual bool AddPartMarkFor(CKVPlaceObject* object, const KVPartMark& mark) = 0;
  virtual bool HasPartMarkFor(CKVPlaceObject* object, const KVPartMark& mark) = 0;
  virtual bool RemovePartMark(KVSelectionEntry& entry, const KVPartMark& mark) = 0;
  virtual bool IsObjectSelected(CKVPlaceObject* object) = 0;
  // The topmost object at the current point replaces the selection (is added with Shift).
  virtual void SelectObjectAtPointer() = 0;
  // Every selected object ties itself to the guides near it.
  virtual void GlueSelectionToGuides() = 0;
  // The selected objects a drag is moving, and the selected guides of the shown page.
  virtual std::vector<CKVPlaceObject*> DraggedObjects() const = 0;
  virtual std::vector<CKVGuide*> GetSelectedGuides() const = 0;
  virtual bool IsGuideSelected(const CKVGuide* guide) const = 0;
  // Adds the guide to the selection (after clearing it, with `clearFirst`).
  virtual void SelectGuide(CKVGuide* guide, bool clearFirst) = 0;
  // The outermost container below the page holding the object; null when the page does not.
  virtual CKVMasterGroup* TopContainerOf(CKVPlaceObject* object) const = 0;
  // The centre of the selected drawables' pins; false when none is selected.
  virtual bool GetSelectionCentre(KV_DPOINT& centre) = 0;
  // Ends the drags of the dragged objects: a dragged line end glues to what lies under the
  // pointer, moved and resized objects glue to the guides.
  virtual void EndDragOfObjects() = 0;
  // The gesture changed nothing after all (a drag back to where it began): it leaves no undo
  // step and does not mark the document modified.
  virtual void DiscardGestureChanges() = 0;
  // A gesture other than a move: the next Duplicate goes by the default offset again.
  virtual void ForgetDuplicateOffset() = 0;

  // The cursor of a handle of the object (turned with the object), for the hit test.
  virtual int32_t CursorForHandleKind(CKVPlaceObject* object, const KVPartMark& hit, bool rotateTool) = 0;

  // ---- repainting ----
  // Adds the object's area (with its selection feedback) to the dirty area.
  virtual void DrawObject(CKVPlaceObject* object) = 0;
  // Repaints the dirty area into the back buffer and onto the window.
  virtual void UpdateDirtyArea() = 0;
  // The whole client area is drawn again with the next repaint.
  virtual void InvalidateClientArea() = 0;
  // The window shows its picture again (with the tools' feedback over it).
  virtual void RepaintWindow() = 0;
  virtual void EmptyDirtyLists() = 0;
  // Shows the window's picture again in the device area only.
  virtual void RepaintWindowArea(const QRegion& area) = 0;

  // ---- zoom and scroll ----
  virtual void ZoomToDeviceRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual void ZoomStepAtPoint(POINT point) = 0;
  virtual void ScrollBy(int32_t dx, int32_t dy) = 0;
  // Scrolls the device rectangle into the window as the mode says; true when the window moved.
  virtual bool ScrollRectIntoView(RECT rect, int32_t mode, const POINT* target) = 0;

  // ---- text editing ----
  // Small text is edited at 100 %; the end of the edit takes the zoom back (now, or at the next
  // button release).
  virtual void AutoZoomForTextEdit(CKVText* text) = 0;
  virtual void OnTextEditEnded(bool restoreZoomNow) = 0;
  // An object the editor resized to its text glues to the guides again.
  virtual void GlueResizedToGuides(CKVPlaceObject* object) = 0;
  // Follows the drawing's link of that id; false for id 0.
  virtual bool FollowLinkById(int32_t linkId) = 0;

  // ---- what drawing adds to the drawing ----
  // With the connection mode on, a connector from the object selected before to the new one.
  virtual CKVConnector* AutoConnect(CKVPlaceObject* from, CKVPlaceObject* to, bool recordUndo) = 0;

  // ---- selecting and moving: the select tool ----
  // Area selection over the device rectangle; with `toggle` the objects inside are toggled.
  virtual void SelectInRectangle(RECT deviceRect, bool toggle) = 0;
  // The current tool is set as the tool bar sets it; the one before it.
  virtual void SetTool(int32_t tool) = 0;
  virtual int32_t GetPreviousToolId() const = 0;
  // A click on a selected object switches to the Rotate tool and back (the preference).
  virtual bool IsSmartToolSwitching() const = 0;
  // The keys the button's release came with.
  virtual int GetReleaseModifiers() const = 0;
  // The step the next Duplicate goes by, whether it counts, and the copy that set it.
  virtual KV_DPOINT GetDuplicateOffset() const = 0;
  virtual bool IsDuplicateOffsetValid() const = 0;
  // Sets the step and makes it count.
  virtual void SetDuplicateOffset(KV_DPOINT offset) = 0;
  // Sets the step, leaving whether it counts as it was.
  virtual void ReplaceDuplicateOffset(KV_DPOINT offset) = 0;
  virtual CKVPaint* GetLastDuplicated() const = 0;
  virtual void SetLastDuplicated(CKVPaint* paint) = 0;
  // The part drags and part clicks a drag of the selection hands on to.
  virtual CKVVertexTool& VertexTool() = 0;
  virtual CKVPartClicks& PartClicks() = 0;
  // A timer of the view, firing every `milliseconds` until stopped; its id.
  virtual int32_t StartViewTimer(int32_t milliseconds) = 0;
  virtual void StopViewTimer(int32_t id) = 0;
  // One step of the scroll a drag near the window's edge makes; the drag follows it.
  virtual void AutoScrollBy(int32_t dx, int32_t dy) = 0;
  // The preference that lets a drag near the edge scroll the window.
  virtual bool IsAutoScrollOn() const = 0;
  // ---- parts of selected objects and line-end glue ----
  // The finder of line-end glue targets that the tools share.
  virtual CKVGlueTargetFinder& GlueTargets() = 0;
  // The previous record, for a drag that puts its next step's start elsewhere.
  virtual KVMousePoint& EditPreviousPoint() = 0;
  // The object the Stamp tool drags, whose end may glue like a pressed one's; null when none.
  virtual CKVPlaceObject* GetStampObject() const = 0;
  // The object is selected, or toggled with Shift (after clearing the selection, with `clearFirst`).
  virtual void ToggleSelection(CKVPlaceObject* object, bool clearFirst) = 0;
  // The object leaves the selection; false when it was not selected.
  virtual bool Deselect(CKVPlaceObject* object) = 0;
  // The cursor of frame handle 0-7 of the object, turned with the object and its groups.
  virtual int32_t ResizeCursorFor(CKVPlaceObject* object, int32_t handle) = 0;
  // The handles of the selection under the point, filling the current record; -1 when none.
  virtual int32_t HandleTest(KV_DPOINT point, int32_t& kind) = 0;
  // The first selected object whose body lies under the point; null when none.
  virtual CKVPlaceObject* BodyTest(KV_DPOINT point) = 0;
  // ---- the Stamp tool ----
  // Asks for the values of the object's custom properties marked Verify; nothing without any.
  virtual void AskVerifiedProperties(CKVPlaceObject* object) = 0;
  // Puts the target of the link at the point in the status text; false when there is none.
  virtual bool ShowHyperlinkStatus(CKVPlaceObject* object, KV_DPOINT point) = 0;
};
