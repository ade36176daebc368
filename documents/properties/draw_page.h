// The "Page" page of the document properties sheet: how the drawing page gets its size, its orientation, and a miniature of how it falls on printer sheets.
#pragma once

#include "documents/properties/doc_prop_page.h"

inline constexpr int32_t kDrawPageTemplateId = 110;

class CDrawPage : public CDocPropPage {
 public:
  CDrawPage();
  ~CDrawPage() override;
};
