// What the document asks of every view showing it: give up the tracked gesture, drop the selection.
#include "view/kalven_view.h"

void CKalvenView::CancelUserOperation(int) {
  if (IsTracking()) CancelTracking();
}

void CKalvenView::ClearSelectionForDocument() { ClearSelection(); }
