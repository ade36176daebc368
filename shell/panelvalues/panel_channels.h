// How a panel sends a value to the active drawing view. Each call is synchronous; the record
// lives only for the call. Without an active view nothing is sent and the answer is false.
#pragma once

#include <cstdint>

#include "shell/panelvalues/panel_values.h"

// The value record `record` under the record or control id; true when the view applied it.
bool SendCommandWithData(uint32_t id, const KVPanelRecord& record);
// A geometry value, under the geometry panel's id.
bool SendGeometryCommand(const KVGeometryValue& value);
// A control's command with a small value (a check state, a chosen entry). The view drops it when
// the control's update rule disables it, as a menu command is dropped.
bool SendControlCommand(uint32_t id, uint16_t value);
