/*
 * Sets up the "Fill & Shadow" page and keeps its mask.
 */
#include "app/objsheet/fill_page.h"

CKVFillPage::CKVFillPage(int32_t groupMask) : CKVPropertyPage(KVDialogTemplate{490, u"Fill && Shadow", 250, 138, {}}), m_groupMask(groupMask) {}

void CKVFillPage::Apply() {}
