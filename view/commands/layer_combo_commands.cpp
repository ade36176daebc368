/*
 * Ties the layers combo to the document's active layer: choosing an entry activates that layer as
 * one user action, cancelling selects the active layer's entry again, and the update rule keeps
 * the list and its value in step with the document. The select and cancel rows share one command
 * id and are told apart by their notification code. Separate from the combo, a collector gathers
 * the selected drawables in an order that suits copying, and a small view method computes the
 * middle of the page.
 */
#include "view/commands/layer_combo_commands.h"

#include <QComboBox>
#include <unordered_set>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "shell/toolbars/combo_functions.h"
#include "shell/toolbars/common_combo_button.h"
#include "shell/toolbars/layers_combo.h"
#include "toolkit/buttons/combo_box_button.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/editing_context.h"
#include "view/kalven_view.h"

// Appends to list, so what the caller already put there stays in front.
void CollectSelectedDrawables(KVEditingContext& context, std::vector<CKVPaint*>& list) {
  const size_t first = list.size();
  for (KVSelectionEntry& entry : context.GetSelectionList()) {
    if (CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr) list.push_back(paint);
  }
  CKVMasterGroup* shown = context.GetShownContainer();
  if (list.size() < 2 || shown == nullptr) return;
  // One walk over the shown page (or group) puts its own drawables in stacking order.
  const std::unordered_set<CKVPaint*> selected(list.begin() + static_cast<std::ptrdiff_t>(first), list.end());
  // The selected paints are cut off and refilled from the container's direct children. With A, B,
  // C on the page and C, A and a group's member selected, the result is A, C.
  list.resize(first);
  for (int32_t i = 0; i < shown->GetPaintCount(); ++i) {
    CKVPaint* member = shown->GetPaintAt(i);
    if (selected.contains(member)) list.push_back(member);
  }
}

bool CKalvenView::GetPageCentre(KV_DPOINT& centre) const {
  centre = {GetPageWidth() * 0.5, GetPageHeight() * 0.5};
  return false;
}

void kvcmd::OnLayerComboSelect(KVEditingContext& context) {
  CCommonComboBoxButton* button = FindSourceComboButton(kCommandLayersCombo);
  CKVDocument* document = context.GetDocument();
  if (button == nullptr || document == nullptr) return;
  const QComboBox* box = button->GetControl();
  const int entry = box->currentIndex();
  // Qt answers -1 when the combo has no current item.
  if (entry < 0) return;
  const int32_t layerId = box->itemData(entry).toInt();
  // Nothing is recorded for the active layer or an id no layer has.
  if (layerId != document->GetActiveLayerId() && document->FindLayerById(layerId) != nullptr) {
    document->BeginUserAction(true);
    document->SetActiveLayer(context.RecordingHistory(), layerId);
    document->EndUserAction(true);
  }
  // Done even when the layer did not change, so the keyboard focus goes back to the drawing after
  // each pick.
  context.InvalidateAll();
  context.FocusView();
}

void kvcmd::OnUpdateLayerCombo(KVEditingContext& context, CKVSCmdUI& ui) {
  ui.Enable(true);
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  // When the combo still lists another document's layers the whole list is rebuilt; otherwise
  // setting the value is enough.
  if (document != LayersComboDocument()) {
    UpdateLayersComboButtons(document);
    return;
  }
  UpdateComboButtonValue(kCommandLayersCombo, static_cast<uint32_t>(document->GetActiveLayerId()));
}

void kvcmd::OnLayerComboCancel(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  CKVSToolbarComboBoxButton::SelectItemForCommand(kCommandLayersCombo, static_cast<uint32_t>(document->GetActiveLayerId()));
}

namespace {

void RunLayerComboSelect(KVEditingContext& context, uint32_t) { kvcmd::OnLayerComboSelect(context); }
void RunLayerComboCancel(KVEditingContext& context, uint32_t) { kvcmd::OnLayerComboCancel(context); }

}  // namespace

std::vector<KVViewCommandRow> LayerComboCommandRows() {
  // Only the first row carries the update rule, since both rows answer the same id.
  return {{kCommandLayersCombo, kCommandLayersCombo, RunLayerComboSelect, kvcmd::OnUpdateLayerCombo, kCbnSelEndOk},
          {kCommandLayersCombo, kCommandLayersCombo, RunLayerComboCancel, nullptr, kCbnSelEndCancel}};
}
