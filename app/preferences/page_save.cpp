/*
 * Shows the backup, format and XML settings, and writes them back in OnOK. The backup delay takes
 * a detour: OnKillActive reads and checks it into m_backupDelay, and OnOK copies that member,
 * since OnOK returns nothing and could not refuse a bad number. Check boxes, the format and the
 * log file name are read straight from their items in OnOK. EnableItems keeps the dependent items
 * in step with the two boxes that govern them.
 */
#include "app/preferences/page_save.h"

#include <QComboBox>
#include <optional>
#include <vector>

#include "app/preferences/pref_page_fields.h"
#include "app/preferences/setting_text_check.h"
#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "formats/formats_context.h"
#include "model/base/app_strings.h"
#include "model/base/preferences.h"
#include "shell/files/file_dialog_filters.h"
#include "shell/files/import_file_dialog.h"

namespace {

// This label has an id, unlike the other statics, because it is disabled together with the delay
// it belongs to.
constexpr int32_t kSaveMinutesLabel = 1316;

// The application texts naming the three save formats, in the order of their numbers.
constexpr int32_t kSaveFormatNames[] = {431, 432, 433};

constexpr KVPrefCheckBox kSaveCheckBoxes[] = {
    {kSaveAutoBackup, &CKVPreferences::m_autoBackup},
    {kSaveWorkspace, &CKVPreferences::m_saveWorkspace},
    {kSaveXmlSaveWarnings, &CKVPreferences::m_warnOnXmlSave},
    {kSaveXmlOpenWarnings, &CKVPreferences::m_warnOnXmlOpen},
    {kSaveUseLogFile, &CKVPreferences::m_logFile},
};

// A backup at least every minute and at most once a day.
constexpr KVPrefNumberField kSaveNumbers[] = {
    {kSaveBackupDelay, kSaveBackupArrows, &CKVPreferences::m_backupDelay, 1, 1440,
     u"The time between automatic backups must be a whole number of minutes from 1 to 1440."},
};

// The arrows sit flush against their edit: it starts at 104 and is 28 wide, so they start at 132,
// with the same top and height.
KVDialogTemplate SavePageTemplate() {
  using K = KVItemKind;
  return {kPageSaveTemplateId,
          u"Save",
          252,
          218,
          {
              {K::kCheckBox, kSaveAutoBackup, u"Save Autobackup every", 7, 9, 96, 10},
              {K::kEdit, kSaveBackupDelay, u"", 104, 8, 28, 12},
              {K::kUpDown, kSaveBackupArrows, u"", 132, 8, 10, 12},
              {K::kStatic, kSaveMinutesLabel, u"minutes", 146, 10, 60, 8},
              {K::kStatic, -1, u"By default save file as:", 7, 30, 96, 8},
              {K::kDropList, kSaveDefaultFormat, u"", 104, 28, 140, 60},
              {K::kCheckBox, kSaveWorkspace, u"Save workspace with document", 7, 48, 160, 10},
              {K::kGroupBox, -1, u"XML", 7, 66, 238, 76},
              {K::kCheckBox, kSaveXmlSaveWarnings, u"Show XML file save warnings", 13, 80, 200, 10},
              {K::kCheckBox, kSaveXmlOpenWarnings, u"Show XML file open warnings", 13, 94, 200, 10},
              {K::kCheckBox, kSaveUseLogFile, u"Use log file for save/open warnings:", 13, 108, 200, 10},
              {K::kEdit, kSaveLogFileName, u"", 13, 122, 170, 12},
              {K::kPushButton, kSaveLogFileBrowse, u"Browse...", 188, 121, 50, 14},
          }};
}

}  // namespace

CPageSave::CPageSave(CKVPreferences& settings) : CKVPropertyPage(SavePageTemplate()), m_settings(settings) {}

CPageSave::~CPageSave() = default;

bool CPageSave::OnInitDialog() {
  CKVPropertyPage::OnInitDialog();
  ShowPrefCheckBoxes(this, kSaveCheckBoxes, m_settings);
  ShowPrefNumbers(this, kSaveNumbers, m_settings);
  // Seeded from the record so that OnOK writes the old delay back if OnKillActive has not stored a
  // new one.
  m_backupDelay = m_settings.m_backupDelay;

  CKVComboBoxControl formats(this, kSaveDefaultFormat);
  // The number is attached to the entry as it is added, before sorting moves it. The entry named
  // by text 432 carries 1, and choosing it stores 1 wherever it ends up in the list.
  for (int32_t number = 0; number < static_cast<int32_t>(std::size(kSaveFormatNames)); ++number) {
    formats.SetItemData(formats.AddString(GetAppString(kSaveFormatNames[number])), number);
  }
  // The list is sorted by name, so the entry's data, not its place, is the format.
  if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kSaveDefaultFormat))) combo->model()->sort(0);
  // Runs after the sort, because an index found earlier could point at another entry afterwards.
  // If no entry carries the record's number, this loop selects nothing.
  for (int32_t index = 0; index < formats.GetCount(); ++index) {
    if (formats.GetItemData(index) == m_settings.m_defaultSaveFormat) formats.SetCurSel(index);
  }
  CKVControl(this, kSaveLogFileName).SetText(m_settings.m_logFileName);
  // Has to follow ShowPrefCheckBoxes, as it reads the boxes and not the record.
  EnableItems();
  return true;
}

// Goes by the boxes as they stand on the page, so the items follow a click at once, long before
// the record changes.
void CPageSave::EnableItems() {
  EnablePrefItems(this, {kSaveBackupDelay, kSaveBackupArrows, kSaveMinutesLabel},
                  CKVControl(this, kSaveAutoBackup).GetCheck() != 0);
  EnablePrefItems(this, {kSaveLogFileName, kSaveLogFileBrowse}, CKVControl(this, kSaveUseLogFile).GetCheck() != 0);
}

void CPageSave::OnCommand(int32_t id) {
  // Returns early so that cancelling the file dialog does not mark the page modified;
  // BrowseLogFile does that itself once a path is accepted.
  if (id == kSaveLogFileBrowse) {
    BrowseLogFile();
    return;
  }
  EnableItems();
  SetModified(true);
}

void CPageSave::BrowseLogFile() {
  // Comes first because the dialog is constructed with the registry.
  BuildFormatRegistry();
  CImportFileDialog dialog(FormatsContext().registry, kFileDialogAllFiles, kFileDialogAllFiles, false, u"Log File",
                           false, "", this);
  std::u16string current;
  CKVControl(this, kSaveLogFileName).GetText(current);
  if (!current.empty()) SetFileDialogInitialDir(dialog, FolderOfPath(current));
  if (dialog.DoModal() != kIdOk || dialog.GetPathName().empty()) return;
  CKVControl(this, kSaveLogFileName).SetText(dialog.GetPathName());
  SetModified(true);
}

bool CPageSave::OnKillActive() {
  if (!IsInitialised()) return true;
  // With the backup box off the edit is disabled and the record's delay is returned. After typing
  // 5000 and clearing the box, the page can still be left, and the typed number is dropped.
  const std::optional<std::vector<int32_t>> delay = ReadPrefNumbers(this, kSaveNumbers, m_settings);
  if (!delay || !CheckSettingTextLength(*this, kSaveLogFileName)) return false;
  // kSaveNumbers has one row, so a successful read holds exactly one value. It is stored only
  // after the log file name has passed too.
  m_backupDelay = delay->front();
  return true;
}

void CPageSave::OnOK() {
  if (!IsInitialised()) return;
  ReadPrefCheckBoxes(this, kSaveCheckBoxes, m_settings);
  m_settings.m_backupDelay = m_backupDelay;
  CKVComboBoxControl formats(this, kSaveDefaultFormat);
  // With nothing selected the index is negative and the record keeps its format.
  if (const int32_t chosen = formats.GetCurSel(); chosen >= 0) {
    m_settings.m_defaultSaveFormat = static_cast<int32_t>(formats.GetItemData(chosen));
  }
  CKVControl(this, kSaveLogFileName).GetText(m_settings.m_logFileName);
}
