#include "app/preferences/page_default.h"

#include "model/base/preferences.h"

namespace {

KVDialogTemplate DefaultPageTemplate() { return {.id = kPageDefaultTemplateId, .caption = u"Default", .cx = 252, .cy = 218, .items = {}}; }

}  // namespace

CPageDefault::CPageDefault(CKVPreferences& settings) : CKVPropertyPage(DefaultPageTemplate()), m_settings(settings) {}

CPageDefault::~CPageDefault() = default;

bool CPageDefault::OnInitDialog() { return CKVPropertyPage::OnInitDialog(); }

void CPageDefault::OnOK() {
  if (!IsInitialised()) return;
}
