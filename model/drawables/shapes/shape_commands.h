// The undo commands a shape records for its frame, its geometry sections and its rows, with their
// records; shared by the editing operations and their replay.
#pragma once

#include <cstdint>
#include <memory>

#include "model/cells/objects/commands/command.h"
#include "model/base/geometry/plane_geometry.h"

class CKVGeometry;
class CKVSegment;

enum : int32_t {
  kCmdShapeFrame = 51,        // KVShapeFrameRecord
  kCmdRowInserted = 52,       // KVRowInsertedRecord
  kCmdRowRemoved = 53,        // KVRowRemovedRecord, re-inserted after `position`
  kCmdLastRowRemoved = 54,    // KVRowRemovedRecord, appended again
  kCmdVertexInserted = 56,    // KVVertexInsertedRecord
  kCmdSectionRemoved = 57,    // KVSectionRemovedRecord
  kCmdLastSectionRemoved = 59,  // KVLastSectionRemovedRecord
  kCmdSectionInserted = 60,   // in-place value: the index as passed (-1: the last section)
};

// The frame before a fitting. Beside the local origin's parent position and the size it keeps
// the pin values, so undo puts the frame back bit for bit instead of re-deriving the pin.
struct KVShapeFrameRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  KV_DPOINT origin;
  double width = 0.0;
  double height = 0.0;
  double pinX = 0.0;
  double pinY = 0.0;
};

struct KVRowInsertedRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  int32_t section = 0;
  int32_t row = 0;
  bool flag = false;
};

struct KVRowRemovedRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kSecondWordObject;
  int32_t section = 0;
  std::unique_ptr<CKVSegment> row;
  int32_t position = 0;
  bool flag = false;
};

struct KVVertexInsertedRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  int32_t section = 0;
  int32_t row = 0;
};

// Undo hands the section back to its shape, after which these records no longer own it.
struct KVSectionRemovedRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kFirstWordObject;
  std::unique_ptr<CKVGeometry> section;
  int32_t index = 0;
  void ReleaseOwned() { (void)section.release(); }
};

struct KVLastSectionRemovedRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kOwnedRecords;
  std::unique_ptr<CKVGeometry> section;  // null when the list was empty
  void ReleaseOwned() { (void)section.release(); }
};
