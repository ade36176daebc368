// The "Paths" page of the Preferences sheet: the folders of documents, templates, libraries and
// help, the browser program and the web-search address. Paths are kept as typed; whatever later
// runs the browser starts it directly with the address as its one argument, never through a shell.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/base/property_sheet.h"

class CKVPreferences;

inline constexpr int32_t kPagePathsTemplateId = 529;

// Items of the page.
inline constexpr int32_t kPathsDocumentsEdit = 1292;
inline constexpr int32_t kPathsTemplatesEdit = 1293;
inline constexpr int32_t kPathsLibrariesEdit = 1286;
inline constexpr int32_t kPathsHelpEdit = 1294;
inline constexpr int32_t kPathsBrowserEdit = 1295;
inline constexpr int32_t kPathsSearcherEdit = 1291;
inline constexpr int32_t kPathsDocumentsBrowse = 1289;
inline constexpr int32_t kPathsTemplatesBrowse = 1270;
inline constexpr int32_t kPathsLibrariesBrowse = 1271;
inline constexpr int32_t kPathsHelpBrowse = 1272;
inline constexpr int32_t kPathsBrowserBrowse = 1290;

// Reads the record when first shown and writes the six texts in OnOK, as every preferences page
// does (see page_default.h).
class CPagePaths : public CKVPropertyPage {
 public:
  explicit CPagePaths(CKVPreferences& settings);
  ~CPagePaths() override;

  bool OnInitDialog() override;
  // Refuses a text too long for the settings to keep.
  bool OnKillActive() override;
  bool OnApply() override;
  void OnOK() override;
  void OnCommand(int32_t id) override;

 private:
  bool CheckTexts();
  void ChooseFolder(int32_t editId);
  void ChooseBrowser();
  std::u16string TextOf(int32_t id);
  void SetTextOf(int32_t id, const std::u16string& text);

  CKVPreferences& m_settings;
};
