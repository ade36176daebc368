// What the connectors ask of the page or group that holds them: its members, walked for the
// sibling connectors, and the index of the obstacles among them. Pages and groups implement it.
#pragma once

class CKVObject;
class CKVPaintObjContainer;
class CKVRoutingIndex;

class CKVRoutingContainer {
 public:
  virtual ~CKVRoutingContainer() = default;

  virtual CKVPaintObjContainer& RoutingMembers() = 0;
  virtual CKVRoutingIndex& GetObstacleIndex() = 0;

 protected:
  CKVRoutingContainer() = default;
  CKVRoutingContainer(const CKVRoutingContainer&) = default;
  CKVRoutingContainer& operator=(const CKVRoutingContainer&) = default;
};

// The page or group the object is, as its connectors see it; null for any other object.
CKVRoutingContainer* RoutingContainerOf(CKVObject* object);
