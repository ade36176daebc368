// The rules the drawing tools share.
#include "view/tools/view_drawing.h"

#include <QGuiApplication>
#include <memory>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "shell/base_view.h"
#include "view/view_types.h"

// The shape's drags are asked for by what they do; these are their numbers.
static_assert(kDragKindNewSector == CKVShape::kDragArc && kDragKindSpline == CKVShape::kDragFreehand &&
              kDragKindNewArc == CKVShape::kDragSector && kDragKindNextLine == CKVShape::kDragPolyLine &&
              kDragKindNextSector == CKVShape::kDragPolyArc && kDragKindNextArc == CKVShape::kDragPolyEllipse);

// No pressed mode is 0, so the result also tells whether the tool draws at all. kToolLine gives 3;
// the modes from 29 to 35, which shape the object after the first move, are not returned here.
int32_t DrawingModeOfTool(int32_t tool) {
  switch (tool) {
    case kToolRectangle: return kTrackDrawRectangle;
    case kToolEllipse: return kTrackDrawEllipse;
    case kToolLine: return kTrackDrawLine;
    case kToolSector: return kTrackDrawSector;
    // Both text tools share one mode, so code that must tell them apart has to look at the tool
    // itself.
    case kToolText:
    case kToolTextBox: return kTrackDrawText;
    case kToolArc: return kTrackDrawArc;
    case kToolSpline: return kTrackDrawSpline;
    case kToolDirectConnector: return kTrackDrawDirectConnector;
    case kToolSmartConnector: return kTrackDrawSmartConnector;
    default: return 0;
  }
}

bool IsShiftHeld(int pressModifiers) {
  // The query reads the keyboard's present state, not that of the last event. A Shift noted in
  // pressModifiers keeps the answer true even after the key is let go.
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier) ||
         (pressModifiers & kModifierShift) != 0;
}

void SettleDrawingStep(CKVDocument* document) {
  // A null document or one without a tracker leaves nothing to settle, so callers need not check
  // first.
  CKVChangeTracker* tracker = document != nullptr ? document->GetChangeTracker() : nullptr;
  if (tracker != nullptr) FlushChangeTracker(*tracker, true, true);
}

void RecordDrawnPaint(CKVCommandHistory* history, CKVPaint& paint, CKVMasterGroup& container) {
  if (history == nullptr) return;
  // The container travels as a CKVObject pointer, the same payload AddConnectorBetween gives for a
  // page.
  history->AddCommand(
      std::make_unique<CKVCommand>(kCmdPaintAdded, &paint, KVCommandPayload{static_cast<CKVObject*>(&container)}));
}
