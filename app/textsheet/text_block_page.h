// The text sheet's "Text Block" page: margins, vertical alignment and background of the text block.
#pragma once

#include <cstdint>

#include "dialogs/base/property_sheet.h"

class CKVTextBlockPage : public CKVPropertyPage {
 public:
  CKVTextBlockPage();
  ~CKVTextBlockPage() override;

  // After Apply Now: the values count as unchanged again.
  void AfterApply();
  uint32_t GetChangeFlags() const { return m_changeFlags; }

 private:
  uint32_t m_changeFlags = 0;
};
