// The program's factory settings: one REGEDIT4 text built into the program and imported into the
// settings store on a first start, after a layout change and when the user asks for a reset.
#pragma once

#include <string_view>

// Keys of the command-bar toolkit that only the toolkit can fill (bar contents, keyboard,
// placement) are not in the text: the toolkit starts from its built-in layout when they are
// missing.
std::string_view DefaultSettingsText();
