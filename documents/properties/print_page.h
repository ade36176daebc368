// The "Printing" page of the document properties sheet.
#pragma once

#include "documents/properties/doc_prop_page.h"

inline constexpr int32_t kPrintPageTemplateId = 115;

class CPrintPage : public CDocPropPage {
 public:
  CPrintPage();
  ~CPrintPage() override;
};
