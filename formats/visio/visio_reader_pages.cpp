// Document settings, print setup, the colour table, pages' sheets and layers.
#include "formats/visio/visio_xml_serializer.h"

bool CVisioXmlSerializer::ReadDocumentSettings(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::ReadPrintSetup(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::SetColorEntry(int32_t, std::u16string_view) { return false; }

CKVLayer* CVisioXmlSerializer::GetLayer(int32_t) { return nullptr; }

bool CVisioXmlSerializer::ReadLayer(CNewXmlArch&, CKVLayer*, std::u16string_view) { return true; }

bool CVisioXmlSerializer::ReadLayerMember(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::ReadPageProps(CNewXmlArch&) { return true; }

bool CVisioXmlSerializer::ReadPageLayout(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::ReadRulerGrid(CNewXmlArch&, std::u16string_view) { return true; }

void CVisioXmlSerializer::StartPageRecord(CKVPage*) {}

void CVisioXmlSerializer::HarmonizePages() {}

void CVisioXmlSerializer::SetDocumentPageSize(double, double) {}
