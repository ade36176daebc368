#include "view/selection/connected_walk.h"

#include <cstdint>
#include <vector>

#include "model/cells/objects/kind.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/glue_index.h"

namespace {

// The arrowhead codes of a drawable; 0 (or less) is none.
bool HasHead(int32_t code) { return code > 0; }

// The neighbour a connector's arrow leads to from `from`: null when it leads elsewhere, is
// selected, or the connector has heads at both ends.
CKVPlaceObject* ConnectedSuccessor(CKVDocument& document, CKVPlaceObject& from, int32_t neighbourId,
                                   const KVIsSelected& isSelected) {
  CKVGlueIndex& index = GlueIndexOf(document);
  CKVCommonObj* found = document.FindObjectById(neighbourId);
  CKVPlaceObject* next = found != nullptr ? found->AsPlaceObject() : nullptr;
  if (next == nullptr || isSelected(next)) return nullptr;
  const int32_t connectorId = index.FindConnectorBetween(from.GetId(), neighbourId);
  CKVCommonObj* joining = connectorId != -1 ? document.FindObjectById(connectorId) : nullptr;
  CKVPaint* connector = joining != nullptr ? joining->AsPaint() : nullptr;
  if (connector == nullptr) return nullptr;
  const bool beginHead = HasHead(connector->GetLineBegin());
  const bool endHead = HasHead(connector->GetLineEnd());
  if (beginHead && endHead) return nullptr;
  // The arrow points at the successor; a connector without heads leads to its end.
  const int32_t pointedAt = beginHead ? index.GetBeginLink(connector->GetId()) : index.GetEndLink(connector->GetId());
  return pointedAt == neighbourId ? next : nullptr;
}

}  // namespace

void WalkConnectedShapes(CKVDocument& document, CKVPlaceObject& start, const KVIsSelected& isSelected,
                         const KVTakeSuccessor& take) {
  struct KVConnectedStep {
    CKVPlaceObject* object;
    std::vector<int32_t> neighbours;
    size_t next = 0;
  };
  auto stepOf = [&document](CKVPlaceObject* object) {
    KVConnectedStep step{object, {}, 0};
    if (object->IsKindOf(kKindPaint)) GlueIndexOf(document).CollectNeighbours(object->GetId(), step.neighbours);
    return step;
  };
  std::vector<KVConnectedStep> stack;
  stack.push_back(stepOf(&start));
  while (!stack.empty()) {
    KVConnectedStep& top = stack.back();
    if (top.next == top.neighbours.size()) {
      stack.pop_back();
      continue;
    }
    const int32_t neighbour = top.neighbours[top.next++];
    CKVPlaceObject* successor = ConnectedSuccessor(document, *top.object, neighbour, isSelected);
    // An object the selection does not take is not followed.
    if (successor != nullptr && take(successor)) stack.push_back(stepOf(successor));
  }
}
