// Dragging the selected objects out of the drawing view: once a move leaves the window, the
// objects travel as a drag carrying every transfer format with the descriptor, to another view,
// document or running copy of the program. A target of this run that took copies into another
// document makes the selection here go; a move reported by anything else leaves it.
#pragma once

#include "model/base/draw/device_types.h"

class KVEditingContext;

// False when no drawable is selected, so no drag started.
bool StartDragOut(KVEditingContext& context, POINT device);

// Guides moved past the top or left edge go onto that ruler and are removed: horizontal guides
// at the top ruler, the others at the left one. False, with nothing removed, unless every
// selected object is a guide; guides on a locked layer stay.
bool RemoveGuidesDraggedToRuler(KVEditingContext& context, bool topRuler);
