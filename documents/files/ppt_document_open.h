// The one call by which a document reads a PowerPoint 97-2003 presentation (.ppt): one page per
// slide and a background page per master. The document does what goes around the read.
#pragma once

#include <filesystem>

#include "documents/files/xml_document_open.h"

class CKVDocument;
class CKVProgressInterface;

// Reads the presentation into the (new, empty) model; on failure the result says why ("Error
// reading file: ..."), the model is to be thrown away, and the failure goes to the program's log.
KVXmlOpenResult ReadPowerPointDocumentFile(CKVDocument& model, const std::filesystem::path& path,
                                           CKVProgressInterface* progress = nullptr);
