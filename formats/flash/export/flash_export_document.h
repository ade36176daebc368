// The Flash movie of a whole document, as File > Export and kvdraw write it.
#pragma once

#include <string>

class CKVDocument;
class FlashExportParams;

// False with the user's message (the file left as it was) when no movie could be written.
bool ExportDocumentAsFlash(CKVDocument& document, const std::u16string& path, const FlashExportParams& params,
                           std::u16string& error);
