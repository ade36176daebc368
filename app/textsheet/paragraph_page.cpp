/*
 * Sets up the Paragraph page and, after an apply, drops its pending change flags together with the
 * modified mark.
 */
#include "app/textsheet/paragraph_page.h"

#include "dialogs/base/dialog_template.h"

CKVParagraphPage::CKVParagraphPage() : CKVPropertyPage(KVDialogTemplate{.id = 18901, .caption = u"Paragraph", .cx = 253, .cy = 173, .items = {}}) {}

CKVParagraphPage::~CKVParagraphPage() = default;

void CKVParagraphPage::AfterApply() {
  const bool changed = m_changeFlags != 0;
  m_changeFlags = 0;
  if (changed) SetModified(false);
}
