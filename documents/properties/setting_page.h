// The "Settings" page of the document properties sheet.
#pragma once

#include "documents/properties/doc_prop_page.h"

inline constexpr int32_t kSettingPageTemplateId = 114;

class CSettingPage : public CDocPropPage {
 public:
  CSettingPage();
  ~CSettingPage() override;
};
