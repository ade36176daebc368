// The "Save" page of the Preferences sheet: automatic backups and their interval, the format new
// documents are saved in, workspace saving, and the XML warnings with their log file.
#pragma once

#include <cstdint>

#include "dialogs/base/property_sheet.h"

class CKVPreferences;

inline constexpr int32_t kPageSaveTemplateId = 18907;

inline constexpr int32_t kSaveUseLogFile = 1000;
inline constexpr int32_t kSaveWorkspace = 1001;
inline constexpr int32_t kSaveAutoBackup = 1308;
inline constexpr int32_t kSaveBackupDelay = 1309;
inline constexpr int32_t kSaveBackupArrows = 1315;
inline constexpr int32_t kSaveXmlSaveWarnings = 1310;
inline constexpr int32_t kSaveXmlOpenWarnings = 1311;
inline constexpr int32_t kSaveDefaultFormat = 1312;  // sorted: its entries carry the format number
inline constexpr int32_t kSaveLogFileName = 1313;
inline constexpr int32_t kSaveLogFileBrowse = 1314;

// Every preferences page works on the record it is given (the sheet's working copy): it shows
// the record's values when first shown (OnInitDialog), checks what was typed when left
// (OnKillActive, which keeps the page active on a refusal) and writes the record only in OnOK,
// which the sheet calls for pages that were shown, after their checks passed.
class CPageSave : public CKVPropertyPage {
 public:
  explicit CPageSave(CKVPreferences& settings);
  ~CPageSave() override;

  bool OnInitDialog() override;
  void OnCommand(int32_t id) override;
  bool OnKillActive() override;
  void OnOK() override;

 private:
  void EnableItems();
  void BrowseLogFile();

  CKVPreferences& m_settings;
  int32_t m_backupDelay = 0;  // as checked when the page was left
};
