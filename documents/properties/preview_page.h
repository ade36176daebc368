// The "Preview" page of the document properties sheet.
#pragma once

#include "documents/properties/doc_prop_page.h"

inline constexpr int32_t kPreviewPageTemplateId = 18903;

class CPreviewPage : public CDocPropPage {
 public:
  CPreviewPage();
  ~CPreviewPage() override;
};
