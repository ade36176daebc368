// The tag set that reads nothing of a Visio XML drawing but its stored preview picture: only the
// document properties and their preview are known, and the read ends as soon as either closes,
// so the drawing after them is never parsed.
#pragma once

#include <string_view>

#include "formats/xml/sax/xml_common_tags.h"

class CVisioPreviewTags : public CCommonTags {
 public:
  using CCommonTags::CCommonTags;

  bool RegisterTags() override { return RegisterVisioPreviewTags(); }
  bool IsValid() const override { return true; }
  bool RegisterVisioPreviewTags();

  bool OnPreviewPictureEnd(std::u16string_view name);
  bool OnDocumentPropertiesEnd(std::u16string_view name);
};
