// Kind codes of model objects. The numbers are stored in object sets and documents, so they are
// fixed; code tests kinds instead of using run-time type information.
#pragma once

#include <cstdint>

enum KVKind : int32_t {
  kKindObject = 0,
  kKindSIOwner = 1,
  kKindCommonObj = 2,
  kKindProperty = 3,
  kKindRefProperty = 4,
  kKindLinkProperty = 5,
  kKindBoolProp = 6,
  kKindByteProp = 7,
  kKindShortProp = 8,
  kKindIntProp = 9,
  kKindLongProp = 10,
  kKindFloatProp = 11,
  kKindDoubleProp = 12,
  kKindStringProp = 13,
  kKindQuickStringProp = 14,
  kKindEventProp = 15,
  kKindColorProp = 17,
  kKindRefBoolProp = 18,
  kKindRefShortProp = 20,
  kKindRefIntProp = 21,
  kKindRefLongProp = 22,
  kKindRefDoubleProp = 24,
  kKindRefStringProp = 25,
  kKindSegment = 30,
  kKindStartSegment = 31,
  kKindLineSegment = 32,
  kKindSplineStart = 34,
  kKindSplineSegment = 35,
  kKindPage = 44,
  kKindDocument = 45,
  kKindServiceObj = 46,
  kKindGuide = 47,
  kKindServiceObjContainer = 49,
  kKindPaintObjContainer = 50,
  kKindMasterGroup = 51,
  kKindGroup = 53,
  kKindPlaceObject = 54,
  kKindPaint = 55,
  kKindDrawPaint = 56,
  kKindArrowDrawPaint = 57,
  kKindText = 58,
  kKindShape = 59,
  kKindConnector = 60,
  kKindPicture = 61,
  kKindOlePaint = 62,
  kKindSmartConnector = 63,
  kKindRasterPicture = 64,
  kKindVectorPicture = 65,
  kKindVFPicture = 66,
  kKindMFPicture = 67,
  kKindPictPicture = 68,
  kKindTableCell = 69,
  kKindTablePropertyCell = 70,
  kKindTableCaptionCell = 71,
  kKindTableRow = 72,
  kKindCaptionRow = 73,
  kKindLibrary = 74,
};

// Codes run from 0 to kKindCount - 1.
inline constexpr int32_t kKindCount = 75;

// True when `kind` is `node` itself or one of its ancestors in the kind tree. Every class answers
// IsKindOf through this, naming its own node, so the tree lives in one table.
bool KVKindTreeContains(int32_t node, int32_t kind);
