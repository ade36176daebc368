// A window that turns to another page clears the selection in every window of the drawing: a
// selection never spans pages, and the other windows must not keep marks of the page left.
#include "documents/kalven_doc.h"
#include "view/kalven_view.h"

void CKalvenView::ClearSelectionInDocumentViews() {
  ClearSelection();
  CKalvenDoc* document = GetKalvenDoc();
  if (document == nullptr) return;
  for (CBaseView* view : document->GetViews()) {
    auto* other = dynamic_cast<CKalvenView*>(view);
    if (other != nullptr && other != this && other->m_document == m_document) other->ClearSelection();
  }
}
