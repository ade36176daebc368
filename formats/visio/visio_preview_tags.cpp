/*
 * Registers the document properties and, nested in them, the preview picture, and aborts the
 * archive's read from either end handler. Only the picture is registered to keep its content,
 * since that is what gets decoded.
 */
#include "formats/visio/visio_preview_tags.h"

#include "formats/xml/archive/xml_archive.h"

bool CVisioPreviewTags::RegisterVisioPreviewTags() {
  const bool properties = AddTag("DocumentProperties", "NULL",
                                 BindTagHandlers<CVisioPreviewTags>(
                                     this, nullptr, &CVisioPreviewTags::OnDocumentPropertiesEnd),
                                 0);
  const bool preview = AddTag("PreviewPicture", "DocumentProperties",
                              BindTagHandlers<CVisioPreviewTags>(
                                  this, nullptr, &CVisioPreviewTags::OnPreviewPictureEnd),
                              CNewParamCell::kKeepAll);
  return properties && preview;
}

bool CVisioPreviewTags::OnPreviewPictureEnd(std::u16string_view name) {
  // The picture is read before the abort, and the result tells whether that reading worked, not
  // how the parse ended.
  const bool read = OnPreviewEnd(name);
  if (CNewXmlArch* archive = GetArchive()) archive->Abort();
  return read;
}

bool CVisioPreviewTags::OnDocumentPropertiesEnd(std::u16string_view /*name*/) {
  if (CNewXmlArch* archive = GetArchive()) archive->Abort();
  return true;
}
