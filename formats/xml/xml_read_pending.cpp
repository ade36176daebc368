// Reading operations whose elements are gathered but not yet turned into the model: object
// sections, text and styles, document settings and tables, resources
// and embedded data. Each leaves its values in the slots and builds nothing yet.
#include "formats/xml/xml_arch.h"

// The cast to void evaluates nothing; it marks the parameter as used, which keeps the compiler
// from warning about it. The slots are neither read nor cleared here.
void CKVXmlArch::ReadTextTransform(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadCustomPropRow(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadParagraphRow(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadCharacterRow(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadShapeTextBlock(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadShapeText(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadTabRow(CKVXmlSlotTable& slots) {
  (void)slots;
}

// This and the other ReadDefault... methods leave the defaults the document already has as they
// are, whatever the slots hold.
void CKVXmlArch::ReadDefaultSettings(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadDefaultLinePen(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadDefaultFill(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadDefaultShadow(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadDefaultParagraph(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadDefaultCharacter(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadDefaultTextBlock(CKVXmlSlotTable& slots) {
  (void)slots;
}

// No style is created or remembered here, so the ReadStyle... methods below have no current style
// to rely on.
void CKVXmlArch::BeginStyle(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadStyleLinePen(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadStyleLineEnds(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadStyleFill(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadStyleShadow(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadStyleParagraph(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadStyleCharacter(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadStyleTextBlock(CKVXmlSlotTable& slots) {
  (void)slots;
}

// The slot's text is not converted to a number, so an empty or malformed value has no effect here.
void CKVXmlArch::ReadBuildNumberCreated(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadBuildNumberEdited(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadDocumentTitle(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadDocumentSubject(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadDocumentAuthor(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadDocumentCompany(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadDocumentDesc(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadDocumentSettings(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadPageSettings(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadExportSettings(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadPrintSetup(CKVXmlSlotTable& slots) {
  (void)slots;
}

// Adds no entry, and neither do the font and hyperlink methods below, so repeated elements cannot
// produce duplicates here.
void CKVXmlArch::ReadColorEntry(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadFontEntry(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadHyperlinkEntry(CKVXmlSlotTable& slots) {
  (void)slots;
}

// The decoded payload comes beside the slots and not through them. An absent payload, an empty one
// and a filled one all have the same outcome.
void CKVXmlArch::ReadPreviewPicture(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable& slots) {
  (void)data;
  (void)slots;
}

// Keeps no note of the resource that begins, so the four payload methods below share no state with
// it.
void CKVXmlArch::BeginResource(CKVXmlSlotTable& slots) {
  (void)slots;
}

void CKVXmlArch::ReadRasterResource(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable& slots) {
  (void)data;
  (void)slots;
}

void CKVXmlArch::ReadPictResource(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable& slots) {
  (void)data;
  (void)slots;
}

void CKVXmlArch::ReadVectorResource(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable& slots) {
  (void)data;
  (void)slots;
}

void CKVXmlArch::ReadMetafileResource(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable& slots) {
  (void)data;
  (void)slots;
}

void CKVXmlArch::ReadOleData(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable& slots) {
  (void)data;
  (void)slots;
}

// Takes the id as text, without parsing it or looking it up, so any string is accepted. The view
// is not kept, so the caller's buffer need only last for the call.
void CKVXmlArch::BindPictureResource(std::string_view resourceId) {
  (void)resourceId;
}

// Changes no state, so it may be called at any point and any number of times.
void CKVXmlArch::AddPendingResources() {}
