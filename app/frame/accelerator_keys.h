// Key presses against the accelerator tables: a Qt key event as the table's record (virtual key and
// modifier flags), and the command the active table binds to it.
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/keyboard_manager.h"

class QKeyEvent;

// The record of the key, without its command; none for a key the tables cannot name.
std::optional<KVSAccel> AccelOfKeyEvent(const QKeyEvent& event);
// The command the active table (else the main frame's) binds to the key; 0 when none.
uint32_t FindAcceleratorCommand(const CKVSKeyboardManager& manager, const KVSAccel& key);
