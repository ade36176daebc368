// The view's side of the rulers: the ruler zero point its transform measures from, and the
// rulers of its page frame.
#include "app/frame/base_page_frame.h"
#include "documents/kalven_doc.h"
#include "model/document/document.h"
#include "view/kalven_view.h"

void CKalvenView::ApplyRulerZeroPoint(CKVTool* transform, CKalvenDoc* document) {
  if (transform == nullptr || document == nullptr) return;
  const CKVDocument* model = document->GetModelDocument();
  if (model == nullptr) return;
  const KV_DPOINT zero = model->GetRulerZeroPoint();
  transform->SetScrollOffset(zero.x, zero.y);
}

void CKalvenView::RedrawRulers() {
  auto* frame = dynamic_cast<CBasePageFrame*>(GetParentFrame());
  if (frame == nullptr) return;
  for (CRulerBar* ruler : {frame->GetHorzRuler(), frame->GetVertRuler()}) {
    if (ruler != nullptr) ruler->repaint();
  }
}

void CKalvenView::ShowRulers(bool show) {
  auto* frame = dynamic_cast<CBasePageFrame*>(GetParentFrame());
  if (frame != nullptr) frame->ShowRulers(show);
}
