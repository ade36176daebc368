/*
 * Covers the transfer layer from address building to files. A CXSession hands out a limited number
 * of connections, each of which runs one request at a time and delivers the bytes into a file
 * object. Requests run on after the call returns, so a test waits on the session or connection
 * before it looks at the result or reads. The addresses that are really fetched here are local
 * files, so no server is needed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"
#include "tests/wizards/web/scan_servers_fixture.h"
#include "wizards/web/transfer_session.h"

namespace kvwiz {
namespace {

TEST(TransferSessionTest, UrlsOfConnections) {
  // A port of 0 means none is written. A missing slash before the path is added, but one that is
  // there is not doubled. The third case shows that a scheme inside the host wins over the scheme
  // argument.
  const struct {
    const char* scheme;
    const char* host;
    int32_t port;
    const char* path;
    const char* url;
  } cases[] = {
      {"http", "h", 0, "", "http://h/"},
      {"http", "h", 0, "a/b.html", "http://h/a/b.html"},
      {"http", "https://h", 0, "/x", "https://h/x"},  // no second scheme
      {"ftp", "h", 2121, "pub/", "ftp://h:2121/pub/"},
      {"ftp", "h", 0, "/pub/", "ftp://h/pub/"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildTransferUrl(c.scheme, c.host, c.port, c.path), c.url);
}

TEST(TransferSessionTest, ConnectionsByNameAndCode) {
  CXSession session;
  const struct {
    const char16_t* name;
    int32_t protocol;  // 0: none
  } byName[] = {
      {u"HTTPS", kProtocolHttps}, {u"http", kProtocolHttp}, {u"ftps", kProtocolFtp},
      {u"FtpX", kProtocolFtp},    {u"GOPHER", 0},           {u"FILE", 0},  // local not allowed
  };
  for (const auto& c : byName) {
    CXConnection* connection = session.OpenConnection(c.name, "h", 0, "", "");
    // A refused name gives a null connection, which is turned into 0 to match the table. Names are
    // matched without regard to case, and both ftps and FtpX end up as FTP.
    EXPECT_EQ(connection ? connection->GetProtocol() : 0, c.protocol);
  }
  // The codes 0 and 6 are refused with null, just like an unknown name. Local files follow the
  // session's switch, which is off until AllowLocalFiles is called.
  EXPECT_EQ(session.OpenConnectionByCode(0, "h", 0, "", ""), nullptr);
  EXPECT_EQ(session.OpenConnectionByCode(6, "h", 0, "", ""), nullptr);
  EXPECT_EQ(session.OpenConnectionByCode(kProtocolFtps, "h", 0, "", "")->GetProtocol(), kProtocolFtp);
  session.AllowLocalFiles(true);
  EXPECT_EQ(session.OpenConnection(u"file", "", 0, "", "")->GetProtocol(), kProtocolLocal);
}

TEST(TransferSessionTest, DuplicateKeepsKindHostAndPort) {
  CXSession session;
  CXConnection* ftp = session.OpenFTP("files.example", 2121, "u", "p");
  ASSERT_NE(ftp, nullptr);
  CXConnection* copy = session.Duplicate(*ftp);
  ASSERT_NE(copy, nullptr);
  // The copy is a connection of its own and takes up a place in the session, so the count becomes
  // two.
  EXPECT_NE(copy, ftp);
  EXPECT_EQ(copy->GetProtocol(), kProtocolFtp);
  EXPECT_EQ(copy->Host(), "files.example");
  EXPECT_EQ(copy->Port(), 2121);
  EXPECT_EQ(session.GetConnectionCount(), 2);
}

TEST(TransferSessionTest, FullSessionRefusesUntilAConnectionCloses) {
  CXSession session;
  EXPECT_EQ(session.GetMaxConnections(), 25);
  // Fills all 25 places. From then on each way to get a connection, be it by host, by copy or by
  // address, must answer null.
  for (int i = 0; i < 25; ++i) ASSERT_NE(session.OpenHTTP("h", 0, "", ""), nullptr);
  EXPECT_EQ(session.OpenHTTP("h", 0, "", ""), nullptr);
  EXPECT_EQ(session.Duplicate(*session.GetConnection(0)), nullptr);
  EXPECT_EQ(session.OpenURL(u"http://h/", nullptr, nullptr), nullptr);
  CXConnection* first = session.GetConnection(0);
  // The pointer is passed by reference and set to null, so the caller is not left with a closed
  // connection.
  session.CloseConnection(first);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(session.GetConnectionCount(), 24);
  EXPECT_NE(session.OpenHTTP("h", 0, "", ""), nullptr);
}

TEST(TransferSessionTest, OnlyWebAndAllowedLocalAddressesOpen) {
  TempFolder folder;
  scanTestWrite(folder.path() / "page.html", "<a href='x'>x</a>");
  CXSession session;
  const std::u16string local = u"file://" + folder.path().u16string() + u"/page.html";
  EXPECT_EQ(session.OpenURL(u"ftp://h/pub/", nullptr, nullptr), nullptr);
  EXPECT_EQ(session.OpenURL(u"mailto:a@b", nullptr, nullptr), nullptr);
  EXPECT_EQ(session.OpenURL(local, nullptr, nullptr), nullptr);
  session.AllowLocalFiles(true);
  XFileHandle file = session.OpenURL(local, nullptr, nullptr);
  ASSERT_NE(file, nullptr);
  // The handle is returned before the transfer is over; reading before this wait could find only
  // part of the file.
  session.WaitAll();
  EXPECT_EQ(session.GetConnection(0)->GetResult(), 0);
  EXPECT_EQ(file->ReadAll(1000), "<a href='x'>x</a>");
  // The connection serves a second request once the first is over.
  scanTestWrite(folder.path() / "second.html", "second");
  CXConnection* connection = session.GetConnection(0);
  XFileHandle second = connection->Get(
      "file://" + (folder.path() / "second.html").string(), nullptr, nullptr);
  ASSERT_NE(second, nullptr);
  connection->Wait();
  EXPECT_EQ(connection->GetResult(), 0);
  EXPECT_EQ(second->ReadAll(1000), "second");
  // A missing file does not show in the returned handle. It appears as result 1 once the request
  // has been waited for, whereas 0 means success.
  EXPECT_NE(connection->Get("file:///no/such/file", nullptr, nullptr), nullptr);
  connection->Wait();
  EXPECT_EQ(connection->GetResult(), 1);
  // One connection served all three requests, so only one is left to close.
  EXPECT_EQ(session.CloseFinished(), 1);
}

TEST(TransferSessionTest, TemporaryFileIsOwnerOnlyAndGoesAwayWhenClosed) {
  CXFile file;
  ASSERT_TRUE(file.OpenTemporary());
  const std::string path = file.Path();
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // The mask leaves just the permission bits; 0600 lets the owner read and write and nobody else
  // do anything.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(file.Write("abc", 3), 3u);
  // Reading starts at the beginning of the file although the write left off at its end, and the
  // argument is the largest number of bytes returned.
  EXPECT_EQ(file.ReadAll(2), "ab");  // bounded
  file.Close();
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(TransferSessionTest, MovedFileReplacesTheTargetAndStaysReadable) {
  TempFolder folder;
  const auto target = folder.path() / "kept.html";
  scanTestWrite(target, "old");
  {
    CXFile file;
    ASSERT_TRUE(file.OpenTemporary());
    file.Write("new", 3);
    // The target already holds "old", so the move must replace it. The open file goes on reading
    // from its new place.
    ASSERT_TRUE(file.MoveTo(target.string()));
    EXPECT_EQ(file.ReadAll(10), "new");
  }
  EXPECT_EQ(scanTestRead(target), "new");  // no longer temporary: kept after closing
}

}  // namespace
}  // namespace kvwiz
