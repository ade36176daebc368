// Transfer sessions of the web scans: a bounded set of connections (HTTP and HTTPS, FTP, local
// files), each fetching one object on a worker thread into a temporary file that is then parsed.
// Bounds: pages up to 16 MiB, 10 s to connect, at most 10 redirects, each to HTTP(S) on the host
// and port asked for; a redirect elsewhere is handed on as the page's one link, not followed.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kvwiz {

class CSAXInterface;

inline constexpr int64_t kTransferMaxBytes = int64_t(16) << 20;
inline constexpr long kTransferConnectSeconds = 10;
inline constexpr long kTransferMaxRedirects = 10;
inline constexpr int32_t kSessionDefaultConnections = 25;

enum TransferProtocol : int32_t {
  kProtocolHttp = 1,
  kProtocolHttps = 2,
  kProtocolFtp = 3,
  kProtocolFtps = 4,
  kProtocolLocal = 5,
};

// A downloaded (or local) file. A temporary one is made owner-only and removed when closed.
class CXFile {
 public:
  CXFile() = default;
  ~CXFile();
  CXFile(const CXFile&) = delete;
  CXFile& operator=(const CXFile&) = delete;

  // A new temporary file, open for reading and writing.
  bool OpenTemporary();
  // An existing file, read only.
  bool OpenRead(const std::string& path);
  bool IsOpen() const { return m_stream != nullptr; }
  size_t Write(const void* data, size_t bytes);
  // Everything written, from the start; at most `limit` bytes.
  std::string ReadAll(size_t limit);
  void Rewind();
  std::FILE* Stream() const { return m_stream; }
  const std::string& Path() const { return m_path; }
  // Renames the file to `path` (replacing what is there); it stays open and is kept from then on.
  bool MoveTo(const std::string& path);
  void Close();

 private:
  std::string m_path;
  std::FILE* m_stream = nullptr;
  bool m_temporary = false;
};
using XFileHandle = std::shared_ptr<CXFile>;

// Told on the transfer's thread when its transfer and parse are over.
class IXConnectionListener {
 public:
  virtual ~IXConnectionListener() = default;
  virtual void OnTransferFinished() {}
  virtual void OnTransferFailed() {}
  // A redirect to another host or port was not followed; the page's only content is that address.
  virtual void OnRedirectRefused(const std::string& /*url*/) {}
};

// Whether two addresses name the same host and port, both as written (an absent port is not
// the protocol's default one).
bool SameHostAndPort(std::u16string_view a, std::u16string_view b);

class CXSession;

// One connection, one transfer at a time, on a worker thread of its own.
class CXConnection {
 public:
  CXConnection(CXSession& session, int32_t protocol, std::string host, int32_t port,
               std::string user, std::string password);
  virtual ~CXConnection();
  CXConnection(const CXConnection&) = delete;
  CXConnection& operator=(const CXConnection&) = delete;

  int32_t GetProtocol() const { return m_protocol; }
  const std::string& Host() const { return m_host; }
  int32_t Port() const { return m_port; }
  // libcurl's result of the last transfer (0: success); a local file that can't be read gives 1.
  int32_t GetResult() const { return m_result.load(); }
  bool IsBusy() const { return m_busy.load(); }
  // True once the transfer and its notifications are over.
  bool IsFinished() const { return m_finished.load(); }
  void Stop() { m_stop = true; }
  void Wait();

  // Fetches the object at `path` (a full URL when it holds "://") into a new temporary file,
  // parses it into `parser` when given and then tells `listener`. Empty when the file could not
  // be made or a transfer runs already.
  XFileHandle Get(std::string_view path, CSAXInterface* parser, IXConnectionListener* listener);
  // Keeps an object (a sensor) alive until the connection is deleted, after its thread ended.
  void Attach(std::shared_ptr<void> keep) { m_kept = std::move(keep); }

  size_t OnWrite(const char* data, size_t bytes);
  bool StopRequested() const { return m_stop.load(); }

 protected:
  // The address of `path` on this connection.
  virtual std::string UrlOf(std::string_view path) const = 0;
  virtual void Parse(CXFile& file, CSAXInterface& parser);
  virtual int32_t Perform(const std::string& url);
  // One libcurl transfer; `redirect` receives the address a redirect answer names.
  int32_t PerformOnce(const std::string& url, std::string& redirect);
  // The address of the transfer running or last run.
  const std::string& CurrentUrl() const { return m_url; }

 private:
  void Run(std::string url, CSAXInterface* parser, IXConnectionListener* listener);

  CXSession& m_session;
  int32_t m_protocol;
  std::string m_host;
  int32_t m_port;
  std::string m_user;
  std::string m_password;
  std::atomic<int32_t> m_result{0};
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_busy{false};
  std::atomic<bool> m_finished{false};
  std::atomic<bool> m_tooLarge{false};
  int64_t m_written = 0;
  std::string m_url;
  std::string m_refusedRedirect;
  XFileHandle m_file;
  std::thread m_worker;
  std::shared_ptr<void> m_kept;
  friend class CXSession;
};

class CXHTTPConnection : public CXConnection {
 public:
  using CXConnection::CXConnection;

 protected:
  std::string UrlOf(std::string_view path) const override;
};

class CXFTPConnection : public CXConnection {
 public:
  using CXConnection::CXConnection;

 protected:
  std::string UrlOf(std::string_view path) const override;
  // The listing becomes one "ftp" start tag per entry.
  void Parse(CXFile& file, CSAXInterface& parser) override;
};

// file: addresses, read from the local disk.
class CXLocalConnection : public CXConnection {
 public:
  explicit CXLocalConnection(CXSession& session);

 protected:
  std::string UrlOf(std::string_view path) const override { return std::string(path); }
  int32_t Perform(const std::string& url) override;
};

// "scheme://" (unless the host holds one), the host, ":port" when not 0, then the path with a
// leading "/".
std::string BuildTransferUrl(std::string_view scheme, std::string_view host, int32_t port,
                             std::string_view path);

class CXSession {
 public:
  CXSession();
  ~CXSession();
  CXSession(const CXSession&) = delete;
  CXSession& operator=(const CXSession&) = delete;

  void SetMaxConnections(int32_t count) { m_max = count; }
  int32_t GetMaxConnections() const { return m_max; }
  int32_t GetConnectionCount() const;
  void SetProxy(std::string host, int32_t port, std::string user, std::string password);
  // Local files are opened only for scans that started on one.
  void AllowLocalFiles(bool allow) { m_allowLocal = allow; }

  // Null when the session is full, the protocol unknown or local files not allowed.
  CXConnection* OpenConnection(std::u16string_view protocol, std::string host, int32_t port,
                               std::string user, std::string password);
  CXConnection* OpenConnectionByCode(int32_t protocol, std::string host, int32_t port,
                                     std::string user, std::string password);
  CXConnection* OpenHTTP(std::string host, int32_t port, std::string user, std::string password);
  CXConnection* OpenFTP(std::string host, int32_t port, std::string user, std::string password);
  CXConnection* OpenLocal();
  // A new connection of the same kind, host, port and login; null when the session is full.
  CXConnection* Duplicate(const CXConnection& connection);
  CXConnection* GetConnection(int32_t index) const;

  // Opens the address on a connection of its kind (HTTP(S) or, when allowed, file:), the login
  // given to that transfer only. `keep` lives until the connection is deleted.
  XFileHandle OpenURL(std::u16string_view url, CSAXInterface* parser,
                      IXConnectionListener* listener, std::shared_ptr<void> keep = {},
                      const std::u16string* user = nullptr,
                      const std::u16string* password = nullptr);

  // Deletes the connections whose transfers are over; answers how many.
  int32_t CloseFinished();
  void CloseConnection(CXConnection*& connection);
  // Stops every transfer, waits for it and deletes every connection.
  void CloseAll();
  void WaitAll();
  void StopAll();

  const std::string& ProxyHost() const { return m_proxyHost; }
  int32_t ProxyPort() const { return m_proxyPort; }
  const std::string& ProxyUser() const { return m_proxyUser; }
  const std::string& ProxyPassword() const { return m_proxyPassword; }

 private:
  CXConnection* Add(std::unique_ptr<CXConnection> connection);
  bool Full() const;

  mutable std::mutex m_mutex;
  std::vector<std::unique_ptr<CXConnection>> m_connections;
  int32_t m_max = kSessionDefaultConnections;
  bool m_allowLocal = false;
  std::string m_proxyHost;
  int32_t m_proxyPort = 0;
  std::string m_proxyUser;
  std::string m_proxyPassword;
};

}  // namespace kvwiz
