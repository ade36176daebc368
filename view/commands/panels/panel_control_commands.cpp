// Rows of the panels' controls: the protection and behaviour check boxes, the double-click
// choices and the geometry panel's range, with the rules that give each control its state and
// the value it shows. Commands act on every selected drawable; rules read the first entry only.
#include "view/commands/panels/panel_control_commands.h"

#include "documents/panels/panel_value_slot.h"
#include "model/cells/objects/commands/command.h"
#include "model/cells/property_ids.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "toolkit/command_window.h"
#include "view/commands/editing_context.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_command_table.h"

namespace {

// The protection check boxes in id order, with the lock cell each sets.
constexpr KVPropertyId kProtectionLockCells[] = {
    kPropLockWidth,  kPropLockHeight, kPropLockAspect, kPropLockMoveX, kPropLockMoveY,
    kPropLockRotate, kPropLockBegin,  kPropLockEnd,    kPropLockDelete,
};

// The plain double-click choices in id order, with the action code each stores.
constexpr uint8_t kDblClickChoiceCodes[] = {0, 2, 1, 3, 4, 5};
constexpr uint8_t kDblClickRunAction = 9;

// The low two bits of the resize behaviour are the choice; bit 2 keeps the original scale and
// survives a change of choice.
constexpr uint8_t kResizeChoiceBits = 0x03;
constexpr uint8_t kResizeKeepsScale = 0x04;

KVPropertyId LockCellOf(uint32_t id) { return kProtectionLockCells[id - kProtectionFirstId]; }

}  // namespace

void kvcmd::SetProtectionLock(KVEditingContext& context, uint32_t id, bool on) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr || context.GetSelectionList().empty()) return;
  if (id < kProtectionFirstId || id > kProtectionLastId) return;
  document->BeginUserAction(true);
  CKVCommandHistory* history = context.RecordingHistory();
  for (KVSelectionEntry& entry : context.GetSelectionList()) {
    if (CKVPaint* paint = AsDrawable(entry.object)) paint->SetLock(history, LockCellOf(id), on);
  }
  document->EndUserAction(true);
}

void kvcmd::ApplyBehaviorChoice(KVEditingContext& context, uint32_t id, bool on) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr || context.GetSelectionList().empty()) return;
  if (id < kBehaviorFirstId || id > kBehaviorLastId) return;
  document->BeginUserAction(true);
  CKVCommandHistory* history = context.RecordingHistory();
  for (KVSelectionEntry& entry : context.GetSelectionList()) {
    CKVPaint* paint = AsDrawable(entry.object);
    if (paint == nullptr) continue;
    context.InvalidateWithFeedback(entry.object);
    switch (id) {
      case kShowObjHandlesId:
        paint->SetBoolValue(&paint->GetShowObjHandlesCell(), kPropShowObjHandles, on, history, kCmdCellBool);
        break;
      case kShowCtrlHandlesId:
        paint->SetBoolValue(&paint->GetShowCtrlHandlesCell(), kPropShowCtrlHandles, on, history, kCmdCellBool);
        break;
      case kShowAlignBoxId:
        paint->SetBoolValue(&paint->GetShowAlignBoxCell(), kPropShowAlignBox, on, history, kCmdCellBool);
        break;
      case kOneDimensionalId: paint->MakeOneDimensional(history); break;
      case kTwoDimensionalId: paint->MakeTwoDimensional(history); break;
      default: {
        const uint8_t choice = static_cast<uint8_t>(id - kScaleWithGroupId);
        const uint8_t kept = paint->GetResizeBehaviourCell().GetValue() & kResizeKeepsScale;
        paint->SetResizeBehaviour(history, static_cast<uint8_t>(kept | choice), 0);
        break;
      }
    }
    // Handles and the alignment box show or go at once.
    context.InvalidateWithFeedback(entry.object);
  }
  document->EndUserAction(true);
  context.UpdateDirtyArea();
}

void kvcmd::ApplyDblClickChoice(KVEditingContext& context, uint32_t id, std::optional<uint8_t> chosenAction, bool newGroup) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr || context.GetSelectionList().empty()) return;
  if (id < kDblClickFirstId || id > kDblClickLastId) return;
  // Inside a property sheet's bracket the changes join its step: a group begun or ended here
  // would drop or close what the sheet's other pages recorded.
  const bool ownAction = newGroup && !document->GetHistory().IsRecording();
  if (ownAction) document->BeginUserAction(true);
  CKVCommandHistory* history = context.RecordingHistory();
  for (KVSelectionEntry& entry : context.GetSelectionList()) {
    CKVPaint* paint = AsDrawable(entry.object);
    if (paint == nullptr) continue;
    if (id < kDblClickPerformActionId) {
      paint->SetDblClickAction(history, kDblClickChoiceCodes[id - kDblClickFirstId]);
      continue;
    }
    if (id == kDblClickPerformActionId) paint->SetDblClickAction(history, kDblClickRunAction);
    if (chosenAction.has_value()) paint->SetActionDblClick(history, *chosenAction);
  }
  if (ownAction) document->EndUserAction(true);
}

namespace {

// ---- the commands, as they arrive with the control's small value ----

bool IsCheckedValue(const KVPanelRecord& record) {
  const int32_t* value = record.Get<int32_t>();
  return value != nullptr && *value != 0;
}

bool RunProtectionControl(KVEditingContext& context, uint32_t id, const KVPanelRecord& record) {
  kvcmd::SetProtectionLock(context, id, IsCheckedValue(record));
  return true;
}

bool RunBehaviorControl(KVEditingContext& context, uint32_t id, const KVPanelRecord& record) {
  kvcmd::ApplyBehaviorChoice(context, id, IsCheckedValue(record));
  return true;
}

// The panel's choices: the value is the chosen action row (its low byte).
bool RunDblClickControl(KVEditingContext& context, uint32_t id, const KVPanelRecord& record) {
  const int32_t* value = record.Get<int32_t>();
  kvcmd::ApplyDblClickChoice(context, id, static_cast<uint8_t>((value != nullptr ? *value : 0) & 0xFF), true);
  return true;
}

// The double-click page of the object sheet sends the chosen control's id as the value; its
// changes join the sheet's undo step and each object keeps its action row.
bool RunDblClickPageChoice(KVEditingContext& context, uint32_t, const KVPanelRecord& record) {
  const int32_t* choice = record.Get<int32_t>();
  if (choice == nullptr) return false;
  kvcmd::ApplyDblClickChoice(context, static_cast<uint32_t>(*choice), std::nullopt, false);
  return true;
}

// The geometry panel's values arrive as geometry records; its controls' own commands only close
// what the panel may have left open.
void RunGeometryControl(KVEditingContext& context, uint32_t) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  document->BeginUserAction(true);
  document->EndUserAction(true);
}

// ---- the updates: enabled by the first selection entry, which alone gives the values ----

CKVPaint* FirstDrawable(KVEditingContext& context) { return AsDrawable(FirstSelectedObject(context)); }

int32_t AsFlag(bool on) { return on ? 1 : 0; }

void UpdateProtectionControl(KVEditingContext& context, CKVSCmdUI& ui) {
  CKVPaint* paint = FirstDrawable(context);
  ui.Enable(paint != nullptr);
  if (paint == nullptr) return;
  const CKVBoolProp* lock = paint->GetLockCell(LockCellOf(ui.GetID()));
  HandPanelValue(ui, AsFlag(lock != nullptr && lock->GetValue()));
}

int32_t BehaviorFlag(CKVPaint& paint, uint32_t id) {
  switch (id) {
    case kShowObjHandlesId: return AsFlag(paint.GetShowObjHandlesCell().GetValue());
    case kShowCtrlHandlesId: return AsFlag(paint.GetShowCtrlHandlesCell().GetValue());
    case kShowAlignBoxId: return AsFlag(paint.GetShowAlignBoxCell().GetValue());
    case kOneDimensionalId: return AsFlag(paint.IsOneDimensional());
    case kTwoDimensionalId: return AsFlag(!paint.IsOneDimensional());
    default: break;
  }
  const uint8_t choice = paint.GetResizeBehaviourCell().GetValue() & kResizeChoiceBits;
  return AsFlag(choice == id - kScaleWithGroupId);
}

void UpdateBehaviorControl(KVEditingContext& context, CKVSCmdUI& ui) {
  CKVPaint* paint = FirstDrawable(context);
  ui.Enable(paint != nullptr);
  if (paint != nullptr) HandPanelValue(ui, BehaviorFlag(*paint, ui.GetID()));
}

void UpdateDblClickControl(KVEditingContext& context, CKVSCmdUI& ui) {
  CKVPaint* paint = FirstDrawable(context);
  const uint32_t id = ui.GetID();
  const uint8_t code = paint != nullptr ? paint->GetDblClickCell().GetValue() : 0;
  const bool hasActions = paint != nullptr && paint->GetActionCount() > 0;
  if (id == kDblClickActionListId) {
    // The list offers the object's action rows while the object runs one of them.
    const bool listed = hasActions && code == kDblClickRunAction;
    ui.Enable(listed);
    HandPanelValue(ui, listed ? KVPanelValue(KVDblClickActionValue{paint, paint->GetActionDblClickCell().GetValue()})
                              : KVPanelValue());
    return;
  }
  // "Perform action" needs an action row to perform.
  ui.Enable(id == kDblClickPerformActionId ? hasActions : paint != nullptr);
  if (paint == nullptr) return;
  const uint8_t choiceCode = id == kDblClickPerformActionId ? kDblClickRunAction : kDblClickChoiceCodes[id - kDblClickFirstId];
  HandPanelValue(ui, AsFlag(code == choiceCode));
}

// The panel as a whole takes the first drawable and reads its cells; its fields are enabled
// through the panel.
void UpdateGeometryControl(KVEditingContext& context, CKVSCmdUI& ui) {
  CKVPaint* paint = ui.GetID() == kGeometryPanelId ? FirstDrawable(context) : nullptr;
  ui.Enable(paint != nullptr);
  if (paint != nullptr) HandPanelValue(ui, paint);
}

void UpdateInfoPanel(KVEditingContext& context, CKVSCmdUI& ui) {
  ui.Enable(!context.GetSelectionList().empty());
  HandPanelValue(ui, context.GetDocument());
}

// Read-only: shown, never enabled.
void UpdateObjectNumber(KVEditingContext& context, CKVSCmdUI& ui) {
  ui.Enable(false);
  if (CKVPaint* paint = FirstDrawable(context)) {
    HandPanelValue(ui, ui.GetID() == kObjectIdId ? paint->GetId() : paint->GetSubId());
  }
}

void UpdateObjectInfo(KVEditingContext& context, CKVSCmdUI& ui) {
  ui.Enable(!context.GetSelectionList().empty());
  CKVPaint* paint = FirstDrawable(context);
  if (paint == nullptr) return;
  switch (ui.GetID()) {
    case kObjectNameId: HandPanelValue(ui, paint->GetNameCell().GetText()); break;
    case kObjectDescriptionId: HandPanelValue(ui, paint->GetDescriptionCell().GetText()); break;
    default: HandPanelValue(ui, paint->GetLayer()); break;
  }
}

}  // namespace

std::vector<KVViewCommandRow> PanelControlCommandRows() {
  return {
      {kProtectionFirstId, kProtectionLastId, nullptr, UpdateProtectionControl},
      {kBehaviorFirstId, kBehaviorLastId, nullptr, UpdateBehaviorControl},
      {kDblClickFirstId, kDblClickLastId, nullptr, UpdateDblClickControl},
      {kGeometryFirstControlId, kGeometryLastControlId, RunGeometryControl, UpdateGeometryControl},
      {kInfoPanelId, kInfoPanelId, nullptr, UpdateInfoPanel},
      {kObjectIdId, kObjectIdId, nullptr, UpdateObjectNumber},
      {kObjectSubIdId, kObjectSubIdId, nullptr, UpdateObjectNumber},
      {kObjectNameId, kObjectDescriptionId, nullptr, UpdateObjectInfo},
  };
}

std::vector<KVViewDataRow> PanelControlDataRows() {
  return {
      {kProtectionFirstId, kProtectionLastId, RunProtectionControl, KVPanelChannel::kControlCommand},
      {kBehaviorFirstId, kBehaviorLastId, RunBehaviorControl, KVPanelChannel::kControlCommand},
      {kDblClickFirstId, kDblClickLastId, RunDblClickControl, KVPanelChannel::kControlCommand},
      {kDblClickPageChoiceId, kDblClickPageChoiceId, RunDblClickPageChoice, KVPanelChannel::kControlCommand},
  };
}
