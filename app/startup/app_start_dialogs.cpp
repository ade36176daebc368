// Template Gallery... and Control Panel... as the application runs them.
#include <algorithm>
#include <filesystem>

#include "app/startdlg/start_commands.h"
#include "app/startdlg/template_catalog.h"
#include "app/startup/kalvenstrom_app.h"
#include "platform/settings_store.h"
#include "shell/frame/main_frame.h"
#include "shell/framework/doc_manager.h"
#include "shell/settings/preferences_registry.h"
#include "shell/settings/settings_sections.h"
#include "shell/settings/settings_value_reading.h"

namespace {

// Where the start screen's support button writes to, unless the settings name another address.
constexpr char16_t kDefaultSupportAddress[] = u"support@kalvenstrom.example";

bool IsTemplatePath(const std::u16string& path) {
  std::u16string ending = std::filesystem::path(path).extension().u16string();
  for (char16_t& c : ending) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return ending == kTemplateExtension;
}

class KVAppStartHost : public CKVStartHost {
 public:
  explicit KVAppStartHost(CKalvenstromApp& app) : m_app(app) {}
  QWidget* DialogParent() override { return m_app.GetMainFrame(); }
  std::u16string TemplatesFolder() override { return m_app.GetTemplatesFolder(); }
  std::vector<std::u16string> RecentFiles() override { return m_app.GetRecentFiles().paths(); }
  bool UseStartupDialog() override { return m_app.GetPreferences().m_startupDialog != 0; }
  void SetUseStartupDialog(bool on) override {
    m_changed |= UseStartupDialog() != on;
    m_app.GetPreferences().m_startupDialog = on ? 1 : 0;
  }
  std::u16string StartTemplatePage() override { return m_app.GetPreferencesExtras().startTemplatePage; }
  void SetStartTemplatePage(const std::u16string& category) override {
    m_changed |= StartTemplatePage() != category;
    m_app.GetPreferencesExtras().startTemplatePage = category;
  }
  void RunCommand(uint32_t id) override { m_app.RunCommand(static_cast<int32_t>(id)); }
  void OpenDocument(const std::u16string& path) override {
    // What a template makes is a new drawing: the template itself is no file the user worked on,
    // and stays out of the recent files.
    // A template that cannot be read was told to the user by the document's reading already; a
    // second attempt would only tell it again.
    if (IsTemplatePath(path) && m_app.GetDocManager() != nullptr) {
      m_app.GetDocManager()->OpenDocumentFile(std::filesystem::path(path), false);
      return;
    }
    m_app.OpenDocumentFile(path, true);
  }
  std::u16string SupportAddress() override {
    return kvsettings::ReadTextSetting(kvplatform::CurrentUserSettings(), kvsettings::kPrefsViewKey, u"SupportEMail",
                                       kMaxPreferenceTextLength)
        .value_or(kDefaultSupportAddress);
  }
  void OpenLink(const std::u16string& address) override { m_app.OpenLink(address); }

  // The changed settings are written at once, as the preferences sheet writes its own.
  void SaveChanges() {
    if (!m_changed) return;
    kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
    store.BeginBatch();
    WritePreferences(store, m_app.GetPreferences(), m_app.GetPreferencesExtras(), m_app.GetSettingsReporter());
    if (!store.EndBatch()) m_app.GetSettingsReporter().ReportFailedWrite(u"the settings file");
  }

 private:
  CKalvenstromApp& m_app;
  bool m_changed = false;
};

}  // namespace

std::u16string CKalvenstromApp::GetTemplatesFolder() {
  std::u16string folder;
  if (!GetPreferences().m_templatesFolder.empty()) MakeAbsolutePath(folder, GetPreferences().m_templatesFolder);
  return folder;
}

void CKalvenstromApp::OnTemplateGallery() {
  KVAppStartHost host(*this);
  ::RunTemplateGallery(host);
  host.SaveChanges();
}

void CKalvenstromApp::OnControlPanel() {
  KVAppStartHost host(*this);
  ::RunStartDialog(host);
  host.SaveChanges();
}
