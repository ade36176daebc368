// The Print command of a document: the print dialog (printer, sheets, copies), then every chosen
// sheet on the chosen printer or into a PDF file. Without a printer the user is told so and
// offered to print to a PDF file instead.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "documents/printing/print_job.h"

class CKalvenDoc;
class QWidget;

// Asks where to write the PDF file; an empty path cancels.
using KVPdfPathQuestion = std::function<std::filesystem::path()>;

// True when the document was printed (or written to the PDF file the user chose). Failures are
// reported to the user through the message boxes. The printing window shows over `parent`.
bool PrintDocumentCommand(CKalvenDoc& document, const KVPrintJobOptions& options,
                          const KVPdfPathQuestion& askPdfPath, QWidget* parent = nullptr);

// The view's Print: with `direct` (or when the layout names a single page) no dialog and one
// copy, else the print dialog first. True when something was printed.
bool RunPrintCommand(CKalvenDoc& document, bool direct, QWidget* parent);

// Prints the document without a dialog on the named printer (empty: the current one); false with
// the cause when nothing was printed.
bool PrintDocumentOnPrinter(CKalvenDoc& document, const std::u16string& printerName,
                            std::u16string* cause);
