// The per-user local socket through which other programs (the desktop's "open with", a second
// start of the program) ask the running program to open files. It speaks the shell's command
// texts: `[open("/path/to/file.kvd")]`, `[print("/path/to/file.kvd")]` and `[new("")]`, several
// in one message; a message ends with a line feed,
// and a connection may send several. The socket is the user's own (owner-only permissions, in the
// user's runtime folder); each connection may send a bounded amount of text and gets one answer
// line per command. Requests wait in one queue and are served one at a time, never from inside a
// message box; the failures of a burst are answered on their sockets and shown in one box.
// Connections are bounded in number and closed when idle, so no client can stop the server.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <QPointer>

class QLocalServer;
class QLocalSocket;
class QTimer;

// The longest message a connection may send; more closes it unanswered.
inline constexpr size_t kMaxOpenRequestBytes = 64 * 1024;
// Connections served at once; further ones are closed as they come.
inline constexpr int kMaxOpenConnections = 16;
// A connection that sends nothing for this long is closed.
inline constexpr int kOpenConnectionIdleMilliseconds = 10000;
// The box that tells of a burst's failures names at most this many.
inline constexpr size_t kMaxFailuresShown = 5;

struct KVShellRequest {
  std::u16string verb;      // "open", "print", "new"
  std::u16string argument;  // the path
};

// The commands of a message; false (with what was read so far) when the text is not a list of
// bracketed commands.
bool ParseShellCommands(std::u16string_view text, std::vector<KVShellRequest>* requests);

// Where the socket goes: "$XDG_RUNTIME_DIR/kalvenstrom-wirelattice.socket"; empty when the user
// has no runtime folder (then no server runs: a shared temporary folder is no place for it).
std::u16string DefaultOpenServerPath();

class CKVLocalOpenServer : public QObject {
 public:
  // Opens a file through the application's open path; true when it opened.
  using OpenHandler = std::function<bool(const std::u16string& path)>;

  explicit CKVLocalOpenServer(OpenHandler open);
  ~CKVLocalOpenServer() override;

  // The other requests, refused as unknown until set: "print" takes an absolute path as "open"
  // does (print prints it), "new" an empty argument (create makes a new drawing; it ignores it).
  void SetPrintHandler(OpenHandler print) { m_print = std::move(print); }
  void SetNewHandler(OpenHandler create) { m_new = std::move(create); }

  // False when the path is empty or another running program already answers there. A socket
  // file left by a program that ended is replaced.
  bool Listen(const std::u16string& path);
  bool IsListening() const;
  std::u16string ServerPath() const;

  // Runs the commands of one message and answers "ok" or "failed: <reason>" for each, one line
  // each. Only "open" with an absolute path is accepted (and the other requests once set). The messages the open path would show
  // are kept for the burst's one box (questions are still asked); the first names the failure.
  std::string Answer(std::u16string_view message);

  int ConnectionCount() const { return m_connections; }
  // How long a connection may stay silent (tests shorten it).
  void SetIdleMilliseconds(int milliseconds) { m_idleMilliseconds = milliseconds; }
  size_t QueuedRequestCount() const { return m_queue.size(); }

 private:
  struct QueuedRequest {
    QPointer<QLocalSocket> socket;
    std::u16string message;
  };

  void OnNewConnection();
  void OnReadyRead(QLocalSocket* socket);
  void ScheduleServing();
  void Serve();
  void ShowBurstFailures();
  void KeepListening();

  OpenHandler m_open;
  OpenHandler m_print;
  OpenHandler m_new;
  QLocalServer* m_server;  // owned through the QObject tree
  QTimer* m_watch;         // owned through the QObject tree
  QString m_name;
  int m_connections = 0;
  int m_idleMilliseconds = kOpenConnectionIdleMilliseconds;
  std::deque<QueuedRequest> m_queue;
  bool m_serveScheduled = false;
  bool m_serving = false;
  std::vector<std::u16string> m_burstFailures;
  size_t m_burstFailureCount = 0;
};
