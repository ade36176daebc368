// The drawing view's editing context: what its commands reach of it, handed on to the view.
#pragma once

#include "view/commands/editing_context.h"

// A forward declaration is enough for a reference member; the full class is needed only where its
// methods are called.
class CKalvenView;

// Lets commands work on a drawing view without depending on its type: the view hands this object
// to helpers such as StartDragOut, which reach back through the interface.
class CKVViewEditingContext final : public KVEditingContext {
 public:
  // Only binds the reference and calls nothing on the view, so the context can be built while the
  // view is still being constructed. The view must outlive it.
  explicit CKVViewEditingContext(CKalvenView& view) : m_view(view) {}
  // Not copyable, so a context cannot be duplicated by accident and outlive its view; pass it by
  // reference.
  CKVViewEditingContext(const CKVViewEditingContext&) = delete;
  CKVViewEditingContext& operator=(const CKVViewEditingContext&) = delete;

  CKVDocument* GetDocument() override;
  CKalvenDoc* GetKalvenDoc() override;
  CKVPage* GetShownPage() override;
  CKVMasterGroup* GetShownContainer() override;
  CKVPage* GetBackgroundPage() override;
  void ShowPage(CKVPage* page) override;
  CBaseView& GetWindow() override;
  KVEditingContext* ContextOfView(CBaseView* view) override;

  std::vector<KVSelectionEntry>& GetSelectionList() override;
  CKVPaint* GetSelectedObject(int32_t index) override;
  CKVPlaceObject* GetFirstSelected() override;
  bool ClearSelection() override;
  void AddSelectionEntry(CKVPlaceObject* object) override;
  bool Deselect(CKVPlaceObject* object) override;
  void ToggleSelection(CKVPlaceObject* object, bool clearFirst) override;
  bool SelectAllObjects() override;
  void SelectConnected() override;
  KVSelectionEntry* FindSelectionEntry(CKVPlaceObject* object) override;
  CKVMasterGroup* FindSelectedAncestor(CKVPlaceObject* object) override;
  CKVMasterGroup* TopContainerOf(CKVPlaceObject* object) override;
  bool GetSelectionCentre(KV_DPOINT& centre) override;
  bool IsOnShownPage(CKVPlaceObject* object) override;
  // The vector is the caller's own, so changing it does not change which guides are selected, but
  // the guides it points to are not owned.
  std::vector<CKVGuide*> GetSelectedGuides() override;
  bool ClearGuideSelection() override;
  void ResetDuplicateOffset() override;

  CKVCommandHistory* RecordingHistory() override;

  void DrawObject(CKVPlaceObject* object) override;
  void InvalidateWithFeedback(CKVPlaceObject* object) override;
  void InvalidateAll() override;
  void UpdateDirtyArea() override;

  CKVInPlaceEditor& GetTextEditor() override;
  CKVTool& GetTool() override;
  int32_t GetToolId() override;
  void SetTool(int32_t tool) override;
  int32_t GetTrackingMode() override;
  bool IsTracking() override;
  int GetModifierFlags() override;
  void SetPressModifiers(int modifiers) override;
  KV_DPOINT DeviceToModel(POINT point) override;
  // Right and bottom are exclusive, as the painting code takes them: {0, 0, 800, 600} covers
  // columns 0 to 799 and rows 0 to 599.
  RECT GetClientRectDevice() override;
  double GetPageWidth() override;
  double GetPageHeight() override;
  KV_DPOINT GetCurrentPointerPoint() override;
  void BeginPointerPress(KV_DPOINT point) override;
  // Needed when a paint is deleted, before pointer or duplicate code reads its records again: a
  // stale address could be followed, or match a new object allocated in the same place.
  void ForgetDeletedPaint(CKVPaint* paint) override;
  bool ScrollObjectIntoView(CKVPlaceObject* object, int32_t mode, const POINT* target) override;
  void CenterOnModelPoint(KV_DPOINT point) override;
  double GetZoom() override;
  bool CanZoomTo(double zoom) override;
  // Gives the next zoom without applying it; the wheel handler, for one, passes the result to
  // ZoomTo.
  double NextZoomStep(bool in) override;
  bool OnZoomCommand(uint32_t command) override;
  void ApplyZoomText(std::u16string_view text) override;
  void GlueToGuides(CKVPlaceObject* object) override;
  CKVConnector* AutoConnect(CKVPlaceObject* from, CKVPlaceObject* to, bool recordUndo) override;
  CKVConnector* AddConnectorBetween(CKVPaint* from, CKVPaint* to, bool smart, bool recordUndo) override;
  void SetStatusText(std::u16string text) override;
  void HideTip() override;
  void FocusView() override;

  int32_t GetConnectionMode() override;
  void SetConnectionMode(int32_t mode) override;
  // May be null, for instance after ForgetDeletedPaint was called for that paint.
  CKVPaint* GetLastDuplicated() override;
  void SetLastDuplicated(CKVPaint* paint) override;
  KV_DPOINT GetDuplicateOffset() override;
  bool IsDuplicateOffsetValid() override;
  void SetDuplicateOffsetValid(bool valid) override;
  std::vector<CKVPaint*>& DuplicateSources() override;
  CKVSMenu* KeepContextMenu(std::unique_ptr<CKVSMenu> menu) override;
  void OpenObjectWindow(int kind, CKVPaint& object) override;
  void SetPrintPreview(QWidget* preview) override;

 private:
  CKalvenView& m_view;  // not owned: the view that owns this context
};
