// The per-user local socket through which other programs (the desktop's "open with", a second
// start of the program) ask the running program to open files. It speaks the shell's command
// texts: `[open("/path/to/file.kvd")]`, several in one message. The socket is the user's own
// (owner-only permissions, in the user's runtime folder); each connection may send a bounded
// amount of text and gets one answer line per command.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>

class QLocalServer;
class QLocalSocket;

// The longest message a connection may send; more closes it unanswered.
inline constexpr size_t kMaxOpenRequestBytes = 64 * 1024;

struct KVShellRequest {
  std::u16string verb;      // "open"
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

  // False when the path is empty or another running program already answers there. A socket
  // file left by a program that ended is replaced.
  bool Listen(const std::u16string& path);
  bool IsListening() const;
  std::u16string ServerPath() const;

  // Runs the commands of one message and answers "ok" or "failed: <reason>" for each, one line
  // each. Only "open" with an absolute path is accepted.
  std::string Answer(std::u16string_view message);

 private:
  void OnNewConnection();
  void OnReadyRead(QLocalSocket* socket);

  OpenHandler m_open;
  QLocalServer* m_server;  // owned through the QObject tree
};
