/*
 * Diverts two shared channels for as long as a route object lives: the script console's output
 * stream, replaced by one that Console cuts into lines, and the script message sink, replaced by
 * an ErrorHost that passes calls on. The constructor remembers what was installed and the
 * destructor puts it back, so routes that overlap must end in reverse order. The bar is held
 * through QPointer, so lines that arrive after its deletion are dropped.
 */
#include "shell/scriptout/script_output_route.h"

#include <cstring>
#include <string_view>

#include "script/builtins/script_file_io.h"
#include "script/builtins/script_files.h"
#include "shell/scriptout/basic_out_bar.h"

ScriptErrorCallback MakeOutputCallback(CBasicOutBar& bar) {
  QPointer<CBasicOutBar> target(&bar);
  return [target](const std::u16string& text, const CBErrItem* item) {
    if (!target) return;
    std::optional<KVScriptErrorPlace> place;
    if (item != nullptr) place = KVScriptErrorPlace::FromRecord(*item);
    target->AddLine(text, place);
  };
}

// The console stream: bytes are cut into lines at each line end; a line's bytes are UTF-8.
struct CKVScriptOutputRoute::Console {
  QPointer<CBasicOutBar> bar;
  std::string pending;
  std::FILE* stream = nullptr;

  // The bytes "ab\r\ncd" emit the line "ab" and leave "cd" pending for a later write. As pending
  // lasts between calls and is converted only as a whole line, a UTF-8 character split over two
  // writes is joined again.
  void Write(std::string_view bytes) {
    for (char c : bytes) {
      if (c == '\n') {
        Emit();
      } else if (c != '\r') {
        pending.push_back(c);
      }
    }
  }
  void Emit() {
    if (bar) bar->AddLine(ScriptBytesToText(pending, true));
    pending.clear();
  }

  static ssize_t CookieWrite(void* cookie, const char* data, size_t size) {
    static_cast<Console*>(cookie)->Write(std::string_view(data, size));
    // The full size is reported even when the bar is gone, since stdio takes a smaller number as a
    // write error.
    return static_cast<ssize_t>(size);
  }
};

// Hands every box on to the host that was installed; a run-time error's report also leaves its
// message and place in the bar.
class CKVScriptOutputRoute::ErrorHost : public kvplatform::UiHost {
 public:
  ErrorHost(kvplatform::UiHost& next, QPointer<CBasicOutBar> bar)
      : m_next(next), m_bar(std::move(bar)), m_seenErrors(GetScriptError().reportedRuntimeErrors) {}

  kvplatform::UiHost& Next() const { return m_next; }

  int ShowAppMessage(const std::u16string& text, int flags, const std::u16string& title) override {
    const CBError& error = GetScriptError();
    // The counter moves only when a run-time error has been reported, so other message boxes are
    // just passed on. It starts at the count found on construction, which leaves earlier errors
    // out.
    if (error.reportedRuntimeErrors != m_seenErrors) {
      m_seenErrors = error.reportedRuntimeErrors;
      if (m_bar) {
        // The box's text may carry a second line naming the module; the bar shows the first.
        const size_t end = text.find(u'\n');
        // When the text has no line end, end is npos and substr gives all of it.
        m_bar->AddLine(text.substr(0, end), KVScriptErrorPlace::FromRecord(error.Current()));
      }
    }
    return m_next.ShowAppMessage(text, flags, title);
  }
  std::optional<std::u16string> InputBox(const kvplatform::InputBoxRequest& request) override {
    return m_next.InputBox(request);
  }
  std::optional<std::vector<std::u16string>> ShowFileDialog(const kvplatform::FileDialogRequest& request) override {
    return m_next.ShowFileDialog(request);
  }
  void Beep() override { m_next.Beep(); }
  kvplatform::PumpResult PumpMessages() override { return m_next.PumpMessages(); }
  void RunIdle() override { m_next.RunIdle(); }
  void PostQuit() override { m_next.PostQuit(); }

 private:
  kvplatform::UiHost& m_next;
  QPointer<CBasicOutBar> m_bar;
  int32_t m_seenErrors;
};

CKVScriptOutputRoute::CKVScriptOutputRoute(CBasicOutBar& bar)
    : m_bar(&bar), m_console(std::make_unique<Console>()) {
  m_console->bar = m_bar;
  cookie_io_functions_t functions{};
  functions.write = &Console::CookieWrite;
  // The stream keeps a raw pointer to the Console, which therefore has to outlive it.
  m_console->stream = fopencookie(m_console.get(), "w", functions);
  ScriptFileTable& files = GetScriptFileTable();
  m_previousInput = files.ConsoleInput();
  m_previousOutput = files.ConsoleOutput();
  // Without a stream the printed lines keep going where they went.
  if (m_console->stream != nullptr) files.SetConsole(m_previousInput, m_console->stream);
  // The host must take the current sink before it is installed itself, or it would forward to
  // itself.
  m_host = std::make_unique<ErrorHost>(GetScriptMessageSink(), m_bar);
  SetScriptMessageSink(m_host.get());
}

CKVScriptOutputRoute::~CKVScriptOutputRoute() {
  // Both channels are restored first, so nothing can print to the stream once it is closed.
  SetScriptMessageSink(&m_host->Next());
  GetScriptFileTable().SetConsole(m_previousInput, m_previousOutput);
  // Closing pushes the bytes stdio still buffers through Write, so pending is complete only after
  // this.
  if (m_console->stream != nullptr) std::fclose(m_console->stream);
  if (!m_console->pending.empty()) m_console->Emit();
}

ScriptErrorCallback CKVScriptOutputRoute::CompileCallback() const {
  if (!m_bar) return nullptr;
  return MakeOutputCallback(*m_bar);
}

void CKVScriptOutputRoute::Flush() {
  // Without this flush, text still in stdio's buffer would be missing from the pending line.
  if (m_console->stream != nullptr) std::fflush(m_console->stream);
  if (!m_console->pending.empty()) m_console->Emit();
}
