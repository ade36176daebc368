/*
 * Checks how the entries of a transfer dialog become a server address and a list of remote and
 * local path pairs. Each table row feeds one request to the planner and states either the error or
 * the complete plan. The last test covers the local name proposed for a remote path.
 */
#include "formats/ftp/ftp_transfer_plan.h"

#include <gtest/gtest.h>

namespace {

// One row of the table; host, port and items are compared only when error is None.
struct FtpPlanCase {
  const char* what;
  FtpPlanRequest request;
  FtpPlanError error;
  std::string host;
  int port;
  std::vector<std::pair<std::string, std::string>> items;
};

TEST(FtpTransferPlan, TurnsTheDialogsEntriesIntoTransfers) {
  const FtpPlanCase cases[] = {
      {"download", {true, "FTP://files.example.net:2121", " plans/net.kvd ", "/home/a/net.kvd", false, ""},
       FtpPlanError::None, "files.example.net", 2121, {{"plans/net.kvd", "/home/a/net.kvd"}}},
      {"backslashes", {true, "files.example.net", "plans\\net.kvd", "C:\\d\\net.kvd", false, ""},
       FtpPlanError::None, "files.example.net", 21, {{"plans/net.kvd", "C:/d/net.kvd"}}},
      {"other scheme", {true, "http://files.example.net", "a.kvd", "/a.kvd", false, ""}, FtpPlanError::NoServer, "", 0, {}},
      {"empty server", {true, "  ", "a.kvd", "/a.kvd", false, ""}, FtpPlanError::NoServer, "", 0, {}},
      {"download of a folder", {true, "h", "site/", "/a.kvd", false, ""}, FtpPlanError::NoFileName, "", 0, {}},
      {"upload into a folder without slash", {false, "h", "site", "/d/plan.kvd", false, ""},
       FtpPlanError::None, "h", 21, {{"site/plan.kvd", "/d/plan.kvd"}}},
      {"upload with no path", {false, "h", "", "/d/plan.kvd", false, ""}, FtpPlanError::None, "h", 21,
       {{"plan.kvd", "/d/plan.kvd"}}},
      {"upload of several files", {false, "h", "web", "/o/index.html\r\n/o/p1.png\n\n/o/link.LnK\r/o/p2.png", true, "pages"},
       FtpPlanError::None, "h", 21,
       {{"web/pages/index.html", "/o/index.html"}, {"web/pages/p1.png", "/o/p1.png"}, {"web/pages/p2.png", "/o/p2.png"}}},
      {"several files, none left", {false, "h", "web/", "/o/a.lnk", true, ""}, FtpPlanError::NoFileName, "", 0, {}},
  };
  for (const FtpPlanCase& c : cases) {
    SCOPED_TRACE(c.what);
    const FtpPlanOutcome outcome = PlanFtpTransfer(c.request);
    ASSERT_EQ(outcome.error, c.error);
    // A refused request has no plan to compare.
    if (c.error != FtpPlanError::None) continue;
    EXPECT_EQ(outcome.plan.server.host, c.host);
    EXPECT_EQ(outcome.plan.server.port, c.port);
    EXPECT_EQ(outcome.plan.download, c.request.download);
    std::vector<std::pair<std::string, std::string>> items;
    // Flattened into pairs so that one comparison checks number, order and both paths.
    for (const FtpTransferItem& item : outcome.plan.items) items.emplace_back(item.remote, item.local);
    EXPECT_EQ(items, c.items);
  }
}

TEST(FtpTransferPlan, ProposesTheRemoteNameForTheLocalFile) {
  EXPECT_EQ(FtpProposedLocalName("plans/net.kvd"), "net.kvd");
  EXPECT_EQ(FtpProposedLocalName("plans\\net.kvd "), "net.kvd");
  EXPECT_EQ(FtpProposedLocalName("plans/"), "");
}

}  // namespace
