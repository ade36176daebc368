// Guides by mouse: a press on a guide selects it or starts moving the selected guides with the
// rest of the selection; the guides' drags run beside the objects' own.
#include "view/tools/guide_tool.h"

#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/placed/guide.h"
#include "shell/base_view.h"
#include "view/tools/tool_host.h"

// The hit kind is tested before anything else because the cast of the untyped pointer further down
// relies on it. False leaves the tracking mode as it was.
bool CKVGuideTool::Press() {
  const KVMousePoint& press = m_host.GetPressPoint();
  if (press.hitKind != kHitGuide || press.pointer == nullptr) return false;
  const int32_t tool = m_host.GetToolId();
  switch (tool) {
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
  CKVGuide* guide = static_cast<CKVGuide*>(press.pointer);
  // Only Select and Rotate select here, and only a guide not yet selected; pressing a selected
  // guide goes to move tracking, with or without Shift. The other accepted tools go there without
  // touching the selection.
  if ((tool == kToolSelect || tool == kToolRotate) && !m_host.IsGuideSelected(guide)) {
    m_host.SelectGuide(guide, (m_host.GetPressModifiers() & kModifierShift) == 0);
    m_host.SetTrackingMode(kTrackSelectedByPress);
  } else {
    m_host.SetTrackingMode(kTrackMove);
  }
  return true;
}

void CKVGuideTool::BeginDrags(CKVCommandHistory* history) {
  for (CKVGuide* guide : m_host.GetSelectedGuides()) guide->BeginDrag(history, 0);
}

bool CKVGuideTool::Drag(KV_DPOINT delta) {
  bool moved = false;
  for (CKVGuide* guide : m_host.GetSelectedGuides()) {
    // A negative drag mode means no drag is running on this guide, so it is passed over and does
    // not count as moved.
    if (guide->GetDragMode() < 0) continue;
    guide->Drag(delta, 0.0);
    moved = true;
  }
  // A guide runs across the whole window.
  if (moved) m_host.InvalidateClientArea();
  return moved;
}

void CKVGuideTool::EndDrags() {
  for (CKVGuide* guide : m_host.GetSelectedGuides()) {
    // The same test as in the drag step, so only guides with a running drag are ended.
    if (guide->GetDragMode() >= 0) guide->EndDrag();
  }
}

// A guide without a container, or whose copy fails, is skipped, so the result can be shorter than
// the selection and must not be matched to it by index.
std::vector<CKVGuide*> CKVGuideTool::CopySelectedBy(KV_DPOINT offset) {
  std::vector<CKVGuide*> copies;
  CKVDocument* document = m_host.GetDocument();
  if (document == nullptr) return copies;
  CKVCommandHistory* history = m_host.RecordingHistory();
  for (CKVGuide* guide : m_host.GetSelectedGuides()) {
    CKVMasterGroup* holder = guide->GetContainer();
    CKVCommonObj* made = holder != nullptr ? document->InsertCopyOfPaint(*guide, *holder, true) : nullptr;
    CKVServiceObj* copy = made != nullptr ? made->AsServiceObj() : nullptr;
    if (copy == nullptr || !copy->IsKindOf(kKindGuide)) continue;
    // A zero offset leaves the copy in place with no move passed to the history.
    if (offset.x != 0.0 || offset.y != 0.0) copy->MoveBy(offset, history);
    copies.push_back(static_cast<CKVGuide*>(copy));
  }
  return copies;
}
