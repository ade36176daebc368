// Copies that a Ctrl release placed run their own scripts once the gesture's action has closed,
// as copies placed any other way do; whether scripts may run at all is the drawable's own rule
// (the autorun preference). A copy that an earlier script deleted is skipped.
#include <vector>

#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "script/script_permission.h"
#include "view/commands/editing_context.h"
#include "view/commands/view_commands.h"

namespace kvcmd {

void RunScriptsOfSelectedCopies(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  // Ids first: a script may change the selection or delete objects.
  struct PlacedCopy {
    int32_t id;
    const CKVCommonObj* object;
    CKVPaint* paint;
  };
  std::vector<PlacedCopy> copies;
  for (const KVSelectionEntry& entry : context.GetSelectionList()) {
    CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr;
    if (paint != nullptr && paint->HasScript()) copies.push_back({paint->GetId(), paint, paint});
  }
  for (const PlacedCopy& copy : copies) {
    if (document->FindObjectById(copy.id) != copy.object) continue;
    copy.paint->CompileAndRun(nullptr, ScriptPermission::kAllowed);
  }
}

}  // namespace kvcmd
