// The page chooser of "Delete Page" and "Go to Page": one page of the document, picked by name
// from a list in document order.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <cstdint>

#include "dialogs/base/dialog.h"

class CKVDocument;

inline constexpr int32_t kPageChooseDialogId = 522;
inline constexpr int32_t kPageChooseList = 1216;
// The captions.
inline constexpr int32_t kAppStringDeletePage = 391;
inline constexpr int32_t kAppStringGoToPage = 392;

class CDlgPageOther : public CKVDialog {
 public:
  CDlgPageOther(CKVDocument* document, int32_t captionId, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void OnOK() override;

  // Set by the caller to the current page's index; after OK the chosen one, -1 for none.
  int32_t m_selectedIndex = -1;

 private:
  CKVDocument* m_document;  // not owned
};
