// The buttons each tool bar and palette starts with: its resource id, the command of each button
// in bar order (0 a separator), with one image per command in the bar's image strip.
#pragma once

#include <cstdint>
#include <span>

struct KVToolBarResource {
  uint32_t resourceId;
  std::span<const uint32_t> commands;
};

// Every resource of the tool-bar and palette tables.
std::span<const KVToolBarResource> AllToolBarResources();
// Null for an id no bar has.
const KVToolBarResource* FindToolBarResource(uint32_t resourceId);
