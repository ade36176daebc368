/*
 * Sets up the "Line" page and keeps its group mask.
 */
#include "app/objsheet/line_page.h"

CKVLinePage::CKVLinePage(int32_t groupMask) : CKVPropertyPage(KVDialogTemplate{486, u"Line", 250, 138, {}}), m_groupMask(groupMask) {}

void CKVLinePage::Apply() {}
