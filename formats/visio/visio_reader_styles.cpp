// Style sheets as named styles of the document, and the inheritance of their cells.
#include "formats/visio/visio_xml_serializer.h"

void CVisioXmlSerializer::BeginStyleSheet(int32_t, const std::u16string*, const std::u16string*,
                                          int32_t, int32_t, int32_t) {}

bool CVisioXmlSerializer::ReadStyleProp(CNewXmlArch&, std::u16string_view) { return true; }

void CVisioXmlSerializer::EndStyleSheet() { CKVXmlSerializer::EndStyleSheet(); }

void CVisioXmlSerializer::EndStyleSheets() { CKVXmlSerializer::EndStyleSheets(); }

void CVisioXmlSerializer::ApplyShapeStyles() {}

void CVisioXmlSerializer::ApplyStyleFormula(CNewParamCell*, std::u16string_view, CKVProperty*,
                                            KVPropertyId, int32_t, CKVPaint*) {}

void CVisioXmlSerializer::ForgetPendingStyleCell(CKVProperty*) {}

void CVisioXmlSerializer::ClearStyleRecords() {}
