/*
 * Edits the caller's bookmark vector through a list box and a set of fields. A row number in the
 * list is also the index in the vector, so each change to the vector is followed by a FillList
 * that rebuilds the rows. Choosing a row copies that bookmark into the fields through
 * ShowBookmark, and Save copies the fields back into the selected one. Passwords take a separate
 * path: they are looked up in the keeper and stored there under an entry made from host and user.
 */
#include "dialogs/ftp/ftp_bookmarks_dialog.h"

#include <QListWidget>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/ftp/ftp_client_dialog.h"
#include "platform/text_encoding.h"

namespace {

KVDialogTemplate FtpEditBookmarksTemplate() {
  return {.id = kFtpEditBookmarksDialogId,
          .caption = u"Edit Bookmarks",
          .cx = 300,
          .cy = 118,
          .items = {
              {KVItemKind::kListBox, kFtpBookmarksList, u"", 7, 7, 100, 104},
              {KVItemKind::kStatic, -1, u"Name:", 114, 9, 44, 8},
              {KVItemKind::kEdit, kFtpBookmarkNameEdit, u"", 160, 7, 133, 12},
              {KVItemKind::kStatic, -1, u"Server:", 114, 25, 44, 8},
              {KVItemKind::kEdit, kFtpServerEdit, u"", 160, 23, 133, 12},
              {KVItemKind::kStatic, -1, u"Login:", 114, 41, 44, 8},
              {KVItemKind::kEdit, kFtpLoginEdit, u"", 160, 39, 133, 12},
              {KVItemKind::kStatic, -1, u"Password:", 114, 57, 44, 8},
              {KVItemKind::kPasswordEdit, kFtpPasswordEdit, u"", 160, 55, 133, 12},
              {KVItemKind::kStatic, -1, u"Path:", 114, 73, 44, 8},
              {KVItemKind::kEdit, kFtpPathEdit, u"", 160, 71, 133, 12},
              {KVItemKind::kCheckBox, kFtpUnencryptedCheck, u"Allow unencrypted connection", 160, 86, 133, 10},
              {KVItemKind::kDefPushButton, kIdOk, u"Save", 135, 99, 50, 14},
              {KVItemKind::kPushButton, kFtpEditBookmarksDelete, u"Delete", 189, 99, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Close", 243, 99, 50, 14},
          }};
}

std::string ftpBookmarkItemText(QWidget* dialog, int32_t id) {
  std::u16string text;
  CKVEditControl(dialog, id).GetText(text);
  return kvplatform::Utf16ToUtf8String(text);
}

}  // namespace

CFtpEditBookmarksDlg::CFtpEditBookmarksDlg(std::vector<FtpBookmark>& bookmarks, FtpPasswordKeeper& passwords,
                                           QWidget* parent)
    : CKVDialog(FtpEditBookmarksTemplate(), parent), m_bookmarks(bookmarks), m_passwords(passwords) {}

bool CFtpEditBookmarksDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  // The list is also the connection's context object, so the connection ends with it. FillList
  // blocks the list's signals, so the first fill does not come through here.
  if (auto* list = qobject_cast<QListWidget*>(GetDlgItem(kFtpBookmarksList)))
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int row) { ShowBookmark(row); });
  FillList(0);
  return true;
}

// The selected row as an index into m_bookmarks, or -1 when there is no list, no selection or a
// row past the vector's end. Callers need only test for a negative value.
int32_t CFtpEditBookmarksDlg::Selected() const {
  const auto* list = qobject_cast<QListWidget*>(GetDlgItem(kFtpBookmarksList));
  const int32_t row = list != nullptr ? list->currentRow() : -1;
  return row >= 0 && static_cast<size_t>(row) < m_bookmarks.size() ? row : -1;
}

void CFtpEditBookmarksDlg::FillList(int32_t selected) {
  auto* list = qobject_cast<QListWidget*>(GetDlgItem(kFtpBookmarksList));
  if (list == nullptr) return;
  // Clearing, adding and selecting can each change the current row; with the signals blocked,
  // ShowBookmark runs once, from the explicit call below.
  const QSignalBlocker quiet(list);
  list->clear();
  for (const FtpBookmark& bookmark : m_bookmarks) list->addItem(QString::fromStdString(bookmark.name));
  // Asking for row 0 of an empty list gives -1 here, which selects nothing and makes ShowBookmark
  // blank the fields.
  if (selected >= list->count()) selected = list->count() - 1;
  list->setCurrentRow(selected);
  ShowBookmark(selected);
  CKVButtonControl(this, kIdOk).SetEnabled(!m_bookmarks.empty());
  CKVButtonControl(this, kFtpEditBookmarksDelete).SetEnabled(!m_bookmarks.empty());
}

// An index out of range leaves a default-made bookmark and an empty password, so the fields do not
// keep the text of the bookmark shown before.
void CFtpEditBookmarksDlg::ShowBookmark(int32_t index) {
  FtpBookmark shown;
  std::string password;
  if (index >= 0 && static_cast<size_t>(index) < m_bookmarks.size()) {
    shown = m_bookmarks[static_cast<size_t>(index)];
    if (const auto entry = FtpKeyringEntryFor(shown.host, shown.user))
      password = m_passwords.Lookup(*entry).value_or(std::string());
  }
  CKVEditControl(this, kFtpBookmarkNameEdit).SetText(kvplatform::Utf8ToUtf16String(shown.name));
  CKVEditControl(this, kFtpServerEdit).SetText(kvplatform::Utf8ToUtf16String(shown.host));
  CKVEditControl(this, kFtpLoginEdit).SetText(kvplatform::Utf8ToUtf16String(shown.user));
  CKVEditControl(this, kFtpPasswordEdit).SetText(kvplatform::Utf8ToUtf16String(password));
  CKVEditControl(this, kFtpPathEdit).SetText(kvplatform::Utf8ToUtf16String(shown.path));
  CKVButtonControl(this, kFtpUnencryptedCheck).SetCheck(shown.allowUnencrypted ? 1 : 0);
}

void CFtpEditBookmarksDlg::OnOK() {
  const int32_t index = Selected();
  if (index < 0) return;
  FtpBookmark edited{ftpBookmarkItemText(this, kFtpBookmarkNameEdit), ftpBookmarkItemText(this, kFtpServerEdit),
                     ftpBookmarkItemText(this, kFtpLoginEdit), ftpBookmarkItemText(this, kFtpPathEdit),
                     CKVButtonControl(this, kFtpUnencryptedCheck).GetCheck() == 1};
  // A bookmark is found by its name in the list: an empty one would be a row nobody can read.
  if (edited.name.empty()) return;
  const std::string password = ftpBookmarkItemText(this, kFtpPasswordEdit);
  // An empty password field leaves the keeper's entry as it is. The store must come before the
  // move below, because the entry is made from the host and user in edited.
  if (!password.empty())
    if (const auto entry = FtpKeyringEntryFor(edited.host, edited.user)) m_passwords.Store(*entry, password);
  m_bookmarks[static_cast<size_t>(index)] = std::move(edited);
  // Refilling shows a changed name in the list and keeps the same row selected.
  FillList(index);
}

void CFtpEditBookmarksDlg::OnCommand(int32_t id) {
  if (id != kFtpEditBookmarksDelete) return;
  const int32_t index = Selected();
  if (index < 0) return;
  m_bookmarks.erase(m_bookmarks.begin() + index);
  // Selects the first remaining bookmark; once the vector is empty, FillList disables Save and
  // Delete.
  FillList(0);
}
