// What a command of the drawing view may reach: the document and the page shown, the selection,
// the history a command records in, invalidation, and the few services of the view a command
// needs (the text editor, the tool, the pointer, scrolling, zoom, glue). The command handlers,
// update rules, context menu and double-click actions take this, never the whole context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/base/draw/device_types.h"
#include "model/base/geometry/plane_geometry.h"
#include "view/view_types.h"

class CBaseView;
class CKalvenDoc;
class CKVCommandHistory;
class CKVConnector;
class CKVDocument;
class CKVGuide;
class CKVInPlaceEditor;
class CKVMasterGroup;
class CKVPage;
class CKVPaint;
class CKVPlaceObject;
class CKVSMenu;
class CKVTool;
class QWidget;

// The object's own windows a command opens (its table, its group).
inline constexpr int kObjectWindowKindTable = 1;
inline constexpr int kObjectWindowKindGroup = 2;

class KVEditingContext {
 public:
  virtual ~KVEditingContext() = default;

  // ---- the document and the page shown ----
  virtual CKVDocument* GetDocument() = 0;
  virtual CKalvenDoc* GetKalvenDoc() = 0;
  virtual CKVPage* GetShownPage() = 0;
  // Where new objects go: the shown page, or the group a group window shows in its place.
  virtual CKVMasterGroup* GetShownContainer() = 0;
  // The background page the shown page draws over; null when it has none.
  virtual CKVPage* GetBackgroundPage() = 0;
  virtual void ShowPage(CKVPage* page) = 0;
  // The window the document knows the view by: page switches name it, the clipboard is opened
  // for it and dialogs and menus stand over it.
  virtual CBaseView& GetWindow() = 0;
  // The context of another drawing view (a view of another drawing a link opened); null for a
  // window that is no drawing context.
  virtual KVEditingContext* ContextOfView(CBaseView* view) = 0;

  // ---- the selection ----
  virtual std::vector<KVSelectionEntry>& GetSelectionList() = 0;
  // The paint of entry i; null when i is out of range or the entry is no paint.
  virtual CKVPaint* GetSelectedObject(int32_t index) = 0;
  virtual CKVPlaceObject* GetFirstSelected() = 0;
  virtual bool ClearSelection() = 0;
  virtual void AddSelectionEntry(CKVPlaceObject* object) = 0;
  virtual bool Deselect(CKVPlaceObject* object) = 0;
  virtual void ToggleSelection(CKVPlaceObject* object, bool clearFirst) = 0;
  virtual bool SelectAllObjects() = 0;
  virtual void SelectConnected() = 0;
  virtual KVSelectionEntry* FindSelectionEntry(CKVPlaceObject* object) = 0;
  virtual CKVMasterGroup* FindSelectedAncestor(CKVPlaceObject* object) = 0;
  virtual CKVMasterGroup* TopContainerOf(CKVPlaceObject* object) = 0;
  virtual bool GetSelectionCentre(KV_DPOINT& centre) = 0;
  virtual bool IsOnShownPage(CKVPlaceObject* object) = 0;
  virtual std::vector<CKVGuide*> GetSelectedGuides() = 0;
  virtual bool ClearGuideSelection() = 0;
  // The duplicate step starts again at its first offset.
  virtual void ResetDuplicateOffset() = 0;

  // ---- the history a command records in; null while nothing records ----
  virtual CKVCommandHistory* RecordingHistory() = 0;

  // ---- invalidation ----
  virtual void DrawObject(CKVPlaceObject* object) = 0;
  // The object's area with its selection feedback, and that of the groups around it.
  virtual void InvalidateWithFeedback(CKVPlaceObject* object) = 0;
  virtual void InvalidateAll() = 0;
  virtual void UpdateDirtyArea() = 0;

  // ---- services of the view ----
  virtual CKVInPlaceEditor& GetTextEditor() = 0;
  virtual CKVTool& GetTool() = 0;
  virtual int32_t GetToolId() = 0;
  virtual void SetTool(int32_t tool) = 0;
  virtual int32_t GetTrackingMode() = 0;
  // The pointer is captured by a gesture of the mouse.
  virtual bool IsTracking() = 0;
  virtual int GetModifierFlags() = 0;
  virtual void SetPressModifiers(int modifiers) = 0;
  virtual KV_DPOINT DeviceToModel(POINT point) = 0;
  virtual RECT GetClientRectDevice() = 0;
  virtual double GetPageWidth() = 0;
  virtual double GetPageHeight() = 0;
  // The model point of the pointer's current record, and a new press there.
  virtual KV_DPOINT GetCurrentPointerPoint() = 0;
  virtual void BeginPointerPress(KV_DPOINT point) = 0;
  // A paint about to be deleted: pointer records, the stamp and the duplicate source let it go.
  virtual void ForgetDeletedPaint(CKVPaint* paint) = 0;
  virtual bool ScrollObjectIntoView(CKVPlaceObject* object, int32_t mode, const POINT* target) = 0;
  virtual void CenterOnModelPoint(KV_DPOINT point) = 0;
  virtual double GetZoom() = 0;
  virtual bool CanZoomTo(double zoom) = 0;
  virtual double NextZoomStep(bool in) = 0;
  virtual bool OnZoomCommand(uint32_t command) = 0;
  virtual void ApplyZoomText(std::u16string_view text) = 0;
  virtual void GlueToGuides(CKVPlaceObject* object) = 0;
  virtual CKVConnector* AutoConnect(CKVPlaceObject* from, CKVPlaceObject* to, bool recordUndo) = 0;
  virtual CKVConnector* AddConnectorBetween(CKVPaint* from, CKVPaint* to, bool smart, bool recordUndo) = 0;
  virtual void SetStatusText(std::u16string text) = 0;
  virtual void HideTip() = 0;
  virtual void FocusView() = 0;

  // ---- what the commands keep between runs ----
  // 0 none, 1 direct, 2 smart: what the drawing tools connect with.
  virtual int32_t GetConnectionMode() = 0;
  virtual void SetConnectionMode(int32_t mode) = 0;
  // The last object Duplicate or Paste made (or Paste joins from); not owned.
  virtual CKVPaint* GetLastDuplicated() = 0;
  virtual void SetLastDuplicated(CKVPaint* paint) = 0;
  virtual KV_DPOINT GetDuplicateOffset() = 0;
  virtual bool IsDuplicateOffsetValid() = 0;
  virtual void SetDuplicateOffsetValid(bool valid) = 0;
  // The objects the last Duplicate copied; not owned.
  virtual std::vector<CKVPaint*>& DuplicateSources() = 0;
  // The view keeps the menu it put up last (tests read its rows); answers the kept menu.
  virtual CKVSMenu* KeepContextMenu(std::unique_ptr<CKVSMenu> menu) = 0;
  // The object's own windows (its table, its group), opened by the document's window code.
  virtual void OpenObjectWindow(int kind, CKVPaint& object) = 0;
  virtual void SetPrintPreview(QWidget* preview) = 0;
};
