/*
 * Runs one export on an exporter of its own, so no state carries over between calls.
 */
#include "formats/flash/export/flash_export_document.h"

#include "formats/flash/export/flash_export.h"

bool ExportDocumentAsFlash(CKVDocument& document, const std::u16string& path, const FlashExportParams& params,
                           std::u16string& error) {
  CFlashExport exporter;
  return exporter.ExportFlashMovie(path, document, params, &error);
}
