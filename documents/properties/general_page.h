// The "General" page of the document properties sheet: the document's five descriptive texts,
// shown from the sheet's copies and written back by the sheet in the order title, subject,
// author, company, description.
#pragma once

#include "documents/properties/doc_prop_page.h"

inline constexpr int32_t kGeneralPageTemplateId = 112;
inline constexpr int32_t kGeneralTitleEdit = 1041;
inline constexpr int32_t kGeneralSubjectEdit = 1042;
inline constexpr int32_t kGeneralAuthorEdit = 1024;
inline constexpr int32_t kGeneralCompanyEdit = 1025;
inline constexpr int32_t kGeneralDescriptionEdit = 1026;

class CGeneralPage : public CDocPropPage {
 public:
  CGeneralPage();
  ~CGeneralPage() override;

  bool OnInitDialog() override;
  // Takes the edits into the sheet's texts; the page refuses nothing.
  bool ValidateValues() override;
  void ApplyToDocument(CKalvenDoc& document) override;
};
