/*
 * Finds a page's document sheet by checked cast, null for others.
 */
#include "documents/properties/doc_prop_page.h"

#include "documents/properties/doc_prop_sheet.h"

CDocPropDlg* CDocPropPage::GetDocSheet() const { return dynamic_cast<CDocPropDlg*>(GetSheet()); }
