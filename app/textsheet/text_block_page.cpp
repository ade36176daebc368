/*
 * Sets up the Text Block page and forgets its pending changes after an apply, clearing the
 * modified mark if there were any.
 */
#include "app/textsheet/text_block_page.h"

#include "dialogs/base/dialog_template.h"

CKVTextBlockPage::CKVTextBlockPage() : CKVPropertyPage(KVDialogTemplate{.id = 18902, .caption = u"Text Block", .cx = 253, .cy = 173, .items = {}}) {}

CKVTextBlockPage::~CKVTextBlockPage() = default;

void CKVTextBlockPage::AfterApply() {
  const bool changed = m_changeFlags != 0;
  m_changeFlags = 0;
  if (changed) SetModified(false);
}
