#include "app/preferences/page_paths.h"

#include "model/base/preferences.h"

namespace {

KVDialogTemplate PathsPageTemplate() { return {.id = kPagePathsTemplateId, .caption = u"Paths", .cx = 252, .cy = 218, .items = {}}; }

}  // namespace

CPagePaths::CPagePaths(CKVPreferences& settings) : CKVPropertyPage(PathsPageTemplate()), m_settings(settings) {}

CPagePaths::~CPagePaths() = default;

bool CPagePaths::OnInitDialog() { return CKVPropertyPage::OnInitDialog(); }

void CPagePaths::OnOK() {
  if (!IsInitialised()) return;
}
