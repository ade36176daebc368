// The FTP worker moves the plan's files on its own thread while the progress window, on the UI
// thread, shows them; the window's Cancel stops the transfer under way.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/ftp/ftp_progress_dialog.h"
#include "dialogs/ftp/ftp_transfer_worker.h"
#include "tests/formats/ftp/ftp_server_fixture.h"

namespace {

// Runs real transfers against a local test server and checks what the worker hands back and what
// the progress window shows. RunFtpWorker starts the worker thread, keeps the UI thread's events
// going until the end callback has filled this record, then joins the thread. The cancel flag is
// shared by window and worker: a click in the window reaches the transfer through it. Tests that
// need the server are skipped when it does not run.
struct FtpWorkerRun {
  bool ended = false;
  bool onUiThread = false;
  FtpWorkerResult result;
};

FtpWorkerRun RunFtpWorker(const FtpLogin& login, FtpTransferPlan plan, CFtpProgressDlg& window,
                          std::atomic<bool>& cancel, const std::function<void()>& whileRunning = {}) {
  FtpWorkerRun run;
  // The callback writes to run by reference, so run has to outlive the worker's thread; the wait()
  // before the return sees to that.
  FtpTransferWorker worker(login, std::move(plan), false, window, cancel, [&run](const FtpWorkerResult& result) {
    run.ended = true;
    run.onUiThread = QThread::currentThread() == QApplication::instance()->thread();
    run.result = result;
  });
  worker.start();
  bool poked = false;
  // Gives up after 3000 rounds of 10 ms, about 30 seconds. The waiting must be done by qWait,
  // which handles events: with a plain sleep, a callback meant for the UI thread would never be
  // delivered.
  for (int i = 0; i < 3000 && !run.ended; ++i) {
    QTest::qWait(10);
    // The action runs once, in the first round that finds the window visible.
    if (whileRunning && !poked && window.isVisible()) {
      poked = true;
      whileRunning();
    }
  }
  worker.wait();
  return run;
}

TEST(FtpTransferWorker, DownloadsThePlanAndReportsOnTheUiThread) {
  DialogTestScope scope;
  FtpTestServer server({});
  if (!server.running()) GTEST_SKIP() << "pyftpdlib is not installed";
  ftpTestWriteFile(server.root() / "a.kvd", std::string(70000, 'a'));
  ftpTestWriteFile(server.root() / "b.kvd", "b");
  FtpLogin login = server.login();
  login.allowUnencrypted = true;
  // The flag after the server selects a download, and each item pairs the remote path with the
  // local one. The reported files must come back in this order.
  FtpTransferPlan plan{login.server, true,
                       {{"a.kvd", (server.local() / "a.kvd").string()}, {"b.kvd", (server.local() / "b.kvd").string()}}};
  std::atomic<bool> cancel{false};
  CFtpProgressDlg window(cancel);
  ASSERT_TRUE(window.CreateWindow());
  const FtpWorkerRun run = RunFtpWorker(login, plan, window, cancel);
  ASSERT_TRUE(run.ended);
  EXPECT_TRUE(run.onUiThread);
  EXPECT_TRUE(run.result.outcome.ok()) << run.result.outcome.message;
  EXPECT_EQ(run.result.downloadedFiles,
            (std::vector<std::string>{(server.local() / "a.kvd").string(), (server.local() / "b.kvd").string()}));
  EXPECT_EQ(ftpTestReadFile(server.local() / "a.kvd"), std::string(70000, 'a'));
  // The title still names the last file of the plan, since it changes with each file.
  EXPECT_EQ(qobject_cast<QLabel*>(ItemOf(window, kFtpProgressTitle))->text(), "Downloading b.kvd from 127.0.0.1...");
  // Handles events still waiting after the run, so that a status text posted late is on the label
  // before it is read.
  QApplication::processEvents();
  EXPECT_EQ(qobject_cast<QLabel*>(ItemOf(window, kFtpProgressStatus))->text(), "Request complete");
}

TEST(FtpTransferWorker, CancelInTheWindowStopsTheDownload) {
  DialogTestScope scope;
  FtpTestServer server({false, 32 * 1024});
  if (!server.running()) GTEST_SKIP() << "pyftpdlib is not installed";
  ftpTestWriteFile(server.root() / "big.kvd", std::string(1 << 20, 'x'));
  FtpLogin login = server.login();
  login.allowUnencrypted = true;
  std::atomic<bool> cancel{false};
  CFtpProgressDlg window(cancel);
  ASSERT_TRUE(window.CreateWindow());
  // RunFtpWorker holds its action back until the window is visible, so without this call Cancel
  // might never be clicked.
  window.show();
  const FtpWorkerRun run = RunFtpWorker(login, {login.server, true, {{"big.kvd", (server.local() / "big.kvd").string()}}},
                                        window, cancel, [&] { Click(window, kIdCancel); });
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.result.outcome.kind, FtpOutcomeKind::Cancelled);
  EXPECT_TRUE(run.result.downloadedFiles.empty());
  EXPECT_FALSE(window.isVisible());
  // A cancelled download leaves no partial file under the target name, and the result lists none
  // as downloaded.
  EXPECT_FALSE(std::filesystem::exists(server.local() / "big.kvd"));
}

TEST(FtpTransferWorker, AsksOnTheUiThreadBeforeCreatingRemoteFolders) {
  DialogTestScope scope;
  FtpTestServer server({});
  if (!server.running()) GTEST_SKIP() << "pyftpdlib is not installed";
  ftpTestWriteFile(server.local() / "index.html", "<html></html>");
  FtpLogin login = server.login();
  login.allowUnencrypted = true;
  std::atomic<bool> cancel{false};
  CFtpProgressDlg window(cancel);
  ASSERT_TRUE(window.CreateWindow());
  const FtpWorkerRun run = RunFtpWorker(
      login, {login.server, false, {{"site/web/index.html", (server.local() / "index.html").string()}}}, window, cancel);
  ASSERT_TRUE(run.ended);
  EXPECT_TRUE(run.result.outcome.ok()) << run.result.outcome.message;
  // Both site and site/web are missing on the server, yet the user is asked only once, for the
  // whole path.
  ASSERT_EQ(scope.messageHost.messages.size(), 1u);
  EXPECT_EQ(scope.messageHost.messages[0].text,
            u"The direstory site/web/ doesn't exist on the remote server. Do you want to create it?");
  EXPECT_EQ(ftpTestReadFile(server.root() / "site" / "web" / "index.html"), "<html></html>");
}

TEST(FtpTransferWorker, ShowsDurationsAsHoursMinutesSeconds) {
  EXPECT_EQ(FtpProgressDuration(0), u"0 : 0 : 0");
  // 3725 seconds are 1 × 3600 + 2 × 60 + 5. The parts are not padded with zeros, and a negative
  // duration shows as zero.
  EXPECT_EQ(FtpProgressDuration(3725), u"1 : 2 : 5");
  EXPECT_EQ(FtpProgressDuration(-4), u"0 : 0 : 0");
}

}  // namespace
