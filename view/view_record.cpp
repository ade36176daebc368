// What a document keeps of an open view: the frame's placement, the page shown, the zoom, the
// scroll position and the tool, taken from the view and given back to it.
#include "model/cells/objects/object_ids.h"
#include "model/document/containers/containers.h"
#include "view/kalven_view.h"

namespace {

// Show states as the stored records number them.
constexpr int32_t kRecordShowNormal = 1;
constexpr int32_t kRecordShowMinimized = 2;
constexpr int32_t kRecordShowMaximized = 3;

}  // namespace

void CKalvenView::CaptureViewRecord(KVViewState& record) {
  record.kind = KVViewState::kPageView;
  record.targetId = m_page != nullptr ? static_cast<CKVIdObj*>(m_page)->GetId() : 0;
  switch (GetState()) {
    case kFrameStateMinimized: record.showState = kRecordShowMinimized; break;
    case kFrameStateMaximized: record.showState = kRecordShowMaximized; break;
    default: record.showState = kRecordShowNormal; break;
  }
  record.left = GetLeft();
  record.top = GetTop();
  record.right = GetLeft() + GetWidth();
  record.bottom = GetTop() + GetHeight();
  record.zoom = m_zoomer.GetZoom();
  const POINT scroll = GetScrollPositions();
  record.scrollX = scroll.x;
  record.scrollY = scroll.y;
  record.mode = m_toolId;
  record.reserved = 0;
}

void CKalvenView::ApplyViewRecord(const KVViewState& record) {
  if (GetParentFrame() != nullptr && record.right > record.left && record.bottom > record.top) {
    SetWindowRect(record.left, record.top, record.right - record.left, record.bottom - record.top);
    if (record.showState == kRecordShowMaximized) Maximize();
    if (record.showState == kRecordShowMinimized) Minimize();
  }
  // A damaged record's zoom is limited like any other; a NaN takes the smallest.
  ZoomTo(record.zoom);
  SetScrollPositions(record.scrollX, record.scrollY, false);
  SetToolId(record.mode);
  InvalidateAll();
}
