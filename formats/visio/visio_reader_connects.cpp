// Connects: a page's connectors glued to the shapes and points they name.
#include "formats/visio/visio_xml_serializer.h"

bool CVisioXmlSerializer::ReadConnect(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::GlueConnect(int32_t, int32_t, const std::u16string&, int32_t,
                                      const std::u16string&, int32_t) {
  return false;
}
