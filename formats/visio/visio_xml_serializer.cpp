// The reader's entry points: a whole drawing, the document properties, the stored preview, and
// the end of reading.
#include "formats/visio/visio_xml_serializer.h"

#include "formats/visio/visio_geometry_records.h"
#include "formats/xml/archive/xml_archive.h"

CVisioXmlSerializer::CVisioXmlSerializer() = default;

CVisioXmlSerializer::~CVisioXmlSerializer() = default;

bool CVisioXmlSerializer::Read(CNewXmlArch& archive, CKVDocument* document, CTagTable* table,
                               std::u16string_view element, CKVProgressInterface* progress) {
  return CKVXmlSerializer::Read(archive, document, table, element, progress);
}

bool CVisioXmlSerializer::ReadPreview(CNewXmlArch&, void**, CTagTable*) { return false; }

void CVisioXmlSerializer::AfterRead(CKVProgressInterface* progress) {
  CKVXmlSerializer::AfterRead(progress);
}

void CVisioXmlSerializer::AddWarning(std::string) {}
