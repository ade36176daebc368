// What the protection, behaviour and double-click panels' controls do to the selection when a
// user clicks them: each click is one undo step over every selected drawable. The panels' idle
// updates read the first selection entry only (panel_control_commands.cpp).
#pragma once

#include <cstdint>
#include <optional>

#include "shell/panelvalues/panel_ids.h"

class KVEditingContext;

namespace kvcmd {

// The lock cell of a protection control set to `on` on every selected drawable; nothing without
// a selection.
void SetProtectionLock(KVEditingContext& context, uint32_t id, bool on);
// A behaviour control on every selected drawable: a show cell set to `on`, a resize behaviour
// (bit 2 of the old value kept) or the object made line-like or box-like.
void ApplyBehaviorChoice(KVEditingContext& context, uint32_t id, bool on);
// A double-click choice on every selected drawable: a plain action code, or "Perform action"
// (code 9) and the action list, which also set the action row to run to `chosenAction` (none
// keeps each object's). `newGroup` makes it an undo step of its own; without it, or while a
// property sheet holds its step open, the changes join that step.
void ApplyDblClickChoice(KVEditingContext& context, uint32_t id, std::optional<uint8_t> chosenAction, bool newGroup);

}  // namespace kvcmd
