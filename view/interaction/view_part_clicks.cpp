// Marked parts made by the mouse: a click on a handle, end point, pin or turning corner marks
// that part (Shift toggles it), and the first move of a drag marks the part it grabs. The last
// clicked part is remembered, so a drag keeps its part marked only when it was clicked first.
#include "view/kalven_view.h"

namespace {

// Bits a drawing tool's handle hit adds for the first and the last vertex of an open outline.
constexpr int32_t kPartClickFirstVertexBit = 0x200;
constexpr int32_t kPartClickLastVertexBit = 0x400;

}  // namespace

void CKalvenView::ResetLastClickedPart() {
  m_lastClickedPart = EmptyPartMark();
  m_lastClickedObject = nullptr;
}

bool CKalvenView::IsLastClickedPart(const CKVPlaceObject* object, const KVPartMark& part) const {
  return object != nullptr && object == m_lastClickedObject && PartMarksMatch(part, m_lastClickedPart);
}

void CKalvenView::MarkPressPart(bool markAgain) {
  CKVPlaceObject* object = m_pressPoint.object;
  if (object == nullptr) return;
  const KVPartMark part = m_pressPoint.hit;
  if (!HasPartMarkFor(object, part)) {
    ClearPartMarks(true);
    AddPartMarkFor(object, part);
  } else if (markAgain) {
    AddPartMarkFor(object, part);
  }
}

void CKalvenView::ClickPressPart() {
  CKVPlaceObject* object = m_pressPoint.object;
  if (object == nullptr) return;
  const KVPartMark part = m_pressPoint.hit;
  const bool marked = HasPartMarkFor(object, part);
  if ((m_pressModifiers & kModifierShift) != 0) {
    if (marked) {
      RemovePartMarkFor(object, part);
    } else {
      AddPartMarkFor(object, part);
    }
    return;
  }
  ClearPartMarks(true);
  if (marked) {
    ResetLastClickedPart();
    return;
  }
  AddPartMarkFor(object, part);
  m_lastClickedPart = part;
  m_lastClickedObject = object;
}

void CKalvenView::ClickLinePoint() {
  // A drawing tool's click on an end vertex that was already marked takes the mark off.
  if ((m_pressPoint.hit.kind & (kPartClickFirstVertexBit | kPartClickLastVertexBit)) != 0) {
    ClearPartMarks(true);
    return;
  }
  ClickPressPart();
}

void CKalvenView::TidyPartMarks() {
  const KVPartMark* only = nullptr;
  CKVPlaceObject* owner = nullptr;
  for (const KVSelectionEntry& entry : m_selection) {
    for (const KVPartMark& mark : entry.marks) {
      if (only != nullptr) return;  // more than one: they were marked on purpose
      only = &mark;
      owner = entry.object;
    }
  }
  if (only == nullptr || IsLastClickedPart(owner, *only)) return;
  ResetLastClickedPart();
  ClearPartMarks(false);
}

bool CKalvenView::KeepsPartMarksAtRelease(int32_t releasedMode) {
  // Part clicks (released before a drag began) and the drags of vertices, connection points and
  // connector handles leave the marks as they are.
  return (releasedMode >= 10 && releasedMode <= 15) || (releasedMode >= 18 && releasedMode <= 20) ||
         (releasedMode >= 23 && releasedMode <= 28) || releasedMode == 55 || releasedMode == 56 ||
         releasedMode == 58 || releasedMode == 59;
}
