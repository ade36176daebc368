#include "app/preferences/page_view.h"

#include "model/base/preferences.h"

namespace {

KVDialogTemplate ViewPageTemplate() { return {.id = kPageViewTemplateId, .caption = u"View", .cx = 252, .cy = 218, .items = {}}; }

}  // namespace

CPageView::CPageView(CKVPreferences& settings) : CKVPropertyPage(ViewPageTemplate()), m_settings(settings) {}

CPageView::~CPageView() = default;

bool CPageView::OnInitDialog() { return CKVPropertyPage::OnInitDialog(); }

void CPageView::OnOK() {
  if (!IsInitialised()) return;
}
