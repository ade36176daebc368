// The DXF library's writer entry points the export calls, bound by name from the loaded library
// (or, in tests, taken from the library linked in).
#pragma once

#include "dxfio/dxfio.h"

struct KVDxfWriterCalls {
  decltype(&DxfCreateDC) createDC = nullptr;
  decltype(&DxfReleaseDC) releaseDC = nullptr;
  decltype(&DxfDrawLine) drawLine = nullptr;
  decltype(&DxfDrawText) drawText = nullptr;
  decltype(&DxfDrawHatch) drawHatch = nullptr;
  decltype(&DxfWriteHeader) writeHeader = nullptr;
  decltype(&DxfWriteClassesDump) writeClasses = nullptr;
  decltype(&DxfWriteBlocksDump) writeBlocks = nullptr;
  decltype(&DxfWriteObjectsDump) writeObjects = nullptr;
  decltype(&DxfWriteTablesDump) writeTables = nullptr;
  decltype(&DxfEndEntitiesSection) endEntities = nullptr;
  decltype(&DxfBeginEntitiesSection) beginEntities = nullptr;
  decltype(&DxfIsValid) isValid = nullptr;
  decltype(&GetACADPalette) palette = nullptr;
  decltype(&DxfAddStyleDesc) addStyle = nullptr;
  decltype(&DxfDrawPolyline) drawPolyline = nullptr;
  decltype(&DxfSetWH) setViewSize = nullptr;
};
