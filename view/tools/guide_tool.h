// Guides by mouse: a press on a guide selects it (Select and Rotate tools) or starts moving the
// selected guides with the rest of the selection; the selected guides are dragged, copied and
// dropped together with the selected objects.
#pragma once

#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "view/tools/view_tool.h"

class CKVCommandHistory;
class CKVGuide;
class KVToolHost;

class CKVGuideTool : public CKVViewTool {
 public:
  explicit CKVGuideTool(KVToolHost& host) : m_host(host) {}

  // The press on the guide the hover found, before any handle or object; false elsewhere or
  // for a tool that does not take guides.
  bool Press() override;
  // The guides move with the selection's move: its gesture steps them.
  bool Move() override { return false; }
  bool Release(POINT /*device*/, bool /*moved*/) override { return false; }

  void BeginDrags(CKVCommandHistory* history);
  // One step of the selected guides' drags; false when none is being dragged.
  bool Drag(KV_DPOINT delta);
  void EndDrags();
  // Copies of the selected guides moved by the offset, recorded in the open user action.
  std::vector<CKVGuide*> CopySelectedBy(KV_DPOINT offset);

 private:
  KVToolHost& m_host;
};
