/*
 * Looks up cells by name in an archive; the lookup VisioArchiveCells returns holds the archive by
 * reference, so the archive must outlive it.
 */
#include "formats/visio/visio_archive_cells.h"

#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/sax/xml_param_cell.h"

const std::u16string* VisioCellText(CNewXmlArch& archive, std::u16string_view name) {
  const CNewParamCell* cell = archive.GetCell(name);
  return cell != nullptr ? &cell->GetText() : nullptr;
}

KVVisioCellLookup VisioArchiveCells(CNewXmlArch& archive) {
  return [&archive](std::u16string_view name) { return VisioCellText(archive, name); };
}
