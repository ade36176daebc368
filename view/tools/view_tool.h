// One tool family of the drawing view: what it does with a press that no handle, guide or object
// took, with each move and the release of its gestures, and what it shows over the window's
// picture while it works. The view hands each mouse event to the tools; a tool answers false for
// a gesture mode that is not its own, so the view can ask the next one.
#pragma once

#include <cstdint>

#include "model/base/draw/device_types.h"

class QKeyEvent;
class QPainter;

class CKVViewTool {
 public:
  CKVViewTool() = default;
  virtual ~CKVViewTool() = default;
  CKVViewTool(const CKVViewTool&) = delete;
  CKVViewTool& operator=(const CKVViewTool&) = delete;

  // The press of the current tool: sets the gesture's mode; false when the tool starts nothing.
  virtual bool Press() = 0;
  // One move of the gesture (the current record holds the pointer); false for another's mode.
  virtual bool Move() = 0;
  // The release at the device point (`moved`: away from the press); false for another's mode.
  virtual bool Release(POINT device, bool moved) = 0;
  // A key while the tool is current; false when the view is to handle it.
  virtual bool Key(const QKeyEvent& /*event*/) { return false; }
  // The gesture ends without its release effects.
  virtual void Cancel() {}
  // The gesture ended (after a release or a cancel); what the tool made stays.
  virtual void Finish() {}
  // The tool's feedback over the shown picture; the back buffer never holds it.
  virtual void Overlay(QPainter& /*painter*/) const {}
  // The cursor the tool shows at the pointer; -1 leaves it to the view's hit test.
  virtual int32_t Cursor() const { return -1; }
};
