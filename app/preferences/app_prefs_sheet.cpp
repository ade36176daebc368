/*
 * Runs the preferences pages on a private copy of the settings and writes that copy back once the
 * base sheet has applied its pages. The copy is made before the pages, because each page is handed
 * a reference to it.
 */
#include "app/preferences/app_prefs_sheet.h"

#include <memory>

#include "app/preferences/page_advanced.h"
#include "app/preferences/page_default.h"
#include "app/preferences/page_paths.h"
#include "app/preferences/page_save.h"
#include "app/preferences/page_view.h"
#include "shell/resource_strings.h"

namespace {

template <class Page>
Page* AddPrefsPage(CKVPropertySheet& sheet, CKVPreferences& settings) {
  return static_cast<Page*>(sheet.AddPage(std::make_unique<Page>(settings)));
}

}  // namespace

CAppPrefsDlg::CAppPrefsDlg(CKVPreferences* settings, int32_t firstPage, QWidget* parent)
    : CKVPropertySheet(LoadResourceString(kResourceStringPreferences), parent, firstPage),
      m_settings(settings),
      m_edited(*settings) {
  // The order of these calls gives the pages their places, so it must match the kPrefs constants.
  m_defaultPage = AddPrefsPage<CPageDefault>(*this, m_edited);
  m_pathsPage = AddPrefsPage<CPagePaths>(*this, m_edited);
  m_viewPage = AddPrefsPage<CPageView>(*this, m_edited);
  m_savePage = AddPrefsPage<CPageSave>(*this, m_edited);
  m_advancedPage = AddPrefsPage<CPageAdvanced>(*this, m_edited);
  HideApplyButton();
}

CAppPrefsDlg::~CAppPrefsDlg() = default;

bool CAppPrefsDlg::ApplyPages() {
  if (!CKVPropertySheet::ApplyPages()) return false;
  *m_settings = m_edited;
  return true;
}

int32_t CAppPrefsDlg::GetHelpId() const {
  // Without an active page the sheet's own topic is used.
  if (const CKVPropertyPage* page = GetActivePage()) return page->GetTemplateId();
  return CKVPropertySheet::GetHelpId();
}
