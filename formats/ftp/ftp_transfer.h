#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "formats/ftp/ftp_messages.h"
#include "formats/ftp/ftp_remote_path.h"

// What one connection needs. Plain FTP sends the password in the clear, so it is used only when
// the user allowed it for this server; otherwise the session must switch to TLS (explicit FTPS)
// and the server's certificate is checked against the system store or `caFile`.
struct FtpLogin {
  FtpServerAddress server;
  std::string user;
  std::string password;
  bool allowUnencrypted = false;
  std::string caFile;
};

// FolderMissing: an upload's remote folder does not exist and was not to be created; the caller may
// ask the user and try again with folders created. Declined: the user answered No to a question, so
// nothing moved (the caller offers the entries again).
enum class FtpOutcomeKind { Done, Cancelled, Refused, Failed, FolderMissing, Declined };

struct FtpOutcome {
  FtpOutcomeKind kind = FtpOutcomeKind::Done;
  std::string message;  // empty after Done and Cancelled
  bool ok() const { return kind == FtpOutcomeKind::Done; }
};

// Bytes moved so far and the total when known (0 otherwise). Called on the transfer's thread.
using FtpProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;
// A yes/no question of the transfer (FtpText::OverwriteRemote with the remote path,
// FtpText::CreateLocalFolder with the folder); true for Yes. Called on the transfer's thread.
// Without one an existing remote file is replaced and a missing local folder fails the download.
using FtpAsk = std::function<bool(FtpText question, const std::string& path)>;

// One file in one direction over libcurl, passive mode, 64 KiB buffers. The caller's thread blocks
// until the file is moved; another thread stops it by setting `cancel`. A download goes to a
// temporary file beside the target that replaces it only once the whole file is written and closed;
// an upload goes to a temporary name beside the remote file and is renamed over it at the end.
class FtpTransfer {
 public:
  FtpTransfer(FtpLogin login, const std::atomic<bool>& cancel, FtpProgress progress = {});
  void setAsk(FtpAsk ask) { m_ask = std::move(ask); }

  FtpOutcome download(std::string_view remotePath, const std::filesystem::path& localPath);
  // Missing remote folders are created when `createFolders` is set.
  FtpOutcome upload(const std::filesystem::path& localPath, std::string_view remotePath,
                    bool createFolders);

  bool cancelled() const { return m_cancel.load(std::memory_order_relaxed); }
  void reportProgress(std::uint64_t done, std::uint64_t total) const;

 private:
  FtpLogin m_login;
  const std::atomic<bool>& m_cancel;
  FtpProgress m_progress;
  FtpAsk m_ask;
};

