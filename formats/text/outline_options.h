// The choices of an outline export or import, as the option dialogs store them. Without a dialog
// (a script's run, a headless export) the stored values, or their defaults, are taken.
#pragma once

#include <cstdint>

#include "formats/text/text_format_options.h"

enum class OutlineDirection : int32_t { Rightwards = 0, Leftwards = 1, Downwards = 2, Upwards = 3 };

// The options are the text format dialogs' own, loaded and stored by text_format_options.h.
using OutlineExportOptions = KVOutlineExportOptions;
using OutlineImportOptions = KVOutlineImportOptions;
