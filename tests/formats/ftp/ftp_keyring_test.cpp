/*
 * Stores, looks up and clears passwords in the session's keyring, where server and user together
 * name an entry. The tests exclude each other: one needs KV_FTP_KEYRING_SESSION in the
 * environment, the other skips when it is set, so a single run exercises one of them.
 */
#include "formats/ftp/ftp_keyring.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Set by the test that runs this program in a private D-Bus session with a keyring daemon.
bool FtpKeyringSessionRunning() { return std::getenv("KV_FTP_KEYRING_SESSION") != nullptr; }

// Gives the text another program finds for the entry, or empty text when the pipe cannot be
// opened. Error output is dropped, so only the looked up value is compared.
std::string FtpSecretToolLookup(const FtpKeyringEntry& entry) {
  const std::string command = "secret-tool lookup server '" + entry.server + "' user '" + entry.user + "' 2>/dev/null";
  std::FILE* output = popen(command.c_str(), "r");
  if (output == nullptr) return {};
  std::string text;
  char buffer[256];
  size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, output)) > 0) text.append(buffer, read);
  pclose(output);
  return text;
}

TEST(FtpKeyring, StoresLooksUpAndClearsPerServerAndLogin) {
  if (!FtpKeyringSessionRunning()) GTEST_SKIP() << "runs in the keyring session test";
  const FtpKeyringEntry anna{"files.example.net:21", "anna"};
  const FtpKeyringEntry bo{"files.example.net:21", "bo"};
  ASSERT_EQ(StoreFtpPassword(anna, "s3cret \xC3\xA4"), FtpKeyringAnswer::Done);
  ASSERT_EQ(StoreFtpPassword(bo, "other"), FtpKeyringAnswer::Done);
  // A second store under the same server and user replaces the first, so the lookups below expect
  // "changed".
  ASSERT_EQ(StoreFtpPassword(anna, "changed"), FtpKeyringAnswer::Done);
  EXPECT_EQ(LookupFtpPassword(anna), "changed");
  EXPECT_EQ(LookupFtpPassword(bo), "other");
  // An independent client of the same service finds it.
  EXPECT_EQ(FtpSecretToolLookup(anna), "changed");
  EXPECT_EQ(ClearFtpPassword(anna), FtpKeyringAnswer::Done);
  // Starting from Done proves that the lookup itself writes NotFound.
  FtpKeyringAnswer answer = FtpKeyringAnswer::Done;
  EXPECT_FALSE(LookupFtpPassword(anna, &answer).has_value());
  EXPECT_EQ(answer, FtpKeyringAnswer::NotFound);
  EXPECT_EQ(LookupFtpPassword(bo), "other");
}

TEST(FtpKeyring, WithoutASecretServiceNothingIsStored) {
  if (FtpKeyringSessionRunning()) GTEST_SKIP() << "a keyring is running";
  // No socket exists at this path, so the keyring calls have no bus to reach. The value stays set
  // for the rest of the process.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kv-ftp-bus", 1);
  const FtpKeyringEntry entry{"127.0.0.1:21", "anna"};
  EXPECT_EQ(StoreFtpPassword(entry, "x"), FtpKeyringAnswer::Unavailable);
  FtpKeyringAnswer answer = FtpKeyringAnswer::Done;
  EXPECT_FALSE(LookupFtpPassword(entry, &answer).has_value());
  EXPECT_EQ(answer, FtpKeyringAnswer::Unavailable);
}

}  // namespace
