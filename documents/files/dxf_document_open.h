// The one call by which a document reads a DXF drawing: through the DXF library in the program's
// folder, one page per view and per paper-space layout.
#pragma once

#include <filesystem>

#include "documents/files/xml_document_open.h"

class CKVDocument;
class CKVProgressInterface;

// Reads the drawing into the (new, empty) model; on failure the model keeps its pages and the
// result says why, after the file's name. A failure also goes to the program's log.
// The progress display, when given, follows the bytes read.
KVXmlOpenResult ReadDxfDocumentFile(CKVDocument& model, const std::filesystem::path& path,
                                    CKVProgressInterface* progress = nullptr);
