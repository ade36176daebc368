#pragma once

#include <optional>
#include <string>

// FTP passwords in the desktop keyring (the Secret Service), kept per server and login and
// encrypted under the user's login there. Without a Secret Service nothing is stored anywhere: the
// dialog then asks for the password at connect.
struct FtpKeyringEntry {
  std::string server;  // "host:port"
  std::string user;
};

enum class FtpKeyringAnswer { Done, NotFound, Unavailable };

FtpKeyringAnswer StoreFtpPassword(const FtpKeyringEntry& entry, const std::string& password);
// The password when the keyring holds one; `answer` (when given) says why there is none.
std::optional<std::string> LookupFtpPassword(const FtpKeyringEntry& entry, FtpKeyringAnswer* answer = nullptr);
FtpKeyringAnswer ClearFtpPassword(const FtpKeyringEntry& entry);

// Where the FTP dialog keeps passwords; tests give it one of their own, so no test reaches the
// user's real keyring.
class FtpPasswordKeeper {
 public:
  virtual ~FtpPasswordKeeper() = default;
  virtual FtpKeyringAnswer Store(const FtpKeyringEntry& entry, const std::string& password) = 0;
  virtual std::optional<std::string> Lookup(const FtpKeyringEntry& entry) = 0;
};

// The desktop keyring through the functions above.
FtpPasswordKeeper& DesktopFtpKeyring();

// The keyring entry of a server as typed ("ftp://host:port" or "host") and a login; empty for a
// server text that names no host.
std::optional<FtpKeyringEntry> FtpKeyringEntryFor(const std::string& serverText, const std::string& user);
