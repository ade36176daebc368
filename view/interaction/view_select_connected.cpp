// Select Connected: from the primary object the selection follows the glued connectors in the
// direction of their arrows, shape after shape, until no unselected successor is left. The
// connectors themselves stay unselected. The walk keeps its own stack, so a long chain of shapes
// cannot exhaust the call stack.
#include <vector>

#include "model/cells/objects/kind.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/glue_index.h"
#include "view/kalven_view.h"

namespace {

// The arrowhead codes of a drawable; 0 (or less) is none.
bool HasHead(int32_t code) { return code > 0; }

}  // namespace

void CKalvenView::SelectConnected() {
  CKVPlaceObject* first = GetPrimarySelected();
  if (first == nullptr || !first->IsKindOf(kKindPaint)) return;
  ClearSelection();
  m_selectConnected = 1;
  AddSelectionEntry(first);
  m_selectConnected = 0;
  UpdateDirtyArea();
}

CKVPlaceObject* CKalvenView::ConnectedSuccessor(CKVPlaceObject& from, int32_t neighbourId) {
  CKVGlueIndex& index = GlueIndexOf(*m_document);
  CKVCommonObj* found = m_document->FindObjectById(neighbourId);
  CKVPlaceObject* next = found != nullptr ? found->AsPlaceObject() : nullptr;
  if (next == nullptr || IsObjectSelected(next)) return nullptr;
  const int32_t connectorId = index.FindConnectorBetween(from.GetId(), neighbourId);
  CKVCommonObj* joining = connectorId != -1 ? m_document->FindObjectById(connectorId) : nullptr;
  CKVPaint* connector = joining != nullptr ? joining->AsPaint() : nullptr;
  if (connector == nullptr) return nullptr;
  const bool beginHead = HasHead(connector->GetLineBegin());
  const bool endHead = HasHead(connector->GetLineEnd());
  if (beginHead && endHead) return nullptr;
  // The arrow points at the successor; a connector without heads leads to its end.
  const int32_t pointedAt = beginHead ? index.GetBeginLink(connector->GetId()) : index.GetEndLink(connector->GetId());
  return pointedAt == neighbourId ? next : nullptr;
}

void CKalvenView::FollowConnections(CKVPlaceObject* start) {
  if (m_document == nullptr) return;
  // Depth first, as a recursive walk would add them: a successor's own successors come before
  // the next successor of the object it was reached from.
  struct KVConnectedStep {
    CKVPlaceObject* object;
    std::vector<int32_t> neighbours;
    size_t next = 0;
  };
  auto stepOf = [this](CKVPlaceObject* object) {
    KVConnectedStep step{object, {}, 0};
    if (object->IsKindOf(kKindPaint)) GlueIndexOf(*m_document).CollectNeighbours(object->GetId(), step.neighbours);
    return step;
  };
  std::vector<KVConnectedStep> stack;
  stack.push_back(stepOf(start));
  while (!stack.empty()) {
    KVConnectedStep& top = stack.back();
    if (top.next == top.neighbours.size()) {
      stack.pop_back();
      continue;
    }
    const int32_t neighbour = top.neighbours[top.next++];
    CKVPlaceObject* successor = ConnectedSuccessor(*top.object, neighbour);
    if (successor == nullptr) continue;
    const size_t before = m_selection.size();
    AddSelectionEntry(successor);
    // An object the shown page does not hold is not taken, and not followed.
    if (m_selection.size() != before) stack.push_back(stepOf(successor));
  }
}
