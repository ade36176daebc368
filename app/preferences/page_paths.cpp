/*
 * Ties six edits to six text members of the preferences record through one table, kPathFields,
 * which showing, checking and writing all loop over. The Browse buttons run a modal chooser and
 * put its answer into an edit, so a chosen path is handled from then on like a typed one. The
 * record itself changes in OnOK alone, after the length of all six texts has passed. OnApply runs
 * the same check first because OnOK has no way to report a refusal.
 */
#include "app/preferences/page_paths.h"

#include <QFileDialog>

#include "app/preferences/setting_text_check.h"
#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/file_dialog_window.h"
#include "dialogs/lists/folder_choose_dlg.h"
#include "model/base/app_strings.h"
#include "model/base/preferences.h"

namespace {

constexpr int32_t kTextChooseApplication = 496;

// Item ids need to be distinct within this page but not across pages: the Libraries edit and the
// paper list of the Default page both use 1286. Labels that no code addresses carry -1.
KVDialogTemplate PathsPageTemplate() {
  return {.id = kPagePathsTemplateId,
          .caption = u"Paths",
          .cx = 252,
          .cy = 218,
          .items = {
              {KVItemKind::kStatic, -1, u"Documents:", 7, 9, 50, 8},
              {KVItemKind::kEdit, kPathsDocumentsEdit, u"", 60, 7, 130, 12},
              {KVItemKind::kPushButton, kPathsDocumentsBrowse, u"Browse...", 195, 6, 50, 14},
              {KVItemKind::kStatic, -1, u"Templates:", 7, 26, 50, 8},
              {KVItemKind::kEdit, kPathsTemplatesEdit, u"", 60, 24, 130, 12},
              {KVItemKind::kPushButton, kPathsTemplatesBrowse, u"Browse...", 195, 23, 50, 14},
              {KVItemKind::kStatic, -1, u"Libraries:", 7, 43, 50, 8},
              {KVItemKind::kEdit, kPathsLibrariesEdit, u"", 60, 41, 130, 12},
              {KVItemKind::kPushButton, kPathsLibrariesBrowse, u"Browse...", 195, 40, 50, 14},
              {KVItemKind::kStatic, -1, u"Help:", 7, 60, 50, 8},
              {KVItemKind::kEdit, kPathsHelpEdit, u"", 60, 58, 130, 12},
              {KVItemKind::kPushButton, kPathsHelpBrowse, u"Browse...", 195, 57, 50, 14},
              {KVItemKind::kGroupBox, -1, u"Internet", 4, 78, 244, 54},
              {KVItemKind::kStatic, -1, u"Browser:", 10, 94, 47, 8},
              {KVItemKind::kEdit, kPathsBrowserEdit, u"", 60, 92, 130, 12},
              {KVItemKind::kPushButton, kPathsBrowserBrowse, u"Browse...", 195, 91, 50, 14},
              {KVItemKind::kStatic, -1, u"Searcher:", 10, 111, 47, 8},
              {KVItemKind::kEdit, kPathsSearcherEdit, u"", 60, 109, 185, 12},
          }};
}

// Any existing file, the program to open web pages with.
class CBrowserFileDialog : public CKVFileDialogWindow {
 public:
  explicit CBrowserFileDialog(QWidget* parent) : CKVFileDialogWindow(GetAppString(kTextChooseApplication), parent) {
    SetTypeList({QStringLiteral("All Files (*)")}, 0);
  }
  const std::u16string& GetPathName() const { return m_pathName; }

 protected:
  void ConfigureFileDialog(QFileDialog& fileDialog) override {
    fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
    fileDialog.setFileMode(QFileDialog::ExistingFile);
  }
  // Closing with kIdOk is what tells ChooseBrowser that a path is there, so an empty choice keeps
  // the dialog open instead. The file mode allows a single file, hence the first entry is the
  // whole answer.
  void OnFilesChosen(const QStringList& files) override {
    if (files.isEmpty()) {
      KeepOpen();
      return;
    }
    m_pathName = files.front().toStdU16String();
    EndDialog(kIdOk);
  }

 private:
  std::u16string m_pathName;
};

// Pairs an edit with a pointer to the record member it shows, so the loops below need no code per
// field.
struct PathField {
  int32_t edit;
  std::u16string CKVPreferences::*value;
};

// The order decides which text is refused first when several are too long. A further path needs
// its items in the template and a row here; showing, checking and writing then follow from the
// loops.
constexpr PathField kPathFields[] = {
    {kPathsDocumentsEdit, &CKVPreferences::m_documentsFolder}, {kPathsTemplatesEdit, &CKVPreferences::m_templatesFolder},
    {kPathsLibrariesEdit, &CKVPreferences::m_librariesFolder}, {kPathsHelpEdit, &CKVPreferences::m_helpFolder},
    {kPathsBrowserEdit, &CKVPreferences::m_browser},           {kPathsSearcherEdit, &CKVPreferences::m_searchPage},
};

}  // namespace

// The record is held by reference, so it has to outlive the page.
CPagePaths::CPagePaths(CKVPreferences& settings) : CKVPropertyPage(PathsPageTemplate()), m_settings(settings) {}

CPagePaths::~CPagePaths() = default;

std::u16string CPagePaths::TextOf(int32_t id) {
  std::u16string text;
  CKVControl(this, id).GetText(text);
  return text;
}

void CPagePaths::SetTextOf(int32_t id, const std::u16string& text) { CKVControl(this, id).SetText(text); }

bool CPagePaths::OnInitDialog() {
  CKVPropertyPage::OnInitDialog();
  for (const PathField& field : kPathFields) SetTextOf(field.edit, m_settings.*field.value);
  return true;
}

// The four folder buttons differ only in the edit they fill, whose id is passed on; the browser
// needs a file instead of a folder and has its own method.
void CPagePaths::OnCommand(int32_t id) {
  switch (id) {
    case kPathsDocumentsBrowse: ChooseFolder(kPathsDocumentsEdit); return;
    case kPathsTemplatesBrowse: ChooseFolder(kPathsTemplatesEdit); return;
    case kPathsLibrariesBrowse: ChooseFolder(kPathsLibrariesEdit); return;
    case kPathsHelpBrowse: ChooseFolder(kPathsHelpEdit); return;
    case kPathsBrowserBrowse: ChooseBrowser(); return;
    default: return;
  }
}

// The edit's present text is the chooser's starting point. On cancel neither the text nor the
// modified state changes.
void CPagePaths::ChooseFolder(int32_t editId) {
  // Kept in a named local declared before the chooser, so the pointer from c_str() stays valid for
  // as long as the chooser exists.
  const std::u16string current = TextOf(editId);
  CFolderChooseDlg chooser(this, current.c_str());
  if (chooser.DoModal() != kIdOk) return;
  SetTextOf(editId, chooser.GetPath());
  SetModified();
}

void CPagePaths::ChooseBrowser() {
  CBrowserFileDialog dialog(this);
  const std::u16string current = TextOf(kPathsBrowserEdit);
  if (!current.empty()) {
    // Cuts the file name off to get the folder to start in, accepting both kinds of slash: in
    // "/usr/bin/web" the last slash is at 8, which leaves "/usr/bin". A bare name such as "web"
    // has no slash and is passed whole.
    const std::u16string::size_type slash = current.find_last_of(u"/\\");
    SetFileDialogInitialDir(dialog, slash == std::u16string::npos ? current : current.substr(0, slash));
  }
  if (dialog.DoModal() != kIdOk || dialog.GetPathName().empty()) return;
  SetTextOf(kPathsBrowserEdit, dialog.GetPathName());
  SetModified();
}

// Stops at the first refused text, so the user deals with one field at a time.
bool CPagePaths::CheckTexts() {
  for (const PathField& field : kPathFields) {
    if (!CheckSettingTextLength(*this, field.edit)) return false;
  }
  return true;
}

bool CPagePaths::OnKillActive() { return CheckTexts(); }

bool CPagePaths::OnApply() {
  // A page that was never shown has nothing to apply, which counts as success.
  if (!IsInitialised()) return true;
  if (!CheckTexts()) return false;
  OnOK();
  return true;
}

void CPagePaths::OnOK() {
  // Checks again, as OnOK can also be reached without OnApply. All six texts pass before the first
  // is written, so the record never takes some of the paths and not the others.
  if (!IsInitialised() || !CheckTexts()) return;
  for (const PathField& field : kPathFields) m_settings.*field.value = TextOf(field.edit);
}
