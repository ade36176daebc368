// The window that edits a group's members.
#include "documents/files/kalven_document_template.h"
#include "documents/group_window_view.h"
#include "documents/kalven_doc.h"
#include "shell/base_view.h"
#include "shell/framework/doc_manager.h"
#include "shell/framework/doc_template.h"

namespace {

// Searches by resource id among the templates of the manager that owns the document's template;
// null when the document has no template, the template has no manager, or none matches.
CKVDocTemplate* FindEditGroupTemplate(const CKVDocTemplate* owner) {
  CKVDocManager* manager = owner != nullptr ? owner->GetDocManager() : nullptr;
  if (manager == nullptr) return nullptr;
  for (CKVDocTemplate* candidate : manager->GetTemplates()) {
    if (candidate->GetResourceId() == kEditGroupTemplateStrings) return candidate;
  }
  return nullptr;
}

}  // namespace

CBaseView* CKalvenDoc::OpenEditGroupView(CKVGroup* group) {
  if (group == nullptr) return nullptr;
  CKVDocTemplate* groupTemplate = FindEditGroupTemplate(GetDocTemplate());
  QWidget* frame = groupTemplate != nullptr ? groupTemplate->CreateNewFrame(*this) : nullptr;
  if (frame == nullptr) return nullptr;
  CBaseView* opened = nullptr;
  // The document's views include those of its other windows, so the parent frame picks out the new
  // one; group windows already open keep their group.
  for (CBaseView* view : GetViews()) {
    auto* groupView = dynamic_cast<CKVGroupWindowView*>(view);
    if (groupView == nullptr || view->GetParentFrame() != frame) continue;
    // Bound before the initial update, which draws the group.
    groupView->BindGroup(group);
    opened = view;
  }
  // Runs even when no group view was found in the frame; the result is then null.
  groupTemplate->InitialUpdateFrame(frame, *this, true);
  UpdateFrameCounts();
  return opened;
}
