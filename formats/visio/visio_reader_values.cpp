// The values of a drawing's cells into the model's cells, and the units they convert by.
#include "formats/visio/visio_xml_serializer.h"

bool CVisioXmlSerializer::SetCellValue(CKVProperty*, const std::u16string*, KVPropertyId,
                                       const std::u16string*, bool) {
  return false;
}

double CVisioXmlSerializer::LengthToModelAlias(double x, bool toModel) {
  return LengthToModel(x, toModel);
}

double CVisioXmlSerializer::ParentYToModel(double y, bool toModel) { return LengthToModel(y, toModel); }

double CVisioXmlSerializer::LengthToModel(double x, bool toModel) {
  return toModel ? x * m_unitsPerInch : x / m_unitsPerInch;
}

double CVisioXmlSerializer::LocalYToModel(double y, bool toModel) { return LengthToModel(y, toModel); }

double CVisioXmlSerializer::ShapeYToModel(double y, bool toModel) { return LengthToModel(y, toModel); }

double CVisioXmlSerializer::TextYToModel(double y, bool toModel) { return LengthToModel(y, toModel); }

double CVisioXmlSerializer::AngleToModel(double angle) { return -angle; }

KVVisioHeights CVisioXmlSerializer::GetHeights() { return {}; }
