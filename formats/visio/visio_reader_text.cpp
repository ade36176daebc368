// A shape's text: character, paragraph and tab rows, the text block, runs and fields.
#include "formats/visio/visio_xml_serializer.h"

void CVisioXmlSerializer::BeginText() {}

bool CVisioXmlSerializer::ReadCharRow(CNewXmlArch&, CKVCharacterRow*, std::u16string_view) {
  return true;
}

bool CVisioXmlSerializer::ReadParaRow(CNewXmlArch&, CKVParagraphRow*, std::u16string_view) {
  return true;
}

bool CVisioXmlSerializer::ReadTextBlock(CNewXmlArch&, CKVTextBlockFormat*, std::u16string_view) {
  return true;
}

bool CVisioXmlSerializer::ReadTab(CNewXmlArch&, CKVTabStop*, std::u16string_view) { return true; }

bool CVisioXmlSerializer::ReadTextRun(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::ReadField(CNewXmlArch&, std::u16string_view) { return true; }

void CVisioXmlSerializer::MarkCharRowDeleted(int32_t) {}

void CVisioXmlSerializer::MarkParaRowDeleted(int32_t) {}

void CVisioXmlSerializer::FinishShapeText(const VisioShapeContext&, const CVisioShape*) {}
