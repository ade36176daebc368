// File > Export > Encapsulated PostScript... and its headless twin: the page shown in the active
// view into one EPS file, and the user told why when it could not be written.
#pragma once

#include <string>

class CKVDocument;

// False after "Error writing file: <path>" with the cause; an earlier file of the name is then
// left as it was.
bool ExportDocumentAsEps(CKVDocument& document, const std::u16string& path);
