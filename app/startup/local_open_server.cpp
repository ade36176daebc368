#include "app/startup/local_open_server.h"

#include <cstdlib>

#include <QLocalServer>
#include <QLocalSocket>

#include "platform/text_encoding.h"

namespace {

constexpr std::u16string_view kOpenVerb = u"open";
constexpr char16_t kSocketName[] = u"kalvenstrom-wirelattice.socket";
constexpr int kProbeMilliseconds = 500;

bool SameVerb(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char16_t x = a[i] >= u'A' && a[i] <= u'Z' ? static_cast<char16_t>(a[i] + 32) : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

bool ParseShellCommands(std::u16string_view text, std::vector<KVShellRequest>* requests) {
  size_t at = 0;
  const auto skipSpace = [&] {
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t' || text[at] == u'\r' || text[at] == u'\n')) ++at;
  };
  skipSpace();
  if (at == text.size()) return false;
  while (at < text.size()) {
    if (text[at] != u'[') return false;
    const size_t open = text.find(u'(', at + 1);
    if (open == std::u16string_view::npos) return false;
    KVShellRequest request;
    request.verb = std::u16string(text.substr(at + 1, open - at - 1));
    // The argument is quoted and ends at the quote that closes the command: paths may hold
    // brackets and parentheses, but not the three characters `")]`.
    if (open + 1 >= text.size() || text[open + 1] != u'"') return false;
    const size_t close = text.find(u"\")]", open + 2);
    if (close == std::u16string_view::npos) return false;
    request.argument = std::u16string(text.substr(open + 2, close - open - 2));
    requests->push_back(std::move(request));
    at = close + 3;
    skipSpace();
  }
  return true;
}

std::u16string DefaultOpenServerPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] != '/') return {};
  std::u16string path = kvplatform::Utf8ToUtf16String(runtime);
  if (path.back() != u'/') path += u'/';
  return path + kSocketName;
}

CKVLocalOpenServer::CKVLocalOpenServer(OpenHandler open) : m_open(std::move(open)), m_server(new QLocalServer(this)) {
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  connect(m_server, &QLocalServer::newConnection, this, [this] { OnNewConnection(); });
}

CKVLocalOpenServer::~CKVLocalOpenServer() { m_server->close(); }

bool CKVLocalOpenServer::Listen(const std::u16string& path) {
  if (path.empty()) return false;
  const QString name = QString::fromStdU16String(path);
  // Listening with owner-only permissions replaces whatever socket file is there, so a live
  // server must be found first: it answers a connection at once, a stale file does not.
  QLocalSocket probe;
  probe.connectToServer(name);
  if (probe.waitForConnected(kProbeMilliseconds)) return false;
  QLocalServer::removeServer(name);
  return m_server->listen(name);
}

bool CKVLocalOpenServer::IsListening() const { return m_server->isListening(); }

std::u16string CKVLocalOpenServer::ServerPath() const { return m_server->fullServerName().toStdU16String(); }

std::string CKVLocalOpenServer::Answer(std::u16string_view message) {
  std::vector<KVShellRequest> requests;
  if (!ParseShellCommands(message, &requests)) return "failed: not a command text\n";
  std::string answer;
  for (const KVShellRequest& request : requests) {
    if (!SameVerb(request.verb, kOpenVerb)) {
      answer += "failed: unknown command\n";
    } else if (request.argument.empty() || request.argument.front() != u'/') {
      // Another program's working folder means nothing here.
      answer += "failed: the path is not absolute\n";
    } else if (!m_open || !m_open(request.argument)) {
      answer += "failed: the file did not open\n";
    } else {
      answer += "ok\n";
    }
  }
  return answer;
}

void CKVLocalOpenServer::OnNewConnection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    if (socket->bytesAvailable() > 0) OnReadyRead(socket);
  }
}

void CKVLocalOpenServer::OnReadyRead(QLocalSocket* socket) {
  if (socket->bytesAvailable() > static_cast<qint64>(kMaxOpenRequestBytes)) {
    socket->abort();
    return;
  }
  // A message ends with its line feed; until then it is kept in the socket.
  if (!socket->canReadLine()) return;
  const QByteArray line = socket->readLine(static_cast<qint64>(kMaxOpenRequestBytes) + 1);
  const std::u16string message = QString::fromUtf8(line).toStdU16String();
  const std::string answer = Answer(message);
  socket->write(answer.data(), static_cast<qint64>(answer.size()));
  socket->flush();
}
