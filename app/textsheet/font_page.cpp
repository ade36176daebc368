/*
 * Sets up the Font property page, remembers the document it is loaded with, and leaves
 * initialisation and page switching to the base page.
 */
#include "app/textsheet/font_page.h"

#include "dialogs/base/dialog_template.h"
#include "dialogs/styles/color_combo_box.h"

CKVFontPage::CKVFontPage() : CKVPropertyPage(KVDialogTemplate{.id = 18900, .caption = u"Font", .cx = 253, .cy = 173, .items = {}}) {}

CKVFontPage::~CKVFontPage() = default;

void CKVFontPage::Load(const CKVCharacterRow&, uint32_t, CKVDocument* document) { m_document = document; }
bool CKVFontPage::OnInitDialog() { return CKVPropertyPage::OnInitDialog(); }
bool CKVFontPage::OnKillActive() { return CKVPropertyPage::OnKillActive(); }
void CKVFontPage::AfterApply() {
  // Read before the reset, so that the modified mark is cleared only when changes were pending.
  const bool changed = m_changeFlags != 0;
  m_changeFlags = 0;
  if (changed) SetModified(false);
}
