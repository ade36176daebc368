// The Text Box tool moves a selected drawable's text block instead of the drawable: a press on
// the body, or on the text block where it lies outside the body, drags the text block alone.
#include "view/tools/text_tool.h"

#include "model/base/draw/tool.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/place_object.h"
#include "model/text/text_block.h"
#include "view/tools/tool_host.h"

int32_t CKVTextTool::BeginTextBlockDrag(CKVPlaceObject* pressed, CKVCommandHistory* history) {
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

bool CKVTextTool::DragTextBlockStep(CKVPlaceObject* object, KV_DPOINT delta) {
  CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
  if (paint == nullptr || !CKVPaint::IsTextBlockDragMode(paint->GetDragMode())) {
    if (object != nullptr) object->Drag(delta, nullptr, 0.0, nullptr);
    return false;
  }
  paint->Drag(delta, nullptr, 0.0, nullptr);
  return true;
}

bool CKVTextTool::EndTextBlockDrag(CKVPlaceObject* object) {
  CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
  if (paint == nullptr || !CKVPaint::IsTextBlockDragMode(paint->GetDragMode())) return false;
  paint->EndDrag(nullptr, m_host.GetTrackingMode() == kTrackResizing ? &m_host.EditResizeRequest() : nullptr);
  return true;
}

int32_t CKVTextTool::TextBlockHandleTest(KV_DPOINT point, int32_t& kind) {
  const KV_DPOINT tolerance = m_host.GetTool().GetHitTolerance();
  for (const KVSelectionEntry& entry : m_host.GetSelectionList()) {
    CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr;
    CKVText* text = paint != nullptr ? paint->FindTextBlock() : nullptr;
    // A text block that fills its drawable resizes with the drawable's own handles.
    if (text == nullptr || text->MatchesParentFrame()) continue;
    KVPlaceHandleHit hit;
    if (text->TrackHandle(tolerance, point, 0, hit) == nullptr || hit.kind != kPartSize) continue;
    KVMousePoint& current = m_host.EditCurrentPoint();
    current.object = entry.object;
    current.hitKind = kHitHandle;
    current.hit = KVPartMark{hit.kind, hit.index, -1, -1, 1};
    m_textBlockHandle = true;
    kind = hit.kind;
    return m_host.CursorForHandleKind(text, current.hit, false);
  }
  return -1;
}

int32_t CKVTextTool::BeginTextBlockResize(CKVPlaceObject* pressed, CKVCommandHistory* history) {
  CKVPaint* paint = pressed->AsPaint();
  CKVText* text = paint != nullptr ? paint->FindTextBlock() : nullptr;
  if (text == nullptr) return kTrackNone;
  KVResizeRequest& request = m_host.EditResizeRequest();
  request = KVResizeRequest{};
  request.hit = KVPlaceHandleHit{kPartSize, m_host.GetPressPoint().hit.a};
  request.modifiers = m_host.GetPressModifiers();
  request.startWidth = text->GetWidthCell().GetDouble();
  request.startHeight = text->GetHeightCell().GetDouble();
  // Drag kind 9: the drawable resizes its text block.
  paint->BeginDrag(history, 9, &request, nullptr);
  return kTrackResizing;
}

bool CKVTextTool::DragTextBlockResizeStep(CKVPlaceObject* object) {
  CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
  if (paint == nullptr || !CKVPaint::IsTextBlockDragMode(paint->GetDragMode())) return false;
  paint->Drag(m_host.GetDragTotal(), nullptr, 0.0, &m_host.EditResizeRequest());
  return true;
}

bool CKVTextTool::SelectedTextBlockTest(KV_DPOINT point) {
  for (const KVSelectionEntry& entry : m_host.GetSelectionList()) {
    CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr;
    CKVText* text = paint != nullptr ? paint->FindTextBlock() : nullptr;
    if (text == nullptr || text->HitTestTextBox(point) == nullptr) continue;
    KVMousePoint& current = m_host.EditCurrentPoint();
    current.object = entry.object;
    current.hitKind = kHitBody;
    return true;
  }
  return false;
}
