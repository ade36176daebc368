/*
 * Sets up the Tabs page and resets its change flags after an apply, touching the modified mark
 * only if some were set.
 */
#include "app/textsheet/tab_stops_page.h"

#include "dialogs/base/dialog_template.h"

CTabPage::CTabPage() : CKVPropertyPage(KVDialogTemplate{.id = 505, .caption = u"Tabs", .cx = 253, .cy = 173, .items = {}}) {}

CTabPage::~CTabPage() = default;

void CTabPage::AfterApply() {
  const bool changed = m_changeFlags != 0;
  m_changeFlags = 0;
  if (changed) SetModified(false);
}
