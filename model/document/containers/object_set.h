// A set of drawables read from an object-set block (clipboard, drag and drop, library items,
// copies between documents) together with the tables of the document they came from.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/index_decoder.h"
#include "model/pictures/resource_table.h"
#include "model/document/containers/style.h"

class CKVMasterDoc;
class CKVPaint;
class CKVPaintOwner;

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

// Copying through an object set in memory, the way paints travel between documents and
// libraries.
// The tables a set of the paint is written against: its document's or its library's; null for a
// paint in neither.
CKVMasterDoc* MasterDocOf(CKVPaint& paint);
// The set of the paints; empty when it could not be stored completely.
std::vector<uint8_t> StoreObjectSet(CKVMasterDoc& context, const std::vector<CKVPaint*>& paints);
// False when the data raised the read error.
bool ReadStoredObjectSet(CKVMasterDoc& context, const std::vector<uint8_t>& bytes,
                         KVPackedObjectSet& set, CKVPaintOwner* owner, bool preCreated);
// Brings the set's styles, palette colours, faces, hyperlinks and resources into the receiving
// tables and moves the paints' colours and hyperlinks to the numbers they have there.
void MergeObjectSetTables(CKVMasterDoc& context, KVPackedObjectSet& set,
                          const std::vector<CKVPaint*>& paints);
// Moves the faces and hyperlinks of the paint and, for a group, of every member at any depth.
void RemapPaintIndexesDeep(CKVPaint& paint, const KVIndexRemapList& remap);
