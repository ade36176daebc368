// The Print command of a document: every sheet on the current printer. Without a printer the
// user is told so and offered to print to a PDF file instead.
#pragma once

#include <filesystem>
#include <functional>

#include "formats/documents/printing/print_job.h"

class CKalvenDoc;

// Asks where to write the PDF file; an empty path cancels.
using KVPdfPathQuestion = std::function<std::filesystem::path()>;

// True when the document was printed (or written to the PDF file the user chose). Failures are
// reported to the user through the message boxes.
bool PrintDocumentCommand(CKalvenDoc& document, const KVPrintJobOptions& options,
                          const KVPdfPathQuestion& askPdfPath);
