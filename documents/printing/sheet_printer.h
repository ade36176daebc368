// Draws one printer sheet of a document: each page (or piece of a page) the print layout puts
// on the sheet, through the printer port, clipped to its place. Printing and the print preview
// draw sheets the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "render/ports/printer_dc.h"

class CKVDocument;
class CKVPrintLayout;
class QPainter;

// The indexes of the pages to print: every page when background pages print on their own,
// else every page that is not a background page.
std::vector<int32_t> BuildPrintPageList(CKVDocument& document, bool backgroundsSeparately);

// Draws sheet `sheetNumber` (from 1) with the painter's origin at the sheet's printable corner
// and one painter unit per printer pixel. With a preview mapping the port draws for the screen.
void PrintSheet(QPainter& painter, CKVDocument& document, const CKVPrintLayout& layout,
                const std::vector<int32_t>& pageList, int32_t sheetNumber,
                const std::optional<KVPreviewMapping>& preview = std::nullopt);
