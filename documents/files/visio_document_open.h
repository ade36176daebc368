// The one call by which a document reads a Visio XML drawing (.vdx). The document does what goes
// around the read (new drawing, title, messages); the read itself is the Visio reader's.
#pragma once

#include <filesystem>

#include "documents/files/xml_document_open.h"

class CKVDocument;

// Reads the drawing into the (new, empty) model; the drawing's masters go to a new library of
// the application when there is one. Every warning and a failure also go to the program's log.
KVXmlOpenResult ReadVisioDocumentFile(CKVDocument& model, const std::filesystem::path& path);
