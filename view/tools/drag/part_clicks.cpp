// Marked parts made by the mouse, and the last clicked part that a drag's single mark must be.
#include "view/tools/drag/part_clicks.h"

#include "shell/base_view.h"
#include "view/tools/tool_host.h"

namespace {

// Bits a drawing tool's handle hit adds for the first and the last vertex of an open outline.
constexpr int32_t kPartClickFirstVertexBit = 0x200;
constexpr int32_t kPartClickLastVertexBit = 0x400;

}  // namespace

void CKVPartClicks::ResetLastClickedPart() {
  m_lastClickedPart = EmptyPartMark();
  m_lastClickedObject = nullptr;
}

bool CKVPartClicks::IsLastClickedPart(const CKVPlaceObject* object, const KVPartMark& part) const {
  return object != nullptr && object == m_lastClickedObject && PartMarksMatch(part, m_lastClickedPart);
}

void CKVPartClicks::MarkPressPart(bool markAgain) {
  CKVPlaceObject* object = m_host.GetPressPoint().object;
  if (object == nullptr) return;
  const KVPartMark part = m_host.GetPressPoint().hit;
  if (!m_host.HasPartMarkFor(object, part)) {
    m_host.ClearPartMarks(true);
    m_host.AddPartMarkFor(object, part);
  } else if (markAgain) {
    m_host.AddPartMarkFor(object, part);
  }
}

void CKVPartClicks::ClickPressPart() {
  CKVPlaceObject* object = m_host.GetPressPoint().object;
  if (object == nullptr) return;
  const KVPartMark part = m_host.GetPressPoint().hit;
  const bool marked = m_host.HasPartMarkFor(object, part);
  if ((m_host.GetPressModifiers() & kModifierShift) != 0) {
    if (marked) {
      if (KVSelectionEntry* entry = m_host.FindSelectionEntry(object)) m_host.RemovePartMark(*entry, part);
    } else {
      m_host.AddPartMarkFor(object, part);
    }
    return;
  }
  m_host.ClearPartMarks(true);
  if (marked) {
    ResetLastClickedPart();
    return;
  }
  m_host.AddPartMarkFor(object, part);
  m_lastClickedPart = part;
  m_lastClickedObject = object;
}

void CKVPartClicks::ClickLinePoint() {
  // A drawing tool's click on an end vertex that was already marked takes the mark off.
  if ((m_host.GetPressPoint().hit.kind & (kPartClickFirstVertexBit | kPartClickLastVertexBit)) != 0) {
    m_host.ClearPartMarks(true);
    return;
  }
  ClickPressPart();
}

void CKVPartClicks::TidyPartMarks() {
  const KVPartMark* only = nullptr;
  const CKVPlaceObject* owner = nullptr;
  for (const KVSelectionEntry& entry : m_host.GetSelectionList()) {
    for (const KVPartMark& mark : entry.marks) {
      if (only != nullptr) return;  // more than one: they were marked on purpose
      only = &mark;
      owner = entry.object;
    }
  }
  if (only == nullptr || IsLastClickedPart(owner, *only)) return;
  ResetLastClickedPart();
  m_host.ClearPartMarks(false);
}

bool CKVPartClicks::KeepsPartMarksAtRelease(int32_t releasedMode) {
  // Part clicks (released before a drag began) and the drags of vertices, connection points and
  // connector handles leave the marks as they are.
  return (releasedMode >= 10 && releasedMode <= 15) || (releasedMode >= 18 && releasedMode <= 20) ||
         (releasedMode >= 23 && releasedMode <= 28) || releasedMode == 55 || releasedMode == 56 ||
         releasedMode == 58 || releasedMode == 59;
}
