// Guides by mouse: a press on a guide selects it or starts moving the selected guides with the
// rest of the selection. Guides are no placed objects, so the view keeps them in a list of their
// own, by id, so that a guide taken away by an undo or a script simply drops out of it.
#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "view/kalven_view.h"

bool CKalvenView::PressOnGuide() {
  if (m_pressPoint.hitKind != kHitGuide || m_pressPoint.pointer == nullptr) return false;
  switch (m_toolId) {
    case kToolSelect:
    case kToolRotate:
    case kToolText:
    case kToolTextBox:
    case kToolRectangle:
    case kToolEllipse:
    case kToolStamp:
      break;
    default:
      return false;
  }
  CKVGuide* guide = static_cast<CKVGuide*>(m_pressPoint.pointer);
  if ((m_toolId == kToolSelect || m_toolId == kToolRotate) && !IsGuideSelected(guide)) {
    SelectGuide(guide, (m_pressModifiers & kModifierShift) == 0);
    SetTrackingMode(kTrackSelectedByPress);
  } else {
    SetTrackingMode(kTrackMove);
  }
  return true;
}

std::vector<CKVGuide*> CKalvenView::GetSelectedGuides() const {
  std::vector<CKVGuide*> guides;
  if (m_page == nullptr) return guides;
  for (int32_t id : m_selectedGuideIds) {
    for (const auto& service : m_page->ServiceObjects()) {
      if (service->GetId() == id && service->IsKindOf(kKindGuide)) {
        guides.push_back(static_cast<CKVGuide*>(service.get()));
        break;
      }
    }
  }
  return guides;
}

bool CKalvenView::IsGuideSelected(const CKVGuide* guide) const {
  if (guide == nullptr) return false;
  for (CKVGuide* selected : GetSelectedGuides()) {
    if (selected == guide) return true;
  }
  return false;
}

void CKalvenView::SelectGuide(CKVGuide* guide, bool clearFirst) {
  if (guide == nullptr || m_page == nullptr) return;
  if (clearFirst) ClearSelection();
  if (IsGuideSelected(guide) || !guide->IsSelectable()) return;
  m_selectedGuideIds.push_back(guide->GetId());
  InvalidateGuides();
}

bool CKalvenView::ClearGuideSelection() {
  if (m_selectedGuideIds.empty()) return false;
  m_selectedGuideIds.clear();
  InvalidateGuides();
  return true;
}

void CKalvenView::InvalidateGuides() {
  // A guide runs across the whole window.
  m_tool.AddDirtyRect(GetClientRectDevice(), true);
}

void CKalvenView::BeginGuideDrags(CKVCommandHistory* history) {
  for (CKVGuide* guide : GetSelectedGuides()) guide->BeginDrag(history, 0);
}

bool CKalvenView::DragGuides(KV_DPOINT delta) {
  bool moved = false;
  for (CKVGuide* guide : GetSelectedGuides()) {
    if (guide->GetDragMode() < 0) continue;
    guide->Drag(delta, 0.0);
    moved = true;
  }
  if (moved) InvalidateGuides();
  return moved;
}

void CKalvenView::EndGuideDrags() {
  for (CKVGuide* guide : GetSelectedGuides()) {
    if (guide->GetDragMode() >= 0) guide->EndDrag();
  }
}

std::vector<CKVGuide*> CKalvenView::CopySelectedGuidesBy(KV_DPOINT offset) {
  std::vector<CKVGuide*> copies;
  if (m_document == nullptr) return copies;
  CKVCommandHistory* history = RecordingHistory();
  for (CKVGuide* guide : GetSelectedGuides()) {
    CKVMasterGroup* holder = guide->GetContainer();
    CKVCommonObj* made = holder != nullptr ? m_document->InsertCopyOfPaint(*guide, *holder, true) : nullptr;
    CKVServiceObj* copy = made != nullptr ? made->AsServiceObj() : nullptr;
    if (copy == nullptr || !copy->IsKindOf(kKindGuide)) continue;
    if (offset.x != 0.0 || offset.y != 0.0) copy->MoveBy(offset, history);
    copies.push_back(static_cast<CKVGuide*>(copy));
  }
  return copies;
}
