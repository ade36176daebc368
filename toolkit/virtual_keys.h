// The keys the accelerator tables store as virtual-key numbers, and the Qt keys they are: one table
// read both ways, so a key typed and a key named in a menu are the same key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/keyboard_manager.h"

class QKeyEvent;

// The virtual-key number of F1; F2 to F24 follow it.
inline constexpr uint16_t kVirtualF1 = 0x70;

// The virtual-key number of a Qt key (`keypad`: the key came from the number pad); none for a key
// the tables cannot hold.
std::optional<uint16_t> VirtualKeyOfQtKey(int key, bool keypad);
// The Qt key of a virtual-key number and whether it lies on the number pad; none for a number no
// key has.
std::optional<int> QtKeyOfVirtualKey(uint16_t virtualKey, bool* keypad);
// The record's keys as Qt names them for the user's platform ("Ctrl+Shift+S", "Ctrl+="); empty
// for a key without a name.
std::u16string NativeAccelText(const KVSAccel& accel);
// The record of a key press, without its command; none for a key the tables cannot name.
std::optional<KVSAccel> AccelOfKeyEvent(const QKeyEvent& event);
