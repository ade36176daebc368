/*
 * Copies into one record, allocated on first use and overwritten afterwards.
 */
#include "formats/export/image_export_options.h"

void KVKeptImageExportOptions::Keep(const KVImageSizeRecord* record) {
  if (record == nullptr) return;
  if (!m_kept) m_kept = std::make_unique<KVImageSizeRecord>();
  *m_kept = *record;
}
