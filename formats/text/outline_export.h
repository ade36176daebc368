// The outline export of a document: the tree that hangs from one object of a page, written to a
// file that replaces the target only once it is whole.
#pragma once

#include <cstdint>
#include <string>

#include "formats/text/outline_options.h"
#include "formats/text/outline_writer.h"

class CKVDocument;
class CKVPage;

// The page's objects (texts, address links, descriptions) and its connectors' glued ends.
OutlineSource CollectOutlineSource(CKVDocument& document, const CKVPage& page);

// The first object on the page that is not a connector; 0 when there is none.
int32_t FirstOutlineStart(const CKVPage& page);

// The first selected object of the document's active view with the page it lies on; null when
// nothing is selected.
const CKVPage* SelectedOutlineStart(CKVDocument& document, int32_t& startId);

// False with the reason in `error` when the tree cannot be written (the target is then untouched).
bool ExportOutlineFile(CKVDocument& document, const CKVPage& page, int32_t startId,
                       const OutlineExportOptions& options, const std::u16string& path, std::u16string& error);
