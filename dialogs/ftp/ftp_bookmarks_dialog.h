// "Edit Bookmarks": every bookmark of the FTP dialog by name, its entries changed with Save or the
// bookmark removed with Delete. The list is the FTP dialog's, edited in place; it is stored when
// the FTP dialog closes.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <cstdint>
#include <vector>

#include "dialogs/base/dialog.h"
#include "formats/ftp/ftp_bookmarks.h"
#include "formats/ftp/ftp_keyring.h"

inline constexpr int32_t kFtpEditBookmarksDialogId = 703;
inline constexpr int32_t kFtpEditBookmarksDelete = 1007;

class CFtpEditBookmarksDlg : public CKVDialog {
 public:
  // A bookmark's password is the keeper's: shown from it and, when one is typed, given to it.
  CFtpEditBookmarksDlg(std::vector<FtpBookmark>& bookmarks, FtpPasswordKeeper& passwords, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  // Save: the entries go into the selected bookmark; the dialog stays.
  void OnOK() override;
  void OnCommand(int32_t id) override;

 private:
  void FillList(int32_t selected);
  void ShowBookmark(int32_t index);
  int32_t Selected() const;

  std::vector<FtpBookmark>& m_bookmarks;
  FtpPasswordKeeper& m_passwords;
};
