// Feeds arbitrary bytes to the open socket as one connection's message stream: each line is
// parsed and answered as the server answers it, with an open path that fails some files (through
// a message, as the real one does) and asks a question for others. Every answer must be whole
// lines, one per command, and never a crash, a hang or an unbounded allocation.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "app/startup/local_open_server.h"
#include "shell/message_box.h"

namespace {

class AnswerEverything : public KVMessageBoxFactory {
 public:
  int ShowMessageBox(const KVMessageBoxRequest&) override { return kvplatform::kAnswerNo; }
};

bool FuzzOpen(const std::u16string& path) {
  if (path.find(u'\0') != std::u16string::npos) std::abort();  // refused before the open path
  if (path.size() % 3 == 0) {
    KVMessageBox(u"Run the document's scripts?", kvplatform::kMessageYesNo);
    return true;
  }
  if (path.size() % 3 == 1) KVMessageBox(u"Can't open file: " + path + u"\n\nNo such file", 0);
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static AnswerEverything boxes;
  SetMessageBoxFactory(&boxes);
  CKVLocalOpenServer server(FuzzOpen);
  std::string_view stream(reinterpret_cast<const char*>(data), size);
  while (!stream.empty()) {
    const size_t end = stream.find('\n');
    const std::string_view line = stream.substr(0, end == std::string_view::npos ? stream.size() : end + 1);
    stream.remove_prefix(line.size());
    if (line.size() > kMaxOpenRequestBytes) continue;
    const std::u16string message = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())).toStdU16String();
    std::vector<KVShellRequest> requests;
    const bool parsed = ParseShellCommands(message, &requests);
    const std::string answer = server.Answer(message);
    size_t lines = 0;
    for (char c : answer) lines += c == '\n' ? 1 : 0;
    if (answer.empty() || answer.back() != '\n') std::abort();
    if (parsed && lines != requests.size()) std::abort();
    if (!parsed && answer != "failed: not a command text\n") std::abort();
  }
  SetMessageBoxFactory(nullptr);
  return 0;
}
