// The zoom and pan gestures. A zoom press waits as a step: the first move turns it into a box,
// which the release zooms to; a release without a move zooms one step at the pointer. Either way
// the whole window is drawn again, at the new zoom.
#include "view/tools/zoom_tool.h"

#include <algorithm>

#include "shell/base_view.h"
#include "view/cursor_ids.h"
#include "view/tools/drag/rubber_band.h"
#include "view/tools/tool_host.h"

bool CKVZoomTool::Press() {
  switch (m_host.GetToolId()) {
    case kToolZoomBox: m_host.SetTrackingMode(kTrackZoomStep); return true;
    case kToolScrollHand: BeginPan(); return true;
    default: return false;
  }
}

void CKVZoomTool::BeginPan() { m_host.SetTrackingMode(kTrackPan); }

bool CKVZoomTool::Move() {
  switch (m_host.GetTrackingMode()) {
    case kTrackZoomStep:
      m_host.SetTrackingMode(kTrackZoomBox);
      m_host.RepaintWindow();
      return true;
    case kTrackZoomBox:
      m_host.RepaintWindow();  // the box follows
      return true;
    case kTrackPan:
      PanByPointerDelta();
      return true;
    default:
      return false;
  }
}

void CKVZoomTool::PanByPointerDelta() {
  const POINT before = m_host.GetPreviousPoint().device;
  const POINT now = m_host.GetCurrentPoint().device;
  const int32_t dx = before.x - now.x;
  const int32_t dy = before.y - now.y;
  if (dx == 0 && dy == 0) return;
  m_host.EmptyDirtyLists();
  // The content follows the pointer.
  m_host.ScrollBy(dx, dy);
}

bool CKVZoomTool::Release(POINT device, bool /*moved*/) {
  const POINT press = m_host.GetPressDevice();
  switch (m_host.GetTrackingMode()) {
    case kTrackZoomBox:
      m_host.RepaintWindow();  // the box goes
      m_host.ZoomToDeviceRect(std::min(press.x, device.x), std::min(press.y, device.y), std::max(press.x, device.x),
                              std::max(press.y, device.y));
      break;
    case kTrackZoomStep:
      m_host.ZoomStepAtPoint(device);
      break;
    case kTrackPan:
      break;
    default:
      return false;
  }
  m_host.InvalidateClientArea();
  return true;
}

void CKVZoomTool::Overlay(QPainter& painter) const {
  if (!m_host.IsTracking() || m_host.GetTrackingMode() != kTrackZoomBox) return;
  PaintRubberBand(painter, m_host.GetPressDevice(), m_host.GetCurrentPoint().device);
}

int32_t CKVZoomTool::Cursor() const {
  switch (m_host.GetToolId()) {
    case kToolZoomBox: return (m_host.GetModifierFlags() & kModifierAlt) != 0 ? kCursorZoomOut : kCursorZoomIn;
    case kToolScrollHand: return PanCursor();
    default: return -1;
  }
}

int32_t CKVZoomTool::PanCursor() const { return m_host.IsTracking() ? kCursorPanCaptured : kCursorPan; }
