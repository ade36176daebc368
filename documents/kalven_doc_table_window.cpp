// The object table's window on one cell owner.
#include <algorithm>

#include "documents/files/kalven_document_template.h"
#include "documents/kalven_doc.h"
#include "objtable/grid_view.h"
#include "shell/framework/doc_manager.h"
#include "shell/framework/doc_template.h"

namespace {

// The template of the object-table windows, registered beside the drawing's.
CKVDocTemplate* FindObjectTableTemplate(const CKVDocTemplate* drawing) {
  CKVDocManager* manager = drawing != nullptr ? drawing->GetDocManager() : nullptr;
  if (manager == nullptr) return nullptr;
  for (CKVDocTemplate* candidate : manager->GetTemplates()) {
    if (candidate->GetResourceId() == kObjectTableTemplateStrings) return candidate;
  }
  return nullptr;
}

}  // namespace

CBaseView* CKalvenDoc::OpenObjectTableView(CKVSIOwner* owner) {
  CKVDocTemplate* table = FindObjectTableTemplate(GetDocTemplate());
  QWidget* frame = table != nullptr ? table->CreateNewFrame(*this) : nullptr;
  if (frame == nullptr) return nullptr;
  CGridView* opened = nullptr;
  for (CBaseView* view : GetViews()) {
    if (view->GetParentFrame() == frame) opened = dynamic_cast<CGridView*>(view);
  }
  // The owner is bound before the initial update, which fills the edit box from its cells.
  if (opened != nullptr) opened->BindOwner(owner);
  table->InitialUpdateFrame(frame, *this, true);
  UpdateFrameCounts();
  return opened;
}

void CKalvenDoc::UpdateObjectTableViews(CKVSIOwner* owner) {
  for (CBaseView* view : GetViews()) {
    auto* table = dynamic_cast<CGridView*>(view);
    if (table != nullptr && table->GetOwner() == owner) table->Rebuild();
  }
}

void CKalvenDoc::AnnounceChangedObjects(const std::vector<CKVSIOwner*>& owners) {
  // Copied: a view that repaints may not change the list it walks.
  const std::vector<CBaseView*> views = GetViews();
  for (CBaseView* view : views) {
    if (auto* table = dynamic_cast<CGridView*>(view)) table->OnObjectsChanged(owners);
  }
}

void CKalvenDoc::ReleaseObjectTableOwner(CKVObject* object) {
  for (CBaseView* view : GetViews()) {
    auto* table = dynamic_cast<CGridView*>(view);
    if (table != nullptr && table->ShowsPartOf(object)) {
      table->BindOwner(nullptr);
      table->SetEditBoxText({});
    }
  }
}
