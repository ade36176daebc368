// The rows the outside raster-image library reports, in the plain layout it hands across: a chain
// of rows, each with a chain of extension entries. The library owns the chain until it gets it
// back through its dispose call.
#pragma once

#include <cstdint>

struct KVRasterExtensionEntry {
  const char* extension;  // may be null
  uint32_t macType;
  uint8_t canOpen;
  uint8_t canSave;
  int32_t typeId;
  const KVRasterExtensionEntry* next;
};

struct KVRasterFormatRow {
  const char16_t* filterText;  // may be null
  uint32_t formatFlag;
  const KVRasterExtensionEntry* extensions;
  uint8_t qualityOption;
  uint8_t colourDepths;
  const KVRasterFormatRow* next;
};

// The two calls of the raster library, bound by name by whoever loaded it; either may be null.
struct KVRasterLibraryCalls {
  const KVRasterFormatRow* (*createFormatList)() = nullptr;
  void (*disposeFormatList)(const KVRasterFormatRow* list) = nullptr;
};
