// The information and behaviour values of the panels and the object pages: names, descriptions,
// layers, locks and display settings of the selected drawables; and the bracket an object sheet
// puts around its pages' values.
#include "model/cells/objects/commands/command.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/editing_context.h"
#include "view/commands/panels/panel_value_support.h"
#include "view/commands/selection_rules.h"

namespace {

// Objects moved to a layer that is hidden or locked can no longer be selected there.
void DropSelectionOnClosedLayer(KVEditingContext& context, CKVDocument& document, int32_t layerId) {
  // Either condition is enough, and the whole selection goes, not single entries. Callers run this
  // after their loop over the selection and after the edit's block has closed.
  if (document.IsLayerLocked(layerId) || !document.IsLayerVisible(layerId)) context.ClearSelection();
}

bool ApplyInfoValues(KVEditingContext& context, uint32_t, const KVPanelRecord& record) {
  const KVInfoValues* values = record.Get<KVInfoValues>();
  CKVDocument* document = context.GetDocument();
  if (values == nullptr || document == nullptr) return false;
  {
    // The false means that the edit opens no undo step of its own. An object sheet sends several
    // records, and the bracket in RunDialogAction joins them into one step.
    KVPanelEdit edit(context, *document, false);
    for (CKVPaint* drawable : SelectedDrawables(context)) {
      edit.Touch(drawable);
      // Each field is written only if its bit is set, so a record that marks just the description
      // leaves names and layers as they are, whatever the record holds in those fields.
      if ((values->changeMask & kInfoName) != 0) drawable->SetName(edit.History(), values->name);
      if ((values->changeMask & kInfoDescription) != 0) drawable->SetDescription(edit.History(), values->description);
      if ((values->changeMask & kInfoLayer) != 0) drawable->SetLayer(edit.History(), values->layerId);
    }
    edit.Finish();
  }
  // The selection is looked at only if the layer was part of the record. Renaming an object never
  // clears it.
  if ((values->changeMask & kInfoLayer) != 0) DropSelectionOnClosedLayer(context, *document, values->layerId);
  return true;
}

// The name and the description belong to the first selected drawable only.
bool ApplyFirstObjectText(KVEditingContext& context, uint32_t id, const KVPanelRecord& record) {
  const std::u16string* text = record.Get<std::u16string>();
  CKVDocument* document = context.GetDocument();
  if (text == nullptr || document == nullptr) return false;
  CKVPaint* first = context.GetSelectedObject(0);
  // An empty selection still counts as handled: the result is true and no edit is opened.
  if (first == nullptr) return true;
  KVPanelEdit edit(context, *document, true);
  edit.Touch(first);
  // The handler is registered for the name and description ids only, so any id other than the name
  // means the description.
  if (id == kObjectNameId) {
    first->SetName(edit.History(), *text);
  } else {
    first->SetDescription(edit.History(), *text);
  }
  return true;
}

// The single-value counterpart of the layer field in ApplyInfoValues: it has no mask, and the
// change is an undo step of its own. With nothing selected no layer is set, but the result is
// still true.
bool ApplyObjectLayer(KVEditingContext& context, uint32_t, const KVPanelRecord& record) {
  const int32_t* layerId = record.Get<int32_t>();
  CKVDocument* document = context.GetDocument();
  if (layerId == nullptr || document == nullptr) return false;
  {
    KVPanelEdit edit(context, *document, true);
    for (CKVPaint* drawable : SelectedDrawables(context)) {
      edit.Touch(drawable);
      drawable->SetLayer(edit.History(), *layerId);
    }
    edit.Finish();
  }
  DropSelectionOnClosedLayer(context, *document, *layerId);
  return true;
}

// ---- behaviour and protection ----

struct KVLockField {
  // Bit in the record's change mask that says whether this lock is to be written at all.
  uint32_t mask;
  // Pointer to the record's member with the new state. Together with the mask and the cell it lets
  // one loop handle all the locks, so a new lock needs a row in the table and no further branch.
  uint8_t KVBehaviorValues::*field;
  KVPropertyId cell;
};

// In the order the fields are applied.
constexpr KVLockField kLockFields[] = {
    {kBehaviorLockWidth, &KVBehaviorValues::lockWidth, kPropLockWidth},
    {kBehaviorLockHeight, &KVBehaviorValues::lockHeight, kPropLockHeight},
    {kBehaviorLockAspect, &KVBehaviorValues::lockAspect, kPropLockAspect},
    {kBehaviorLockBegin, &KVBehaviorValues::lockBegin, kPropLockBegin},
    {kBehaviorLockEnd, &KVBehaviorValues::lockEnd, kPropLockEnd},
    {kBehaviorLockMoveX, &KVBehaviorValues::lockMoveX, kPropLockMoveX},
    {kBehaviorLockMoveY, &KVBehaviorValues::lockMoveY, kPropLockMoveY},
    {kBehaviorLockRotate, &KVBehaviorValues::lockRotate, kPropLockRotate},
    {kBehaviorLockDelete, &KVBehaviorValues::lockDelete, kPropLockDelete},
};

// All display cells share one command code, so the property id is what tells them apart. The cell
// must belong to the drawable passed with it, and the id must name that same cell.
void SetDisplayCell(CKVPaint& drawable, CKVBoolProp& cell, KVPropertyId id, bool value, CKVCommandHistory* history) {
  drawable.SetBoolValue(&cell, id, value, history, kCmdCellBool);
}

void ApplyBehaviorTo(CKVPaint& drawable, const KVBehaviorValues& v, CKVCommandHistory* history) {
  const uint32_t mask = v.changeMask;
  for (const KVLockField& lock : kLockFields) {
    // The mask decides whether to write and the field decides what. With the kBehaviorLockWidth
    // bit set and lockWidth 0 the lock is taken off; without the bit it stays as it was, even if
    // lockWidth is 1.
    if ((mask & lock.mask) != 0) drawable.SetLock(history, lock.cell, v.*lock.field != 0);
  }
  if ((mask & kBehaviorShowText) != 0) {
    SetDisplayCell(drawable, drawable.GetShowTextCell(), kPropShowText, v.showText != 0, history);
  }
  if ((mask & kBehaviorPrintable) != 0) {
    // The cell stores the opposite of the record's field, hence the comparison with zero:
    // printable 1 writes false to the non-printing cell, printable 0 writes true.
    SetDisplayCell(drawable, drawable.GetNonPrintingCell(), kPropNonPrinting, v.printable == 0, history);
  }
  if ((mask & kBehaviorOneDimensional) != 0) {
    if (v.oneDimensional != 0) {
      drawable.MakeOneDimensional(history);
    } else {
      drawable.MakeTwoDimensional(history);
    }
  }
  if ((mask & kBehaviorShowObjHandles) != 0) {
    SetDisplayCell(drawable, drawable.GetShowObjHandlesCell(), kPropShowObjHandles, v.showObjHandles != 0, history);
  }
  if ((mask & kBehaviorShowCtrlHandles) != 0) {
    SetDisplayCell(drawable, drawable.GetShowCtrlHandlesCell(), kPropShowCtrlHandles, v.showCtrlHandles != 0, history);
  }
  if ((mask & kBehaviorShowAlignBox) != 0) {
    SetDisplayCell(drawable, drawable.GetShowAlignBoxCell(), kPropShowAlignBox, v.showAlignBox != 0, history);
  }
  if ((mask & kBehaviorResize) != 0) drawable.SetResizeBehaviour(history, v.resizeBehavior, 0);
  // The two selection flags are the group's own, not its members'.
  CKVGroup* group = drawable.AsGroup();
  // Everything past this return runs for groups only, so a setting meant for all drawables has to
  // be applied above it.
  if (group == nullptr) return;
  // Starting from the group's present flags keeps every bit that the record does not mark.
  uint8_t flags = group->GetGroupFlags();
  // `bit` belongs to the change mask and `flag` to the group's own flags; the two must not be
  // swapped. If only kBehaviorGroupText is marked and groupBehavior is 0, the text flag is cleared
  // and the select-only flag keeps its old state. The casts are needed because the bit operations
  // widen to int.
  auto take = [&](uint32_t bit, uint8_t flag) {
    if ((mask & bit) == 0) return;
    flags = (v.groupBehavior & flag) != 0 ? static_cast<uint8_t>(flags | flag) : static_cast<uint8_t>(flags & ~flag);
  };
  take(kBehaviorGroupText, kGroupBehaviorText);
  take(kBehaviorGroupSelectOnly, kGroupBehaviorSelectOnly);
  group->SetGroupFlags(flags, history);
}

bool ApplyBehaviorValues(KVEditingContext& context, uint32_t, const KVPanelRecord& record) {
  const KVBehaviorValues* values = record.Get<KVBehaviorValues>();
  CKVDocument* document = context.GetDocument();
  if (values == nullptr || document == nullptr) return false;
  KVPanelEdit edit(context, *document, false);
  // One record serves the whole selection, so after this loop the marked settings are equal on all
  // selected drawables while the unmarked ones may still differ.
  for (CKVPaint* drawable : SelectedDrawables(context)) {
    edit.Touch(drawable);
    ApplyBehaviorTo(*drawable, *values, edit.History());
  }
  return true;
}

// ---- an object sheet's bracket ----

void RunDialogAction(KVEditingContext& context, uint32_t id) {
  // One row covers both ids, so whatever is not the begin command ends the action. The two have to
  // arrive in pairs, with the sheet's values applied between them.
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  if (id == kCommandBeginDialogAction) {
    document->BeginUserAction(true);
  } else {
    document->EndUserAction(true);
    // The sheet's changes are committed only now, and the connectors they moved with them.
    context.InvalidateAll();
  }
}

}  // namespace

// The two record rows belong to the object pages and join the sheet's undo step; the three
// single-value rows make a step each. Name and description share a handler that tells them apart
// by id.
std::vector<KVViewDataRow> PanelObjectDataRows() {
  return {
      {kInfoValuesRecordId, kInfoValuesRecordId, ApplyInfoValues},
      {kBehaviorValuesRecordId, kBehaviorValuesRecordId, ApplyBehaviorValues},
      {kObjectNameId, kObjectNameId, ApplyFirstObjectText},
      {kObjectDescriptionId, kObjectDescriptionId, ApplyFirstObjectText},
      {kObjectLayerId, kObjectLayerId, ApplyObjectLayer},
  };
}

std::vector<KVViewCommandRow> PanelDialogActionRows() {
  return {{kCommandBeginDialogAction, kCommandEndDialogAction, RunDialogAction, nullptr}};
}
