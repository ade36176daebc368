#pragma once

#include <string>

// Where a drawing opened from an FTP server came from, kept in memory only (never in the file or
// the settings): Save to FTP Server starts from it. The password stays in the keyring.
struct KVFtpOrigin {
  std::string server;  // as typed in the dialog
  std::string login;
  std::string path;
  bool allowUnencrypted = false;
};
