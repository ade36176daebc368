// The transfers against vsftpd, a second server written apart from the first test server: explicit
// TLS required for login and data, anonymous uploads, folders made on the way and files replaced.
// vsftpd runs as the user who starts the test, on a free loopback port, from a configuration the
// test writes; the cases skip when vsftpd or openssl is missing.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "formats/ftp/ftp_transfer.h"
#include "tests/formats/ftp/ftp_server_fixture.h"

namespace {

constexpr char kVsftpdProgram[] = "/usr/sbin/vsftpd";

// A loopback port nobody listens on now.
int VsftpdFreePort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, which asks the kernel to choose a free one on bind; getsockname then tells
  // which it was. If either call fails the result is 0.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(probe);
  return port;
}

// Tells whether a server is listening by connecting and closing at once, without logging in.
bool VsftpdAccepts(int port) {
  const int client = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool connected = ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(client);
  return connected;
}

// Writes a certificate and a configuration, starts vsftpd as a child process and waits until it
// accepts connections. Each early return leaves m_port at 0, so running() is false and the fixture
// skips its tests.
class VsftpdTestServer {
 public:
  VsftpdTestServer() {
    if (::access(kVsftpdProgram, X_OK) != 0) return;
    std::filesystem::create_directories(root());
    const std::filesystem::path key = m_folder.path() / "key.pem";
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -keyout '" + key.string() + "' -out '" +
                                certificate().string() + "' >/dev/null 2>&1";
    // The configuration names this certificate and key, so without them there is no point in
    // starting the server.
    if (std::system(command.c_str()) != 0) return;
    // The result points to storage owned by the C library, so the name is copied into the
    // configuration text below and not kept.
    const passwd* user = ::getpwuid(::getuid());
    const int port = VsftpdFreePort();
    if (user == nullptr || port == 0) return;
    const std::filesystem::path config = m_folder.path() / "vsftpd.conf";
    // Run as the launching user: no root, no chroot, the served folder as the anonymous root.
    ftpTestWriteFile(config, "listen=YES\nlisten_address=127.0.0.1\nlisten_port=" + std::to_string(port) +
                                 "\nbackground=NO\nrun_as_launching_user=YES\nftp_username=" + user->pw_name +
                                 "\nanonymous_enable=YES\nlocal_enable=NO\nno_anon_password=YES\n"
                                 "write_enable=YES\nanon_upload_enable=YES\nanon_mkdir_write_enable=YES\n"
                                 "anon_other_write_enable=YES\nanon_umask=022\nanon_root=" + root().string() +
                                 "\npasv_enable=YES\npasv_address=127.0.0.1\nseccomp_sandbox=NO\n"
                                 "ssl_enable=YES\nallow_anon_ssl=YES\nforce_anon_logins_ssl=YES\n"
                                 "force_anon_data_ssl=YES\nrequire_ssl_reuse=NO\nrsa_cert_file=" +
                                 certificate().string() + "\nrsa_private_key_file=" + key.string() +
                                 "\nxferlog_enable=NO\nvsftpd_log_file=" + (m_folder.path() / "log").string() + "\n");
    // background=NO in the configuration keeps the server in this child, so m_pid is the process
    // to wait for and to stop. If execl fails, _exit ends the child without running the
    // destructors and exit handlers it inherited, which belong to the parent.
    m_pid = ::fork();
    if (m_pid == 0) {
      ::execl(kVsftpdProgram, kVsftpdProgram, config.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Waits up to 100 times 50 ms, about five seconds. When fork fails, m_pid is -1 and the loop
    // does not run.
    for (int i = 0; i < 100 && m_pid > 0; ++i) {
      if (VsftpdAccepts(port)) {
        // Set only after a connection succeeded, so a positive port means that the server is
        // ready.
        m_port = port;
        break;
      }
      // With WNOHANG the call returns 0 while the child runs and its pid once it has ended. That
      // also reaps it, so m_pid is reset to keep the destructor from signalling a pid that may
      // belong to another process by then.
      if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
        m_pid = -1;  // it gave up (a configuration this vsftpd refuses)
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  // Stops the child even if it never accepted a connection. Waiting for it here means that it is
  // gone before m_folder, a member, is destroyed after this body.
  ~VsftpdTestServer() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      ::waitpid(m_pid, nullptr, 0);
    }
  }
  VsftpdTestServer(const VsftpdTestServer&) = delete;
  VsftpdTestServer& operator=(const VsftpdTestServer&) = delete;

  bool running() const { return m_port > 0; }
  std::filesystem::path root() const { return m_folder.path() / "served"; }
  // Lies beside the served folder, not around it. The constructor does not create it; tests do, by
  // writing a file there or directly.
  std::filesystem::path local() const { return m_folder.path() / "local"; }
  std::filesystem::path certificate() const { return m_folder.path() / "cert.pem"; }
  FtpLogin login() const {
    FtpLogin login;
    login.server = {"127.0.0.1", m_port};
    // No password is set, as the configuration says no_anon_password=YES.
    login.user = "anonymous";
    login.caFile = certificate().string();
    return login;
  }

 private:
  TempFolder m_folder;
  pid_t m_pid = -1;
  int m_port = 0;
};

// Starts a new server for each test and skips the test when that did not work.
class FtpVsftpdTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server.running()) GTEST_SKIP() << "vsftpd or openssl is missing, or vsftpd would not start";
  }
  VsftpdTestServer server;
  std::atomic<bool> cancel{false};
};

TEST_F(FtpVsftpdTransfer, UploadsIntoNewFoldersReplacesAndDownloadsOverTls) {
  std::string bytes(200000, '\0');
  // The bytes depend on position, so a lost or moved part changes the comparison.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  const std::filesystem::path source = server.local() / "net plan.kvd";
  ftpTestWriteFile(source, bytes);
  FtpTransfer transfer(server.login(), cancel);
  // Collects the path of each question, and the callback agrees to all of them. The transfer
  // object is kept for the whole test, so the list also shows which steps asked nothing.
  std::vector<std::string> asked;
  transfer.setAsk([&](FtpText, const std::string& path) {
    asked.push_back(path);
    return true;
  });
  // Two folder levels are missing, and without permission to make them the upload stops with
  // FolderMissing; the next call allows it.
  const FtpOutcome missing = transfer.upload(source, "site/web/net plan.kvd", false);
  ASSERT_EQ(missing.kind, FtpOutcomeKind::FolderMissing) << missing.message;
  const FtpOutcome made = transfer.upload(source, "site/web/net plan.kvd", true);
  ASSERT_TRUE(made.ok()) << made.message;
  EXPECT_EQ(ftpTestReadFile(server.root() / "site" / "web" / "net plan.kvd"), bytes);
  EXPECT_TRUE(asked.empty()) << "a new file needs no question";

  // Six bytes follow 200000, so a replacement that left the old tail in place would be noticed.
  ftpTestWriteFile(source, "second");
  const FtpOutcome replaced = transfer.upload(source, "site/web/net plan.kvd", false);
  ASSERT_TRUE(replaced.ok()) << replaced.message;
  // The list was empty before, so this also shows that replacing asked exactly once.
  EXPECT_EQ(asked, (std::vector<std::string>{"site/web/net plan.kvd"}));
  EXPECT_EQ(ftpTestFolderNames(server.root() / "site" / "web"), (std::vector<std::string>{"net plan.kvd"}));
  EXPECT_EQ(ftpTestReadFile(server.root() / "site" / "web" / "net plan.kvd"), "second");

  // The folder "back" does not exist yet, so the download has to ask before it makes it.
  const std::filesystem::path target = server.local() / "back" / "plan.kvd";
  const FtpOutcome downloaded = transfer.download("site/web/net plan.kvd", target);
  ASSERT_TRUE(downloaded.ok()) << downloaded.message;
  EXPECT_EQ(ftpTestReadFile(target), "second");
  EXPECT_EQ(asked.back(), (server.local() / "back").string()) << "the new local folder was asked for";
}

TEST_F(FtpVsftpdTransfer, TheServersCertificateMustBeKnown) {
  FtpLogin login = server.login();
  login.caFile.clear();  // the system's store does not know the test's certificate
  // Makes the local folder beforehand, so that a missing one cannot be the cause of the failure.
  std::filesystem::create_directories(server.local());
  FtpTransfer transfer(login, cancel);
  const FtpOutcome outcome = transfer.download("anything.kvd", server.local() / "anything.kvd");
  EXPECT_EQ(outcome.kind, FtpOutcomeKind::Failed);
  // The remote file does not exist, so only the prefix shows that the transfer stopped at the
  // connection and did not get as far as the file.
  EXPECT_EQ(outcome.message.rfind(FtpMessage(FtpText::NotConnected), 0), 0u) << outcome.message;
  EXPECT_FALSE(std::filesystem::exists(server.local() / "anything.kvd"));
}

}  // namespace
