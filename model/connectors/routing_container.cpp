/*
 * Gets an object's routing interface by a run-time cast; null stays null.
 */
#include "model/connectors/routing_container.h"

#include "model/cells/objects/object.h"

CKVRoutingContainer* RoutingContainerOf(CKVObject* object) {
  return dynamic_cast<CKVRoutingContainer*>(object);
}
