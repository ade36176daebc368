#include "app/desktop/desktop_handoff.h"

#include <algorithm>
#include <chrono>

#include <QElapsedTimer>
#include <QLocalSocket>

#include "app/desktop/desktop_file_types.h"
#include "platform/text_encoding.h"
#include "shell/command_line.h"

namespace {

constexpr int kConnectMilliseconds = 1000;

bool IsStartSwitch(const std::u16string& argument) {
  const std::u16string name = kvplatform::Utf8ToUtf16String(kDesktopStartSwitch.substr(1));
  return argument.size() == name.size() + 1 && (argument[0] == u'/' || argument[0] == u'-') &&
         argument.compare(1, std::u16string::npos, name) == 0;
}

std::u16string AbsoluteIn(const std::u16string& path, const std::u16string& folder) {
  if (!path.empty() && path.front() == u'/') return path;
  std::u16string joined = folder;
  if (joined.empty() || joined.back() != u'/') joined += u'/';
  return joined + path;
}

// The command text carries a path in quotes up to `")]`, and a message ends at a line feed.
bool FitsCommandText(const std::u16string& path) {
  return path.find(u"\")]") == std::u16string::npos && path.find(u'\n') == std::u16string::npos &&
         path.find(u'\r') == std::u16string::npos && path.find(u'\0') == std::u16string::npos;
}

std::string Command(std::string_view verb, const std::u16string& argument) {
  return "[" + std::string(verb) + "(\"" + kvplatform::Utf16ToUtf8String(argument) + "\")]";
}

}  // namespace

KVDesktopStart DesktopStartOf(const std::vector<std::u16string>& arguments, const std::u16string& workingFolder) {
  KVDesktopStart start;
  for (const std::u16string& argument : arguments) {
    if (IsStartSwitch(argument)) {
      start.fromDesktop = true;
    } else {
      start.localArguments.push_back(argument);
    }
  }
  if (!start.fromDesktop) return start;
  const CKVCommandLineInfo info = ParseCommandLine(start.localArguments);
  std::vector<std::u16string> files;
  const char* verb = "open";
  switch (info.m_shellCommand) {
    case KVShellCommand::FileNew:
      start.message = "[new(\"\")]\n";
      return start;
    case KVShellCommand::FilePrint:
      verb = "print";
      if (info.m_fileName.empty()) return start;
      files.push_back(info.m_fileName);
      break;
    case KVShellCommand::FileOpen:
      // Every document named goes to the running copy (a start of its own opens the first).
      for (const std::u16string& argument : start.localArguments) {
        if (!argument.empty() && argument.front() != u'-') files.push_back(argument);
      }
      break;
    default:
      return start;
  }
  std::string message;
  for (const std::u16string& file : files) {
    const std::u16string path = AbsoluteIn(file, workingFolder);
    if (!FitsCommandText(path)) return start;
    message += Command(verb, path);
  }
  start.message = message + "\n";
  return start;
}

KVHandOff HandOffToRunningCopy(const std::u16string& serverPath, const std::string& message, std::string* answer,
                               int timeoutMilliseconds) {
  if (serverPath.empty() || message.empty()) return KVHandOff::NoCopyRunning;
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdU16String(serverPath));
  if (!socket.waitForConnected(kConnectMilliseconds)) return KVHandOff::NoCopyRunning;
  socket.write(message.data(), static_cast<qint64>(message.size()));
  socket.flush();
  // One answer line for each command; no path holds the text that closes one.
  long expected = 0;
  for (size_t at = message.find("\")]"); at != std::string::npos; at = message.find("\")]", at + 3)) ++expected;
  std::string received;
  QElapsedTimer clock;
  clock.start();
  while (std::count(received.begin(), received.end(), '\n') < expected && clock.elapsed() < timeoutMilliseconds &&
         socket.state() == QLocalSocket::ConnectedState) {
    if (socket.waitForReadyRead(100)) received += socket.readAll().toStdString();
  }
  received += socket.readAll().toStdString();
  if (answer != nullptr) *answer = received;
  if (std::count(received.begin(), received.end(), '\n') < expected) return KVHandOff::Failed;
  size_t at = 0;
  while (at < received.size()) {
    const size_t end = received.find('\n', at);
    if (end == std::string::npos) break;
    if (received.compare(at, end - at, "ok") != 0) return KVHandOff::Failed;
    at = end + 1;
  }
  return KVHandOff::Served;
}
