// File > Export > XML for Visio... and its headless twin: the drawing as a Visio XML file, and
// the user told why when it could not be written.
#pragma once

#include <string>

class CKVDocument;

// False after "Error writing file: <path>" with the cause; an earlier file of the name is then
// left as it was.
bool ExportDocumentAsVisioXml(CKVDocument& document, const std::u16string& path);
