#include "app/preferences/page_advanced.h"

#include "model/base/preferences.h"

namespace {

KVDialogTemplate AdvancedPageTemplate() { return {.id = kPageAdvancedTemplateId, .caption = u"Advanced", .cx = 252, .cy = 218, .items = {}}; }

}  // namespace

CPageAdvanced::CPageAdvanced(CKVPreferences& settings) : CKVPropertyPage(AdvancedPageTemplate()), m_settings(settings) {}

CPageAdvanced::~CPageAdvanced() = default;

bool CPageAdvanced::OnInitDialog() { return CKVPropertyPage::OnInitDialog(); }

void CPageAdvanced::OnOK() {
  if (!IsInitialised()) return;
}
