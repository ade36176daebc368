// A shape's cell sections: transform, one-dimensional ends, behaviour, protection, text
// transform, line, fill, group properties, hyperlinks, geometry, connection points, custom
// properties and controls.
#include "formats/visio/visio_xml_serializer.h"

bool CVisioXmlSerializer::ReadXForm(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::ReadXForm1D(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::ReadMisc(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::ReadProtection(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::ReadTextXForm(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::ReadLine(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::ReadFill(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::ReadGroupProps(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::ReadHyperlink(CNewXmlArch&, std::u16string_view) { return true; }

void CVisioXmlSerializer::ResolvePageLinks() {}

bool CVisioXmlSerializer::BeginGeometry(CNewXmlArch&, std::u16string_view) { return false; }

bool CVisioXmlSerializer::BeginGeometryRow(CNewXmlArch&, std::u16string_view) { return false; }

bool CVisioXmlSerializer::EndGeometry(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::EndGeometryRow(CNewXmlArch&, std::u16string_view) { return true; }

CKVConnectionRow* CVisioXmlSerializer::GetConnectionRow(int32_t index) {
  return CKVXmlSerializer::GetConnectionRow(index);
}

CKVConnectionRow* CVisioXmlSerializer::GetConnectionRowById(int32_t) { return nullptr; }

bool CVisioXmlSerializer::ReadConnectionRow(CNewXmlArch&, CKVConnectionRow*, std::u16string_view) {
  return true;
}

bool CVisioXmlSerializer::ReadCustomProp(CNewXmlArch&, CKVCustomProp*, std::u16string_view) {
  return true;
}

bool CVisioXmlSerializer::ReadControlRow(CNewXmlArch&, CKVControlRow*, std::u16string_view) {
  return true;
}

void CVisioXmlSerializer::KeepReadValues(CKVPaint*) {}
