#include "app/preferences/page_save.h"

#include "model/base/preferences.h"

namespace {

KVDialogTemplate SavePageTemplate() { return {.id = kPageSaveTemplateId, .caption = u"Save", .cx = 252, .cy = 218, .items = {}}; }

}  // namespace

CPageSave::CPageSave(CKVPreferences& settings) : CKVPropertyPage(SavePageTemplate()), m_settings(settings) {}

CPageSave::~CPageSave() = default;

bool CPageSave::OnInitDialog() { return CKVPropertyPage::OnInitDialog(); }

void CPageSave::OnOK() {
  if (!IsInitialised()) return;
}
