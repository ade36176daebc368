// Key presses against the accelerator tables: the command the active table binds to a key's record
// (AccelOfKeyEvent, beside the virtual keys, makes the record of a Qt key event).
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/keyboard_manager.h"
#include "toolkit/virtual_keys.h"

// The command the active table (else the main frame's) binds to the key; 0 when none.
uint32_t FindAcceleratorCommand(const CKVSKeyboardManager& manager, const KVSAccel& key);
