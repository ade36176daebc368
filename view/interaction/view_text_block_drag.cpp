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
  paint->EndDrag(nullptr, m_trackingMode == kTrackResizing ? &m_resizeRequest : nullptr);
  return true;
}

int32_t CKalvenView::TextBlockHandleTest(KV_DPOINT point, int32_t& kind) {
  const KV_DPOINT tolerance = m_tool.GetHitTolerance();
  for (const KVSelectionEntry& entry : m_selection) {
    CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr;
    CKVText* text = paint != nullptr ? paint->FindTextBlock() : nullptr;
    // A text block that fills its drawable resizes with the drawable's own handles.
    if (text == nullptr || text->MatchesParentFrame()) continue;
    KVPlaceHandleHit hit;
    if (text->TrackHandle(tolerance, point, 0, hit) == nullptr || hit.kind != kPartSize) continue;
    m_currentPoint.object = entry.object;
    m_currentPoint.hitKind = kHitHandle;
    m_currentPoint.hit = KVPartMark{hit.kind, hit.index, -1, -1, 1};
    m_textBlockHandle = true;
    kind = hit.kind;
    return CursorForHandleKind(text, m_currentPoint.hit, false);
  }
  return -1;
}

int32_t CKalvenView::BeginTextBlockResize(CKVPlaceObject* pressed, CKVCommandHistory* history) {
  CKVPaint* paint = pressed->AsPaint();
  CKVText* text = paint != nullptr ? paint->FindTextBlock() : nullptr;
  if (text == nullptr) return kTrackNone;
  m_resizeRequest = KVResizeRequest{};
  m_resizeRequest.hit = KVPlaceHandleHit{kPartSize, m_pressPoint.hit.a};
  m_resizeRequest.modifiers = m_pressModifiers;
  m_resizeRequest.startWidth = text->GetWidthCell().GetDouble();
  m_resizeRequest.startHeight = text->GetHeightCell().GetDouble();
  // Drag kind 9: the drawable resizes its text block.
  paint->BeginDrag(history, 9, &m_resizeRequest, nullptr);
  return kTrackResizing;
}

bool CKalvenView::DragTextBlockResizeStep(CKVPlaceObject* object) {
  CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
  if (paint == nullptr || !CKVPaint::IsTextBlockDragMode(paint->GetDragMode())) return false;
  paint->Drag(m_dragTotal, nullptr, 0.0, &m_resizeRequest);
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
