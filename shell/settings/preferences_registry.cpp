#include "shell/settings/preferences_registry.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/base/preferences.h"
#include "platform/settings_store.h"
#include "shell/settings/settings_sections.h"
#include "shell/settings/settings_value_reading.h"
#include "shell/settings/settings_write_reporter.h"

namespace {

using kvplatform::SettingsStore;
using kvplatform::SettingValue;

constexpr int32_t kAngleUnitRadians = 13;
constexpr int32_t kAngleUnitDegrees = 14;

// One walk over the table of fields, shared by the reader and the writer so both keep one order.
// The record is const for the writer and mutable for the reader.
template <typename Preferences, typename Extras, typename Visitor>
void VisitPreferenceFields(Preferences& p, Extras& extras, Visitor& v) {
  using namespace kvsettings;
  v.Flag(kPrefsDefaultKey, u"UsingTempl", p.m_useTemplate);
  v.Text(kPrefsDefaultKey, u"TemplFileName", p.m_templateFile);
  v.Number(kPrefsDefaultKey, u"MeasureUnit", p.m_measureUnit);
  v.AngleUnit(kPrefsDefaultKey, u"MeasureUnitAngle", p.m_angleUnit);
  v.Number(kPrefsDefaultKey, u"SnapSens", p.m_snapSensitivity);
  v.Number(kPrefsDefaultKey, u"PageSizeType", p.m_pageSizeKind);
  v.Number(kPrefsDefaultKey, u"PagePredefSizeIndx", p.m_predefinedPageSize);
  v.Text(kPrefsDefaultKey, u"PageCustSizeX", p.m_customPageWidth);
  v.Text(kPrefsDefaultKey, u"PageCustSizeY", p.m_customPageHeight);

  v.Text(kPrefsPathKey, u"PathDocs", p.m_documentsFolder);
  v.Text(kPrefsPathKey, u"PathTempls", p.m_templatesFolder);
  v.Text(kPrefsPathKey, u"PathLibs", p.m_librariesFolder);
  v.Text(kPrefsPathKey, u"PathHelp", p.m_helpFolder);
  v.Text(kPrefsPathKey, u"PathBrowser", p.m_browser);
  v.Text(kPrefsPathKey, u"PathSearcher", p.m_searchPage);

  v.Flag(kPrefsViewKey, u"UseStartupDlg", p.m_startupDialog);
  v.Flag(kPrefsViewKey, u"UseLibTips", p.m_libraryTips);
  v.Flag(kPrefsViewKey, u"UseShapeTips", p.m_shapeTips);
  v.Flag(kPrefsViewKey, u"UseCtrlTips", p.m_controlTips);
  v.Number(kPrefsViewKey, u"GreekPoints", p.m_greekingSize);
  v.Flag(kPrefsViewKey, u"UseAutoZoom", p.m_autoZoom);
  v.Number(kPrefsViewKey, u"AutoZoomPoints", p.m_autoZoomSize);
  v.Colour(kPrefsViewKey, u"ColorPageFore", p.m_pageColor);
  v.Colour(kPrefsViewKey, u"ColorPageBack", p.m_pageBackground);
  v.Colour(kPrefsViewKey, u"ColorGrid", p.m_gridColor);
  v.Colour(kPrefsViewKey, u"ColorLibBack", p.m_libraryBackground);
  v.Colour(kPrefsViewKey, u"ColorLibText", p.m_libraryText);
  v.Flag(kPrefsViewKey, u"UseWndDock", p.m_dockingWindows);
  v.Flag(kPrefsViewKey, u"UseAutoScroll", p.m_autoScroll);
  v.Flag(kPrefsViewKey, u"UseWysywygFonts", p.m_trueSizeFonts);
  v.Flag(kPrefsViewKey, u"MarkTextLinks", p.m_markTextLinks);
  v.Flag(kPrefsViewKey, u"SmartToolSwitching", p.m_smartToolSwitching);
  v.Text(kPrefsViewKey, u"StartTemplatePage", extras.startTemplatePage);
  v.ReadOnlyFlag(kPrefsViewKey, u"UseWYSIWYG", extras.useWysiwyg);

  v.Flag(kPrefsSaveKey, u"UseAutoBackup", p.m_autoBackup);
  v.Number(kPrefsSaveKey, u"BackupDelay", p.m_backupDelay);
  v.Flag(kPrefsSaveKey, u"XMLSaveWarn", p.m_warnOnXmlSave);
  v.Flag(kPrefsSaveKey, u"XMLOpenWarn", p.m_warnOnXmlOpen);
  v.Number(kPrefsSaveKey, u"SaveDefFormat", p.m_defaultSaveFormat);
  v.Flag(kPrefsSaveKey, u"SaveWorkspaceWithDoc", p.m_saveWorkspace);
  v.Flag(kPrefsSaveKey, u"UseLogFile", p.m_logFile);
  v.Text(kPrefsSaveKey, u"LogFileName", p.m_logFileName);

  v.Flag(kPrefsAdvancedKey, u"BasicOutWnd", p.m_scriptOutputWindow);
  v.Flag(kPrefsAdvancedKey, u"EnablePlugins", p.m_plugIns);
  v.Flag(kPrefsAdvancedKey, u"EnableAutorun", p.m_autoRunScripts);
  v.Flag(kPrefsAdvancedKey, u"EnableEditor", p.m_scriptEditor);
  v.Flag(kPrefsAdvancedKey, u"EnableExtFiles", p.m_externalFiles);
  v.Text(kPrefsAdvancedKey, u"BasicFont", p.m_scriptFont);
  v.Number(kPrefsAdvancedKey, u"BasicFontSize", p.m_scriptFontSize);
}

class PreferenceFieldReader {
 public:
  explicit PreferenceFieldReader(const SettingsStore& store) : m_store(store) {}

  void Flag(std::u16string_view key, std::u16string_view name, uint8_t& field) {
    if (auto value = Dword(key, name)) field = *value != 0 ? 1 : 0;
  }
  void ReadOnlyFlag(std::u16string_view key, std::u16string_view name, bool& field) {
    if (auto value = Dword(key, name)) field = *value != 0;
  }
  void Number(std::u16string_view key, std::u16string_view name, int32_t& field) {
    if (auto value = Dword(key, name)) field = static_cast<int32_t>(*value);
  }
  void AngleUnit(std::u16string_view key, std::u16string_view name, int32_t& field) {
    if (auto value = Dword(key, name)) {
      int32_t unit = static_cast<int32_t>(*value);
      field = unit == kAngleUnitDegrees ? kAngleUnitDegrees : kAngleUnitRadians;
    }
  }
  void Colour(std::u16string_view key, std::u16string_view name, COLORREF& field) {
    if (auto value = Dword(key, name)) field = *value;
  }
  void Text(std::u16string_view key, std::u16string_view name, std::u16string& field) {
    if (auto value = kvsettings::ReadTextSetting(m_store, key, name, kMaxPreferenceTextLength)) field = *value;
  }

 private:
  std::optional<uint32_t> Dword(std::u16string_view key, std::u16string_view name) {
    return kvsettings::ReadDwordSetting(m_store, key, name);
  }
  const SettingsStore& m_store;
};

class PreferenceFieldWriter {
 public:
  explicit PreferenceFieldWriter(SettingsStore& store) : m_store(store) {}

  void Flag(std::u16string_view key, std::u16string_view name, uint8_t field) {
    Put(key, name, SettingValue::Dword(field != 0 ? 1 : 0));
  }
  void ReadOnlyFlag(std::u16string_view, std::u16string_view, bool) {}
  void Number(std::u16string_view key, std::u16string_view name, int32_t field) {
    Put(key, name, SettingValue::Dword(static_cast<uint32_t>(field)));
  }
  void AngleUnit(std::u16string_view key, std::u16string_view name, int32_t field) { Number(key, name, field); }
  void Colour(std::u16string_view key, std::u16string_view name, COLORREF field) {
    Put(key, name, SettingValue::Dword(field));
  }
  void Text(std::u16string_view key, std::u16string_view name, const std::u16string& field) {
    Put(key, name, SettingValue::String(field));
  }
  bool allWritten() const { return m_allWritten; }

 private:
  void Put(std::u16string_view key, std::u16string_view name, const SettingValue& value) {
    if (!m_store.SetValue(key, name, value)) m_allWritten = false;
  }
  SettingsStore& m_store;
  bool m_allWritten = true;
};

}  // namespace

void ReadPreferences(const SettingsStore& store, CKVPreferences& preferences, KVPreferencesExtras& extras) {
  PreferenceFieldReader reader(store);
  VisitPreferenceFields(preferences, extras, reader);
}

bool WritePreferences(SettingsStore& store, const CKVPreferences& preferences, const KVPreferencesExtras& extras,
                      CKVSettingsWriteReporter& reporter) {
  PreferenceFieldWriter writer(store);
  store.BeginBatch();
  VisitPreferenceFields(preferences, extras, writer);
  bool saved = store.EndBatch();
  if (writer.allWritten() && saved) return true;
  reporter.ReportFailedWrite(u"preferences");
  return false;
}
