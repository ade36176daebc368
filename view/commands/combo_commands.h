// The tool-bar combo boxes the drawing view answers: the zoom box and the style box. The view
// reads a box's choice when it sends its command and, at every idle update, shows the active
// view's zoom and the active document's styles in every box of the command.
#pragma once

#include <cstdint>

#include "toolkit/commands/command_ids.h"

// The zoom boxes were last filled for no document: the next update fills them again. A view
// calls it when it stops being the active one.
void ForgetZoomComboDocument();
