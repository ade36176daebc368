// The FTP client dialog: server, login, password and remote path, whether this server may be used
// without TLS, and the bookmarks. Its OK turns the entries into the transfers to run; it connects
// to nothing itself.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/base/dialog.h"
#include "formats/ftp/ftp_bookmarks.h"
#include "formats/ftp/ftp_keyring.h"
#include "formats/ftp/ftp_transfer_plan.h"

inline constexpr int32_t kFtpClientDialogId = 701;
inline constexpr int32_t kFtpAddBookmarkDialogId = 702;
inline constexpr int32_t kFtpServerEdit = 1002;
inline constexpr int32_t kFtpLoginEdit = 1003;
inline constexpr int32_t kFtpPasswordEdit = 1004;
inline constexpr int32_t kFtpPathEdit = 1005;
inline constexpr int32_t kFtpUnencryptedCheck = 1006;
inline constexpr int32_t kFtpBookmarksList = 1008;
inline constexpr int32_t kFtpAddBookmarkButton = 1009;
inline constexpr int32_t kFtpBookmarkNameEdit = 1001;
inline constexpr int32_t kFtpEditBookmarksButton = 1202;

struct FtpClientEntries {
  bool download = true;
  std::string server;
  std::string login;
  std::string password;
  std::string path;
  bool allowUnencrypted = false;
  // The local file (or, with severalFiles, the list of files) and the sub-folder below the path.
  std::string local;
  bool severalFiles = false;
  std::string remoteSubFolder;
  // The folder a download's save-file dialog proposes the remote file's name in.
  std::string downloadFolder;
};

class CFtpClientDlg : public CKVDialog {
 public:
  // All three must outlive the dialog; the bookmarks are edited in place and stored when it closes.
  // A chosen bookmark's password comes from the keeper, and OK gives it the password typed.
  CFtpClientDlg(FtpClientEntries& entries, std::vector<FtpBookmark>& bookmarks,
                FtpPasswordKeeper& passwords = DesktopFtpKeyring(), QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnCommand(int32_t id) override;

  // The transfers OK accepted.
  const FtpTransferPlan& Plan() const { return m_plan; }

 private:
  void ReadEntries();
  void ShowEntries();
  void UpdateConnectButton();
  void FillBookmarkList();
  void SelectBookmark(int32_t index);
  void AddBookmark();
  // The save-file dialog for a download; empty on Cancel.
  std::optional<std::string> ChooseLocalFile(const std::string& name);

  FtpClientEntries& m_entries;
  std::vector<FtpBookmark>& m_bookmarks;
  FtpPasswordKeeper& m_passwords;
  FtpTransferPlan m_plan;
};

// Asks for a bookmark's name; OK only while the name is not empty.
class CFtpAddBookmarkDlg : public CKVDialog {
 public:
  explicit CFtpAddBookmarkDlg(std::u16string& name, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void OnOK() override;

 private:
  std::u16string& m_name;
};
