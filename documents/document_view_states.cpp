/*
 * Turns a drawing's windows into records and back, leaving the capture and the restoring to the
 * workspace functions and supplying only the way to open object windows.
 */
#include "documents/document_view_states.h"

#include "app/workspace/workspace_windows.h"
#include "documents/kalven_doc.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"

std::vector<KVViewState> CollectDocumentViewStates(const CKalvenDoc& document) {
  return CaptureViewRecords(document);
}

void ApplyDocumentViewStates(CKalvenDoc& document, const std::vector<KVViewState>& records) {
  CKVDocument& model = document.Model();
  const KVObjectWindowOpener openObjectWindow = [&](const KVViewState& record) -> CBaseView* {
    if (record.kind == KVViewState::kObjectTable) {
      CKVSIOwner* owner = model.FindOwnerById(record.targetId);
      return owner != nullptr ? document.OpenObjectTableView(owner) : nullptr;
    }
    if (record.kind == KVViewState::kGroupView) {
      // The id may name nothing, or an object that is no group; the cast passes null through, and
      // each miss ends as a null view.
      auto* object = dynamic_cast<CKVPaint*>(model.FindObjectById(record.targetId));
      CKVGroup* group = object != nullptr ? object->AsGroup() : nullptr;
      return group != nullptr ? document.OpenEditGroupView(group) : nullptr;
    }
    return nullptr;
  };
  RestoreWorkspaceWindows(document, records, false, openObjectWindow);
}
