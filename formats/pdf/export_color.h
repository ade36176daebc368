// A colour word of the model as the writers take it.
#pragma once

#include "formats/pdf/export_records.h"
#include "model/base/color/color.h"

// CMYK words give their four percentages as 0..1 with mode CMYK; RGB words and palette entries
// (looked up in `table`; without one, the grey of the index) give 0..1 components. A word of
// no colour, or one of the reserved kind, gives black.
ExportColor ToExportColor(const KV_COLOR& color, const KVColorTable* table);

class ExportDevice;

// The document's colour table, which palette colours are looked up in; none without a document.
const KVColorTable* ExportColorTable(ExportDevice& device);
