// The "Preferences" sheet: the application's settings record in five pages (Default, Paths,
// View, Save, Advanced). The pages edit a working copy, so Cancel, or an OK a page refuses,
// leaves the record as it was; a successful OK copies every shown page's values into the record.
// Storing the record and telling the windows is the caller's part, once the sheet answers OK.
#pragma once

#include <cstdint>

#include "dialogs/base/property_sheet.h"
#include "model/base/preferences.h"

class CPageAdvanced;
class CPageDefault;
class CPagePaths;
class CPageSave;
class CPageView;

// The pages' places in the sheet.
inline constexpr int32_t kPrefsDefaultPage = 0;
inline constexpr int32_t kPrefsPathsPage = 1;
inline constexpr int32_t kPrefsViewPage = 2;
inline constexpr int32_t kPrefsSavePage = 3;
inline constexpr int32_t kPrefsAdvancedPage = 4;

class CAppPrefsDlg : public CKVPropertySheet {
 public:
  // `settings` is not null and outlives the sheet; `firstPage` is one of the places above.
  CAppPrefsDlg(CKVPreferences* settings, int32_t firstPage, QWidget* parent);
  ~CAppPrefsDlg() override;

  CPageDefault* GetDefaultPage() const { return m_defaultPage; }
  CPagePaths* GetPathsPage() const { return m_pathsPage; }
  CPageView* GetViewPage() const { return m_viewPage; }
  CPageSave* GetSavePage() const { return m_savePage; }
  CPageAdvanced* GetAdvancedPage() const { return m_advancedPage; }

  // The shown pages write the working copy; only when all of them took their values does the
  // copy become the record.
  bool ApplyPages() override;
  // The help topic of the active page: its template id.
  int32_t GetHelpId() const override;

 private:
  CKVPreferences* m_settings;  // not owned
  CKVPreferences m_edited;     // what the pages read and write
  CPageDefault* m_defaultPage = nullptr;  // each owned by the sheet
  CPagePaths* m_pathsPage = nullptr;
  CPageView* m_viewPage = nullptr;
  CPageSave* m_savePage = nullptr;
  CPageAdvanced* m_advancedPage = nullptr;
};
