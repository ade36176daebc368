// The undo commands a paint records for its connection points, control handles and layer, with
// their records; shared by the operations that record them and the replay.
#pragma once

#include <cstdint>
#include <memory>

#include "model/cells/objects/commands/command.h"
#include "model/base/geometry/plane_geometry.h"
#include "model/drawables/paint/paint_rows.h"

enum : int32_t {
  kCmdConnectionDeleted = 62,   // KVConnectionDeletedRecord
  kCmdConnectionInserted = 63,  // in-place value: the index
  kCmdConnectionMoved = 64,     // KVConnectionMovedRecord
  kCmdControlDeleted = 65,      // KVRowDeletedRecord<CKVControlRow>
  kCmdControlInserted = 66,     // in-place value: the index
  kCmdControlMoved = 67,        // KVControlMovedRecord
  kCmdVariableDeleted = 68,     // KVRowDeletedRecord<CKVVariableRow>
  kCmdVariableInserted = 69,
  kCmdActionDeleted = 70,       // KVRowDeletedRecord<CKVActionRow>
  kCmdActionInserted = 71,
  kCmdCustomPropDeleted = 72,   // KVRowDeletedRecord<CKVCustomProp>
  kCmdCustomPropInserted = 73,
};

struct KVConnectionDeletedRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kFirstWordObject;
  std::unique_ptr<CKVConnectionRow> row;
  int32_t index = 0;
};

// A row taken out of one of the paint's lists, kept for undo with the index it had.
template <class Row>
struct KVRowDeletedRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kFirstWordObject;
  std::unique_ptr<Row> row;
  int32_t index = 0;
};

struct KVConnectionMovedRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  int32_t index = 0;
  KV_DPOINT delta;  // the world offset that undoes the move
};

struct KVControlMovedRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  int32_t index = 0;
  double x = 0.0;
  double y = 0.0;
};
