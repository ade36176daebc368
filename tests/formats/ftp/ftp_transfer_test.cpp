/*
 * Runs real uploads and downloads against a local server and then looks at the files on both
 * sides. The plain fixture allows unencrypted login, the throttled one adds a slow server so that
 * a transfer can be cancelled midway, and the TLS one names the server's own certificate as
 * trusted. Failures are judged by the outcome's kind and message, and by what is left on disk: the
 * old target must survive and no temporary file may remain.
 */
#include "formats/ftp/ftp_transfer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>

#include "formats/ftp/ftp_messages.h"
#include "tests/formats/ftp/ftp_server_fixture.h"

namespace {

// Fills the buffer with a pattern that depends on position, for example byte 7 is (917 + 1) & 0xFF
// = 150. The i / 7 term makes it repeat after 896 bytes instead of 256. As 896 divides no power of
// two, a lost or swapped block of such a size shows up as a difference.
std::string ftpTestBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
  return bytes;
}

// googletest builds a new fixture object for each test, so each one gets its own server, empty
// folders and a cleared cancel flag.
class FtpPlainTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server.running()) GTEST_SKIP() << "pyftpdlib is not installed";
  }
  FtpLogin plainLogin() const {
    FtpLogin login = server.login();
    // This server offers no TLS, and a transfer refuses such a server unless the login allows it.
    login.allowUnencrypted = true;
    return login;
  }
  FtpTestServer server{{}};
  // Passed to the transfers, which stop once it is true; a test that sets it must clear it before
  // its next transfer.
  std::atomic<bool> cancel{false};
};

// The sizes cover an empty file, a single byte, an exact power of two and a length that is none.
// The space and the # in the remote name must be encoded on the way. From the second pass on the
// target already exists, so replacing it is covered too.
TEST_F(FtpPlainTransfer, DownloadsFilesOfEverySizeByteForByte) {
  for (size_t size : {size_t(0), size_t(1), size_t(65536), size_t(300000)}) {
    const std::string bytes = ftpTestBytes(size);
    ftpTestWriteFile(server.root() / "in dir" / "plan#1.kvd", bytes);
    FtpTransfer transfer(plainLogin(), cancel);
    const std::filesystem::path target = server.local() / "plan.kvd";
    const FtpOutcome outcome = transfer.download("in dir/plan#1.kvd", target);
    ASSERT_TRUE(outcome.ok()) << size << ": " << outcome.message;
    EXPECT_EQ(ftpTestReadFile(target), bytes) << size;
  }
  // The temporary file replaced the target: nothing else was left beside it.
  EXPECT_EQ(ftpTestFolderNames(server.local()), (std::vector<std::string>{"plan.kvd", "served"}));
}

TEST_F(FtpPlainTransfer, FailedDownloadLeavesTheLocalFileAsItWas) {
  const std::filesystem::path target = server.local() / "plan.kvd";
  ftpTestWriteFile(target, "mine");
  FtpTransfer transfer(plainLogin(), cancel);
  const FtpOutcome outcome = transfer.download("missing.kvd", target);
  EXPECT_EQ(outcome.kind, FtpOutcomeKind::Failed);
  // rfind with position 0 tests for a prefix: the message must begin with this text and may go on
  // with details.
  EXPECT_EQ(outcome.message.rfind(FtpMessage(FtpText::DownloadFailed, "missing.kvd"), 0), 0u)
      << outcome.message;
  EXPECT_EQ(ftpTestReadFile(target), "mine");
  EXPECT_EQ(ftpTestFolderNames(server.local()), (std::vector<std::string>{"plan.kvd", "served"}));
}

TEST_F(FtpPlainTransfer, DownloadCutShortAtCloseFails) {
  // The whole file fits the write buffer, so the only write that can fail is the one at close.
  ftpTestWriteFile(server.root() / "plan.kvd", ftpTestBytes(20000));
  const std::filesystem::path target = server.local() / "plan.kvd";
  ftpTestWriteFile(target, "mine");
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets the
  // write fail with an error that the transfer can report.
  auto* const savedHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // 4096 is below the file's 20000 bytes, so the local write is cut short. Only the soft limit is
  // lowered, because an unprivileged process can raise that again up to the hard one. Both test
  // files are written before this, and the server, already running as its own process, keeps its
  // limits.
  small.rlim_cur = 4096;
  ::setrlimit(RLIMIT_FSIZE, &small);
  FtpTransfer transfer(plainLogin(), cancel);
  const FtpOutcome outcome = transfer.download("plan.kvd", target);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, savedHandler);
  // The checks come after limit and handler are restored, so a failing one cannot leave them
  // changed for later tests.
  EXPECT_EQ(outcome.kind, FtpOutcomeKind::Failed);
  EXPECT_EQ(outcome.message, FtpMessage(FtpText::FileOperationFailed));
  EXPECT_EQ(ftpTestReadFile(target), "mine");
  EXPECT_EQ(ftpTestFolderNames(server.local()), (std::vector<std::string>{"plan.kvd", "served"}));
}

TEST_F(FtpPlainTransfer, UploadReplacesTheRemoteFileThroughAFreeTemporaryName) {
  ftpTestWriteFile(server.root() / "site" / "plan.kvd", "old");
  // Occupies a temporary name beside the target, so the upload has to pick another and leave this
  // file alone. The listing at the end shows that the name it did pick is gone.
  ftpTestWriteFile(server.root() / "site" / "plan_tmp0.kvd", "someone else's");
  const std::filesystem::path source = server.local() / "new.kvd";
  const std::string bytes = ftpTestBytes(150000);
  ftpTestWriteFile(source, bytes);
  FtpTransfer transfer(plainLogin(), cancel);
  const FtpOutcome outcome = transfer.upload(source, "site/plan.kvd", false);
  ASSERT_TRUE(outcome.ok()) << outcome.message;
  EXPECT_EQ(ftpTestReadFile(server.root() / "site" / "plan.kvd"), bytes);
  EXPECT_EQ(ftpTestReadFile(server.root() / "site" / "plan_tmp0.kvd"), "someone else's");
  EXPECT_EQ(ftpTestFolderNames(server.root() / "site"), (std::vector<std::string>{"plan.kvd", "plan_tmp0.kvd"}));
}

TEST_F(FtpPlainTransfer, UploadCreatesMissingFoldersOnlyWhenAsked) {
  const std::filesystem::path source = server.local() / "page 1.html";
  ftpTestWriteFile(source, "<html></html>");
  FtpTransfer transfer(plainLogin(), cancel);
  // With false a missing folder is an outcome of its own, and its message holds just the folder
  // path. The same transfer object can then repeat the upload with true, which makes both levels.
  const FtpOutcome missing = transfer.upload(source, "web/pages/page 1.html", false);
  EXPECT_EQ(missing.kind, FtpOutcomeKind::FolderMissing);
  EXPECT_EQ(missing.message, "web/pages/");
  EXPECT_FALSE(std::filesystem::exists(server.root() / "web"));
  const FtpOutcome outcome = transfer.upload(source, "web/pages/page 1.html", true);
  ASSERT_TRUE(outcome.ok()) << outcome.message;
  EXPECT_EQ(ftpTestReadFile(server.root() / "web" / "pages" / "page 1.html"), "<html></html>");
}

// The questions a transfer asks before it replaces a remote file or makes a local folder, and
// what each answer leaves behind.
TEST_F(FtpPlainTransfer, QuestionsBeforeReplacingARemoteFileOrMakingALocalFolder) {
  const std::filesystem::path source = server.local() / "plan.kvd";
  ftpTestWriteFile(source, "new");
  ftpTestWriteFile(server.root() / "site" / "plan.kvd", "old");
  ftpTestWriteFile(server.root() / "site" / "fresh.kvd", "remote");
  struct Case {
    bool download;
    std::string remote;
    std::string local;  // below the local folder
    bool answer;
    FtpOutcomeKind kind;
    FtpText asked;
    std::string askedPath;  // below the local folder when it names a local one
  };
  // For the download, the declined row must come before the accepted one: once "new a/b" exists
  // there is nothing to ask about.
  const Case cases[] = {
      {false, "site/plan.kvd", "plan.kvd", false, FtpOutcomeKind::Declined, FtpText::OverwriteRemote, "site/plan.kvd"},
      {false, "site/plan.kvd", "plan.kvd", true, FtpOutcomeKind::Done, FtpText::OverwriteRemote, "site/plan.kvd"},
      {true, "site/fresh.kvd", "new a/b/fresh.kvd", false, FtpOutcomeKind::Declined, FtpText::CreateLocalFolder, "new a/b"},
      {true, "site/fresh.kvd", "new a/b/fresh.kvd", true, FtpOutcomeKind::Done, FtpText::CreateLocalFolder, "new a/b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remote + " " + c.local + (c.answer ? " yes" : " no"));
    // Puts the old content back, so that each upload row starts from the same remote file whatever
    // the row before it did.
    if (!c.download) ftpTestWriteFile(server.root() / "site" / "plan.kvd", "old");
    std::vector<std::pair<FtpText, std::string>> asked;
    FtpTransfer transfer(plainLogin(), cancel);
    transfer.setAsk([&](FtpText question, const std::string& path) {
      asked.emplace_back(question, path);
      return c.answer;
    });
    const std::filesystem::path local = server.local() / c.local;
    const FtpOutcome outcome = c.download ? transfer.download(c.remote, local) : transfer.upload(local, c.remote, false);
    EXPECT_EQ(outcome.kind, c.kind) << outcome.message;
    EXPECT_TRUE(outcome.message.empty()) << outcome.message;
    // A question about a local folder names its full path, one about a remote file the path as it
    // was given to upload().
    const std::string expectedPath = c.download ? (server.local() / c.askedPath).string() : c.askedPath;
    // Exactly one question is expected, even though "new a" and "new a/b" are both missing; it
    // names the deepest folder.
    EXPECT_EQ(asked, (std::vector<std::pair<FtpText, std::string>>{{c.asked, expectedPath}}));
    if (c.download) {
      // A declined download must leave no file, an accepted one must.
      EXPECT_EQ(std::filesystem::exists(local), c.answer);
      if (c.answer) EXPECT_EQ(ftpTestReadFile(local), "remote");
    } else {
      EXPECT_EQ(ftpTestReadFile(server.root() / "site" / "plan.kvd"), c.answer ? "new" : "old");
      EXPECT_EQ(ftpTestFolderNames(server.root() / "site"), (std::vector<std::string>{"fresh.kvd", "plan.kvd"}));
    }
  }
  // A new remote file needs no question; without anyone to ask a missing local folder fails.
  FtpTransfer quiet(plainLogin(), cancel);
  bool askedAny = false;
  // The assignment both records the call and answers yes.
  quiet.setAsk([&](FtpText, const std::string&) { return askedAny = true; });
  EXPECT_TRUE(quiet.upload(source, "site/other.kvd", false).ok());
  EXPECT_FALSE(askedAny);
  FtpTransfer nobody(plainLogin(), cancel);
  // No callback is set here, so the missing folder counts as a failure and not as declined.
  const FtpOutcome failed = nobody.download("site/fresh.kvd", server.local() / "gone" / "fresh.kvd");
  EXPECT_EQ(failed.kind, FtpOutcomeKind::Failed);
  EXPECT_EQ(failed.message, FtpMessage(FtpText::LocalFolderFailed, (server.local() / "gone").string()));
}

TEST_F(FtpPlainTransfer, UploadOfAMissingLocalFileFails) {
  FtpTransfer transfer(plainLogin(), cancel);
  const std::filesystem::path source = server.local() / "gone.kvd";
  const FtpOutcome outcome = transfer.upload(source, "gone.kvd", false);
  EXPECT_EQ(outcome.kind, FtpOutcomeKind::Failed);
  // The message names the local source, not the remote path.
  EXPECT_EQ(outcome.message, FtpMessage(FtpText::UploadFailed, source.string()));
}

TEST_F(FtpPlainTransfer, RefusesRemotePathsThatCouldInjectCommands) {
  // The file that the first path below names in a DELE command; its survival shows that the
  // command never reached the server.
  ftpTestWriteFile(server.root() / "keep.kvd", "keep");
  const std::filesystem::path source = server.local() / "x.kvd";
  ftpTestWriteFile(source, "x");
  FtpTransfer transfer(plainLogin(), cancel);
  // A line break ends an FTP command, so the text after it would be read as a command of its own.
  // The length 6 counts "x", the NUL and ".kvd". Upload and download must both answer Refused,
  // which is distinct from Failed.
  for (const std::string& path : {std::string("x.kvd\r\nDELE keep.kvd"), std::string("x\n.kvd"),
                                 std::string("x\0.kvd", 6)}) {
    EXPECT_EQ(transfer.upload(source, path, true).kind, FtpOutcomeKind::Refused);
    EXPECT_EQ(transfer.download(path, server.local() / "y.kvd").kind, FtpOutcomeKind::Refused);
  }
  EXPECT_EQ(ftpTestFolderNames(server.root()), (std::vector<std::string>{"keep.kvd"}));
  EXPECT_FALSE(std::filesystem::exists(server.local() / "y.kvd"));
}

TEST_F(FtpPlainTransfer, PlainServerIsRefusedUnlessTheUserAllowedIt) {
  ftpTestWriteFile(server.root() / "plan.kvd", "p");
  // Uses the fixture's login directly instead of plainLogin(), so unencrypted transfer is not
  // allowed.
  FtpTransfer transfer(server.login(), cancel);
  const FtpOutcome outcome = transfer.download("plan.kvd", server.local() / "plan.kvd");
  EXPECT_EQ(outcome.kind, FtpOutcomeKind::Failed);
  EXPECT_EQ(outcome.message.rfind(FtpMessage(FtpText::NotConnected), 0), 0u) << outcome.message;
  EXPECT_FALSE(std::filesystem::exists(server.local() / "plan.kvd"));
}

TEST_F(FtpPlainTransfer, WrongPasswordIsAConnectionFailure) {
  FtpLogin login = plainLogin();
  login.password = "wrong";
  FtpTransfer transfer(login, cancel);
  const FtpOutcome outcome = transfer.download("plan.kvd", server.local() / "plan.kvd");
  // plan.kvd does not exist on the server either, so the prefix matters: it shows that the login
  // failed and not the file lookup.
  EXPECT_EQ(outcome.message.rfind(FtpMessage(FtpText::NotConnected), 0), 0u) << outcome.message;
}

// Adds a second server limited to 65536 bytes per second; the inherited one runs as well, and its
// check decides first whether the test is skipped.
class FtpThrottledTransfer : public FtpPlainTransfer {
 protected:
  FtpTestServer slowServer{{false, 64 * 1024}};
};

TEST_F(FtpThrottledTransfer, CancelStopsEitherDirectionAndLeavesNoPartialFile) {
  if (!slowServer.running()) GTEST_SKIP();
  FtpLogin login = slowServer.login();
  login.allowUnencrypted = true;
  // The cancel comes from the progress report once bytes are moving, as the window's button would.
  auto cancelOnceMoving = [this](std::uint64_t done, std::uint64_t) {
    // The first report may come with 0 bytes done, so waiting for more makes sure the cancel hits
    // a transfer under way.
    if (done > 0) cancel = true;
  };
  // 1 << 20 bytes at 65536 per second take about 16 seconds, long enough for the cancel to arrive
  // before the end.
  ftpTestWriteFile(slowServer.root() / "big.kvd", ftpTestBytes(1 << 20));
  const std::filesystem::path target = slowServer.local() / "big.kvd";
  {
    FtpTransfer transfer(login, cancel, cancelOnceMoving);
    EXPECT_EQ(transfer.download("big.kvd", target).kind, FtpOutcomeKind::Cancelled);
    // Only the served folder is left: neither the target nor a temporary file beside it.
    EXPECT_EQ(ftpTestFolderNames(slowServer.local()), (std::vector<std::string>{"served"}));
  }
  // The download left the flag true; without this the upload would start out cancelled.
  cancel = false;
  ftpTestWriteFile(target, ftpTestBytes(1 << 20));
  ftpTestWriteFile(slowServer.root() / "plan.kvd", "original");
  {
    FtpTransfer transfer(login, cancel, cancelOnceMoving);
    EXPECT_EQ(transfer.upload(target, "plan.kvd", false).kind, FtpOutcomeKind::Cancelled);
  }
  // The upload was cancelled before it replaced the remote file, so the old content stays and no
  // temporary name is listed below.
  EXPECT_EQ(ftpTestReadFile(slowServer.root() / "plan.kvd"), "original");
  EXPECT_EQ(ftpTestFolderNames(slowServer.root()), (std::vector<std::string>{"big.kvd", "plan.kvd"}));
}

// Like the plain fixture, but the server gets a certificate made for this run. Its logins do not
// allow unencrypted transfer, so a success here means that TLS was used.
class FtpTlsTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server.running()) GTEST_SKIP() << "pyftpdlib with TLS or openssl is not installed";
  }
  FtpTestServer server{{true, 0}};
  std::atomic<bool> cancel{false};
};

TEST_F(FtpTlsTransfer, RoundTripsOverTlsWithTheNamedCertificate) {
  FtpLogin login = server.login();
  // A self-made certificate has no known issuer, so it must itself be named as the trusted one.
  login.caFile = server.certificate().string();
  const std::string bytes = ftpTestBytes(100000);
  const std::filesystem::path source = server.local() / "plan.kvd";
  ftpTestWriteFile(source, bytes);
  FtpTransfer transfer(login, cancel);
  FtpOutcome outcome = transfer.upload(source, "plan.kvd", false);
  ASSERT_TRUE(outcome.ok()) << outcome.message;
  EXPECT_EQ(ftpTestReadFile(server.root() / "plan.kvd"), bytes);
  outcome = transfer.download("plan.kvd", server.local() / "back.kvd");
  ASSERT_TRUE(outcome.ok()) << outcome.message;
  EXPECT_EQ(ftpTestReadFile(server.local() / "back.kvd"), bytes);

  // curl's own program, requiring TLS, fetches what we uploaded and serves what we download.
  if (std::system("command -v curl >/dev/null 2>&1") != 0) return;
  // The text stops inside the quoted URL on purpose: each use appends the remote name and the
  // closing quote, then -o to fetch or -T to send.
  const std::string curl = "curl -sS --ssl-reqd --cacert '" + login.caFile + "' -u '" + std::string(kFtpTestUser) +
                           ":" + kFtpTestPassword + "' 'ftp://127.0.0.1:" + std::to_string(login.server.port) + "/";
  ASSERT_EQ(std::system((curl + "plan.kvd' -o '" + (server.local() / "peer.kvd").string() + "'").c_str()), 0);
  EXPECT_EQ(ftpTestReadFile(server.local() / "peer.kvd"), bytes);
  // Sent by curl and fetched back by the transfer, which checks the direction opposite to the one
  // above.
  ftpTestWriteFile(server.local() / "peer-up.kvd", "from the peer");
  ASSERT_EQ(std::system((curl + "peer-up.kvd' -T '" + (server.local() / "peer-up.kvd").string() + "'").c_str()), 0);
  outcome = transfer.download("peer-up.kvd", server.local() / "peer-back.kvd");
  ASSERT_TRUE(outcome.ok()) << outcome.message;
  EXPECT_EQ(ftpTestReadFile(server.local() / "peer-back.kvd"), "from the peer");
}

TEST_F(FtpTlsTransfer, UnknownCertificateIsRefused) {
  ftpTestWriteFile(server.root() / "plan.kvd", "p");
  // Neither the system store nor an unrelated allowance of plain FTP trusts a self-made certificate.
  for (bool allowUnencrypted : {false, true}) {
    FtpLogin login = server.login();
    login.allowUnencrypted = allowUnencrypted;
    FtpTransfer transfer(login, cancel);
    const FtpOutcome outcome = transfer.download("plan.kvd", server.local() / "plan.kvd");
    EXPECT_EQ(outcome.kind, FtpOutcomeKind::Failed) << allowUnencrypted;
    // The failure has to come from connecting, although the file does exist on the server.
    EXPECT_EQ(outcome.message.rfind(FtpMessage(FtpText::NotConnected), 0), 0u) << outcome.message;
  }
  EXPECT_FALSE(std::filesystem::exists(server.local() / "plan.kvd"));
}

}  // namespace
