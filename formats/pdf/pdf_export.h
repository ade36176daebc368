// File > Export > PDF... and its headless twin: the whole drawing into one PDF file, and the
// user told why when it could not be written.
#pragma once

#include <string>

class CKVDocument;

// False after "Error writing file: <path>" with the cause; an earlier file of the name is then
// left as it was.
bool ExportDocumentAsPdf(CKVDocument& document, const std::u16string& path);
