// Puts the DXF export behind the model's export hook: each export loads the DXF library beside
// the program, runs once and unloads it again.
#pragma once

#include <string>

class CKVDocument;

// The text shown when the library lacks one of the writer's entry points.
inline constexpr char16_t kDxfLibraryInvalid[] = u"DXF library is invalid.";

// One export with the library at that path: a library that does not load, or lacks an entry
// point, is told to the user and nothing is written; so is a drawing that could not be written
// whole ("Error writing file"), which leaves any earlier file of the name as it was.
bool ExportDxfWithLibrary(CKVDocument& document, const std::u16string& path, const std::u16string& libraryPath);

void InstallDxfExporter();
