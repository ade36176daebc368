// The record names the parser hands out and the header variables it collects, found by their
// exact, case-sensitive text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dxfio {

// The handler slot of a record name ("LINE" -> DXF_SLOT_LINE), or nothing for names not handed
// out.
std::optional<int> RecordSlotForName(std::string_view name);

struct HeaderVariableEntry {
  int slot;  // index into DxfHeader::variables
  int32_t kind;
};
std::optional<HeaderVariableEntry> HeaderVariableForName(std::string_view name);
// The kind of a DxfHeader slot.
int32_t HeaderVariableKind(int slot);

}  // namespace dxfio
