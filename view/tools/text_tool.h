// The Text Box tool's own gestures: it moves a selected drawable's text block instead of the
// drawable (a press on the body, or on the text block where it lies outside the body), and it
// offers the size handles of a text block that does not fill its drawable.
#pragma once

#include <cstdint>

#include "model/base/geometry/plane_geometry.h"
#include "view/tools/view_tool.h"

class CKVCommandHistory;
class CKVPlaceObject;
class KVToolHost;

class CKVTextTool : public CKVViewTool {
 public:
  explicit CKVTextTool(KVToolHost& host) : m_host(host) {}

  // The text tools' presses are taken by the view's object and body tests and by the frame
  // drawing; the block drags are stepped with the other objects' drags.
  bool Press() override { return false; }
  bool Move() override { return false; }
  bool Release(POINT /*device*/, bool /*moved*/) override { return false; }

  // Starts moving the pressed drawable's text block (made when it has none); the mode that runs.
  int32_t BeginTextBlockDrag(CKVPlaceObject* pressed, CKVCommandHistory* history);
  // A selected drawable's text block under the point becomes the pressed body; true when found.
  bool SelectedTextBlockTest(KV_DPOINT point);
  // A drag step and the end of a text block drag; false for an object not dragging its text block.
  bool DragTextBlockStep(CKVPlaceObject* object, KV_DPOINT delta);
  bool EndTextBlockDrag(CKVPlaceObject* object);
  // The size handles of a selected drawable's separate text block; the cursor there, or -1.
  int32_t TextBlockHandleTest(KV_DPOINT point, int32_t& kind);
  int32_t BeginTextBlockResize(CKVPlaceObject* pressed, CKVCommandHistory* history);
  bool DragTextBlockResizeStep(CKVPlaceObject* object);
  // Whether the last handle test found a size handle of a text block, not of its drawable.
  bool IsTextBlockHandle() const { return m_textBlockHandle; }
  void ForgetTextBlockHandle() { m_textBlockHandle = false; }

 private:
  KVToolHost& m_host;
  bool m_textBlockHandle = false;
};
