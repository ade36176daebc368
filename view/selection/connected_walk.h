// Select Connected's walk: from a shape along the glued connectors in the direction of their
// arrows, shape after shape, until no unselected successor is left; the connectors themselves are
// never taken. The walk keeps its own stack, so a long chain of shapes cannot exhaust the call
// stack.
#pragma once

#include <functional>

class CKVDocument;
class CKVPlaceObject;

// Whether the object counts as selected already; such an object is no successor.
using KVIsSelected = std::function<bool(CKVPlaceObject*)>;
// Adds a successor to the selection and answers whether it was taken; only those are followed.
using KVTakeSuccessor = std::function<bool(CKVPlaceObject*)>;

// Depth first, as a recursive walk would take them: a successor's own successors come before the
// next successor of the object it was reached from.
void WalkConnectedShapes(CKVDocument& document, CKVPlaceObject& start, const KVIsSelected& isSelected,
                         const KVTakeSuccessor& take);
