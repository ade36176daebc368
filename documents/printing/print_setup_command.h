// Print Page Setup: the paper and orientation of the printer the program prints on, chosen in
// Qt's page setup dialog. They go into the active document's print setup in one undo step, so
// that printing and the preview use them, with or without a printer, and they are saved with the
// document; a page that follows the printer paper takes them too.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

class CKalvenDoc;
class QPrinter;
class QWidget;

// True after OK. The dialog edits the current printer; without one, a printer made for the
// dialog on the document's print setup, so the paper still reaches the document. `document` may
// be null.
bool RunPrintSetupCommand(CKalvenDoc* document, QWidget* parent);

// The printer a page setup dialog edits: the current system printer, else one made into `own`.
QPrinter& PageSetupPrinter(std::unique_ptr<QPrinter>& own);

// The printer's paper as it stands upright, in 0.1 mm; (0, 0) when it names no known size.
std::pair<int32_t, int32_t> PrinterPaperSize(const QPrinter& printer);
