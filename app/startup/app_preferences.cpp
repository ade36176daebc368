#include "app/preferences/app_prefs_sheet.h"
#include "app/startup/kalvenstrom_app.h"
#include "dialogs/base/dialog_ids.h"
#include "platform/settings_store.h"
#include "shell/frame/main_frame.h"
#include "shell/framework/base_document.h"
#include "shell/framework/doc_manager.h"
#include "shell/settings/preferences_registry.h"

bool CKalvenstromApp::RunPreferencesDialog(int32_t firstPage) {
  CAppPrefsDlg sheet(&GetPreferences(), firstPage, m_mainFrame.get());
  if (sheet.DoModal() != kIdOk) return false;
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  // One batch: the settings file is written once, not once a value.
  store.BeginBatch();
  WritePreferences(store, GetPreferences(), m_preferencesExtras, m_settingsReporter);
  if (!store.EndBatch()) m_settingsReporter.ReportFailedWrite(u"the settings file");
  // The backup delay may have changed.
  if (m_mainFrame) m_mainFrame->StartAutoBackupTimer();
  if (m_docManager) {
    for (CBaseDocument* document : m_docManager->GetOpenDocuments()) document->OnPreferencesChanged();
  }
  // The library windows paint on the preferences' background colour.
  for (CKVLibrary* library : m_libraryFiles.OpenLibraries()) m_libraryFiles.Bars().RedrawContent(*library);
  return true;
}
