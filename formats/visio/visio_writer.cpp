// The write entry of the Visio serializer.
#include "formats/visio/visio_writer.h"

#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "model/document/document.h"

bool CVisioXmlSerializer::Write(CNewXmlArch& archive, CKVDocument* document) {
  // The base Write has to succeed before document is dereferenced below; on either failure the
  // archive is still closed.
  if (!archive.IsOpen() || !CKVXmlSerializer::Write(archive, document)) {
    archive.Close();
    return false;
  }
  CVisioDrawingWriter writer(archive, *document);
  writer.WriteVisioDocument();
  // A failed close makes the whole save fail.
  return archive.Close();
}
