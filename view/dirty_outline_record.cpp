/*
 * Keeps its own list of the quads that pass through Add, so a repaint can still use them one by
 * one after a list of the tool has become a box. The copy is tied to the tool's lists by a
 * snapshot taken at the end of Add. Later calls compare the lists with that snapshot: on a
 * difference Add starts again from the lists as they stand, and CollapsedOutline answers null.
 */
#include "view/dirty_outline_record.h"

#include <algorithm>

namespace {

// Beyond this many quads the repaint takes the bounding box anyway.
constexpr size_t kMaxRecordedQuads = 2048;

// Compares without a tolerance, since the snapshot holds plain copies: the smallest difference
// means that the list was changed.
bool SameQuad(const KV_DQUAD& a, const KV_DQUAD& b) {
  return a.p0.x == b.p0.x && a.p0.y == b.p0.y && a.p1.x == b.p1.x && a.p1.y == b.p1.y &&
         a.p2.x == b.p2.x && a.p2.y == b.p2.y && a.p3.x == b.p3.x && a.p3.y == b.p3.y;
}

bool SameQuadSet(const KV_DQUADLIST& a, const KV_DQUADLIST& b) {
  return a.IsBoxMode() == b.IsBoxMode() && a.Quads().size() == b.Quads().size() &&
         std::equal(a.Quads().begin(), a.Quads().end(), b.Quads().begin(), SameQuad);
}

}  // namespace

void KVDirtyOutlineRecord::Add(CKVTool& tool, const std::function<void()>& add) {
  if (!ListsUnchanged(tool)) {
    // Lists emptied elsewhere hold nothing foreign.
    if (!tool.m_current.Quads().empty() || !tool.m_accumulated.Quads().empty() ||
        !tool.m_previous.Quads().empty() || tool.m_current.IsBoxMode() ||
        tool.m_accumulated.IsBoxMode() || tool.m_previous.IsBoxMode()) {
      // Resync does not set this back; it stays false until Clear.
      m_onlyAdded = false;
    }
    Resync(tool);
  }
  // The added quads land in empty lists, where none collapses; then they join the lists as the
  // add would have joined them.
  const KV_DQUADLIST current = tool.m_current;
  const KV_DQUADLIST accumulated = tool.m_accumulated;
  tool.m_current.Clear();
  tool.m_accumulated.Clear();
  add();
  const KV_DQUADLIST added = tool.m_current;
  tool.m_current = current;
  tool.m_accumulated = accumulated;
  tool.AddDirtyArea(added);
  if (m_complete) {
    // With 2040 quads held, 9 more make 2049, which is over the limit, so the copy is dropped. It
    // stays incomplete until Clear, or until a Resync finds no list in box mode.
    if (added.IsBoxMode() || m_quads.size() + added.Quads().size() > kMaxRecordedQuads) {
      m_complete = false;
      m_quads.clear();
    } else {
      m_quads.insert(m_quads.end(), added.Quads().begin(), added.Quads().end());
    }
  }
  Snapshot(tool);
}

const std::vector<KV_DQUAD>* KVDirtyOutlineRecord::CollapsedOutline(const CKVTool& tool) const {
  if (!m_complete || !ListsUnchanged(tool)) return nullptr;
  const bool collapsed = tool.m_current.IsBoxMode() || tool.m_accumulated.IsBoxMode() ||
                         tool.m_previous.IsBoxMode();
  return collapsed ? &m_quads : nullptr;
}

void KVDirtyOutlineRecord::Clear() {
  m_quads.clear();
  m_complete = true;
  m_onlyAdded = true;
  m_current.Clear();
  m_accumulated.Clear();
  m_previous.Clear();
}

bool KVDirtyOutlineRecord::ListsUnchanged(const CKVTool& tool) const {
  return SameQuadSet(tool.m_current, m_current) && SameQuadSet(tool.m_accumulated, m_accumulated) &&
         SameQuadSet(tool.m_previous, m_previous);
}

void KVDirtyOutlineRecord::Resync(const CKVTool& tool) {
  m_quads.clear();
  // A list already in box mode has lost its single quads, so no complete copy can start from it.
  m_complete = !tool.m_current.IsBoxMode() && !tool.m_accumulated.IsBoxMode() &&
               !tool.m_previous.IsBoxMode();
  if (m_complete) {
    for (const KV_DQUADLIST* list : {&tool.m_current, &tool.m_accumulated, &tool.m_previous}) {
      m_quads.insert(m_quads.end(), list->Quads().begin(), list->Quads().end());
    }
  }
  Snapshot(tool);
}

void KVDirtyOutlineRecord::Snapshot(const CKVTool& tool) {
  m_current = tool.m_current;
  m_accumulated = tool.m_accumulated;
  m_previous = tool.m_previous;
}
