// The script editor's Print and Print Preview through the program's printing: the current
// printer, or (without one, when the user agrees) a PDF file; the preview in a window of its own.
#pragma once

class CKVRichEditView;

// Makes the editor's print commands reach this printing.
void InstallScriptPrinting();
// True when the editor's text was printed (or written to the chosen PDF file).
bool PrintScriptText(CKVRichEditView& view);
// The preview window of the editor's pages; null when nothing can be shown.
class QWidget;
QWidget* ShowScriptPrintPreview(CKVRichEditView& view);
