// The undo records of text editing, shared by the edit operations and their replay.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/cells/objects/commands/command.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"

// 191, 194: characters removed at start.
struct KVTextRemovedRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kStrings;
  int32_t start = 0;
  std::u16string removed;
  int32_t caret = 0;
};

// 192, 193: characters inserted at [start, end).
struct KVTextInsertedRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  int32_t start = 0;
  int32_t end = 0;
  int32_t caret = 0;
};

// 195, 196: [start, end) replaced the removed characters.
struct KVTextReplacedRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kStrings;
  int32_t start = 0;
  int32_t end = 0;
  std::u16string removed;
  int32_t caret = 0;
};

// 182, 183: a deleted row, owned by the command until the replay puts it back.
template <class Row>
struct KVDeletedRowRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kFirstWordObject;
  std::unique_ptr<Row> row;
  int32_t index = 0;
};

// 184: copies of a removed tab stop's cells.
struct KVRemovedTabRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kOwnedRecords;
  std::unique_ptr<CKVTabStop> tab;
  int32_t index = 0;
};
