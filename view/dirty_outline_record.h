// A copy of the quads the view's object invalidation adds to its transform's dirty lists. Those
// lists keep at most eight quads and then collapse into one box, so a drag of many objects far
// apart would repaint the whole box between them; the copy keeps the quads themselves, and it
// stands for the lists only while they hold nothing that did not pass through it.
#pragma once

#include <functional>
#include <vector>

#include "model/base/draw/tool.h"
#include "model/base/geometry/quad.h"

class KVDirtyOutlineRecord {
 public:
  // Calls `add`, which adds quads to the tool's dirty lists, adds the same quads to the lists as
  // they were and keeps a copy of them.
  void Add(CKVTool& tool, const std::function<void()>& add);
  // The quads that make up the tool's dirty area when the lists collapsed into a box and the
  // copy holds everything they took since they were last empty; null otherwise (the lists are
  // then exact themselves, or the copy misses what other code added).
  const std::vector<KV_DQUAD>* CollapsedOutline(const CKVTool& tool) const;
  // Whether everything the tool's lists took since they were last empty came through Add.
  bool HoldsOnlyAdded(const CKVTool& tool) const { return m_onlyAdded && ListsUnchanged(tool); }
  // The tool's lists were emptied.
  void Clear();

 private:
  // Whether the tool's lists are as they were after the last add or clear.
  bool ListsUnchanged(const CKVTool& tool) const;
  // Takes the quads of the tool's lists as they are now; a copy only while none is a box.
  void Resync(const CKVTool& tool);
  void Snapshot(const CKVTool& tool);

  std::vector<KV_DQUAD> m_quads;
  KV_DQUADLIST m_current;
  KV_DQUADLIST m_accumulated;
  KV_DQUADLIST m_previous;
  bool m_complete = true;  // m_quads holds every quad the lists took
  bool m_onlyAdded = true;  // no other code added to the lists
};
