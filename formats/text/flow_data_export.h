// The flow-data export of a drawing: the first page's two-dimensional objects as Shape lines and
// its glued one-dimensional objects as Link lines, lengths in the document's measurement unit.
#pragma once

#include <ctime>
#include <string>

#include "formats/text/flow_data_text.h"

class CKVDocument;

// The records of the first page, created at `created` (local time). False without pages.
bool CollectFlowData(CKVDocument& document, const std::tm& created, KVFlowData& data);

// Writes the file through the atomic save: a failed write leaves an earlier file whole and gives
// its reason in `cause`.
bool ExportFlowDataFile(CKVDocument& document, const std::u16string& path, const KVFlowCharacters& characters,
                        std::u16string& cause);
