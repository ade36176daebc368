#include "app/startup/local_open_server.h"

#include <cstdlib>

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "platform/text_encoding.h"
#include "shell/app_context.h"
#include "shell/message_box.h"

namespace {

constexpr std::u16string_view kOpenVerb = u"open";
constexpr std::u16string_view kPrintVerb = u"print";
constexpr std::u16string_view kNewVerb = u"new";
constexpr char16_t kSocketName[] = u"kalvenstrom-wirelattice.socket";
constexpr int kProbeMilliseconds = 500;
// How often the server checks that it still listens (the socket layer closes it when it cannot
// accept a connection, as when the process runs out of descriptors).
constexpr int kListenWatchMilliseconds = 2000;
constexpr char kIdleTimerName[] = "idle";
constexpr char16_t kNewFailed[] = u"A new drawing could not be made.";
constexpr char16_t kOpenFailuresMore[] = u"%d more requests to open files failed.";

// While the open path runs for a request, its plain messages are kept rather than shown; the
// questions it asks still reach the user.
class KVKeptMessages : public KVMessageBoxFactory {
 public:
  KVKeptMessages() : m_previous(AppContext().messageBoxFactory) { SetMessageBoxFactory(this); }
  ~KVKeptMessages() override { SetMessageBoxFactory(m_previous); }
  KVKeptMessages(const KVKeptMessages&) = delete;
  KVKeptMessages& operator=(const KVKeptMessages&) = delete;

  int ShowMessageBox(const KVMessageBoxRequest& request) override {
    if ((request.flags & kvplatform::kMessageButtonMask) != kvplatform::kMessageOkOnly) {
      SetMessageBoxFactory(m_previous);
      const int answer = MessageBoxFactory().ShowMessageBox(request);
      SetMessageBoxFactory(this);
      return answer;
    }
    kept.push_back(request.text);
    return kvplatform::kAnswerOk;
  }

  std::vector<std::u16string> kept;

 private:
  KVMessageBoxFactory* m_previous;
};

// A message as one answer line: its line breaks become spaces.
std::string AnswerLineOf(const std::u16string& text) {
  std::string line = kvplatform::Utf16ToUtf8String(text);
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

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

CKVLocalOpenServer::CKVLocalOpenServer(OpenHandler open)
    : m_open(std::move(open)), m_server(new QLocalServer(this)), m_watch(new QTimer(this)) {
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  m_server->setMaxPendingConnections(kMaxOpenConnections);
  connect(m_server, &QLocalServer::newConnection, this, [this] { OnNewConnection(); });
  m_watch->setInterval(kListenWatchMilliseconds);
  connect(m_watch, &QTimer::timeout, this, [this] { KeepListening(); });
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
  if (!m_server->listen(name)) return false;
  m_name = name;
  m_watch->start();
  return true;
}

bool CKVLocalOpenServer::IsListening() const { return m_server->isListening(); }

std::u16string CKVLocalOpenServer::ServerPath() const { return m_server->fullServerName().toStdU16String(); }

void CKVLocalOpenServer::KeepListening() {
  if (m_server->isListening() || m_name.isEmpty()) return;
  QLocalServer::removeServer(m_name);
  m_server->listen(m_name);
}

std::string CKVLocalOpenServer::Answer(std::u16string_view message) {
  std::vector<KVShellRequest> requests;
  if (!ParseShellCommands(message, &requests)) return "failed: not a command text\n";
  std::string answer;
  for (const KVShellRequest& request : requests) {
    const OpenHandler* handler = nullptr;
    bool takesPath = true;
    if (SameVerb(request.verb, kOpenVerb)) {
      handler = &m_open;
    } else if (SameVerb(request.verb, kPrintVerb) && m_print) {
      handler = &m_print;
    } else if (SameVerb(request.verb, kNewVerb) && m_new) {
      handler = &m_new;
      takesPath = false;
    }
    if (handler == nullptr) {
      answer += "failed: unknown command\n";
    } else if (!takesPath && !request.argument.empty()) {
      answer += "failed: the command takes no path\n";
    } else if (takesPath && (request.argument.empty() || request.argument.front() != u'/')) {
      // Another program's working folder means nothing here.
      answer += "failed: the path is not absolute\n";
    } else if (request.argument.find(u'\0') != std::u16string::npos) {
      // No file name holds one; the text after it would name another file than the one opened.
      answer += "failed: the path holds a NUL character\n";
    } else {
      bool opened = false;
      std::vector<std::u16string> kept;
      {
        KVKeptMessages messages;
        opened = *handler && (*handler)(request.argument);
        kept = std::move(messages.kept);
      }
      if (opened) {
        answer += "ok\n";
        continue;
      }
      answer += kept.empty() ? std::string(takesPath ? "failed: the file did not open\n" : "failed: no new drawing\n")
                             : "failed: " + AnswerLineOf(kept.front()) + "\n";
      ++m_burstFailureCount;
      if (m_burstFailures.size() < kMaxFailuresShown) {
        m_burstFailures.push_back(!kept.empty()              ? kept.front()
                                  : request.argument.empty() ? std::u16string(kNewFailed)
                                                             : request.argument);
      }
    }
  }
  return answer;
}

void CKVLocalOpenServer::OnNewConnection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    if (m_connections >= kMaxOpenConnections) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    ++m_connections;
    connect(socket, &QObject::destroyed, this, [this] { --m_connections; });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto* idle = new QTimer(socket);
    idle->setObjectName(kIdleTimerName);
    idle->setSingleShot(true);
    idle->setInterval(m_idleMilliseconds);
    connect(idle, &QTimer::timeout, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    idle->start();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
      idle->start();
      OnReadyRead(socket);
      // A client whose request waits in the queue (behind a question the user has not answered
      // yet) is waiting for its answer, not idle; the clock starts again once it is answered.
      for (const QueuedRequest& queued : m_queue) {
        if (queued.socket == socket) idle->stop();
      }
    });
    if (socket->bytesAvailable() > 0) OnReadyRead(socket);
  }
}

void CKVLocalOpenServer::OnReadyRead(QLocalSocket* socket) {
  // Every whole line is a message; a part line stays in the socket until its line feed comes.
  while (socket->canReadLine()) {
    const QByteArray line = socket->readLine(static_cast<qint64>(kMaxOpenRequestBytes) + 1);
    if (line.size() > static_cast<qsizetype>(kMaxOpenRequestBytes)) break;
    m_queue.push_back({QPointer<QLocalSocket>(socket), QString::fromUtf8(line).toStdU16String()});
  }
  if (socket->bytesAvailable() > static_cast<qint64>(kMaxOpenRequestBytes)) {
    socket->abort();
    socket->deleteLater();
  }
  ScheduleServing();
}

void CKVLocalOpenServer::ScheduleServing() {
  if (m_serveScheduled || m_serving || m_queue.empty()) return;
  m_serveScheduled = true;
  QTimer::singleShot(0, this, [this] {
    m_serveScheduled = false;
    Serve();
  });
}

void CKVLocalOpenServer::Serve() {
  // A request that arrives while one is served (its open path may ask a question) waits in the
  // queue: the loop below takes it once the one before has ended.
  if (m_serving) return;
  m_serving = true;
  while (!m_queue.empty()) {
    m_burstFailures.clear();
    m_burstFailureCount = 0;
    while (!m_queue.empty()) {
      QueuedRequest request = std::move(m_queue.front());
      m_queue.pop_front();
      const std::string answer = Answer(request.message);
      if (request.socket != nullptr && request.socket->isOpen()) {
        request.socket->write(answer.data(), static_cast<qint64>(answer.size()));
        request.socket->flush();
        if (auto* idle = request.socket->findChild<QTimer*>(kIdleTimerName)) idle->start();
      }
    }
    ShowBurstFailures();
  }
  m_serving = false;
}

void CKVLocalOpenServer::ShowBurstFailures() {
  if (m_burstFailures.empty()) return;
  std::u16string text;
  for (const std::u16string& failure : m_burstFailures) {
    if (!text.empty()) text += u"\n\n";
    text += failure;
  }
  if (m_burstFailureCount > m_burstFailures.size()) {
    std::u16string more = kOpenFailuresMore;
    const std::string count = std::to_string(m_burstFailureCount - m_burstFailures.size());
    more.replace(more.find(u"%d"), 2, std::u16string(count.begin(), count.end()));
    text += u"\n\n" + more;
  }
  m_burstFailures.clear();
  m_burstFailureCount = 0;
  KVMessageBox(text, kvplatform::kMessageOkOnly | kvplatform::kMessageIconExclamation);
}
