// The connection mode: an object newly put on the page is joined by a connector to the object
// selected before it.
#pragma once

#include <cstdint>

class CKVConnector;
class CKVPaint;
class CKVPlaceObject;
class KVToolHost;

// The view's connection modes: what the drawing tools connect with.
inline constexpr int32_t kConnectionModeOff = 0;
inline constexpr int32_t kConnectionModeDirect = 1;
inline constexpr int32_t kConnectionModeSmart = 2;

// A new connector in the shown page glued from one drawable to the other; null when either is
// missing or no object id is left.
CKVConnector* AddConnectorBetween(KVToolHost& host, CKVPaint* from, CKVPaint* to, bool smart, bool recordUndo);
// A connector of the mode from `from` to `to`; null with the mode off, for a missing object,
// between two connectors and from a smart connector.
CKVConnector* AutoConnectObjects(KVToolHost& host, CKVPlaceObject* from, CKVPlaceObject* to, int32_t mode,
                                 bool recordUndo);
