// The Rectangle and Ellipse tools, and the frame the Text and Text Box tools draw: the frame is
// made on the first move of a drag, follows the pointer (a square with Shift) until the release,
// and is then one new object of the gesture's undo step.
#pragma once

#include <cstdint>

#include "model/base/geometry/plane_geometry.h"
#include "view/tools/view_tool.h"

class CKVPaint;
class KVToolHost;

class CKVShapeTool : public CKVViewTool {
 public:
  explicit CKVShapeTool(KVToolHost& host) : m_host(host) {}

  bool Press() override;
  bool Move() override;
  bool Release(POINT device, bool moved) override;
  void Finish() override { m_drawn = nullptr; }
  CKVPaint* GetDrawnObject() const { return m_drawn; }

 private:
  // The press and current corners in the page's frame, after the minimum size and Shift's square.
  void FrameCorners(KV_DPOINT& a, KV_DPOINT& b) const;
  // Makes the frame at the first move, then fits it to the view's current points.
  bool RebuildFrame(int32_t mode);

  KVToolHost& m_host;
  CKVPaint* m_drawn = nullptr;  // owned by the page
};
