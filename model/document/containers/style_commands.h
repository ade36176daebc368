// The undo records of the document's style operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/cells/objects/commands/command.h"
#include "model/document/containers/style.h"

struct KVStyleRecord {  // 248: the removed style
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kPayloadObject;
  std::unique_ptr<CKVStyle> style;
  int32_t index = -1;  // where it stood
};
struct KVStyleRenameRecord {  // 250
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kStrings;
  std::u16string newName;
  std::u16string oldName;
};
