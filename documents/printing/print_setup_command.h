// Print Page Setup: the paper (and orientation) of the printer the program prints on, chosen in
// Qt's page setup dialog. A document whose page follows the printer paper takes the chosen paper
// in one undo step.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

class CKalvenDoc;
class QPrinter;
class QWidget;

// True after OK. The dialog edits the current printer; without one, a printer made for the
// dialog, so the paper still reaches the document. `document` may be null.
bool RunPrintSetupCommand(CKalvenDoc* document, QWidget* parent);

// The printer a page setup dialog edits: the current system printer, else one made into `own`.
QPrinter& PageSetupPrinter(std::unique_ptr<QPrinter>& own);

// The printer's paper as it stands upright, in 0.1 mm; (0, 0) when it names no known size.
std::pair<int32_t, int32_t> PrinterPaperSize(const QPrinter& printer);
