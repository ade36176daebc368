// Foreign data (pictures and embedded objects) and the icons of masters.
#include "formats/visio/visio_xml_serializer.h"

bool CVisioXmlSerializer::ReadForeignData(CNewXmlArch&, std::u16string_view) { return false; }

bool CVisioXmlSerializer::ReadMasterIcon(CNewXmlArch&, CKVMasterObject*) { return false; }
