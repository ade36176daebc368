// What the document asks of every view showing it: give up the tracked gesture, drop the selection.
#include "documents/kalven_doc.h"
#include "view/kalven_view.h"

void CKalvenView::CancelUserOperation(int) {
  if (IsTracking()) CancelTracking();
}

void CKalvenView::ClearSelectionForDocument() { ClearSelection(); }

// A selection never spans pages: a window turning to another page empties the others' selections.
void CKalvenView::ClearSelectionInOtherViews() {
  CKalvenDoc* document = GetKalvenDoc();
  if (document == nullptr) return;
  for (CBaseView* view : document->GetViews()) {
    auto* other = dynamic_cast<CKalvenView*>(view);
    if (other != nullptr && other != this && other->m_document == m_document) other->ClearSelection();
  }
}
