/*
 * Drives one editor process from start to end and reads its state from the windows on the display,
 * its log and its captured output. Start() notes where the log stands, gives the process its own
 * runtime folder and returns once the main window is up and the splash screen has had time to go.
 * Stop() and Kill() both finish in Reap(), but differ in what becomes of the autosave copies. The
 * window methods take a fresh list of visible windows at every look, so their answers can change
 * between two calls.
 */
#include "tests/userpath/harness/editor_process.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <QSize>

#include "tests/userpath/harness/x_session.h"

namespace {

// The start-up splash screen, the only window of this size the program shows.
constexpr QSize kSplashSize(502, 402);

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A file that cannot be opened reads as empty text.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

KVEditorProcess::~KVEditorProcess() { Stop(); }

std::filesystem::path KVEditorProcess::LogPath() const {
  return m_session.StateFolder() / "wirelattice" / "wirelattice.log";
}

std::string KVEditorProcess::Start(const std::vector<std::string>& arguments) {
  // Counted across all objects of the class, so no two starts in one test program share an output
  // file or a runtime folder.
  static int starts = 0;
  ++starts;
  m_output = m_session.Folder() / ("editor-" + std::to_string(starts) + ".out");
  std::error_code error;
  // The log may hold text of earlier starts; its present length marks where this one begins, 0
  // when there is no log yet.
  m_logStart = std::filesystem::exists(LogPath(), error) ? std::filesystem::file_size(LogPath(), error) : 0;
  // Each start its own runtime folder: a previous editor's local socket must not take the files.
  std::vector<std::string> environment = m_session.Environment();
  const std::filesystem::path runtime = m_session.Home() / "runtime" / std::to_string(starts);
  std::filesystem::create_directories(runtime);
  // A runtime folder is expected to be open to its owner alone, whatever the umask gave it.
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  for (std::string& entry : environment) {
    if (StartsWith(entry, "XDG_RUNTIME_DIR=")) entry = "XDG_RUNTIME_DIR=" + runtime.string();
  }
  m_environment = environment;
  std::vector<std::string> argv = {KV_WIRELATTICE_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  if (!m_process.Start(argv, environment, m_output.string())) return "wirelattice did not start";
  // An editor that ends early also stops the wait, so a crash at start is told at once and not
  // after the full minute.
  if (!WaitUntil([&] { return !MainWindow().id.empty() || !m_process.Running(); }, std::chrono::seconds(60))) {
    return "no main window within a minute (output in " + m_output.string() + ")";
  }
  if (!m_process.Running()) return "wirelattice ended at start: " + ReadFile(m_output);
  // The splash screen lies over the frame for a moment and takes the first key or click that
  // reaches it: a user waits for it to go, and so does every scenario.
  WaitUntil([&] {
    for (const KVXWindow& window : m_input.VisibleWindows()) {
      if (window.geometry.size() == kSplashSize) return false;
    }
    return true;
  }, std::chrono::seconds(15));
  return {};
}

// Also used after SIGKILL, where it collects the dead process. Windows can outlast their process
// for a moment on the display, hence the second wait.
void KVEditorProcess::Reap() {
  m_process.Stop(std::chrono::seconds(10));
  // The next start must not see this one's windows.
  WaitUntil([&] { return MainWindow().id.empty(); }, std::chrono::seconds(10));
}

void KVEditorProcess::RemoveBackupsOf(pid_t pid) const {
  // Each running copy keeps its autosave copies in "run-<pid>-..." below the data folder's Backup.
  const std::string prefix = "run-" + std::to_string(pid) + "-";
  std::error_code error;
  for (const auto& product : std::filesystem::directory_iterator(m_session.Home() / "data", error)) {
    const std::filesystem::path backups = product.path() / "Backup";
    for (const auto& run : std::filesystem::directory_iterator(backups, error)) {
      if (StartsWith(run.path().filename().string(), prefix)) std::filesystem::remove_all(run.path(), error);
    }
  }
}

void KVEditorProcess::Stop() {
  if (!m_process.Running()) return;
  // Read before Reap(), which makes the process object forget its id.
  const pid_t pid = m_process.Pid();
  Reap();
  RemoveBackupsOf(pid);
}

// Leaves the autosave copies in place, unlike Stop(), so a later start can find what a crash
// leaves behind.
void KVEditorProcess::Kill() {
  if (!m_process.Running()) return;
  ::kill(m_process.Pid(), SIGKILL);
  Reap();
}

// Of equally large windows the first listed wins; with no match the returned window has an empty
// id, which callers use as the sign that none is there.
KVXWindow KVEditorProcess::MainWindow() const {
  KVXWindow main;
  for (const KVXWindow& window : m_input.VisibleWindows()) {
    if (!StartsWith(window.name, kProgramTitle)) continue;
    if (main.id.empty() || window.geometry.width() * window.geometry.height() >
                               main.geometry.width() * main.geometry.height()) {
      main = window;
    }
  }
  return main;
}

bool KVEditorProcess::WaitForTitle(const std::string& part) const {
  return WaitUntil([&] { return MainTitle().find(part) != std::string::npos; });
}

// With a mark of 1000 and a log of 1500 bytes, the last 500 are returned.
std::string KVEditorProcess::LogSinceStart() const {
  const std::string text = ReadFile(LogPath());
  return m_logStart < text.size() ? text.substr(m_logStart) : text;
}

// Picks the headline of each finding from the output file, which holds standard output and error
// together; stack traces are left out.
std::string KVEditorProcess::SanitizerReport() const {
  std::istringstream in(ReadFile(m_output));
  std::string report;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("ERROR: AddressSanitizer") != std::string::npos || line.find("runtime error:") != std::string::npos) {
      report += line + "\n";
    }
  }
  return report;
}

std::vector<KVXWindow> KVEditorProcess::OtherWindows() const {
  const KVXWindow main = MainWindow();
  std::vector<KVXWindow> others;
  for (const KVXWindow& window : m_input.VisibleWindows()) {
    // Menus carry the program's plain name, so they are passed over along with nameless windows.
    if (window.id == main.id || window.name == "wirelattice" || window.name.empty()) continue;
    others.push_back(window);
  }
  return others;
}

// Works in at most five rounds, each sending one Escape to the first window that stayed, so a
// dialog that ignores Escape cannot hold the caller forever.
std::vector<std::string> KVEditorProcess::CloseOtherWindows() const {
  std::vector<std::string> names;
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::vector<KVXWindow> others = OtherWindows();
    if (others.empty()) break;
    // A message waits for its answer: a window that has gone by itself half a second later
    // was none.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::vector<KVXWindow> later = OtherWindows();
    if (later.empty()) break;
    // Keeps the windows seen in both looks, matched by id, since a title may change or occur
    // twice.
    std::erase_if(others, [&](const KVXWindow& window) {
      return std::none_of(later.begin(), later.end(), [&](const KVXWindow& still) { return still.id == window.id; });
    });
    // Windows that came meanwhile get a look of their own.
    if (others.empty()) continue;
    for (const KVXWindow& window : others) {
      const QRect& g = window.geometry;
      names.push_back(window.name + " (" + std::to_string(g.width()) + "x" + std::to_string(g.height()) + " at " +
                      std::to_string(g.x()) + "," + std::to_string(g.y()) + ")");
    }
    m_session.Run({"xdotool", "windowactivate", "--sync", others.front().id});
    m_input.Key({"Escape"});
    WaitUntil([&] { return OtherWindows().size() < others.size(); }, std::chrono::seconds(3));
  }
  return names;
}

// Success is read from the main window's title, which must differ from the one before the key. The
// box name is written only when a box came, so the caller should clear it first.
std::string KVEditorProcess::NewDocument(std::string* box) const {
  const std::string before = MainTitle();
  const std::vector<KVXWindow> windowsBefore = m_input.VisibleWindows();
  m_input.Key({"ctrl+n"});
  std::vector<KVXWindow> added;
  const bool changed = WaitUntil([&] {
    // The title is tested first: once it has changed, the list of added windows is empty and no
    // Return is sent.
    if (MainTitle() != before) return true;
    added = NewWindows(windowsBefore, OtherWindows());
    return !added.empty();
  });
  if (!changed) return "Ctrl+N changed nothing";
  if (!added.empty()) {
    if (box != nullptr) *box = added.front().name;
    // A box before the page: Return answers it as the user would.
    m_session.Run({"xdotool", "windowactivate", "--sync", added.front().id});
    m_input.Key({"Return"});
    if (!WaitUntil([&] { return MainTitle() != before; })) return "no new document after the message box";
  }
  return {};
}
