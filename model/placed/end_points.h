// The two records only one-dimensional objects carry: the end points and the glue information,
// and the glue request a drag or a search hands to the glue operations.
#pragma once

#include <cstdint>
#include <string>

#include "model/cells/link_cells.h"

class CKVPlaceObject;

// BeginX, BeginY, EndX, EndY (ids 10-13): the ends in the parent's coordinates.
struct CKVEndPoints {
  CKVDoubleProp beginX;
  CKVDoubleProp beginY;
  CKVDoubleProp endX;
  CKVDoubleProp endY;
};

inline constexpr int32_t kNoLink = -1;

// The formula of a dynamically glued end's link cell: the target's id, recalculated whenever
// the target moves.
std::u16string GlueLinkFormulaText(int32_t targetId);
inline constexpr uint8_t kNoConnectType = 255;

// ConnectObjBegin, ConnectObjEnd (ids 129, 130; -1: not linked) and ConnectTypeBegin,
// ConnectTypeEnd (131, 132; 255: unset).
struct CKVGlueInfo {
  CKVGlueInfo() {
    connectObjBegin.SetInt(kNoLink);
    connectObjEnd.SetInt(kNoLink);
    connectTypeBegin.SetByte(kNoConnectType);
    connectTypeEnd.SetByte(kNoConnectType);
  }
  CKVIntProp connectObjBegin;
  CKVIntProp connectObjEnd;
  CKVByteProp connectTypeBegin;
  CKVByteProp connectTypeEnd;
};

// Connect types: the side midpoints of the target, or the side the glue query picks.
enum KVConnectType : int32_t {
  kConnectLeft = 1,
  kConnectTop = 2,
  kConnectRight = 3,
  kConnectBottom = 4,
  kConnectAutomatic = 5,
};

// Glue kinds of a request.
enum KVGlueKind : int32_t {
  kGlueConnectionPoint = 16,
  kGlueSide = 4096,
  kGlueWholeShape = 8192,
};

struct KVGlueRequest {
  int32_t kind = 1;
  // The connection point (from 0) for kind 16, the connect type for the other kinds.
  int32_t index = 0;
  CKVPlaceObject* target = nullptr;  // not owned
};
