// The small dialog the web-site wizards start with: a start address (or, for the builder, a
// folder) with its history, a summary of the settings, and the settings sheet behind
// "Settings...".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/base/dialog.h"
#include "dialogs/base/property_sheet.h"
#include "platform/settings_store.h"
#include "wizards/dialogs/web_wizard_settings.h"

class FtpPasswordKeeper;

namespace kvwiz {

inline constexpr int32_t kWebWizardDialogId = 163;
inline constexpr int32_t kWebWizardPromptId = 1101;
inline constexpr int32_t kWebWizardEntryId = 1102;
inline constexpr int32_t kWebWizardBrowseId = 1103;
inline constexpr int32_t kWebWizardSummaryId = 1104;
inline constexpr int32_t kWebWizardSettingsId = 1105;

// Scan page.
inline constexpr int32_t kWebScanDepthId = 1106;
inline constexpr int32_t kWebScanDepthArrowsId = 1107;
inline constexpr int32_t kWebScanLoginId = 1108;
inline constexpr int32_t kWebScanPasswordId = 1109;
inline constexpr int32_t kWebScanRememberId = 1110;
inline constexpr int32_t kWebScanOpenResultId = 1156;
// Layout page.
inline constexpr int32_t kWebLayoutShapeTextId = 1111;
inline constexpr int32_t kWebLayoutSizeVariesId = 1112;
inline constexpr int32_t kWebLayoutRootScaleId = 1113;  // to 1116, one a level
inline constexpr int32_t kWebLayoutFlowchartId = 1117;
inline constexpr int32_t kWebLayoutTreeId = 1118;
inline constexpr int32_t kWebLayoutCircularId = 1119;
// Types (1120 HTML .. 1135 Generic), Protocols (1136 HTTP .. 1142 Telnet), Attributes.
inline constexpr int32_t kWebTypeHtmlId = 1120;
inline constexpr int32_t kWebTypeGenericId = 1135;
inline constexpr int32_t kWebProtocolHttpId = 1136;
inline constexpr int32_t kWebAttributeHrefId = 1143;

// Where the browse button of the address modes opens an address (the user's browser, normally).
using WebBrowserOpener = std::function<void(const std::u16string& address)>;
// The page the browse button opens for an empty address; the store's "SearchPage" text under the
// scanner key replaces it.
inline constexpr std::u16string_view kWebDefaultSearchPage = u"https://duckduckgo.com/";

class CWebWizardDlg : public CKVDialog {
 public:
  CWebWizardDlg(WebWizardMode mode, QWidget* parent, kvplatform::SettingsStore& store,
                FtpPasswordKeeper& passwords);
  CWebWizardDlg(WebWizardMode mode, QWidget* parent = nullptr);

  WebWizardMode GetMode() const { return m_mode; }
  // After OK: the start address or the folder, never empty.
  const std::u16string& GetEntered() const { return m_entered; }
  CWebSettings& GetSettings() { return *m_settings; }
  // The scanner's settings (modes 0 and 1); null for the builder.
  CWebScannerSettings* GetScannerSettings();

  void SetBrowserOpener(WebBrowserOpener opener) { m_openBrowser = std::move(opener); }

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int32_t id) override;

 private:
  void TakeEntered();
  void ShowSummary();

  WebWizardMode m_mode;
  kvplatform::SettingsStore& m_store;
  FtpPasswordKeeper& m_passwords;
  std::unique_ptr<CWebSettings> m_settings;
  std::u16string m_entered;
  WebBrowserOpener m_openBrowser;
};

// The settings sheet ("Settings") with the pages of the mode; it edits a copy and hands it back
// only on OK. Answers the sheet's result, 0 when its pages could not be made.
int RunWebSettingsSheet(WebWizardMode mode, CWebSettings& settings, QWidget* parent);

}  // namespace kvwiz
