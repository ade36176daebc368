// The script editor's Print and Print Preview through the program's printing: the current
// printer, or (without one, when the user agrees) a PDF file; the preview in a window of its own.
#pragma once

class CKVRichEditView;

// Makes the editor's print commands reach this printing.
void InstallScriptPrinting();
// True when the editor's text was printed (or written to the chosen PDF file).
bool PrintScriptText(CKVRichEditView& view);
class QWidget;
// The preview window of the editor's pages; null when nothing can be shown.
QWidget* ShowScriptPrintPreview(CKVRichEditView& view);
// The page setup on the printer the program prints on, with the editor's margins; after OK the
// editor prints with the margins chosen. True after OK.
bool RunScriptPageSetup(CKVRichEditView& view);
