// The copies go into the containers of their originals, and each is joined to the pressed
// object when the connection mode asks for it.
#include "view/tools/drag/copy_move.h"

#include "model/cells/objects/change_tracker.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "view/tools/guide_tool.h"
#include "view/tools/tool_host.h"
#include "view/tools/glue/view_guide_glue.h"

std::vector<CKVPlaceObject*> CKVCopyMove::CopySelectionBy(KV_DPOINT offset) {
  std::vector<CKVPlaceObject*> copies;
  CKVDocument* document = m_host.GetDocument();
  if (document == nullptr) return copies;
  CKVCommandHistory* history = m_host.RecordingHistory();
  // The list is taken first: a copy goes into the container it is read from.
  std::vector<CKVPlaceObject*> sources;
  for (const KVSelectionEntry& entry : m_host.GetSelectionList()) sources.push_back(entry.object);
  for (CKVPlaceObject* source : sources) {
    CKVObject* parent = source->GetParent();
    CKVMasterGroup* holder = parent != nullptr ? parent->AsMasterGroup() : nullptr;
    if (holder == nullptr) continue;
    CKVCommonObj* made = document->InsertCopyOfPaint(*source, *holder, true);
    CKVPlaceObject* copy = made != nullptr ? made->AsPlaceObject() : nullptr;
    if (copy == nullptr) continue;
    if (offset.x != 0.0 || offset.y != 0.0) copy->MoveBy(offset, history);
    copies.push_back(copy);
  }
  const std::vector<CKVGuide*> guideCopies = m_guides.CopySelectedBy(offset);
  if (CKVChangeTracker* tracker = document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  m_host.ClearSelection();
  for (CKVPlaceObject* copy : copies) {
    m_host.AddSelectionEntry(copy);
    m_host.DrawObject(copy);
    // As after Duplicate: the next Duplicate of this copy repeats the step.
    m_host.SetLastDuplicated(copy->AsPaint());
  }
  for (CKVGuide* copy : guideCopies) m_host.SelectGuide(copy, false);
  return copies;
}

void CKVCopyMove::Begin() {
  KVMousePoint& press = m_host.EditPressPoint();
  CKVPlaceObject* pressed = press.object;
  const std::vector<KVSelectionEntry>& selection = m_host.GetSelectionList();
  const size_t pressedIndex = [&] {
    for (size_t i = 0; i < selection.size(); ++i) {
      if (selection[i].object == pressed) return i;
    }
    return selection.size();
  }();
  const std::vector<CKVPlaceObject*> copies = CopySelectionBy({0.0, 0.0});
  if (copies.empty() && m_host.GetSelectedGuides().empty()) return;
  for (CKVPlaceObject* copy : copies) m_host.AutoConnect(pressed, copy, true);
  m_active = true;
  // The copies start where their originals stand; the release adds the distance dragged.
  m_host.SetDuplicateOffset({0.0, 0.0});
  // The copy of the pressed object is what the pointer now drags.
  if (pressedIndex < copies.size() && copies.size() == m_host.GetSelectionList().size()) {
    press.object = copies[pressedIndex];
  }
}

void CKVCopyMove::CopyAtRelease(KV_DPOINT offset) {
  // The dragged objects go back to where the move began.
  for (CKVPlaceObject* object : m_host.DraggedObjects()) {
    m_host.DrawObject(object);
    object->Drag({-offset.x, -offset.y}, nullptr, 0.0, nullptr);
    object->EndDrag(nullptr, nullptr);
    GlueObjectToGuides(m_host, object);
    m_host.DrawObject(object);
  }
  m_guides.Drag({-offset.x, -offset.y});
  m_guides.EndDrags();
  if (CKVChangeTracker* tracker = m_host.GetDocument()->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  m_host.SetDuplicateOffset(offset);
  for (CKVPlaceObject* copy : CopySelectionBy(offset)) m_host.AutoConnect(m_host.GetPressPoint().object, copy, true);
}
