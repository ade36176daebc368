// The "Advanced" page of the document properties sheet.
#pragma once

#include "documents/properties/doc_prop_page.h"

inline constexpr int32_t kDocAdvancedPageTemplateId = 523;

class CDocAdvancedPage : public CDocPropPage {
 public:
  CDocAdvancedPage();
  ~CDocAdvancedPage() override;
};
