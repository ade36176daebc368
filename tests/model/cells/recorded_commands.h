// The command types a history's open recording group holds, in order.
#pragma once

#include <cstdint>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"

inline std::vector<int32_t> RecordedTypes(const CKVCommandHistory& history) {
  std::vector<int32_t> types;
  if (const CKVCommandHistory::Group* group = history.GetRecordingGroup()) {
    for (const auto& command : *group) types.push_back(command->GetType());
  }
  return types;
}
