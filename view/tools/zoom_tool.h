// The Zoom Box and Scroll Hand tools: a click zooms one step in (out with Alt) at the pointer, a
// drag zooms to the box it spans; the hand (or any tool while Space is down) drags the page with
// the pointer.
#pragma once

#include <cstdint>

#include "view/tools/view_tool.h"

class KVToolHost;

class CKVZoomTool : public CKVViewTool {
 public:
  explicit CKVZoomTool(KVToolHost& host) : m_host(host) {}

  bool Press() override;
  bool Move() override;
  bool Release(POINT device, bool moved) override;
  void Overlay(QPainter& painter) const override;
  // The Zoom Box's and the hand's cursors; -1 for the other tools.
  int32_t Cursor() const override;
  // Space held at a press: the page follows the pointer whatever the tool.
  void BeginPan();
  // The cursor while Space is down.
  int32_t PanCursor() const;
  // One pan step: the page moves with the pointer since its last move.
  void PanByPointerDelta();

 private:

  KVToolHost& m_host;
};
