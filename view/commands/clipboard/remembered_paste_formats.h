// The formats the user last chose in Paste Special, which Paste Special as Previous takes again:
// the program's application object keeps them in the settings between runs.
#pragma once

#include <cstdint>

#include "shell/settings/dialog_histories.h"

// The application's remembered formats; without the program's application object, values that
// live for the run.
KVPasteFormats& RememberedPasteFormats();
// Rich text, 1 and 13 become the last text format; any other choice the last object format.
void RememberPasteFormat(int32_t format);
