/*
 * Passes editing calls on to a single CKalvenView, so code that knows just KVEditingContext can
 * read and change that view. It keeps no state of its own: selection, tool, pointer records and
 * duplicate bookkeeping stay in the view, and what is set here is what the view's own handlers see
 * next. Most calls go to a view method of the same name, while some read or write the view's
 * members directly. Repainting takes two steps, marking areas dirty and then flushing them with
 * UpdateDirtyArea.
 */
#include "view/view_editing_context.h"

#include "model/drawables/paint/paint.h"
#include "toolkit/menus/menu_model.h"
#include "view/kalven_view.h"

CKVDocument* CKVViewEditingContext::GetDocument() { return m_view.GetDocument(); }
CKalvenDoc* CKVViewEditingContext::GetKalvenDoc() { return m_view.GetKalvenDoc(); }
CKVPage* CKVViewEditingContext::GetShownPage() { return m_view.GetShownPage(); }
CKVMasterGroup* CKVViewEditingContext::GetShownContainer() { return m_view.GetShownContainer(); }
CKVPage* CKVViewEditingContext::GetBackgroundPage() { return m_view.GetBackgroundPage(); }
void CKVViewEditingContext::ShowPage(CKVPage* page) { m_view.ShowPage(page); }
CBaseView& CKVViewEditingContext::GetWindow() { return m_view; }
// The cast gives null both for a null view and for a view that is not a drawing, so a caller
// walking a document's views has to test the result.
KVEditingContext* CKVViewEditingContext::ContextOfView(CBaseView* view) {
  auto* drawing = dynamic_cast<CKalvenView*>(view);
  return drawing != nullptr ? &drawing->GetEditingContext() : nullptr;
}

// A reference to the view's list, not a copy: adding or removing entries while looping over it can
// invalidate the loop's iterators.
std::vector<KVSelectionEntry>& CKVViewEditingContext::GetSelectionList() { return m_view.GetSelectionList(); }
CKVPaint* CKVViewEditingContext::GetSelectedObject(int32_t index) { return m_view.GetSelectedObject(index); }
CKVPlaceObject* CKVViewEditingContext::GetFirstSelected() { return m_view.GetFirstSelected(); }
bool CKVViewEditingContext::ClearSelection() { return m_view.ClearSelection(); }
void CKVViewEditingContext::AddSelectionEntry(CKVPlaceObject* object) { m_view.AddSelectionEntry(object); }
bool CKVViewEditingContext::Deselect(CKVPlaceObject* object) { return m_view.Deselect(object); }
void CKVViewEditingContext::ToggleSelection(CKVPlaceObject* object, bool clearFirst) {
  m_view.ToggleSelection(object, clearFirst);
}
bool CKVViewEditingContext::SelectAllObjects() { return m_view.SelectAllObjects(); }
void CKVViewEditingContext::SelectConnected() { m_view.SelectConnected(); }
KVSelectionEntry* CKVViewEditingContext::FindSelectionEntry(CKVPlaceObject* object) {
  return m_view.FindSelectionEntry(object);
}
CKVMasterGroup* CKVViewEditingContext::FindSelectedAncestor(CKVPlaceObject* object) {
  return m_view.FindSelectedAncestor(object);
}
CKVMasterGroup* CKVViewEditingContext::TopContainerOf(CKVPlaceObject* object) { return m_view.TopContainerOf(object); }
bool CKVViewEditingContext::GetSelectionCentre(KV_DPOINT& centre) { return m_view.GetSelectionCentre(centre); }
bool CKVViewEditingContext::IsOnShownPage(CKVPlaceObject* object) { return m_view.IsOnShownPage(object); }
std::vector<CKVGuide*> CKVViewEditingContext::GetSelectedGuides() { return m_view.GetSelectedGuides(); }
bool CKVViewEditingContext::ClearGuideSelection() { return m_view.ClearGuideSelection(); }
void CKVViewEditingContext::ResetDuplicateOffset() { m_view.ResetDuplicateOffset(); }

CKVCommandHistory* CKVViewEditingContext::RecordingHistory() { return m_view.RecordingHistory(); }

// Paints nothing yet: the view adds the object's outline, and that of its text, to the dirty area.
// An object on the background page makes the whole window dirty instead. Null is ignored.
void CKVViewEditingContext::DrawObject(CKVPlaceObject* object) { m_view.DrawObject(object); }
// Unlike DrawObject, this neither looks up the object's page nor drops its remembered drawn
// extent; it only adds the area including the selection feedback.
void CKVViewEditingContext::InvalidateWithFeedback(CKVPlaceObject* object) { m_view.InvalidateWithFeedback(object); }
// Ends in UpdateDirtyArea itself, so no flush is needed after it. With a document but no shown
// page it does nothing.
void CKVViewEditingContext::InvalidateAll() { m_view.InvalidateAll(); }
// Renders what was marked, shares it with the document's other windows and then empties the lists.
// After changing ten objects, call DrawObject for each and this once.
void CKVViewEditingContext::UpdateDirtyArea() { m_view.UpdateDirtyArea(); }

CKVInPlaceEditor& CKVViewEditingContext::GetTextEditor() { return m_view.GetTextEditor(); }
CKVTool& CKVViewEditingContext::GetTool() { return m_view.GetTool(); }
int32_t CKVViewEditingContext::GetToolId() { return m_view.GetToolId(); }
void CKVViewEditingContext::SetTool(int32_t tool) { m_view.SetTool(tool); }
int32_t CKVViewEditingContext::GetTrackingMode() { return m_view.GetTrackingMode(); }
bool CKVViewEditingContext::IsTracking() { return m_view.IsTracking(); }
int CKVViewEditingContext::GetModifierFlags() { return m_view.GetModifierFlags(); }
// The view reads this field again when its window is deactivated during a gesture: the forced
// button release is given these modifiers.
void CKVViewEditingContext::SetPressModifiers(int modifiers) { m_view.m_pressModifiers = modifiers; }
KV_DPOINT CKVViewEditingContext::DeviceToModel(POINT point) { return m_view.DeviceToModel(point); }
RECT CKVViewEditingContext::GetClientRectDevice() { return m_view.GetClientRectDevice(); }
double CKVViewEditingContext::GetPageWidth() { return m_view.GetPageWidth(); }
double CKVViewEditingContext::GetPageHeight() { return m_view.GetPageHeight(); }
KV_DPOINT CKVViewEditingContext::GetCurrentPointerPoint() { return m_view.GetCurrentPoint().raw; }
// Supplies only the position; the view's first two arguments are fixed at 0 and null.
void CKVViewEditingContext::BeginPointerPress(KV_DPOINT point) {
  m_view.BeginPointerPress(0, nullptr, point.x, point.y);
}
// Drops the view's remembered pointers to a paint that is going away, by comparing pointers and
// calling nothing on the paint. A null argument also matches records without an object and clears
// their hit.
void CKVViewEditingContext::ForgetDeletedPaint(CKVPaint* paint) {
  if (m_view.m_stampObject == paint) m_view.m_stampObject = nullptr;
  // The three records hold their objects independently. After a press and a small move on one
  // paint, all three may name it, so each is checked.
  for (KVMousePoint* record : {&m_view.m_pressPoint, &m_view.m_currentPoint, &m_view.m_previousPoint}) {
    // Object, hit part and hit kind are cleared together; otherwise a record would still claim a
    // hit on a part of no object. Its coordinates stay.
    if (record->object == paint) {
      record->object = nullptr;
      record->hit = EmptyPartMark();
      record->hitKind = kHitNothing;
    }
  }
  if (m_view.m_lastDuplicated == paint) m_view.m_lastDuplicated = nullptr;
}
bool CKVViewEditingContext::ScrollObjectIntoView(CKVPlaceObject* object, int32_t mode, const POINT* target) {
  return m_view.ScrollObjectIntoView(object, mode, target);
}
void CKVViewEditingContext::CenterOnModelPoint(KV_DPOINT point) { m_view.CenterOnModelPoint(point); }
double CKVViewEditingContext::GetZoom() { return m_view.GetZoom(); }
bool CKVViewEditingContext::CanZoomTo(double zoom) { return m_view.CanZoomTo(zoom); }
double CKVViewEditingContext::NextZoomStep(bool in) { return m_view.NextZoomStep(in); }
bool CKVViewEditingContext::OnZoomCommand(uint32_t command) { return m_view.OnZoomCommand(command); }
void CKVViewEditingContext::ApplyZoomText(std::u16string_view text) { m_view.ApplyZoomText(text); }
void CKVViewEditingContext::GlueToGuides(CKVPlaceObject* object) { m_view.GlueToGuides(object); }
CKVConnector* CKVViewEditingContext::AutoConnect(CKVPlaceObject* from, CKVPlaceObject* to, bool recordUndo) {
  return m_view.AutoConnect(from, to, recordUndo);
}
CKVConnector* CKVViewEditingContext::AddConnectorBetween(CKVPaint* from, CKVPaint* to, bool smart,
                                                         bool recordUndo) {
  return m_view.AddConnectorBetween(from, to, smart, recordUndo);
}
// Only stores the text; no pane is refreshed here.
void CKVViewEditingContext::SetStatusText(std::u16string text) { m_view.m_statusText = std::move(text); }
void CKVViewEditingContext::HideTip() { m_view.HideTip(); }
void CKVViewEditingContext::FocusView() { m_view.setFocus(); }

int32_t CKVViewEditingContext::GetConnectionMode() { return m_view.GetConnectionMode(); }
void CKVViewEditingContext::SetConnectionMode(int32_t mode) { m_view.SetConnectionMode(mode); }
CKVPaint* CKVViewEditingContext::GetLastDuplicated() { return m_view.m_lastDuplicated; }
void CKVViewEditingContext::SetLastDuplicated(CKVPaint* paint) { m_view.m_lastDuplicated = paint; }
// Returned whether or not it is valid, so ask IsDuplicateOffsetValid first.
KV_DPOINT CKVViewEditingContext::GetDuplicateOffset() { return m_view.m_duplicateOffset; }
bool CKVViewEditingContext::IsDuplicateOffsetValid() { return m_view.m_duplicateOffsetValid != 0; }
// Changes the flag alone and leaves the stored offset as it was.
void CKVViewEditingContext::SetDuplicateOffsetValid(bool valid) { m_view.m_duplicateOffsetValid = valid ? 1 : 0; }
std::vector<CKVPaint*>& CKVViewEditingContext::DuplicateSources() { return m_view.m_duplicateSources; }
// The view takes over the menu and replaces the one it kept, so a pointer from an earlier call
// must not be used after the next. Passing null drops the kept menu and returns null.
CKVSMenu* CKVViewEditingContext::KeepContextMenu(std::unique_ptr<CKVSMenu> menu) {
  m_view.m_lastContextMenu = std::move(menu);
  return m_view.m_lastContextMenu.get();
}
// The opener is optional: while none is set, the request is silently dropped.
void CKVViewEditingContext::OpenObjectWindow(int kind, CKVPaint& object) {
  if (m_view.m_objectWindowOpener) m_view.m_objectWindowOpener(kind, object);
}
// Stores the pointer without taking ownership here; null clears it.
void CKVViewEditingContext::SetPrintPreview(QWidget* preview) { m_view.m_printPreview = preview; }
