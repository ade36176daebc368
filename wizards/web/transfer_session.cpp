#include "wizards/web/transfer_session.h"

#include <curl/curl.h>

#include <cstdlib>
#include <sstream>
#include <system_error>

#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "wizards/scan/ftp_listing.h"
#include "wizards/scan/url_routines.h"
#include "wizards/scan/url_text.h"
#include "wizards/web/sax_interface.h"

namespace kvwiz {

namespace {

size_t TransferWriteCallback(char* data, size_t size, size_t count, void* connection) {
  return static_cast<CXConnection*>(connection)->OnWrite(data, size * count);
}

int TransferProgressCallback(void* connection, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<CXConnection*>(connection)->StopRequested() ? 1 : 0;
}

// The listing's entries as the start tags the sensors read.
class ListingToSax : public ListingEvents {
 public:
  explicit ListingToSax(CSAXInterface& sink) : m_sink(sink) {}
  void OnStartDocument() override { m_sink.OnStartDocument(); }
  void OnStartElement(std::string_view tag, std::string_view attribute,
                      std::string_view value) override {
    std::string tagText(tag), attributeText(attribute), valueText(value);
    const char* attributes[] = {attributeText.c_str(), valueText.c_str(), nullptr};
    m_sink.OnStartElement(tagText.c_str(), attributes);
  }
  void OnEndDocument() override { m_sink.OnEndDocument(); }

 private:
  CSAXInterface& m_sink;
};

std::string TemporaryFolderForTransfers() {
  const char* folder = std::getenv("TMPDIR");
  return folder && folder[0] ? folder : "/tmp";
}

}  // namespace

bool SameHostAndPort(std::u16string_view a, std::u16string_view b) {
  UrlParts first = SplitUrl(a), second = SplitUrl(b);
  return first.valid && second.valid && first.port == second.port &&
         EqualsNoCase(first.host, second.host);
}

CXFile::~CXFile() { Close(); }

bool CXFile::OpenTemporary() {
  Close();
  std::string name = TemporaryFolderForTransfers() + "/kvwiz-page-XXXXXX";
  // Created owner-only and exclusively, so no other user reads or takes it.
  m_stream = kvplatform::CreateOwnerOnlyFile(name);
  if (!m_stream) return false;
  m_path = name;
  m_temporary = true;
  return true;
}

bool CXFile::OpenRead(const std::string& path) {
  Close();
  m_stream = std::fopen(path.c_str(), "rb");
  if (!m_stream) return false;
  m_path = path;
  m_temporary = false;
  return true;
}

size_t CXFile::Write(const void* data, size_t bytes) {
  if (!m_stream || !data || bytes == 0) return 0;
  return std::fwrite(data, 1, bytes, m_stream);
}

std::string CXFile::ReadAll(size_t limit) {
  std::string text;
  if (!m_stream) return text;
  std::fflush(m_stream);
  std::rewind(m_stream);
  char piece[4096];
  for (size_t got; text.size() < limit && (got = std::fread(piece, 1, sizeof piece, m_stream)) > 0;)
    text.append(piece, std::min(got, limit - text.size()));
  std::rewind(m_stream);
  return text;
}

void CXFile::Rewind() {
  if (!m_stream) return;
  std::fflush(m_stream);
  std::rewind(m_stream);
}

bool CXFile::MoveTo(const std::string& path) {
  if (m_path.empty()) return false;
  if (m_stream) std::fflush(m_stream);
  if (std::rename(m_path.c_str(), path.c_str()) != 0) return false;
  m_path = path;
  m_temporary = false;
  return true;
}

void CXFile::Close() {
  if (m_stream) std::fclose(m_stream);
  m_stream = nullptr;
  if (m_temporary && !m_path.empty()) std::remove(m_path.c_str());
  m_path.clear();
  m_temporary = false;
}

std::string BuildTransferUrl(std::string_view scheme, std::string_view host, int32_t port,
                             std::string_view path) {
  std::string url;
  if (host.find("://") == std::string_view::npos) url.append(scheme).append("://");
  url.append(host);
  if (port != 0) url.append(":").append(std::to_string(port));
  if (path.empty() || path.front() != '/') url.push_back('/');
  url.append(path);
  return url;
}

CXConnection::CXConnection(CXSession& session, int32_t protocol, std::string host, int32_t port,
                           std::string user, std::string password)
    : m_session(session), m_protocol(protocol), m_host(std::move(host)), m_port(port),
      m_user(std::move(user)), m_password(std::move(password)) {}

CXConnection::~CXConnection() {
  if (!m_finished) m_stop = true;
  if (m_worker.joinable()) m_worker.join();
}

void CXConnection::Wait() {
  while (m_busy.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

XFileHandle CXConnection::Get(std::string_view path, CSAXInterface* parser,
                              IXConnectionListener* listener) {
  if (m_busy.load()) return {};
  if (m_worker.joinable()) m_worker.join();  // the last transfer is over: the connection is reused
  if (m_protocol != kProtocolLocal && m_host.empty() && path.find("://") == std::string::npos)
    return {};
  auto file = std::make_shared<CXFile>();
  if (!file->OpenTemporary()) return {};
  m_file = file;
  m_written = 0;
  m_stop = false;
  m_busy = true;
  m_finished = false;
  m_url = UrlOf(path);
  try {
    m_worker = std::thread(&CXConnection::Run, this, m_url, parser, listener);
  } catch (const std::system_error&) {
    m_busy = false;
    m_finished = true;
    return {};
  }
  return file;
}

void CXConnection::Run(std::string url, CSAXInterface* parser, IXConnectionListener* listener) {
  m_result = m_stop ? 0 : Perform(url);
  if (m_file) m_file->Rewind();
  if (m_result == 0 && parser && !m_stop && m_file && m_file->IsOpen()) Parse(*m_file, *parser);
  if (listener) {
    if (!m_refusedRedirect.empty()) listener->OnRedirectRefused(m_refusedRedirect);
    if (m_result != 0) listener->OnTransferFailed();
    listener->OnTransferFinished();
  }
  m_finished = true;  // before idle, so a waiter sees a finished connection
  m_busy = false;
}

void CXConnection::Parse(CXFile& file, CSAXInterface& parser) {
  ParsePageFile(parser, file.Stream(), &m_stop);
}

size_t CXConnection::OnWrite(const char* data, size_t bytes) {
  if (m_stop || !m_file) return 0;
  if (m_written + int64_t(bytes) > kTransferMaxBytes) {
    m_tooLarge = true;
    return 0;
  }
  size_t written = m_file->Write(data, bytes);
  m_written += int64_t(written);
  return written;
}

int32_t CXConnection::Perform(const std::string& url) {
  m_refusedRedirect.clear();
  std::string current = url;
  for (long redirects = 0;; ++redirects) {
    std::string next;
    int32_t result = PerformOnce(current, next);
    if (result != 0 || next.empty()) return result;
    if (redirects >= kTransferMaxRedirects) return CURLE_TOO_MANY_REDIRECTS;
    std::u16string target = kvplatform::Utf8ToUtf16String(next);
    std::u16string scheme = LowerAscii(SplitUrl(target).scheme);
    if ((scheme != u"http" && scheme != u"https") ||
        !SameHostAndPort(target, kvplatform::Utf8ToUtf16String(current))) {
      m_refusedRedirect = next;
      if (m_file) m_file->OpenTemporary();  // the redirect answer is no page
      return 0;
    }
    if (!m_file || !m_file->OpenTemporary()) return CURLE_WRITE_ERROR;
    m_written = 0;
    current = next;
  }
}

int32_t CXConnection::PerformOnce(const std::string& url, std::string& redirect) {
  CURL* easy = curl_easy_init();
  if (!easy) return CURLE_FAILED_INIT;
  const bool http = m_protocol == kProtocolHttp || m_protocol == kProtocolHttps;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, TransferWriteCallback);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, TransferProgressCallback);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kTransferConnectSeconds);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kTransferMaxBytes));
  // A server that stops sending ends the transfer rather than holding the scan.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 30L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, http ? "http,https" : "ftp,ftps");
  // Redirects are followed by Perform, which checks where each leads.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  if (http) curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  if (!m_session.ProxyHost().empty()) {
    curl_easy_setopt(easy, CURLOPT_PROXY, m_session.ProxyHost().c_str());
    if (m_session.ProxyPort() != 0) curl_easy_setopt(easy, CURLOPT_PROXYPORT, long(m_session.ProxyPort()));
    if (!m_session.ProxyUser().empty()) {
      curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, m_session.ProxyUser().c_str());
      curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, m_session.ProxyPassword().c_str());
    }
  }
  // The login goes to this transfer's host only; libcurl keeps it from hosts a redirect leads to.
  if (!m_user.empty()) {
    curl_easy_setopt(easy, CURLOPT_USERNAME, m_user.c_str());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, m_password.c_str());
  }
  CURLcode result = curl_easy_perform(easy);
  long code = 0;
  char* location = nullptr;
  if (http && result == CURLE_OK && curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK &&
      code >= 300 && code < 400 && curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
      location)
    redirect = location;
  curl_easy_cleanup(easy);
  return int32_t(result);
}

std::string CXHTTPConnection::UrlOf(std::string_view path) const {
  if (path.find("://") != std::string_view::npos) return std::string(path);
  return BuildTransferUrl(GetProtocol() == kProtocolHttps ? "https" : "http", Host(), Port(), path);
}

std::string CXFTPConnection::UrlOf(std::string_view path) const {
  if (path.find("://") != std::string_view::npos) return std::string(path);
  return BuildTransferUrl("ftp", Host(), Port(), path);
}

void CXFTPConnection::Parse(CXFile& file, CSAXInterface& parser) {
  std::istringstream listing(file.ReadAll(size_t(kTransferMaxBytes)));
  ListingToSax events(parser);
  ReadListing(listing, kvplatform::Utf8ToUtf16String(CurrentUrl()), events,
              [this] { return StopRequested(); });
}

CXLocalConnection::CXLocalConnection(CXSession& session)
    : CXConnection(session, kProtocolLocal, {}, 0, {}, {}) {}

int32_t CXLocalConnection::Perform(const std::string& url) {
  std::u16string path = ObjectPathOf(kvplatform::Utf8ToUtf16String(url));
  std::string narrow = kvplatform::Utf16ToUtf8String(path);
  std::optional<kvplatform::FileStatus> status = kvplatform::StatusOfPath(narrow);
  if (!status || !status->isRegular || status->size > kTransferMaxBytes) return 1;
  std::FILE* source = std::fopen(narrow.c_str(), "rb");
  if (!source) return 1;
  char piece[4096];
  for (size_t got; (got = std::fread(piece, 1, sizeof piece, source)) > 0;) {
    if (OnWrite(piece, got) != got) {
      std::fclose(source);
      return 1;
    }
  }
  std::fclose(source);
  return 0;
}

CXSession::CXSession() { curl_global_init(CURL_GLOBAL_ALL); }

CXSession::~CXSession() {
  CloseAll();
  curl_global_cleanup();
}

int32_t CXSession::GetConnectionCount() const {
  std::lock_guard lock(m_mutex);
  return int32_t(m_connections.size());
}

void CXSession::SetProxy(std::string host, int32_t port, std::string user, std::string password) {
  m_proxyHost = std::move(host);
  m_proxyPort = port;
  m_proxyUser = std::move(user);
  m_proxyPassword = std::move(password);
}

bool CXSession::Full() const { return int32_t(m_connections.size()) >= m_max; }

CXConnection* CXSession::Add(std::unique_ptr<CXConnection> connection) {
  std::lock_guard lock(m_mutex);
  if (Full()) return nullptr;
  m_connections.push_back(std::move(connection));
  return m_connections.back().get();
}

CXConnection* CXSession::OpenConnection(std::u16string_view protocol, std::string host,
                                        int32_t port, std::string user, std::string password) {
  std::u16string name = UpperAscii(protocol);
  if (name.starts_with(u"HTTPS"))
    return OpenConnectionByCode(kProtocolHttps, std::move(host), port, std::move(user), std::move(password));
  if (name.starts_with(u"HTTP"))
    return OpenConnectionByCode(kProtocolHttp, std::move(host), port, std::move(user), std::move(password));
  if (name.starts_with(u"FTP"))
    return OpenConnectionByCode(kProtocolFtp, std::move(host), port, std::move(user), std::move(password));
  if (name.starts_with(u"FILE")) return OpenLocal();
  return nullptr;
}

CXConnection* CXSession::OpenConnectionByCode(int32_t protocol, std::string host, int32_t port,
                                              std::string user, std::string password) {
  switch (protocol) {
    case kProtocolHttp:
    case kProtocolHttps:
      return Add(std::make_unique<CXHTTPConnection>(*this, protocol, std::move(host), port,
                                                    std::move(user), std::move(password)));
    case kProtocolFtp:
    case kProtocolFtps:
      return Add(std::make_unique<CXFTPConnection>(*this, kProtocolFtp, std::move(host), port,
                                                   std::move(user), std::move(password)));
    case kProtocolLocal:
      return OpenLocal();
    default:
      return nullptr;
  }
}

CXConnection* CXSession::OpenHTTP(std::string host, int32_t port, std::string user,
                                  std::string password) {
  return OpenConnectionByCode(kProtocolHttp, std::move(host), port, std::move(user), std::move(password));
}

CXConnection* CXSession::OpenFTP(std::string host, int32_t port, std::string user,
                                 std::string password) {
  return OpenConnectionByCode(kProtocolFtp, std::move(host), port, std::move(user), std::move(password));
}

CXConnection* CXSession::OpenLocal() {
  if (!m_allowLocal) return nullptr;
  return Add(std::make_unique<CXLocalConnection>(*this));
}

CXConnection* CXSession::Duplicate(const CXConnection& connection) {
  if (connection.GetProtocol() == kProtocolLocal) return OpenLocal();
  return OpenConnectionByCode(connection.GetProtocol(), connection.m_host, connection.m_port,
                              connection.m_user, connection.m_password);
}

CXConnection* CXSession::GetConnection(int32_t index) const {
  std::lock_guard lock(m_mutex);
  if (index < 0 || size_t(index) >= m_connections.size()) return nullptr;
  return m_connections[size_t(index)].get();
}

XFileHandle CXSession::OpenURL(std::u16string_view url, CSAXInterface* parser,
                               IXConnectionListener* listener, std::shared_ptr<void> keep,
                               const std::u16string* user, const std::u16string* password) {
  UrlParts parts = SplitUrl(url);
  if (!parts.valid) return {};
  std::u16string scheme = LowerAscii(parts.scheme);
  std::string narrowUser = user ? kvplatform::Utf16ToUtf8String(*user) : std::string();
  std::string narrowPassword = password ? kvplatform::Utf16ToUtf8String(*password) : std::string();
  CXConnection* connection = nullptr;
  if (scheme == u"http" || scheme == u"https") {
    connection = OpenConnectionByCode(scheme == u"https" ? kProtocolHttps : kProtocolHttp,
                                      kvplatform::Utf16ToUtf8String(parts.host), parts.port,
                                      narrowUser, narrowPassword);
  } else if (scheme == u"file") {
    connection = OpenLocal();
  }
  if (!connection) return {};
  connection->Attach(std::move(keep));
  XFileHandle file = connection->Get(kvplatform::Utf16ToUtf8String(url), parser, listener);
  if (!file) CloseConnection(connection);
  return file;
}

int32_t CXSession::CloseFinished() {
  std::vector<std::unique_ptr<CXConnection>> finished;
  {
    std::lock_guard lock(m_mutex);
    for (auto it = m_connections.begin(); it != m_connections.end();) {
      if ((*it)->IsFinished()) {
        finished.push_back(std::move(*it));
        it = m_connections.erase(it);
      } else {
        ++it;
      }
    }
  }
  return int32_t(finished.size());  // deleting them joins their finished threads
}

void CXSession::CloseConnection(CXConnection*& connection) {
  std::unique_ptr<CXConnection> closing;
  {
    std::lock_guard lock(m_mutex);
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
      if (it->get() == connection) {
        closing = std::move(*it);
        m_connections.erase(it);
        break;
      }
    }
  }
  if (closing) closing->Stop();
  connection = nullptr;
}

void CXSession::StopAll() {
  std::lock_guard lock(m_mutex);
  for (auto& connection : m_connections) connection->Stop();
}

void CXSession::CloseAll() {
  StopAll();
  std::vector<std::unique_ptr<CXConnection>> closing;
  {
    std::lock_guard lock(m_mutex);
    closing.swap(m_connections);
  }
}

void CXSession::WaitAll() {
  std::vector<CXConnection*> open;
  {
    std::lock_guard lock(m_mutex);
    for (auto& connection : m_connections) open.push_back(connection.get());
  }
  for (CXConnection* connection : open) connection->Wait();
}

}  // namespace kvwiz
