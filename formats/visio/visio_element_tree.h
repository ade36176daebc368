// The Visio XML vocabulary as the reader sees it: every element of a .vdx drawing, the elements
// it may stand under and the default attributes its cell starts from. Each element name has one
// entry, whose handlers and defaults are those of its first registration wherever it stands.
#pragma once

#include <string_view>

#include "formats/xml/sax/xml_common_tags.h"

class CVisioTags : public CCommonTags {
 public:
  using CCommonTags::CCommonTags;

  bool RegisterTags() override { return RegisterVisioTags(); }
  bool IsValid() const override { return true; }

  // Builds the whole tree into an empty tag set; true when every addition succeeded.
  bool RegisterVisioTags();

 protected:
  // The handlers an element is first registered with: the shared ones for the document's
  // structure, none yet for the rest.
  virtual CTagDelegate DelegateFor(std::string_view name);
};
