/*
 * Finds a document's tables through the context its archive carries.
 */
#include "model/cells/objects/archive_tables.h"

#include "storage/archive_context.h"
#include "storage/bin_arch.h"

CKVArchiveTables* ArchiveTables(const CKVBinArch& archive) {
  return archive.GetContextAs<CKVArchiveTables>();
}
