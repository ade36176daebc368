/*
 * Collects the entries for a transfer in either direction and turns them into a plan when OK is
 * pressed. The caller's FtpClientEntries is the working copy: ShowEntries writes it to the
 * controls and ReadEntries reads them back, so code that needs what the user typed must read
 * first. Bookmarks are picked by their index in the shared vector, and the drop-down list is
 * refilled after that vector is edited. Both closing handlers save the bookmarks; OK also keeps
 * the plan and passes a typed password to the keeper.
 */
#include "dialogs/ftp/ftp_client_dialog.h"

#include <QComboBox>
#include <algorithm>
#include <QLineEdit>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/ftp/ftp_bookmarks_dialog.h"
#include "dialogs/ftp/ftp_local_file_dialog.h"
#include "formats/ftp/ftp_messages.h"
#include "platform/settings_store.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"

namespace {

// One template serves both directions: download changes only the caption and the text of the OK
// button.
KVDialogTemplate FtpClientTemplate(bool download) {
  return {.id = kFtpClientDialogId,
          .caption = download ? u"Open from FTP Server" : u"Save to FTP Server",
          .cx = 330,
          .cy = 128,
          .items = {
              {KVItemKind::kStatic, -1, u"Bookmarks:", 7, 9, 44, 8},
              {KVItemKind::kDropList, kFtpBookmarksList, u"", 54, 7, 96, 80},
              {KVItemKind::kPushButton, kFtpAddBookmarkButton, u"&Add This To Bookmarks...", 154, 6, 104, 14},
              {KVItemKind::kPushButton, kFtpEditBookmarksButton, u"&Edit Bookmarks...", 262, 6, 62, 14},
              {KVItemKind::kStatic, -1, u"Server:", 7, 27, 44, 8},
              {KVItemKind::kEdit, kFtpServerEdit, u"", 54, 25, 270, 12},
              {KVItemKind::kStatic, -1, u"Login:", 7, 43, 44, 8},
              {KVItemKind::kEdit, kFtpLoginEdit, u"", 54, 41, 270, 12},
              {KVItemKind::kStatic, -1, u"Password:", 7, 59, 44, 8},
              {KVItemKind::kPasswordEdit, kFtpPasswordEdit, u"", 54, 57, 270, 12},
              {KVItemKind::kStatic, -1, u"Path:", 7, 75, 44, 8},
              {KVItemKind::kEdit, kFtpPathEdit, u"", 54, 73, 270, 12},
              {KVItemKind::kCheckBox, kFtpUnencryptedCheck, u"Allow unencrypted connection", 54, 90, 270, 10},
              {KVItemKind::kDefPushButton, kIdOk, download ? u"Download" : u"Upload", 220, 107, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 274, 107, 50, 14},
          }};
}

KVDialogTemplate FtpAddBookmarkTemplate() {
  return {.id = kFtpAddBookmarkDialogId,
          .caption = u"Add Bookmark",
          .cx = 186,
          .cy = 48,
          .items = {
              {KVItemKind::kStatic, -1, u"Bookmark:", 7, 9, 40, 8},
              {KVItemKind::kEdit, kFtpBookmarkNameEdit, u"", 50, 7, 129, 12},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 75, 27, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 129, 27, 50, 14},
          }};
}

// The controls work in UTF-16, while the entries and bookmarks hold UTF-8.
std::string ftpDialogItemText(QWidget* dialog, int32_t id) {
  std::u16string text;
  CKVEditControl(dialog, id).GetText(text);
  return kvplatform::Utf16ToUtf8String(text);
}

void ftpDialogShowError(FtpText text) {
  kvplatform::GetUiHost().ShowAppMessage(kvplatform::Utf8ToUtf16String(FtpMessage(text)),
                                         kvplatform::kMessageOkOnly | kvplatform::kMessageIconExclamation,
                                         std::u16string());
}

}  // namespace

CFtpClientDlg::CFtpClientDlg(FtpClientEntries& entries, std::vector<FtpBookmark>& bookmarks,
                             FtpPasswordKeeper& passwords, QWidget* parent)
    : CKVDialog(FtpClientTemplate(entries.download), parent),
      m_entries(entries),
      m_bookmarks(bookmarks),
      m_passwords(passwords) {}

bool CFtpClientDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  // Changes the caller's struct, so the local name has forward slashes by the time OnOK builds the
  // request from it.
  std::replace(m_entries.local.begin(), m_entries.local.end(), '\\', '/');
  FillBookmarkList();
  ShowEntries();
  // Connected after ShowEntries, so the first filling of the fields does not fire these; the
  // button's first state comes from the explicit call further down.
  for (int32_t id : {kFtpServerEdit, kFtpPathEdit})
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id)))
      QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { UpdateConnectButton(); });
  // The activated signal is sent for a choice by the user, not for a selection made in code, so
  // refilling the list does not overwrite the entries.
  if (auto* list = qobject_cast<QComboBox*>(GetDlgItem(kFtpBookmarksList)))
    QObject::connect(list, &QComboBox::activated, list, [this](int index) { SelectBookmark(index); });
  UpdateConnectButton();
  // The first thing to do: pick a bookmark when there are any, else type the server.
  if (m_bookmarks.empty()) {
    CKVEditControl(this, kFtpServerEdit).SetFocus();
  } else {
    CKVComboBoxControl(this, kFtpBookmarksList).SetFocus();
  }
  return true;
}

void CFtpClientDlg::ShowEntries() {
  CKVEditControl(this, kFtpServerEdit).SetText(kvplatform::Utf8ToUtf16String(m_entries.server));
  CKVEditControl(this, kFtpLoginEdit).SetText(kvplatform::Utf8ToUtf16String(m_entries.login));
  CKVEditControl(this, kFtpPasswordEdit).SetText(kvplatform::Utf8ToUtf16String(m_entries.password));
  CKVEditControl(this, kFtpPathEdit).SetText(kvplatform::Utf8ToUtf16String(m_entries.path));
  CKVButtonControl(this, kFtpUnencryptedCheck).SetCheck(m_entries.allowUnencrypted ? 1 : 0);
}

void CFtpClientDlg::ReadEntries() {
  m_entries.server = ftpDialogItemText(this, kFtpServerEdit);
  m_entries.login = ftpDialogItemText(this, kFtpLoginEdit);
  m_entries.password = ftpDialogItemText(this, kFtpPasswordEdit);
  m_entries.path = ftpDialogItemText(this, kFtpPathEdit);
  m_entries.allowUnencrypted = CKVButtonControl(this, kFtpUnencryptedCheck).GetCheck() == 1;
}

// Reads the controls and not m_entries, which does not follow the typing. With a server and an
// empty path the button is enabled for an upload but not for a download, which needs a remote file
// to fetch.
void CFtpClientDlg::UpdateConnectButton() {
  const bool server = !ftpDialogItemText(this, kFtpServerEdit).empty();
  const bool path = !ftpDialogItemText(this, kFtpPathEdit).empty();
  CKVButtonControl(this, kIdOk).SetEnabled(server && (path || !m_entries.download));
}

void CFtpClientDlg::FillBookmarkList() {
  CKVComboBoxControl list(this, kFtpBookmarksList);
  list.ResetContent();
  for (const FtpBookmark& bookmark : m_bookmarks) list.AddString(kvplatform::Utf8ToUtf16String(bookmark.name));
  // No row is selected after a refill, so the list does not name a bookmark that the fields may
  // not match.
  list.SetCurSel(-1);
  list.SetEnabled(!m_bookmarks.empty());
  CKVButtonControl(this, kFtpEditBookmarksButton).SetEnabled(!m_bookmarks.empty());
}

void CFtpClientDlg::SelectBookmark(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= m_bookmarks.size()) return;
  const FtpBookmark& bookmark = m_bookmarks[static_cast<size_t>(index)];
  m_entries.server = bookmark.host;
  m_entries.login = bookmark.user;
  m_entries.path = bookmark.path;
  m_entries.allowUnencrypted = bookmark.allowUnencrypted;
  // The password is not part of a bookmark: it comes from the keyring, and without one there the
  // one typed stays for the user to change.
  m_entries.password = ftpDialogItemText(this, kFtpPasswordEdit);
  if (const auto entry = FtpKeyringEntryFor(bookmark.host, bookmark.user))
    if (std::optional<std::string> stored = m_passwords.Lookup(*entry)) m_entries.password = std::move(*stored);
  // This rewrites the password field too, which is why the typed password had to be read into the
  // entries first.
  ShowEntries();
  UpdateConnectButton();
}

void CFtpClientDlg::AddBookmark() {
  // The bookmark is built from what the fields hold now, not from what the dialog opened with.
  ReadEntries();
  if (m_entries.server.empty()) return;
  // Tested before the name is asked for, so nobody types a name that cannot be kept.
  if (m_bookmarks.size() >= kFtpMaxBookmarks) {
    ftpDialogShowError(FtpText::TooManyBookmarks);
    return;
  }
  std::u16string name;
  CFtpAddBookmarkDlg ask(name, this);
  if (ask.DoModal() != kIdOk) return;
  m_bookmarks.push_back({kvplatform::Utf16ToUtf8String(name), m_entries.server, m_entries.login, m_entries.path,
                         m_entries.allowUnencrypted});
  FillBookmarkList();
}

void CFtpClientDlg::OnCommand(int32_t id) {
  if (id == kFtpAddBookmarkButton) AddBookmark();
  if (id == kFtpEditBookmarksButton) {
    CFtpEditBookmarksDlg edit(m_bookmarks, m_passwords, this);
    edit.DoModal();
    // The edit dialog changes the same vector in place, so the names and their count may differ
    // however it was closed; the refill does not depend on its result.
    FillBookmarkList();
  }
}

// Cancel and an empty path both come back as nullopt, so OnOK has a single case to test.
std::optional<std::string> CFtpClientDlg::ChooseLocalFile(const std::string& name) {
  CFtpLocalFileDialog chooser(kvplatform::Utf8ToUtf16String(m_entries.downloadFolder), kvplatform::Utf8ToUtf16String(name),
                              this);
  if (chooser.DoModal() != kIdOk || chooser.GetPathName().empty()) return std::nullopt;
  return kvplatform::Utf16ToUtf8String(chooser.GetPathName());
}

// Each early return leaves the dialog open with the typed entries kept. The plan, the password and
// the bookmarks are stored only after planning has succeeded.
void CFtpClientDlg::OnOK() {
  ReadEntries();
  if (m_entries.server.empty()) return;
  FtpPlanRequest request{m_entries.download, m_entries.server, m_entries.path, m_entries.local,
                         m_entries.severalFiles, m_entries.remoteSubFolder};
  // Only a download without a preset local file asks for one. The choice goes into the request and
  // not into m_entries, so pressing OK again after a failed plan asks again.
  if (m_entries.download && request.local.empty()) {
    const std::string name = FtpProposedLocalName(m_entries.path);
    if (name.empty()) {
      ftpDialogShowError(FtpText::NoFileName);
      return;
    }
    // The user picks where the file goes; Cancel there keeps this dialog open.
    std::optional<std::string> chosen = ChooseLocalFile(name);
    if (!chosen) return;
    request.local = std::move(*chosen);
  }
  FtpPlanOutcome outcome = PlanFtpTransfer(request);
  if (outcome.error == FtpPlanError::NoServer) return;  // another scheme, or no host: nothing happens
  if (outcome.error == FtpPlanError::NoFileName) {
    ftpDialogShowError(FtpText::NoFileName);
    return;
  }
  m_plan = std::move(outcome.plan);
  // An empty password is not stored, so it cannot replace one the keeper already has.
  if (!m_entries.password.empty())
    if (const auto entry = FtpKeyringEntryFor(m_entries.server, m_entries.login)) m_passwords.Store(*entry, m_entries.password);
  SaveFtpBookmarks(kvplatform::CurrentUserSettings(), m_bookmarks);
  EndDialog(kIdOk);
}

// Cancel gives up the transfer but not the bookmark edits, which were already made in the shared
// vector.
void CFtpClientDlg::OnCancel() {
  SaveFtpBookmarks(kvplatform::CurrentUserSettings(), m_bookmarks);
  EndDialog(kIdCancel);
}

CFtpAddBookmarkDlg::CFtpAddBookmarkDlg(std::u16string& name, QWidget* parent)
    : CKVDialog(FtpAddBookmarkTemplate(), parent), m_name(name) {}

bool CFtpAddBookmarkDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  // Text made of spaces alone keeps OK disabled, because the test is on the trimmed text.
  if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kFtpBookmarkNameEdit)))
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [this](const QString& text) { CKVButtonControl(this, kIdOk).SetEnabled(!text.trimmed().isEmpty()); });
  // The field starts empty and textChanged reports only changes, so the first state has to be set
  // by hand.
  CKVButtonControl(this, kIdOk).Disable();
  return true;
}

void CFtpAddBookmarkDlg::OnOK() {
  std::u16string name;
  CKVEditControl(this, kFtpBookmarkNameEdit).GetText(name);
  if (name.empty()) return;
  // The caller's string is written only here, so a cancelled dialog leaves it as it was.
  m_name = name;
  EndDialog(kIdOk);
}
