// The "Advanced" page of the Preferences sheet: whether documents' scripts may run by
// themselves and may be edited, and the face and size of the script editor's text, shown on a
// sample.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/base/property_sheet.h"

class CKVPreferences;

inline constexpr int32_t kPageAdvancedTemplateId = 18908;

inline constexpr int32_t kAdvancedAutoRun = 1305;
inline constexpr int32_t kAdvancedEditScripts = 1306;
inline constexpr int32_t kAdvancedFontList = 1310;  // its entries carry their face names
inline constexpr int32_t kAdvancedSizeList = 1311;  // a size may be typed as well as chosen
inline constexpr int32_t kAdvancedSamplePlace = 1411;
inline constexpr int32_t kAdvancedSample = 1312;

// Every preferences page works on the record it is given (the sheet's working copy): it shows
// the record's values when first shown (OnInitDialog), checks what was typed when left
// (OnKillActive, which keeps the page active on a refusal) and writes the record only in OnOK,
// which the sheet calls for pages that were shown, after their checks passed.
class CPageAdvanced : public CKVPropertyPage {
 public:
  explicit CPageAdvanced(CKVPreferences& settings);
  ~CPageAdvanced() override;

  bool OnInitDialog() override;
  void OnCommand(int32_t id) override;
  bool OnKillActive() override;
  void OnOK() override;

  QPlainTextEdit* GetSample() const { return m_sample.data(); }

 private:
  void FillFontList();
  void FillSizeList();
  void EnableEditorItems();
  // The face of the selected entry; the record's face when none is selected.
  std::u16string ChosenFace() const;
  // The size the list shows: a listed entry's size, else the typed text read as a whole number,
  // refused with its message.
  std::optional<int32_t> ReadFontSize();
  void ShowSample();

  CKVPreferences& m_settings;
  QPointer<QPlainTextEdit> m_sample;  // an item of the page
  int32_t m_fontSize = 0;             // as checked when the page was left
};
