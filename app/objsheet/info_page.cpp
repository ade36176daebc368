/*
 * Sets up the "Information" page of the shape property sheet.
 */
#include "app/objsheet/info_page.h"

CKVInfoPage::CKVInfoPage() : CKVPropertyPage(KVDialogTemplate{488, u"Information", 250, 138, {}}) {}

void CKVInfoPage::Apply() {}
