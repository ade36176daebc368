// The Text Box tool moves a selected drawable's text block instead of the drawable: a press on
// the body, or on the text block where it lies outside the body, drags the text block alone.
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "view/kalven_view.h"

int32_t CKalvenView::BeginTextBlockDrag(CKVPlaceObject* pressed, CKVCommandHistory* history) {
  if (pressed == nullptr) return kTrackNone;
  // Drag kind 1 moves the drawable's text block (made when missing); an object that is itself
  // the text block moves as a whole. The drawable's own protocol routes the kind to its block.
  if (CKVPaint* paint = pressed->AsPaint()) {
    paint->BeginDrag(history, 1, nullptr, nullptr);
  } else {
    pressed->BeginDrag(history, 0, nullptr, nullptr);
  }
  return kTrackMovingTextBlock;
}

bool CKalvenView::DragTextBlockStep(CKVPlaceObject* object, KV_DPOINT delta) {
  CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
  if (paint == nullptr || !CKVPaint::IsTextBlockDragMode(paint->GetDragMode())) {
    if (object != nullptr) object->Drag(delta, nullptr, 0.0, nullptr);
    return false;
  }
  paint->Drag(delta, nullptr, 0.0, nullptr);
  return true;
}

bool CKalvenView::EndTextBlockDrag(CKVPlaceObject* object) {
  CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
  if (paint == nullptr || !CKVPaint::IsTextBlockDragMode(paint->GetDragMode())) return false;
  paint->EndDrag(nullptr, nullptr);
  return true;
}

bool CKalvenView::SelectedTextBlockTest(KV_DPOINT point) {
  for (const KVSelectionEntry& entry : m_selection) {
    CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr;
    CKVText* text = paint != nullptr ? paint->FindTextBlock() : nullptr;
    if (text == nullptr || text->HitTestTextBox(point) == nullptr) continue;
    m_currentPoint.object = entry.object;
    m_currentPoint.hitKind = kHitBody;
    return true;
  }
  return false;
}
