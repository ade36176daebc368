// The drawing view's side of the tool bar's layers combo, and the selection lists Copy and the
// drag out of the view start from.
#pragma once

#include <vector>

#include "view/commands/view_command_table.h"

class CKVPaint;
class KVEditingContext;

// Selection order; with two or more, only the shown page's own drawables in its stacking order,
// bottom first (members of groups stay behind).
void CollectSelectedDrawables(KVEditingContext& context, std::vector<CKVPaint*>& list);

namespace kvcmd {
// The chosen layer becomes the active one (shown and unlocked first) as one undo step.
void OnLayerComboSelect(KVEditingContext& context);
void OnUpdateLayerCombo(KVEditingContext& context, CKVSCmdUI& ui);
// The combo shows the active layer again.
void OnLayerComboCancel(KVEditingContext& context);
}  // namespace kvcmd

std::vector<KVViewCommandRow> LayerComboCommandRows();
