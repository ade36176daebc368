// The text sheet's "Paragraph" page: indents, spacing and alignment of the paragraphs.
#pragma once

#include <cstdint>

#include "dialogs/base/property_sheet.h"

class CKVParagraphPage : public CKVPropertyPage {
 public:
  CKVParagraphPage();
  ~CKVParagraphPage() override;

  // After Apply Now: the values count as unchanged again.
  void AfterApply();
  uint32_t GetChangeFlags() const { return m_changeFlags; }

 private:
  uint32_t m_changeFlags = 0;
};
