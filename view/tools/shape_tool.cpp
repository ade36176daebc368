// The frame tools. A frame is inserted at the first move of the drag and then sized by every
// further move; its insertion comes first in the gesture's undo step, so one Undo takes the
// object away.
#include "view/tools/shape_tool.h"

#include <algorithm>
#include <cmath>

#include "model/cells/objects/change_tracker.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/drawables/shapes/shape.h"
#include "view/tools/tool_host.h"
#include "view/tools/view_drawing.h"

namespace {

double SignOf(double value) { return value < 0.0 ? -1.0 : 1.0; }

// The mode that sizes the frame a pressed mode made; 0 for a mode of another tool.
int32_t SizingModeOf(int32_t pressedMode) {
  switch (pressedMode) {
    case kTrackDrawRectangle: return kTrackDrawingRectangle;
    case kTrackDrawEllipse: return kTrackDrawingEllipse;
    case kTrackDrawText: return kTrackDrawingText;
    default: return 0;
  }
}

}  // namespace

bool CKVShapeTool::Press() {
  const int32_t mode = DrawingModeOfTool(m_host.GetToolId());
  if (SizingModeOf(mode) == 0) return false;
  m_host.SetTrackingMode(mode);
  return true;
}

bool CKVShapeTool::Move() {
  const int32_t mode = m_host.GetTrackingMode();
  if (mode == kTrackDrawingRectangle || mode == kTrackDrawingEllipse || mode == kTrackDrawingText) {
    RebuildFrame(mode);
    return true;
  }
  const int32_t sizing = SizingModeOf(mode);
  if (sizing == 0) return false;
  const KVMousePoint& press = m_host.GetPressPoint();
  const KVMousePoint& current = m_host.GetCurrentPoint();
  if (press.raw.x == current.raw.x && press.raw.y == current.raw.y) return true;
  if (RebuildFrame(mode)) m_host.SetTrackingMode(sizing);
  return true;
}

bool CKVShapeTool::Release(POINT device, bool /*moved*/) {
  switch (m_host.GetTrackingMode()) {
    case kTrackDrawRectangle:
    case kTrackDrawEllipse: {
      // Clicked without a drag: the tool selects what it was clicked on.
      const KV_DPOINT model = m_host.DeviceToModel(device);
      m_host.UpdatePointer(model.x, model.y);
      m_host.SelectObjectAtPointer();
      return true;
    }
    case kTrackDrawingRectangle:
    case kTrackDrawingEllipse:
      // The drawn frame is settled first: the guides are measured against its corners.
      SettleDrawingStep(m_host.GetDocument());
      m_host.GlueSelectionToGuides();
      return true;
    default:
      return false;
  }
}

void CKVShapeTool::FrameCorners(KV_DPOINT& a, KV_DPOINT& b) const {
  CKVTransformer* frame = m_host.GetShownContainer()->AsTransformer();
  a = frame->WorldToLocalPoint(m_host.GetPressPoint().snapped);
  b = frame->WorldToLocalPoint(m_host.GetCurrentPoint().snapped);
  if (IsShiftHeld(m_host.GetPressModifiers())) {
    const double dx = std::trunc(b.x - a.x);
    const double dy = std::trunc(b.y - a.y);
    const double side = std::max(std::fabs(dx), std::fabs(dy));
    b = {a.x + SignOf(dx) * side, a.y + SignOf(dy) * side};
  }
  // A drawn box is never narrower or lower than one unit of the drawing's scale.
  m_host.ClampMinimumSize(a, b);
}

bool CKVShapeTool::RebuildFrame(int32_t mode) {
  // The frame goes into the shown container (the page, or the group of a group window), in its
  // own coordinates.
  CKVMasterGroup* container = m_host.GetShownContainer();
  CKVTransformer* frame = container != nullptr ? container->AsTransformer() : nullptr;
  CKVDocument* document = m_host.GetDocument();
  if (frame == nullptr || document == nullptr) return false;
  KV_DPOINT a{0.0, 0.0};
  KV_DPOINT b{0.0, 0.0};
  FrameCorners(a, b);
  CKVCommandHistory* history = m_host.RecordingHistory();
  if (m_drawn != nullptr) {
    m_host.DrawObject(m_drawn);
    m_drawn->SetSize(history, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
    const KV_DPOINT centre = frame->LocalToWorldPoint({(a.x + b.x) / 2, (a.y + b.y) / 2});
    m_drawn->MovePinToWorld(centre.x, centre.y, history);
    // The frame settles: its local pin and its outline follow the size.
    SettleDrawingStep(document);
    m_host.DrawObject(m_drawn);
    m_host.UpdateDirtyArea();
    return true;
  }
  const bool text = mode == kTrackDrawText || mode == kTrackDrawingText;
  // The object selected before is what the connection mode joins the new one to.
  CKVPlaceObject* previous = m_host.GetFirstSelected();
  // The objects selected before stay selected with Shift; a text frame is always alone.
  if (text || !IsShiftHeld(m_host.GetPressModifiers())) m_host.ClearSelection();
  const bool ellipse = mode == kTrackDrawEllipse || mode == kTrackDrawingEllipse;
  CKVShape* shape = ellipse ? container->DrawOval(a, b) : container->DrawRect(a, b);
  if (shape == nullptr) return false;
  if (text) {
    // A text frame shows only its text; the frame's own look is no separate change to undo.
    shape->GetLinePart().SetPattern(0);
    shape->GetFillPart().SetPattern(0);
  }
  SettleDrawingStep(document);
  m_drawn = shape;
  RecordDrawnPaint(history, *shape, *container);
  m_host.AutoConnect(previous, shape, true);
  m_host.AddSelectionEntry(shape);
  m_host.DrawObject(shape);
  m_host.UpdateDirtyArea();
  return true;
}
