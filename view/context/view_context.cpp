// The right button, the context menu and the double-click of the drawing view, and the commands
// of the menu's user-action rows.
#include "model/cells/objects/kind.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "platform/ui_host.h"
#include "shell/app_messages.h"
#include "shell/base_view.h"
#include "toolkit/menus/context_menu_manager.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/toolkit_context.h"
#include "view/commands/clipboard/clipboard_commands.h"
#include "view/commands/editing_context.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_commands.h"
#include "view/context/object_menu.h"
#include "view/text/in_place_editor.h"

namespace {

constexpr int32_t kTextNotAGroup = 298;
// Double-click action codes of a drawable.
constexpr uint8_t kDoubleClickEditText = 1;
constexpr uint8_t kDoubleClickEditGroup = 2;
constexpr uint8_t kDoubleClickShowTable = 3;
constexpr uint8_t kDoubleClickFollowLink = 4;
constexpr uint8_t kDoubleClickActivate = 5;
// Codes 6 to 8 have no case in OnToolDoubleClick; like 0, they reach the default branch and start
// nothing.
constexpr uint8_t kDoubleClickRunAction = 9;

}  // namespace

// Climbs from parent to parent and stops below the page, at a missing parent or at a parent that
// is no group. A shape in group A, itself in group B on the page, gives B; an object directly on
// the page gives itself, and null gives null.
CKVPaint* kvcmd::OutermostOnPage(CKVPlaceObject* object, CKVPage* page) {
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

void kvcmd::OnToolRightButtonDown(KVEditingContext& context, KV_DPOINT point, POINT screen) {
  context.HideTip();
  // A drag or other tracking in progress keeps the selection and opens no menu.
  if (context.GetTrackingMode() != kTrackNone || context.IsTracking()) return;
  CKVInPlaceEditor& editor = context.GetTextEditor();
  if (editor.IsEditing()) {
    std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
    CKVPlaceObject* owner = selection.empty() ? nullptr : selection.front().object;
    // The first selected object is taken as the owner of the edited text. A click inside it shows
    // the short menu and leaves both the edit and the selection alone; a click elsewhere ends the
    // edit and goes on as an ordinary right click.
    if (owner != nullptr && owner->HitTestRect(context.GetTool(), point) != nullptr) {
      CKVSMenu* menu = context.KeepContextMenu(BuildTextEditPopupMenu());
      if (CKVSContextMenuManager* manager = ToolkitContext().contextMenuManager) {
        manager->TrackPopupMenu(menu, screen.x, screen.y, &context.GetWindow(), true);
      }
      return;
    }
    editor.FinishTextEdit();
  }
  // The selection must be settled before the menu is built, because BuildContextMenu adapts the
  // menu to the first selected object.
  SelectForContextMenu(context, point);
  context.InvalidateAll();
  context.UpdateDirtyArea();
  OnContextMenu(context, screen);
}

void kvcmd::SelectForContextMenu(KVEditingContext& context, KV_DPOINT point) {
  context.BeginPointerPress(point);
  CKVPage* page = context.GetShownPage();
  CKVPlaceObject* top = page != nullptr ? page->HitTestMembersRect(context.GetTool(), point) : nullptr;
  if (top == nullptr) {
    context.ClearSelection();
    return;
  }
  // A click on something already selected, or on a member of a selected group, keeps the whole
  // selection, so a menu command can still act on several objects.
  if (context.FindSelectionEntry(top) != nullptr || context.FindSelectedAncestor(top) != nullptr) return;
  context.ClearSelection();
  CKVMasterGroup* container = context.TopContainerOf(top);
  // A member of a group that is not selected is taken with its group, as a click takes it.
  if (container != nullptr && container != static_cast<CKVMasterGroup*>(page)) {
    if (CKVGroup* group = container->AsGroup()) top = static_cast<CKVPlaceObject*>(group);
  }
  context.AddSelectionEntry(top);
}

// The template is built anew for each menu, since filling erases items from it. With several
// objects selected only the first one shapes the menu; with none, the action rows, custom
// properties and routing pop-ups drop out.
std::unique_ptr<CKVSMenu> kvcmd::BuildContextMenu(KVEditingContext& context) {
  std::unique_ptr<CKVSMenu> menu = BuildObjectPopupMenu();
  FillObjectMenu(*menu, context.GetSelectedObject(0), context.GetDocument());
  return menu;
}

void kvcmd::OnContextMenu(KVEditingContext& context, POINT screen) {
  if (context.GetTrackingMode() != kTrackNone) return;
  // The context takes over the menu and the manager gets a plain pointer. Without a manager the
  // menu is built and kept but not shown.
  CKVSMenu* menu = context.KeepContextMenu(BuildContextMenu(context));
  if (CKVSContextMenuManager* manager = ToolkitContext().contextMenuManager) {
    manager->TrackPopupMenu(menu, screen.x, screen.y, &context.GetWindow(), true);
  }
}

// ---- user actions ----

bool kvcmd::RunActionRow(KVEditingContext& context, CKVPaint* paint, int32_t row) {
  // Rows count from 0. Running a row means recalculating its action cell, wrapped in one user
  // action so that Undo treats its changes as a unit. True tells that the row exists and was
  // recalculated, not that anything changed.
  CKVDocument* document = context.GetDocument();
  if (paint == nullptr || document == nullptr || row < 0 || row >= paint->GetActionCount()) return false;
  document->BeginUserAction(true);
  paint->RecalcCellById(kPropActionsAction, row, 0);
  document->EndUserAction(true);
  context.UpdateDirtyArea();
  return true;
}

bool kvcmd::RunNextAction(KVEditingContext& context, CKVPaint* paint) {
  if (paint == nullptr) return false;
  const int32_t count = paint->GetActionCount();
  if (count == 0) return false;
  // A fixed row (numbered from 1) wins; without one the double-clicks take the rows in turn.
  const int32_t fixed = paint->GetActionDblClickCell().GetByte();
  // A fixed value of 3 with 3 rows runs row 2. A value of 4 with 3 rows points at no row, so the
  // turn-taking below applies.
  if (fixed != 0 && fixed <= count) return RunActionRow(context, paint, fixed - 1);
  // A reference into the drawable, so the position lasts from one double-click to the next. It
  // moves on before it is used: with 3 rows, position 0 runs row 1, then row 2, then wraps to row
  // 0. The wrap also catches a position left beyond the end after rows were removed.
  uint8_t& position = paint->ActionListPosition();
  ++position;
  if (position > count - 1) position = 0;
  return RunActionRow(context, paint, position);
}

void kvcmd::OnActionCommand(KVEditingContext& context, uint32_t command) {
  // Checked before the subtraction, which is unsigned and would wrap for a smaller id.
  // RunActionRow itself turns down an empty selection or a row the object lacks.
  if (command < kCommandFirstAction || command > kCommandLastAction) return;
  RunActionRow(context, context.GetSelectedObject(0), static_cast<int32_t>(command - kCommandFirstAction));
}

void kvcmd::OnUpdateUserAction(KVEditingContext& context, CKVSCmdUI& ui) {
  const uint32_t id = ui.GetID();
  // The state comes from the same function that FillObjectMenu uses, so check marks and enabling
  // agree between the menu and the command update.
  const KVUserActionState state =
      id >= kCommandFirstAction && id <= kCommandLastAction
          ? UserActionRowState(context.GetSelectedObject(0), static_cast<int32_t>(id - kCommandFirstAction))
          : KVUserActionState{};
  ui.SetCheck(state.checked ? 1 : 0);
  ui.Enable(state.enabled);
}

// ---- the object's own windows ----

void kvcmd::ShowObjectTable(KVEditingContext& context, CKVPaint* object) {
  // Null stands for the first selected object; with nothing selected either, no window opens.
  if (object == nullptr) object = context.GetSelectedObject(0);
  if (object != nullptr) context.OpenObjectWindow(kObjectWindowKindTable, *object);
}

void kvcmd::EditGroup(KVEditingContext& context, CKVPaint* object) {
  if (object == nullptr) object = context.GetSelectedObject(0);
  if (object == nullptr) return;
  // A drawable that is no group gets a message, whereas an empty selection has already returned
  // silently.
  if (object->AsGroup() == nullptr) {
    ShowAppMessageId(kTextNotAGroup, kMessageIconExclamation);
    return;
  }
  context.OpenObjectWindow(kObjectWindowKindGroup, *object);
}

// ---- double-click ----

void kvcmd::OnToolDoubleClick(KVEditingContext& context, POINT device, int modifiers) {
  switch (context.GetToolId()) {
    case kToolZoomBox:
    case kToolSmartConnector:
    case kToolConnectionPoint:
    case kToolDirectConnector:
    case kToolStamp: return;
    default: break;
  }
  context.SetPressModifiers(modifiers);
  const KV_DPOINT point = context.DeviceToModel(device);
  CKVInPlaceEditor& editor = context.GetTextEditor();
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  // A double-click acts only on what is already selected, and not while a text is being edited.
  if (editor.IsEditing() || selection.empty()) return;
  CKVPaint* hit = nullptr;
  // Selection order decides: the first entry hit at the point wins. The part found may be a member
  // inside a selected group rather than the group itself.
  for (const KVSelectionEntry& entry : selection) {
    CKVPlaceObject* part = entry.object != nullptr ? entry.object->HitTestRect(context.GetTool(), point) : nullptr;
    if (part != nullptr && part->AsPaint() != nullptr) {
      hit = part->AsPaint();
      break;
    }
  }
  if (hit == nullptr) return;
  CKVPaint* chosen = hit;
  const uint8_t code = hit->GetDblClickCell().GetByte();
  CKVPaint* outermost = OutermostOnPage(hit, context.GetShownPage());
  // A nonzero code on the part hit hands the double-click to its outermost group, whose own code
  // is then the one carried out. If a member has code 1 and its group code 2, the group opens for
  // editing and no text edit starts. With code 0 the part stays chosen and nothing is started.
  if (code != 0 && outermost != nullptr && outermost != hit) {
    context.ClearSelection();
    context.AddSelectionEntry(outermost);
    chosen = outermost;
  }
  // The link is looked up on the part under the pointer, even when its group has become the chosen
  // object.
  const int32_t linkId = FindLinkAt(context, hit, point);
  switch (chosen->GetDblClickCell().GetByte()) {
    case kDoubleClickEditText:
      editor.BeginTextEdit(chosen->GetTextBlock(), true);
      break;
    case kDoubleClickEditGroup: EditGroup(context, chosen); break;
    case kDoubleClickShowTable: ShowObjectTable(context, chosen); break;
    case kDoubleClickRunAction: RunNextAction(context, chosen); break;
    case kDoubleClickFollowLink: FollowLinkById(context, linkId); break;
    // Embedded objects of other programs do not exist here.
    case kDoubleClickActivate:
    default: break;
  }
  context.UpdateDirtyArea();
}
