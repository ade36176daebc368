// A colour word of the model as the writers take it.
#pragma once

#include "formats/pdf/export_records.h"
#include "model/base/color/color.h"

// CMYK words give their four percentages as 0..1 with mode CMYK; RGB words and palette entries
// (looked up in `table`; without one, the grey of the index) give 0..1 components. A word of
// no colour, or one of the reserved kind, gives black.
ExportColor ToExportColor(const KV_COLOR& color, const KVColorTable* table);

class CKVDocument;
class ExportDevice;

// A gradient colour as the gradient entries hold it: RGB components 0 to 255, looked up in the
// document's colour table; no colour is white.
ExportColor ExportGradientColor(const KV_COLOR* color, CKVDocument* document);

// The document's colour table, which palette colours are looked up in; none without a document.
const KVColorTable* ExportColorTable(ExportDevice& device);
