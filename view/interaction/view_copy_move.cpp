// Ctrl with a move copies: held when the move begins, the selection is copied where it stands
// and the copies are dragged; pressed only by the release, the dragged objects go back to where
// they were and copies are put where they were dropped. Either way the copies are part of the
// gesture's one undo step, and they become the selection.
#include <vector>

#include "model/cells/objects/change_tracker.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "view/kalven_view.h"

std::vector<CKVPlaceObject*> CKalvenView::CopySelectionBy(KV_DPOINT offset) {
  std::vector<CKVPlaceObject*> copies;
  if (m_document == nullptr) return copies;
  CKVCommandHistory* history = RecordingHistory();
  // The list is taken first: a copy goes into the container it is read from.
  std::vector<CKVPlaceObject*> sources;
  for (const KVSelectionEntry& entry : m_selection) sources.push_back(entry.object);
  for (CKVPlaceObject* source : sources) {
    CKVObject* parent = source->GetParent();
    CKVMasterGroup* holder = parent != nullptr ? parent->AsMasterGroup() : nullptr;
    if (holder == nullptr) continue;
    CKVCommonObj* made = m_document->InsertCopyOfPaint(*source, *holder, true);
    CKVPlaceObject* copy = made != nullptr ? made->AsPlaceObject() : nullptr;
    if (copy == nullptr) continue;
    if (offset.x != 0.0 || offset.y != 0.0) copy->MoveBy(offset, history);
    copies.push_back(copy);
  }
  const std::vector<CKVGuide*> guideCopies = m_guideTool.CopySelectedBy(offset);
  if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  ClearSelection();
  for (CKVPlaceObject* copy : copies) {
    AddSelectionEntry(copy);
    DrawObject(copy);
    // As after Duplicate: the next Duplicate of this copy repeats the step.
    m_lastDuplicated = copy->AsPaint();
  }
  for (CKVGuide* copy : guideCopies) SelectGuide(copy, false);
  return copies;
}

void CKalvenView::BeginCopyMove() {
  CKVPlaceObject* pressed = m_pressPoint.object;
  const size_t pressedIndex = [&] {
    for (size_t i = 0; i < m_selection.size(); ++i) {
      if (m_selection[i].object == pressed) return i;
    }
    return m_selection.size();
  }();
  const std::vector<CKVPlaceObject*> copies = CopySelectionBy({0.0, 0.0});
  if (copies.empty() && GetSelectedGuides().empty()) return;
  for (CKVPlaceObject* copy : copies) AutoConnect(pressed, copy, true);
  m_copyMove = 1;
  // The copies start where their originals stand; the release adds the distance dragged.
  SetDuplicateOffset({0.0, 0.0});
  // The copy of the pressed object is what the pointer now drags.
  if (pressedIndex < copies.size() && copies.size() == m_selection.size()) m_pressPoint.object = copies[pressedIndex];
}

void CKalvenView::CopyAtRelease() {
  const KV_DPOINT offset = m_dragTotal;
  // The dragged objects go back to where the move began.
  for (CKVPlaceObject* object : DraggedObjects()) {
    DrawObject(object);
    object->Drag({-offset.x, -offset.y}, nullptr, 0.0, nullptr);
    object->EndDrag(nullptr, nullptr);
    GlueToGuides(object);
    DrawObject(object);
  }
  m_guideTool.Drag({-offset.x, -offset.y});
  m_guideTool.EndDrags();
  if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  SetDuplicateOffset(offset);
  for (CKVPlaceObject* copy : CopySelectionBy(offset)) AutoConnect(m_pressPoint.object, copy, true);
}
