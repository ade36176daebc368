// The view's members of the command families: each hands on to its handler, which works on the
// view's editing context.
#include <QContextMenuEvent>
#include <QCursor>
#include <memory>

#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "script/vm/script_machine.h"
#include "shell/clipboard/kv_clipboard.h"
#include "toolkit/menus/menu_model.h"
#include "view/commands/text/text_sheet_changes.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"
#include "view/kalven_view.h"

// ---- the command table's rows, run on the view's editing context ----

bool CKalvenView::OnViewCommand(uint32_t command, bool update) {
  // An update query runs no handler and no update rule. It only answers whether the table has an
  // update row for the command; OnViewUpdate is what runs the rule.
  if (update) return FindViewUpdateRow(command) != nullptr;
  // A row with only an update rule leaves the command itself to the code below.
  if (const KVViewCommandRow* row = FindViewCommandRow(command)) {
    // The handler gets the command id along with the context, so one function can serve several
    // rows. True means that a handler took the command, not that the document changed.
    if (row->handler != nullptr) {
      row->handler(m_editing, command);
      return true;
    }
  }
  // A command with no row, or whose row has no handler, ends here, and OnZoomCommand's answer
  // becomes the answer for the command.
  return OnZoomCommand(command);
}

bool CKalvenView::OnCommand(uint32_t id, uint32_t code) {
  // Code 0 goes to the base class and its answer comes back unchanged. The lookup below sees
  // non-zero codes only.
  if (code == 0) return CBaseView::OnCommand(id, code);
  // A tool-bar control's notification reaches only the rows bound to it: typing in a combo box
  // is not its choice.
  if (!GetScriptMachine().frames.empty()) return false;
  // The lookup needs the id and the code together, so another notification of the same control
  // finds no row unless one is bound to it. It comes after the frames test, so no row's handler
  // starts from here while the script machine still holds a frame.
  const KVViewCommandRow* row = FindViewCommandRow(id, code);
  if (row == nullptr || row->handler == nullptr) return false;
  row->handler(m_editing, id);
  return true;
}

// Fills in the state of one command's user interface through the row's update rule. On false no
// rule has run and ui is as the caller passed it.
bool CKalvenView::OnViewUpdate(CKVSCmdUI& ui) {
  const KVViewCommandRow* row = FindViewUpdateRow(ui.GetID());
  if (row == nullptr || row->update == nullptr) return false;
  row->update(m_editing, ui);
  return true;
}

// ---- pages ----

int32_t CKalvenView::GetShownPageIndex() const {
  // The answer is -1 while the view has no document or no page, so callers must test it before
  // using it as an index.
  return m_document != nullptr && m_page != nullptr ? m_document->GetPageIndex(m_page) : -1;
}

// The kvcmd:: prefix is needed here and in the members below. Inside the class the plain name
// finds the member first and hides the free function of the same name.
void CKalvenView::GoToPageIndex(int32_t index) { kvcmd::GoToPageIndex(m_editing, index); }

// ---- undo, text, combos ----

bool CKalvenView::OnEditUndo() { return kvcmd::OnEditUndo(m_editing); }
bool CKalvenView::OnEditRedo() { return kvcmd::OnEditRedo(m_editing); }
void CKalvenView::FitSelectionToText() { kvcmd::FitSelectionToText(m_editing); }
void CKalvenView::OnFormatText() { kvcmd::OnFormatText(m_editing); }
KVTextSheetFormats CKalvenView::LoadTextSheet() { return kvcmd::LoadTextSheet(m_editing); }
void CKalvenView::ApplyTextSheet(const KVTextSheetChanges& changes) { kvcmd::ApplyTextSheet(m_editing, changes); }
// The parameter holds eight bits, so a wider mask is cut at the call: 0x104 arrives as 0x04, and
// 0x100 as 0.
void CKalvenView::ToggleCharStyle(uint8_t bit) { kvcmd::ToggleCharStyle(m_editing, bit); }
void CKalvenView::OnZoomComboSelect() { kvcmd::OnZoomComboSelect(m_editing); }
void CKalvenView::OnStyleComboSelect() { kvcmd::OnStyleComboSelect(m_editing); }

// ---- arrange ----

bool CKalvenView::RotateSelection(double angle, bool aboutCentre, bool marksOnly) {
  // aboutCentre and marksOnly are neighbouring bools, so swapping them at a call still compiles.
  // Keep their order the same here, in the handler and in the callers.
  return kvcmd::RotateSelection(m_editing, angle, aboutCentre, marksOnly);
}
void CKalvenView::FlipSelectionHorizontal() { kvcmd::FlipSelectionHorizontal(m_editing); }
void CKalvenView::FlipSelectionVertical() { kvcmd::FlipSelectionVertical(m_editing); }
// The command id travels on because it is the only thing here that tells the handler which change
// of order is wanted.
void CKalvenView::ChangeStackingOrder(uint32_t command) { kvcmd::ChangeStackingOrder(m_editing, command); }
void CKalvenView::OnGroup() { kvcmd::OnGroup(m_editing); }
void CKalvenView::SubstituteSelection() { kvcmd::SubstituteSelection(m_editing); }
void CKalvenView::ReplaceLibraryObject() { kvcmd::ReplaceLibraryObject(m_editing); }
void CKalvenView::PutIntoLibrary() { kvcmd::PutIntoLibrary(m_editing); }
void CKalvenView::OnUngroup() { kvcmd::OnUngroup(m_editing); }
void CKalvenView::UngroupSelectedGroups() { kvcmd::UngroupSelectedGroups(m_editing); }
void CKalvenView::MoveSelectionToPageCenter(uint32_t command) { kvcmd::MoveSelectionToPageCenter(m_editing, command); }

// ---- connectors ----

void CKalvenView::ConnectSelection(bool smart) { kvcmd::ConnectSelection(m_editing, smart); }
void CKalvenView::ReverseSelectedLinks() { kvcmd::ReverseSelectedLinks(m_editing); }
void CKalvenView::ToggleAutoRouting() { kvcmd::ToggleAutoRouting(m_editing); }
void CKalvenView::ToggleFlowAround() { kvcmd::ToggleFlowAround(m_editing); }
void CKalvenView::SetRouteSideBegin(uint8_t side) { kvcmd::SetRouteSideBegin(m_editing, side); }
void CKalvenView::SetRouteSideEnd(uint8_t side) { kvcmd::SetRouteSideEnd(m_editing, side); }

// ---- clipboard, duplicate and delete ----

void CKalvenView::OnEditCopy() { kvcmd::OnEditCopy(m_editing); }
void CKalvenView::OnEditCut() { kvcmd::OnEditCut(m_editing); }
void CKalvenView::PrepareClipboardPaste(uint32_t command) { kvcmd::PrepareClipboardPaste(m_editing, command); }
void CKalvenView::OnPasteInPlace() { kvcmd::OnPasteInPlace(m_editing); }
void CKalvenView::OnDuplicate() { kvcmd::OnDuplicate(m_editing); }
void CKalvenView::DuplicateSelection() { kvcmd::DuplicateSelection(m_editing); }
void CKalvenView::OnEditDelete() { kvcmd::OnEditDelete(m_editing); }
void CKalvenView::DeleteSelection(bool withGuides) { kvcmd::DeleteSelection(m_editing, withGuides); }
bool CKalvenView::CanDeleteObject(CKVPaint* paint, bool ask) { return kvcmd::CanDeleteObject(m_editing, paint, ask); }
// The handler gets no editing context, so it is told nothing of this view's page or selection.
// Both functions take no arguments: without kvcmd:: this line would still compile and call itself
// without end.
bool CKalvenView::CanPaste() const { return kvcmd::CanPaste(); }
// Only the selection's entries are handed on, not the editing context as in most members here.
bool CKalvenView::HasCopyableSelection() const { return kvcmd::HasCopyableSelection(m_selection.Entries()); }

// ---- pasting, inserting and converting ----

void CKalvenView::PasteFromClipboard(KV_DPOINT point) { kvcmd::PasteFromClipboard(m_editing, point); }
void CKalvenView::PasteSpecial(KV_DPOINT point) { kvcmd::PasteSpecial(m_editing, point); }
void CKalvenView::PasteAsPrevious(KV_DPOINT point) { kvcmd::PasteAsPrevious(m_editing, point); }
// The point comes as a pointer, where PasteFromClipboard and PasteSpecial take a value. A null is
// not tested here and reaches the handler as it is.
void CKalvenView::PasteObjects(const CKVClipboard& clipboard, const KV_DPOINT* point) {
  kvcmd::PasteObjects(m_editing, clipboard, point);
}
bool CKalvenView::PasteTextIntoSelection(const CKVClipboard& clipboard, int32_t format) {
  return kvcmd::PasteTextIntoSelection(m_editing, clipboard, format);
}
bool CKalvenView::PasteTextAsShape(const CKVClipboard& clipboard, KV_DPOINT point, int32_t format) {
  // The point goes before the format, as in PasteRasterPicture; PasteTextIntoSelection has no
  // point, since its text goes into what is selected.
  return kvcmd::PasteTextAsShape(m_editing, clipboard, point, format);
}
bool CKalvenView::InsertAsSelection(std::unique_ptr<CKVPaint> paint, bool joinFromNew) {
  // A unique_ptr cannot be copied, so ownership is moved on. The caller has given the object up
  // even when the answer is false, and must not use a raw pointer it kept without knowing that the
  // insertion succeeded.
  return kvcmd::InsertAsSelection(m_editing, std::move(paint), joinFromNew);
}
bool CKalvenView::SetTextFromClipboard(const CKVClipboard& clipboard, int32_t format, CKVText& text) {
  return kvcmd::SetTextFromClipboard(m_editing, clipboard, format, text);
}
bool CKalvenView::PasteMetafile(const CKVClipboard& clipboard, KV_DPOINT point) {
  return kvcmd::PasteMetafile(m_editing, clipboard, point);
}
bool CKalvenView::PasteRasterPicture(const CKVClipboard& clipboard, KV_DPOINT point, int32_t format) {
  return kvcmd::PasteRasterPicture(m_editing, clipboard, point, format);
}
bool CKalvenView::InsertPictureAtCentre(const std::u16string& path, int32_t kind) {
  return kvcmd::InsertPictureAtCentre(m_editing, path, kind);
}
CKVPaint* CKalvenView::MakeVectorPicture(CKVPaint* object) { return kvcmd::MakeVectorPicture(m_editing, object); }
CKVPaint* CKalvenView::ConvertPictureToGroup(CKVPaint* picture) {
  return kvcmd::ConvertPictureToGroup(m_editing, picture);
}
void CKalvenView::OnConvertToVectorPicture() { kvcmd::OnConvertToVectorPicture(m_editing); }
void CKalvenView::OnConvertPictureToShapes() { kvcmd::OnConvertPictureToShapes(m_editing); }
// The shapes come back through the caller's vector, which is passed on as it stands and is not
// emptied here.
bool CKalvenView::CollectSelectedShapes(std::vector<CKVPaint*>& shapes) {
  return kvcmd::CollectSelectedShapes(m_editing, shapes);
}
// The handlers of this member and the next two have an On prefix that the members lack, so a
// search for the member's name alone misses them.
void CKalvenView::CombineShapes() { kvcmd::OnCombineShapes(m_editing); }
void CKalvenView::JoinShapes() { kvcmd::OnJoinShapes(m_editing); }
void CKalvenView::SeparateShapes() { kvcmd::OnSeparateShapes(m_editing); }

// ---- printing ----

void CKalvenView::OnFilePrint(bool direct) { kvcmd::OnFilePrint(m_editing, direct); }
void CKalvenView::OnPrintCurrentPage() { kvcmd::OnPrintCurrentPage(m_editing); }
void CKalvenView::OnFilePrintPreview() { kvcmd::OnFilePrintPreview(m_editing); }

// ---- scripts of the copies a Ctrl release placed ----

void CKalvenView::RunScriptsOfSelectedCopies() { kvcmd::RunScriptsOfSelectedCopies(m_editing); }

// The view's members of the right button, the context menu, the double-click and the links: the
// window's own events stay here, the rest hands on to the handlers on the view's editing context.
CKVPaint* CKalvenView::OutermostOnPage(CKVPlaceObject* object, CKVPage* page) {
  // Needs no editing context, so the arguments match the member's own. Without kvcmd:: the call
  // would compile and recurse without end.
  return kvcmd::OutermostOnPage(object, page);
}

// The handler gets the press in two systems: the model point, to compare with the drawing, and the
// screen point. With the window's corner at screen (200, 100), a press at device (30, 40) gives
// screen (230, 140), while the model point also depends on zoom and scrolling.
void CKalvenView::OnToolRightButtonDown(POINT device) {
  const QPoint screen = mapToGlobal(QPoint(device.x, device.y));
  kvcmd::OnToolRightButtonDown(m_editing, DeviceToModel(device), {screen.x(), screen.y()});
}

void CKalvenView::SelectForContextMenu(KV_DPOINT point) { kvcmd::SelectForContextMenu(m_editing, point); }
std::unique_ptr<CKVSMenu> CKalvenView::BuildContextMenu() { return kvcmd::BuildContextMenu(m_editing); }
void CKalvenView::OnContextMenu(POINT screen) { kvcmd::OnContextMenu(m_editing, screen); }

void CKalvenView::OpenContextMenuFromKeyboard() {
  // QCursor::pos() is in screen coordinates and rect() in the widget's own, so the position must
  // be mapped before the two are compared.
  QPoint local = mapFromGlobal(QCursor::pos());
  // A pointer outside the window would open the menu away from the view. In a window 800 wide, x =
  // 799 is still inside and is kept, while x = 900 makes the point (5, 5), near the top left
  // corner.
  if (!rect().contains(local)) local = QPoint(5, 5);
  // OnContextMenu takes a screen point, so the position is mapped back, whether it is the
  // pointer's or the fallback.
  const QPoint screen = mapToGlobal(local);
  OnContextMenu({screen.x(), screen.y()});
}

void CKalvenView::contextMenuEvent(QContextMenuEvent* event) {
  // The mouse's right button is handled at its press; the menu key opens the menu here.
  if (event->reason() == QContextMenuEvent::Mouse) {
    // Accepted although no menu opens here: Qt passes an ignored context menu event on to the
    // parent widget, which could then answer the same click.
    event->accept();
    return;
  }
  // globalPos() is already in screen coordinates, so nothing is mapped. Any reason other than
  // Mouse comes this way, not just the keyboard.
  OnContextMenu({event->globalPos().x(), event->globalPos().y()});
  event->accept();
}

bool CKalvenView::RunActionRow(CKVPaint* paint, int32_t row) { return kvcmd::RunActionRow(m_editing, paint, row); }
bool CKalvenView::RunNextAction(CKVPaint* paint) { return kvcmd::RunNextAction(m_editing, paint); }
void CKalvenView::OnActionCommand(uint32_t command) { kvcmd::OnActionCommand(m_editing, command); }
void CKalvenView::OnUpdateUserAction(CKVSCmdUI& ui) { kvcmd::OnUpdateUserAction(m_editing, ui); }

// ---- custom properties ----

void CKalvenView::AlignObject(uint32_t id, CKVPlaceObject& reference, CKVPlaceObject& object) {
  // The reference comes before the object. Both have the same type, so a swap compiles and
  // exchanges their roles; MakeSame keeps the same order.
  kvcmd::AlignObject(m_editing, id, reference, object);
}
void CKalvenView::DistributeHorizontally(uint32_t id) { kvcmd::DistributeHorizontally(m_editing, id); }
void CKalvenView::DistributeVertically(uint32_t id) { kvcmd::DistributeVertically(m_editing, id); }
void CKalvenView::MakeSame(uint32_t id, CKVPaint& reference, CKVPaint& object) {
  kvcmd::MakeSame(m_editing, id, reference, object);
}
void CKalvenView::EditCustomProperties(CKVPlaceObject* object) { kvcmd::EditCustomProperties(m_editing, object); }
void CKalvenView::EditCustomPropertiesOfSelection() { kvcmd::EditCustomPropertiesOfSelection(m_editing); }
void CKalvenView::OnCustomProperties() { kvcmd::OnCustomProperties(m_editing); }
void CKalvenView::OnUpdateCustomProperties(CKVSCmdUI& ui) { kvcmd::OnUpdateCustomProperties(m_editing, ui); }
void CKalvenView::ShowObjectTable(CKVPaint* object) { kvcmd::ShowObjectTable(m_editing, object); }
void CKalvenView::EditGroup(CKVPaint* object) { kvcmd::EditGroup(m_editing, object); }
void CKalvenView::ShowObjectPropertiesSheet(int32_t pageMask, int32_t firstPage) {
  // Two plain integers: the mask first, then the page to start with. The compiler does not notice
  // them exchanged.
  kvcmd::ShowObjectPropertiesSheet(m_editing, pageMask, firstPage);
}
void CKalvenView::OnToolDoubleClick(POINT device, int modifiers) {
  // The point stays in device pixels here; unlike OnToolRightButtonDown, this member does no
  // conversion to the model before the handler.
  kvcmd::OnToolDoubleClick(m_editing, device, modifiers);
}

// ---- hyperlinks ----

int32_t CKalvenView::FindLinkAt(CKVPlaceObject* object, KV_DPOINT point) {
  return kvcmd::FindLinkAt(m_editing, object, point);
}
bool CKalvenView::ShowHyperlinkStatus(CKVPlaceObject* object, KV_DPOINT point) {
  return kvcmd::ShowHyperlinkStatus(m_editing, object, point);
}
bool CKalvenView::FollowLinkById(int32_t linkId) { return kvcmd::FollowLinkById(m_editing, linkId); }
bool CKalvenView::FollowHyperlink(const CKVHyperLink* link) { return kvcmd::FollowHyperlink(m_editing, link); }
bool CKalvenView::CanSetHyperlink() { return kvcmd::CanSetHyperlink(m_editing); }
int32_t CKalvenView::GetCurrentLinkId() { return kvcmd::GetCurrentLinkId(m_editing); }
void CKalvenView::ApplyHyperlinkId(int32_t linkId) { kvcmd::ApplyHyperlinkId(m_editing, linkId); }
void CKalvenView::OnEditHyperlink() { kvcmd::OnEditHyperlink(m_editing); }
void CKalvenView::OnOpenHyperlink() { kvcmd::OnOpenHyperlink(m_editing); }
void CKalvenView::OnRemoveHyperlink() { kvcmd::OnRemoveHyperlink(m_editing); }
void CKalvenView::GoToLinkTarget(CKalvenView& view, int32_t pageId, int32_t objectId) {
  // Works on the context of the view passed in, not on this one's, so a link can lead to another
  // window. Using m_editing alone would move the view that holds the link.
  kvcmd::GoToLinkTarget(view.m_editing, pageId, objectId);
}
