/*
 * Keeps FTP passwords in the Secret Service through libsecret's blocking calls, addressed by a
 * server and login pair. Store, lookup and clear use the same schema and attributes, so an entry
 * written by one is found by the others. Callers should make the pair with the address helper at
 * the end, which brings different spellings of a server to one form.
 */
#include "formats/ftp/ftp_keyring.h"

#include <libsecret/secret.h>

#include "formats/ftp/ftp_remote_path.h"

namespace {

// The schema is static because callers get a pointer to it. Changing its name or attribute names
// would make passwords already stored unreachable.
const SecretSchema* ftpKeyringSchema() {
  static const SecretSchema schema = {
      "net.kalvenstrom.Wirelattice.Ftp",
      SECRET_SCHEMA_NONE,
      {
          {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// Takes ownership of the error and frees it; null is accepted, for a store that fails without
// giving one.
FtpKeyringAnswer ftpKeyringFailed(GError* error) {
  if (error != nullptr) g_error_free(error);
  return FtpKeyringAnswer::Unavailable;
}

}  // namespace

FtpKeyringAnswer StoreFtpPassword(const FtpKeyringEntry& entry, const std::string& password) {
  GError* error = nullptr;
  const std::string label = "FTP password for " + entry.user + "@" + entry.server;
  const gboolean stored =
      secret_password_store_sync(ftpKeyringSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(), nullptr,
                                 &error, "server", entry.server.c_str(), "user", entry.user.c_str(), nullptr);
  if (!stored || error != nullptr) return ftpKeyringFailed(error);
  return FtpKeyringAnswer::Done;
}

std::optional<std::string> LookupFtpPassword(const FtpKeyringEntry& entry, FtpKeyringAnswer* answer) {
  GError* error = nullptr;
  gchar* found = secret_password_lookup_sync(ftpKeyringSchema(), nullptr, &error, "server", entry.server.c_str(), "user",
                                             entry.user.c_str(), nullptr);
  // The error is tested before the result, since a null result alone means that no entry matched.
  if (error != nullptr) {
    if (answer != nullptr) *answer = ftpKeyringFailed(error);
    return std::nullopt;
  }
  if (found == nullptr) {
    if (answer != nullptr) *answer = FtpKeyringAnswer::NotFound;
    return std::nullopt;
  }
  // The text is copied before libsecret's buffer is released, which needs its own free function
  // rather than g_free.
  std::string password(found);
  secret_password_free(found);
  if (answer != nullptr) *answer = FtpKeyringAnswer::Done;
  return password;
}

FtpKeyringAnswer ClearFtpPassword(const FtpKeyringEntry& entry) {
  GError* error = nullptr;
  const gboolean cleared = secret_password_clear_sync(ftpKeyringSchema(), nullptr, &error, "server", entry.server.c_str(),
                                                      "user", entry.user.c_str(), nullptr);
  if (error != nullptr) return ftpKeyringFailed(error);
  // False without an error means there was nothing to remove.
  return cleared ? FtpKeyringAnswer::Done : FtpKeyringAnswer::NotFound;
}

namespace {

// Lookup passes no answer pointer, so through this interface a missing password and an unreachable
// keyring look the same.
class FtpDesktopKeyring final : public FtpPasswordKeeper {
 public:
  FtpKeyringAnswer Store(const FtpKeyringEntry& entry, const std::string& password) override {
    return StoreFtpPassword(entry, password);
  }
  std::optional<std::string> Lookup(const FtpKeyringEntry& entry) override { return LookupFtpPassword(entry); }
};

}  // namespace

FtpPasswordKeeper& DesktopFtpKeyring() {
  static FtpDesktopKeyring keyring;
  return keyring;
}

std::optional<FtpKeyringEntry> FtpKeyringEntryFor(const std::string& serverText, const std::string& user) {
  const std::optional<FtpServerAddress> server = ParseFtpServer(serverText);
  if (!server) return std::nullopt;
  return FtpKeyringEntry{server->host + ":" + std::to_string(server->port), user};
}
