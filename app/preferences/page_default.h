// The "Default" page of the Preferences sheet: how a new document starts, from a template file
// or from default settings (units, angle unit, snap sensitivity and page size).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/base/property_sheet.h"

class CKVComboBoxControl;
class CKVEditControl;
class CKVPreferences;

inline constexpr int32_t kPageDefaultTemplateId = 528;

// Items of the page.
inline constexpr int32_t kDefaultUseTemplateRadio = 1001;
inline constexpr int32_t kDefaultUseSettingsRadio = 1002;
inline constexpr int32_t kDefaultPredefinedRadio = 1004;
inline constexpr int32_t kDefaultCustomRadio = 1005;
inline constexpr int32_t kDefaultPaperList = 1286;
inline constexpr int32_t kDefaultCustomWidthEdit = 1287;
inline constexpr int32_t kDefaultCustomHeightEdit = 1288;
inline constexpr int32_t kDefaultTemplateEdit = 1300;
inline constexpr int32_t kDefaultBrowseButton = 1301;
inline constexpr int32_t kDefaultUnitList = 1302;
inline constexpr int32_t kDefaultSnapEdit = 1303;
inline constexpr int32_t kDefaultAngleList = 1304;

// Snap sensitivity the page accepts, in pixels.
inline constexpr int32_t kMinSnapSensitivity = 0;
inline constexpr int32_t kMaxSnapSensitivity = 100;
inline constexpr char16_t kSnapSensitivityMessage[] = u"Snap sensitivity must be a whole number from 0 to 100 pixels.";

// Every preferences page works on the record it is given (the sheet's working copy): it shows
// the record's values when first shown (OnInitDialog), checks what was typed when left
// (OnKillActive, which keeps the page active on a refusal) and writes the record only in OnOK,
// which the sheet calls for pages that were shown, after their checks passed.
class CPageDefault : public CKVPropertyPage {
 public:
  explicit CPageDefault(CKVPreferences& settings);
  ~CPageDefault() override;

  bool OnInitDialog() override;
  // Only fields the user can change are checked: a disabled one keeps its record value unless
  // its text reads.
  bool OnKillActive() override;
  bool OnApply() override;
  void OnOK() override;
  void OnCommand(int32_t id) override;

 private:
  // What the page's fields say, once read and checked.
  struct Values {
    uint8_t useTemplate = 1;
    std::u16string templateFile;
    int32_t measureUnit = 0;
    int32_t angleUnit = 0;
    int32_t snapSensitivity = 0;
    int32_t pageSizeKind = 0;
    int32_t predefinedPageSize = 0;
    std::u16string customWidth;
    std::u16string customHeight;
  };

  bool ReadFields(Values& values) const;
  bool ReadCustomLength(int32_t id, int32_t unit, bool checked, std::u16string& text) const;
  int32_t SelectedUnit() const;
  bool IsChecked(int32_t id) const;
  void Check(int32_t id, bool checked);
  void ApplyEnabling();
  // The chosen paper's size in the chosen unit, in the custom edits.
  void ShowPaperSize();
  void BrowseTemplate();

  CKVPreferences& m_settings;
  std::unique_ptr<CKVEditControl> m_templateEdit;
  std::unique_ptr<CKVEditControl> m_snapEdit;
  std::unique_ptr<CKVEditControl> m_widthEdit;
  std::unique_ptr<CKVEditControl> m_heightEdit;
  std::unique_ptr<CKVComboBoxControl> m_unitList;
  std::unique_ptr<CKVComboBoxControl> m_angleList;
  std::unique_ptr<CKVComboBoxControl> m_paperList;
};
