// A pyftpdlib server on 127.0.0.1 serving a fresh folder, for the transfer tests.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "formats/ftp/ftp_transfer.h"
#include "tests/support/port_server_process.h"
#include "tests/support/temp_folder.h"

inline constexpr char kFtpTestUser[] = "drawer";
// The space and the quoted argument go together in the curl command, and curl splits user from
// password at the first colon, which is the one after the user name.
inline constexpr char kFtpTestPassword[] = "pa ss:wörd";

// Owns a temporary folder and the server process started on its "served" subfolder. Construction
// never throws on purpose when something is missing; a test asks running() before it uses login().
class FtpTestServer {
 public:
  struct Options {
    bool tls = false;
    int throttleBytesPerSecond = 0;
  };

  explicit FtpTestServer(Options options) {
    std::filesystem::create_directories(root());
    std::vector<std::string> argv = {"/usr/bin/python3", KV_FTP_TEST_SERVER, root().string(), kFtpTestUser,
                                     kFtpTestPassword};
    if (options.tls) {
      // Without a certificate no process is started, so m_port stays 0 and running() is false.
      if (!makeCertificate()) return;
      argv.push_back("--tls");
      argv.push_back(certificate().string());
    }
    if (options.throttleBytesPerSecond > 0) {
      argv.push_back("--throttle");
      argv.push_back(std::to_string(options.throttleBytesPerSecond));
    }
    m_process = std::make_unique<PortServerProcess>(std::move(argv));
    m_port = m_process->port();
  }
  FtpTestServer(const FtpTestServer&) = delete;
  FtpTestServer& operator=(const FtpTestServer&) = delete;

  bool running() const { return m_port > 0; }
  std::filesystem::path root() const { return m_folder.path() / "served"; }
  // This is the parent of root(), so a listing of it also shows "served".
  std::filesystem::path local() const { return m_folder.path(); }
  std::filesystem::path certificate() const { return m_folder.path() / "server.pem"; }

  FtpLogin login() const {
    FtpLogin login;
    login.server = {"127.0.0.1", m_port};
    login.user = kFtpTestUser;
    login.password = kFtpTestPassword;
    return login;
  }

 private:
  bool makeCertificate() {
    const std::filesystem::path key = m_folder.path() / "key.pem";
    const std::filesystem::path cert = m_folder.path() / "cert.pem";
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                key.string() + "' -out '" + cert.string() + "' >/dev/null 2>&1 && cat '" +
                                cert.string() + "' '" + key.string() + "' > '" + certificate().string() + "'";
    return std::system(command.c_str()) == 0;
  }

  // Declared before m_process and so destroyed after it, which keeps the folder in place while the
  // process object is torn down.
  TempFolder m_folder;
  std::unique_ptr<PortServerProcess> m_process;
  int m_port = 0;
};

// A file that cannot be opened reads as empty text.
inline std::string ftpTestReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Makes the parent folder first, as ofstream creates none. The unnamed stream is closed when the
// statement ends, so the bytes can be read right after the call.
inline void ftpTestWriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Sorted because directory_iterator promises no order, which lets tests compare with a fixed list.
inline std::vector<std::string> ftpTestFolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
