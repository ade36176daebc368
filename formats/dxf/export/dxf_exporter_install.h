// Puts the DXF export behind the model's export hook: each export loads the DXF library beside
// the program, runs once and unloads it again.
#pragma once

// The text shown when the library lacks one of the writer's entry points.
inline constexpr char16_t kDxfLibraryInvalid[] = u"DXF library is invalid.";

void InstallDxfExporter();
