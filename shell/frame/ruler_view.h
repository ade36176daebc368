// What a ruler asks of the drawing view it serves: the transform and zoom its scale follows, the
// document whose unit, zero point and display flags it shows, and the guide a drag out of the
// ruler makes. The drawing view lives above the shell and answers through this.
#pragma once

#include <cstdint>

#include "model/base/draw/device_types.h"

class CKVDocument;
class CKVTool;
class QWidget;

class KVRulerView {
 public:
  virtual ~KVRulerView() = default;
  // The view's window: its client area is what the rulers measure along.
  virtual QWidget* RulerViewWidget() = 0;
  virtual CKVDocument* GetDocument() = 0;
  virtual CKVTool& GetTool() = 0;
  virtual double GetZoom() = 0;
  virtual int32_t GetTrackingMode() const = 0;
  virtual void SetTrackingMode(int32_t mode) = 0;
  // The view's cursor id (what its cursor shows) set from outside.
  virtual void SetRulerCursorId(int32_t id) = 0;
  // Whether the space bar is held (the view pans then).
  virtual bool IsSpaceKeyHeld() const = 0;
  // An in-place text edit ends, keeping what was typed; nothing when none is open.
  virtual void FinishRulerTextEdit() = 0;
  // A new guide through the view's device point, horizontal from the top ruler, upright from
  // the left one, selected alone and being dragged as if pressed there; false when none was made.
  virtual bool BeginGuideFromRuler(POINT device, bool horizontal) = 0;
};
