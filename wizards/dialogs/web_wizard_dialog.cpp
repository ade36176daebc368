/*
 * Runs the start dialog of the web wizards, which asks for an address or a folder and offers
 * settings. Opening it loads the history, the settings and the password; OK stores them again, and
 * Cancel stores nothing. While it is open, m_entered and the entry box are kept equal by a pair of
 * calls: TakeEntered before another window opens, ShowSummary after it closes. The settings sheet
 * works on a copy that replaces the dialog's settings only on OK.
 */
#include "wizards/dialogs/web_wizard_dialog.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QUrl>

#include "dialogs/base/control_text.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/lists/folder_choose_dlg.h"
#include "formats/ftp/ftp_keyring.h"
#include "wizards/dialogs/web_settings_pages.h"

namespace kvwiz {
namespace {

KVDialogTemplate WebWizardTemplate() {
  return {.id = kWebWizardDialogId,
          .caption = u"Sildrane Wizard",
          .cx = 292,
          .cy = 111,
          .items = {
              {KVItemKind::kStatic, kWebWizardPromptId, u"", 7, 7, 200, 8},
              {KVItemKind::kDropDown, kWebWizardEntryId, u"", 7, 18, 256, 80},
              {KVItemKind::kPushButton, kWebWizardBrowseId, u"...", 268, 17, 17, 14},
              {KVItemKind::kStatic, kWebWizardSummaryId, u"", 7, 38, 200, 66},
              {KVItemKind::kPushButton, kWebWizardSettingsId, u"Settings...", 228, 52, 57, 14},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 228, 72, 57, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 228, 90, 57, 14},
          }};
}

// Ties each mode to one settings type. The unchecked casts here and in the settings pages depend
// on this pairing.
std::unique_ptr<CWebSettings> MakeWebWizardSettings(WebWizardMode mode) {
  if (mode == WebWizardMode::SiteBuilder) return std::make_unique<CWebBuilderSettings>();
  return std::make_unique<CWebScannerSettings>();
}

// With no Apply button, edits can reach the caller only through OK, which is when
// RunWebSettingsSheet copies them back.
class CWebSettingsDlg : public CKVPropertySheet {
 public:
  CWebSettingsDlg(QWidget* parent) : CKVPropertySheet(std::u16string(u"Settings"), parent) { HideApplyButton(); }
};

void WebOpenInBrowser(const std::u16string& address) {
  QDesktopServices::openUrl(QUrl(QString::fromStdU16String(address)));
}

}  // namespace

CWebWizardDlg::CWebWizardDlg(WebWizardMode mode, QWidget* parent, kvplatform::SettingsStore& store,
                             FtpPasswordKeeper& passwords)
    : CKVDialog(WebWizardTemplate(), parent),
      m_mode(mode),
      m_store(store),
      m_passwords(passwords),
      m_settings(MakeWebWizardSettings(mode)),
      m_openBrowser(WebOpenInBrowser) {}

CWebWizardDlg::CWebWizardDlg(WebWizardMode mode, QWidget* parent)
    : CWebWizardDlg(mode, parent, kvplatform::CurrentUserSettings(), DesktopFtpKeyring()) {}

// Gives null for the builder, so callers use it both to reach the scanner settings and to skip
// password handling.
CWebScannerSettings* CWebWizardDlg::GetScannerSettings() {
  return dynamic_cast<CWebScannerSettings*>(m_settings.get());
}

bool CWebWizardDlg::OnInitDialog() {
  static constexpr const char16_t* kTitles[] = {u"Web Site Mapper", u"Web Site Structure Scanner", u"Web Site Builder"};
  const bool builder = m_mode == WebWizardMode::SiteBuilder;
  // The title is picked by the numeric value of the mode, so the table must follow the order of
  // the enumeration.
  setWindowTitle(QString::fromUtf16(kTitles[static_cast<int>(m_mode)]));
  if (QWidget* prompt = GetDlgItem(kWebWizardPromptId))
    WriteItemText(*prompt, builder ? u"Enter path to save:" : u"Enter URL:");
  if (QWidget* settingsButton = GetDlgItem(kWebWizardSettingsId)) settingsButton->setVisible(!builder);
  if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kWebWizardEntryId)))
    for (const std::u16string& entry : LoadWebWizardHistory(m_store, m_mode))
      combo->addItem(QString::fromStdU16String(entry));
  LoadWebWizardSettings(m_store, m_mode, *m_settings);
  // The password is recalled after the load, because it is looked up for the settings just read.
  if (CWebScannerSettings* scanner = GetScannerSettings()) RecallWebScannerPassword(m_passwords, *scanner);
  CKVDialog::OnInitDialog();
  // Qt makes the first item added to an empty combo box current, so the entry is written after the
  // history to replace that text.
  if (QWidget* entry = GetDlgItem(kWebWizardEntryId)) WriteItemText(*entry, m_entered);
  ShowSummary();
  return true;
}

// Has to run before ShowSummary is reached, which writes m_entered back and would otherwise wipe
// out what the user has typed.
void CWebWizardDlg::TakeEntered() {
  if (QWidget* entry = GetDlgItem(kWebWizardEntryId)) m_entered = ReadItemText(*entry);
}

void CWebWizardDlg::ShowSummary() {
  if (QWidget* entry = GetDlgItem(kWebWizardEntryId)) WriteItemText(*entry, m_entered);
  if (QWidget* summary = GetDlgItem(kWebWizardSummaryId)) WriteItemText(*summary, m_settings->Describe());
}

void CWebWizardDlg::OnCommand(int32_t id) {
  if (id == kWebWizardSettingsId) {
    TakeEntered();
    RunWebSettingsSheet(m_mode, *m_settings, this);
    ShowSummary();
  } else if (id == kWebWizardBrowseId) {
    TakeEntered();
    if (m_mode == WebWizardMode::SiteBuilder) {
      CFolderChooseDlg chooser(this, m_entered.c_str());
      // Leaving the chooser without OK keeps the typed path.
      if (chooser.DoModal() == kIdOk) m_entered = chooser.GetPath();
      ShowSummary();
      return;
    }
    std::u16string address = m_entered;
    // With nothing entered the browser opens the stored search page, or the built-in one if that
    // is missing, empty or not text. The entry itself stays empty.
    if (address.empty()) {
      const auto page = m_store.GetValue(kWebScannerKey, u"SearchPage");
      address = page && page->type == kvplatform::SettingType::String && !page->text.empty()
                    ? page->text
                    : std::u16string(kWebDefaultSearchPage);
    }
    // The opener can be empty, and then the button does nothing.
    if (m_openBrowser) m_openBrowser(address);
  }
}

void CWebWizardDlg::OnOK() {
  TakeEntered();
  // An empty entry leaves the dialog open and saves nothing.
  if (m_entered.empty()) return;
  std::vector<std::u16string> list;
  if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kWebWizardEntryId)))
    for (int i = 0; i < combo->count(); ++i) list.push_back(combo->itemText(i).toStdU16String());
  SaveWebWizardEntries(m_store, m_mode, m_entered, list, *m_settings);
  if (CWebScannerSettings* scanner = GetScannerSettings()) KeepWebScannerPassword(m_passwords, *scanner);
  EndDialog(kIdOk);
}

// Settings must be of the type that belongs to the mode: the scanner case is found by a checked
// cast, and anything else is taken to be the builder's. On any answer but OK the caller's settings
// stay untouched.
int RunWebSettingsSheet(WebWizardMode mode, CWebSettings& settings, QWidget* parent) {
  // Declared before the sheet so that it is destroyed after it, since the pages hold references to
  // this copy.
  std::unique_ptr<CWebSettings> edited = MakeWebWizardSettings(mode);
  if (auto* scanner = dynamic_cast<CWebScannerSettings*>(&settings))
    static_cast<CWebScannerSettings&>(*edited) = *scanner;
  else
    static_cast<CWebBuilderSettings&>(*edited) = static_cast<CWebBuilderSettings&>(settings);
  CWebSettingsDlg sheet(parent);
  std::vector<std::unique_ptr<CKVPropertyPage>> pages = MakeWebSettingsPages(mode, *edited);
  const int32_t made = static_cast<int32_t>(pages.size());
  for (std::unique_ptr<CKVPropertyPage>& page : pages) sheet.AddPage(std::move(page));
  // If a page could not be added, the sheet is not shown and the result is 0, with the settings
  // unchanged.
  if (sheet.GetPageCount() != made) return 0;
  const int answer = sheet.DoModal();
  if (answer != kIdOk) return answer;
  if (auto* scanner = dynamic_cast<CWebScannerSettings*>(&settings))
    *scanner = static_cast<CWebScannerSettings&>(*edited);
  else
    static_cast<CWebBuilderSettings&>(settings) = static_cast<CWebBuilderSettings&>(*edited);
  return answer;
}

}  // namespace kvwiz
