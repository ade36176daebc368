// A set of drawables read from an object-set block (clipboard, drag and drop, library items,
// copies between documents) together with the tables of the document they came from.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "model/command.h"
#include "model/index_decoder.h"
#include "model/resource_table.h"
#include "model/style.h"

struct KVPackedObjectSet {
  CPackedIndexDecoder decoder;
  CKVResourceTable resources;
  CKVStyleList styles;
  std::vector<KVDetachedObject> objects;  // drawables, in stored order
  double scale = 1.0;
  // (stored id, new id) of each object whose id was taken in the receiving document; formulas
  // copied with the set are to follow them.
  std::vector<std::pair<int32_t, int32_t>> idPairs;
};
