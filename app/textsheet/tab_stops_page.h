// The text sheet's "Tabs" page: the tab stops of the paragraphs.
#pragma once

#include <cstdint>

#include "dialogs/base/property_sheet.h"

class CTabPage : public CKVPropertyPage {
 public:
  CTabPage();
  ~CTabPage() override;

  // After Apply Now: the values count as unchanged again.
  void AfterApply();
  uint32_t GetChangeFlags() const { return m_changeFlags; }

 private:
  uint32_t m_changeFlags = 0;
};
