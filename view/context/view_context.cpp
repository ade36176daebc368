// The right button, the context menu and the double-click of the drawing view, and the commands
// of the menu's user-action rows.
#include <QContextMenuEvent>
#include <QCursor>

#include "app/app_messages.h"
#include "model/cells/objects/kind.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "platform/ui_host.h"
#include "toolkit/menus/context_menu_manager.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/toolkit_context.h"
#include "view/commands/clipboard_commands.h"
#include "view/commands/selection_rules.h"
#include "view/context/object_menu.h"
#include "view/kalven_view.h"

namespace {

constexpr int32_t kTextNotAGroup = 298;
// Double-click action codes of a drawable.
constexpr uint8_t kDoubleClickEditText = 1;
constexpr uint8_t kDoubleClickEditGroup = 2;
constexpr uint8_t kDoubleClickShowTable = 3;
constexpr uint8_t kDoubleClickFollowLink = 4;
constexpr uint8_t kDoubleClickActivate = 5;
constexpr uint8_t kDoubleClickRunAction = 9;


}  // namespace

CKVPaint* CKalvenView::OutermostOnPage(CKVPlaceObject* object, CKVPage* page) {
  CKVPlaceObject* current = object;
  while (current != nullptr) {
    CKVObject* parent = current->GetParent();
    if (parent == nullptr || parent == static_cast<CKVObject*>(static_cast<CKVMasterGroup*>(page))) break;
    CKVGroup* group = parent->AsGroup();
    if (group == nullptr) break;
    current = static_cast<CKVPlaceObject*>(group);
  }
  return current != nullptr ? current->AsPaint() : nullptr;
}

void CKalvenView::OnToolRightButtonDown(POINT device) {
  m_tipText.clear();
  if (m_trackingMode != kTrackNone || m_captured) return;
  const QPoint screen = mapToGlobal(QPoint(device.x, device.y));
  const KV_DPOINT point = DeviceToModel(device);
  if (m_textEditor.IsEditing()) {
    CKVPlaceObject* owner = m_selection.empty() ? nullptr : m_selection.front().object;
    if (owner != nullptr && owner->HitTestRect(m_tool, point) != nullptr) {
      m_lastContextMenu = BuildTextEditPopupMenu();
      if (CKVSContextMenuManager* manager = ToolkitContext().contextMenuManager) {
        manager->TrackPopupMenu(m_lastContextMenu.get(), screen.x(), screen.y(), this, true);
      }
      return;
    }
    m_textEditor.FinishTextEdit();
  }
  SelectForContextMenu(point);
  InvalidateAll();
  UpdateDirtyArea();
  OnContextMenu({screen.x(), screen.y()});
}

void CKalvenView::SelectForContextMenu(KV_DPOINT point) {
  BeginPointerPress(0, nullptr, point.x, point.y);
  CKVPlaceObject* top = m_page != nullptr ? m_page->HitTestMembersRect(m_tool, point) : nullptr;
  if (top == nullptr) {
    ClearSelection();
    return;
  }
  if (FindSelectionEntry(top) != nullptr || FindSelectedAncestor(top) != nullptr) return;
  ClearSelection();
  CKVMasterGroup* container = TopContainerOf(top);
  // A member of a group that is not selected is taken with its group, as a click takes it.
  if (container != nullptr && container != static_cast<CKVMasterGroup*>(m_page)) {
    if (CKVGroup* group = container->AsGroup()) top = static_cast<CKVPlaceObject*>(group);
  }
  AddSelectionEntry(top);
}

std::unique_ptr<CKVSMenu> CKalvenView::BuildContextMenu() {
  std::unique_ptr<CKVSMenu> menu = BuildObjectPopupMenu();
  FillObjectMenu(*menu, GetSelectedObject(0), m_document);
  return menu;
}

void CKalvenView::OnContextMenu(POINT screen) {
  if (m_trackingMode != kTrackNone) return;
  m_lastContextMenu = BuildContextMenu();
  if (CKVSContextMenuManager* manager = ToolkitContext().contextMenuManager) {
    manager->TrackPopupMenu(m_lastContextMenu.get(), screen.x, screen.y, this, true);
  }
}

void CKalvenView::OpenContextMenuFromKeyboard() {
  QPoint local = mapFromGlobal(QCursor::pos());
  if (!rect().contains(local)) local = QPoint(5, 5);
  const QPoint screen = mapToGlobal(local);
  OnContextMenu({screen.x(), screen.y()});
}

void CKalvenView::contextMenuEvent(QContextMenuEvent* event) {
  // The mouse's right button is handled at its press; the menu key opens the menu here.
  if (event->reason() == QContextMenuEvent::Mouse) {
    event->accept();
    return;
  }
  OnContextMenu({event->globalPos().x(), event->globalPos().y()});
  event->accept();
}

// ---- user actions ----

bool CKalvenView::RunActionRow(CKVPaint* paint, int32_t row) {
  if (paint == nullptr || m_document == nullptr || row < 0 || row >= paint->GetActionCount()) return false;
  m_document->BeginUserAction(true);
  paint->RecalcCellById(kPropActionsAction, row, 0);
  m_document->EndUserAction(true);
  UpdateDirtyArea();
  return true;
}

bool CKalvenView::RunNextAction(CKVPaint* paint) {
  if (paint == nullptr) return false;
  const int32_t count = paint->GetActionCount();
  if (count == 0) return false;
  // A fixed row (numbered from 1) wins; without one the double-clicks take the rows in turn.
  const int32_t fixed = paint->GetActionDblClickCell().GetByte();
  if (fixed != 0 && fixed <= count) return RunActionRow(paint, fixed - 1);
  uint8_t& position = paint->ActionListPosition();
  ++position;
  if (position > count - 1) position = 0;
  return RunActionRow(paint, position);
}

void CKalvenView::OnActionCommand(uint32_t command) {
  if (command < kCommandFirstAction || command > kCommandLastAction) return;
  RunActionRow(GetSelectedObject(0), static_cast<int32_t>(command - kCommandFirstAction));
}

void CKalvenView::OnUpdateUserAction(CKVSCmdUI& ui) {
  const uint32_t id = ui.GetID();
  const KVUserActionState state =
      id >= kCommandFirstAction && id <= kCommandLastAction
          ? UserActionRowState(GetSelectedObject(0), static_cast<int32_t>(id - kCommandFirstAction))
          : KVUserActionState{};
  ui.SetCheck(state.checked ? 1 : 0);
  ui.Enable(state.enabled);
}

// ---- the object's own windows ----

void CKalvenView::ShowObjectTable(CKVPaint* object) {
  if (object == nullptr) object = GetSelectedObject(0);
  if (object != nullptr && m_objectWindowOpener) m_objectWindowOpener(kObjectWindowTable, *object);
}

void CKalvenView::EditGroup(CKVPaint* object) {
  if (object == nullptr) object = GetSelectedObject(0);
  if (object == nullptr) return;
  if (object->AsGroup() == nullptr) {
    ShowAppMessageId(kTextNotAGroup, kMessageIconExclamation);
    return;
  }
  if (m_objectWindowOpener) m_objectWindowOpener(kObjectWindowGroup, *object);
}

// ---- double-click ----

void CKalvenView::OnToolDoubleClick(POINT device, int modifiers) {
  switch (m_toolId) {
    case kToolZoomBox:
    case kToolSmartConnector:
    case kToolConnectionPoint:
    case kToolDirectConnector:
    case kToolStamp: return;
    default: break;
  }
  m_pressModifiers = modifiers;
  const KV_DPOINT point = DeviceToModel(device);
  if (m_textEditor.IsEditing() || m_selection.empty()) return;
  CKVPaint* hit = nullptr;
  for (const KVSelectionEntry& entry : m_selection) {
    CKVPlaceObject* part = entry.object != nullptr ? entry.object->HitTestRect(m_tool, point) : nullptr;
    if (part != nullptr && part->AsPaint() != nullptr) {
      hit = part->AsPaint();
      break;
    }
  }
  if (hit == nullptr) return;
  CKVPaint* chosen = hit;
  const uint8_t code = hit->GetDblClickCell().GetByte();
  CKVPaint* outermost = OutermostOnPage(hit, m_page);
  if (code != 0 && outermost != nullptr && outermost != hit) {
    ClearSelection();
    AddSelectionEntry(outermost);
    chosen = outermost;
  }
  const int32_t linkId = FindLinkAt(hit, point);
  switch (chosen->GetDblClickCell().GetByte()) {
    case kDoubleClickEditText:
      m_textEditor.BeginTextEdit(chosen->GetTextBlock(), true);
      break;
    case kDoubleClickEditGroup: EditGroup(chosen); break;
    case kDoubleClickShowTable: ShowObjectTable(chosen); break;
    case kDoubleClickRunAction: RunNextAction(chosen); break;
    case kDoubleClickFollowLink: FollowLinkById(linkId); break;
    // Embedded objects of other programs do not exist here.
    case kDoubleClickActivate:
    default: break;
  }
  UpdateDirtyArea();
}
