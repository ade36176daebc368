// The view's members of the right button, the context menu, the double-click and the links: the
// window's own events stay here, the rest hands on to the handlers on the view's editing context.
#include <QContextMenuEvent>
#include <QCursor>

#include "toolkit/menus/menu_model.h"
#include "view/commands/view_commands.h"
#include "view/kalven_view.h"

// Both functions take the same two arguments, so the kvcmd:: prefix is what keeps this from
// calling itself.
CKVPaint* CKalvenView::OutermostOnPage(CKVPlaceObject* object, CKVPage* page) {
  return kvcmd::OutermostOnPage(object, page);
}

void CKalvenView::OnToolRightButtonDown(POINT device) {
  const QPoint screen = mapToGlobal(QPoint(device.x, device.y));
  // DeviceToModel uses the view's present zoom and scroll position, so the model point is taken at
  // the press, before the handler can change either.
  kvcmd::OnToolRightButtonDown(m_editing, DeviceToModel(device), {screen.x(), screen.y()});
}

void CKalvenView::SelectForContextMenu(KV_DPOINT point) { kvcmd::SelectForContextMenu(m_editing, point); }
std::unique_ptr<CKVSMenu> CKalvenView::BuildContextMenu() { return kvcmd::BuildContextMenu(m_editing); }
void CKalvenView::OnContextMenu(POINT screen) { kvcmd::OnContextMenu(m_editing, screen); }

void CKalvenView::OpenContextMenuFromKeyboard() {
  QPoint local = mapFromGlobal(QCursor::pos());
  // The menu key can be pressed with the pointer anywhere on the screen. A local position such as
  // (-20, 300) lies outside rect() and is replaced by (5, 5); one inside is kept.
  if (!rect().contains(local)) local = QPoint(5, 5);
  const QPoint screen = mapToGlobal(local);
  // Takes the same path as contextMenuEvent, so a menu opened by either way is handled alike.
  OnContextMenu({screen.x(), screen.y()});
}

void CKalvenView::contextMenuEvent(QContextMenuEvent* event) {
  // The mouse's right button is handled at its press; the menu key opens the menu here.
  if (event->reason() == QContextMenuEvent::Mouse) {
    // Marks the mouse's event as dealt with, so that Qt does not offer it to the parent widget.
    event->accept();
    return;
  }
  // The event carries its own screen position, so the fallback of OpenContextMenuFromKeyboard
  // plays no part here.
  OnContextMenu({event->globalPos().x(), event->globalPos().y()});
  event->accept();
}

bool CKalvenView::RunActionRow(CKVPaint* paint, int32_t row) { return kvcmd::RunActionRow(m_editing, paint, row); }
bool CKalvenView::RunNextAction(CKVPaint* paint) { return kvcmd::RunNextAction(m_editing, paint); }
void CKalvenView::OnActionCommand(uint32_t command) { kvcmd::OnActionCommand(m_editing, command); }
void CKalvenView::OnUpdateUserAction(CKVSCmdUI& ui) { kvcmd::OnUpdateUserAction(m_editing, ui); }
void CKalvenView::ShowObjectTable(CKVPaint* object) { kvcmd::ShowObjectTable(m_editing, object); }
void CKalvenView::EditGroup(CKVPaint* object) { kvcmd::EditGroup(m_editing, object); }
void CKalvenView::OnToolDoubleClick(POINT device, int modifiers) {
  // Device point and modifiers go on unchanged; any conversion to the model is left to the
  // handler.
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
void CKalvenView::GoToLinkTarget(CKalvenView& view, int32_t pageId, int32_t objectId) {
  // The target is the view argument, which may differ from this view, so its own m_editing is
  // used.
  kvcmd::GoToLinkTarget(view.m_editing, pageId, objectId);
}
