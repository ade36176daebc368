/*
 * Checks how remote paths and server texts become URLs, addresses, names and folders. Tables pair
 * each input with its exact result, and an empty optional stands for a refusal. Text with CR, LF
 * or NUL must be refused by the URL builder in the host as well as in the path.
 */
#include "formats/ftp/ftp_remote_path.h"

#include <gtest/gtest.h>

namespace {

// A leading slash becomes %2F, because the first slash of an FTP URL only separates host from
// path. Thus "/abs/x" gives "//host:port/%2Fabs/x" after the scheme.
TEST(FtpRemotePath, UrlEncodesEachSegmentAndKeepsTheSlashes) {
  const FtpServerAddress server{"files.example.net", 2121};
  struct Case {
    std::string path;
    std::string url;
  } cases[] = {
      {"plan.kvd", "ftp://files.example.net:2121/plan.kvd"},
      {"docs/net plan.kvd", "ftp://files.example.net:2121/docs/net%20plan.kvd"},
      {"/abs/a#b?c%d.kvd", "ftp://files.example.net:2121/%2Fabs/a%23b%3Fc%25d.kvd"},
      {"site/", "ftp://files.example.net:2121/site/"},
      {"", "ftp://files.example.net:2121/"},
      {"Zeichnung \xC3\xA4.kvd", "ftp://files.example.net:2121/Zeichnung%20%C3%A4.kvd"},
  };
  for (const Case& c : cases) EXPECT_EQ(FtpUrl(server, c.path), c.url) << c.path;
}

TEST(FtpRemotePath, RefusesLineBreaksAndNulAnywhere) {
  const FtpServerAddress server{"127.0.0.1", 21};
  // The length 3 keeps the embedded NUL; from the bare literal the string would end after "a".
  for (std::string path : {std::string("a\r\nDELE b"), std::string("a\nb"), std::string("a\rb"),
                           std::string("a\0b", 3)}) {
    EXPECT_TRUE(FtpTextIsUnsafe(path));
    EXPECT_FALSE(FtpUrl(server, path).has_value());
  }
  EXPECT_FALSE(FtpUrl({"127.0.0.1\r\n", 21}, "plan.kvd").has_value());
}

TEST(FtpRemotePath, ParsesServerTextsAsTyped) {
  struct Case {
    std::string text;
    // Ports 0 and 65536 lie just outside the valid range, and a text without a port gives 21.
    std::optional<std::pair<std::string, int>> parsed;
  } cases[] = {
      {"ftp.example.net", std::pair<std::string, int>{"ftp.example.net", 21}},
      {"FTP://ftp.example.net:2121/", std::pair<std::string, int>{"ftp.example.net", 2121}},
      {" 127.0.0.1:21 ", std::pair<std::string, int>{"127.0.0.1", 21}},
      {"", std::nullopt},
      {"ftp://", std::nullopt},
      {"host:0", std::nullopt},
      {"host:65536", std::nullopt},
      {"host:21x", std::nullopt},
      {"host:", std::nullopt},
      {"user@host", std::nullopt},
      {"host/path", std::nullopt},
      {"host\r\nUSER x", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<FtpServerAddress> address = ParseFtpServer(c.text);
    // Stops on a mismatch, since c.parsed is dereferenced below whenever an address came back.
    ASSERT_EQ(address.has_value(), c.parsed.has_value()) << c.text;
    if (address) {
      EXPECT_EQ(address->host, c.parsed->first) << c.text;
      EXPECT_EQ(address->port, c.parsed->second) << c.text;
    }
  }
}

TEST(FtpRemotePath, SplitsNameFromFolder) {
  EXPECT_EQ(FtpFileName("a/b/plan.kvd"), "plan.kvd");
  EXPECT_EQ(FtpFolder("a/b/plan.kvd"), "a/b/");
  EXPECT_EQ(FtpFileName("plan.kvd"), "plan.kvd");
  EXPECT_EQ(FtpFolder("plan.kvd"), "");
  EXPECT_EQ(FtpFileName("site/"), "");
}

}  // namespace
