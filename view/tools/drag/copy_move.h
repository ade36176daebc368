// Ctrl with a move copies: held when the move begins, the selection is copied where it stands
// and the copies are dragged; pressed only by the release, the dragged objects go back to where
// they were and copies are put where they were dropped. Either way the copies are part of the
// gesture's one undo step, and they become the selection.
#pragma once

#include <vector>

#include "model/base/geometry/plane_geometry.h"

class CKVGuideTool;
class CKVPlaceObject;
class KVToolHost;

class CKVCopyMove {
 public:
  CKVCopyMove(KVToolHost& host, CKVGuideTool& guides) : m_host(host), m_guides(guides) {}
  CKVCopyMove(const CKVCopyMove&) = delete;
  CKVCopyMove& operator=(const CKVCopyMove&) = delete;

  // Copies of the selected objects moved by the offset, recorded in the open user action; they
  // replace the selection.
  std::vector<CKVPlaceObject*> CopySelectionBy(KV_DPOINT offset);
  // Ctrl at the first move of a move: the copies are dragged instead of the objects.
  void Begin();
  // Ctrl at the release of a move: the objects go back by the offset dragged and copies stand
  // where they were dropped.
  void CopyAtRelease(KV_DPOINT offset);
  // Whether the gesture drags copies (the cursor shows it).
  bool IsActive() const { return m_active; }
  void Reset() { m_active = false; }

 private:
  KVToolHost& m_host;
  CKVGuideTool& m_guides;
  bool m_active = false;
};
