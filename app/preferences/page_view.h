// The "View" page of the Preferences sheet.
#pragma once

#include "dialogs/base/property_sheet.h"

class CKVPreferences;

inline constexpr int32_t kPageViewTemplateId = 18906;

// Every preferences page works on the record it is given (the sheet's working copy): it shows
// the record's values when first shown (OnInitDialog), checks what was typed when left
// (OnKillActive, which keeps the page active on a refusal) and writes the record only in OnOK,
// which the sheet calls for pages that were shown, after their checks passed.
class CPageView : public CKVPropertyPage {
 public:
  explicit CPageView(CKVPreferences& settings);
  ~CPageView() override;

  bool OnInitDialog() override;
  void OnOK() override;

 private:
  CKVPreferences& m_settings;
};
