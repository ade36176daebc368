// The "General" page of the document properties sheet: the document's five descriptive texts.
#pragma once

#include "documents/properties/doc_prop_page.h"

inline constexpr int32_t kGeneralPageTemplateId = 112;

class CGeneralPage : public CDocPropPage {
 public:
  CGeneralPage();
  ~CGeneralPage() override;
};
