// The line-jump drop-down buttons of the tool bars show the command of the type (orientation) the
// drawing uses, so the button's face says what is in force.
#pragma once

#include <cstdint>

// The command of a line-jump type (1-5) or orientation (0 none, 1 vertical, 2 horizontal).
uint32_t LineJumpTypeCommand(int32_t type);
uint32_t LineJumpOrientationCommand(int32_t orientation);
// Every drop-down button on the tool bars showing `updated` turns to `current`.
void ShowCommandInDropDowns(uint32_t updated, uint32_t current);
