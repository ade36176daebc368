// The export dispatcher's entry: the document saved as a PowerPoint presentation. A failure is
// shown to the user ("Error writing file" with the path and the cause) and its cause given back
// for the program's log; the old file stays as it was.
#pragma once

#include <string>

class CKVDocument;

bool ExportDocumentAsPowerPoint(CKVDocument& document, const std::u16string& path, std::string* diagnostic);
