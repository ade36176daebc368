/*
 * Brings up the private display in stages: check the programs, make a temporary home, start Xvfb,
 * then start openbox on it. The first stage to fail leaves its reason in m_error, which is what
 * Ready() looks at, and the later stages are skipped. StartServer also builds the environment that
 * openbox and every Run call use, so it has to come first. The destructor takes things down in the
 * opposite order and removes the folder.
 */
#include "tests/userpath/harness/x_session.h"

#include <cstdlib>
#include <memory>
#include <thread>

#include <poll.h>
#include <unistd.h>

namespace {

// The programs the suite needs and the Debian package each comes from.
struct KVNeededProgram {
  const char* program;
  const char* package;
};
constexpr KVNeededProgram kNeededPrograms[] = {
    {"Xvfb", "xvfb"}, {"openbox", "openbox"}, {"xdotool", "xdotool"}, {"import", "imagemagick"}, {"xprop", "x11-utils"}};

// Collects all the gaps in one message, for example "Xvfb (package xvfb), xprop (package
// x11-utils)"; empty means nothing is lacking.
std::string MissingPrograms() {
  std::string missing;
  for (const KVNeededProgram& needed : kNeededPrograms) {
    if (ProgramOnPath(needed.program)) continue;
    missing += std::string(missing.empty() ? "" : ", ") + needed.program + " (package " + needed.package + ")";
  }
  return missing;
}

// What the sanitizers of the editor's build should do with a program started here.
void AddSanitizerOptions(std::vector<std::string>& environment) {
  environment.push_back("ASAN_OPTIONS=detect_leaks=0:abort_on_error=0");
  environment.push_back("UBSAN_OPTIONS=print_stacktrace=1");
  environment.push_back(std::string("LSAN_OPTIONS=suppressions=") + KV_FONTCONFIG_SUPPRESSIONS);
}

}  // namespace

KVXSession& KVXSession::Shared() {
  // Built on the first call and destroyed at normal program exit, which stops both programs. The
  // constructor is private, so std::make_unique could not call it.
  static std::unique_ptr<KVXSession> session(new KVXSession());
  return *session;
}

KVXSession::KVXSession() {
  const std::string missing = MissingPrograms();
  if (!missing.empty()) {
    m_error = "the user-path suite needs these programs, which are not installed: " + missing +
              "; scripts/install-deps.sh installs them";
    return;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "kv-userpath-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    m_error = "no temporary folder for the session";
    return;
  }
  m_folder = pattern;
  m_home = m_folder / "home";
  for (const char* sub : {"config", "data", "runtime", "state", "files", "bin"}) std::filesystem::create_directories(m_home / sub);
  // The XDG rules want the runtime folder open to its owner alone, whatever the umask gave it.
  std::filesystem::permissions(m_home / "runtime", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  if (!StartServer() || !StartWindowManager()) return;
}

KVXSession::~KVXSession() {
  // The window manager is a client of the server, so it goes first.
  m_windowManager.Stop(std::chrono::seconds(2));
  m_server.Stop(std::chrono::seconds(2));
  // Setting KV_USERPATH_KEEP to any value, even an empty one, keeps the logs and home for a look
  // afterwards.
  if (!m_folder.empty() && std::getenv("KV_USERPATH_KEEP") == nullptr) {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }
}

// With -displayfd Xvfb picks a free display itself and writes its number and a newline into the
// pipe once it is ready, so runs side by side do not clash. "99" and a newline become ":99".
bool KVXSession::StartServer() {
  int fds[2];
  if (pipe(fds) != 0) {
    m_error = "no pipe for the X server's display number";
    return false;
  }
  const std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                         "1280x1024x24", "-nolisten", "tcp"};
  const bool started = m_server.Start(argv, {"PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")},
                                      (m_folder / "xvfb.log").string(), fds[1]);
  // This process must drop its own write end, or the read below would never see end of file if
  // Xvfb exited early.
  close(fds[1]);
  if (!started) {
    close(fds[0]);
    m_error = "Xvfb did not start";
    return false;
  }
  std::string number;
  pollfd wait{fds[0], POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    // Short polls let the loop look at the deadline again while nothing arrives.
    if (poll(&wait, 1, 200) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1) break;
      number += c;
    }
  }
  close(fds[0]);
  // Without the newline the number may be cut short, such as "1" out of "12", so it is refused.
  if (number.empty() || number.find('\n') == std::string::npos) {
    m_error = "Xvfb gave no display number (see " + (m_folder / "xvfb.log").string() + ")";
    return false;
  }
  number.pop_back();
  m_display = ":" + number;
  const char* path = std::getenv("PATH");
  // The list is written from scratch; from the caller's environment it takes PATH and, further
  // down, FONTCONFIG_FILE. The fixed font DPI and locale keep text the same size and language on
  // each machine.
  m_environment = {"DISPLAY=" + m_display,
                   // A scenario's stand-ins for desktop programs come first.
                   "PATH=" + ProgramsFolder().string() + ":" + std::string(path != nullptr ? path : "/usr/bin:/bin"),
                   "HOME=" + m_home.string(),
                   "XDG_CONFIG_HOME=" + (m_home / "config").string(),
                   "XDG_DATA_HOME=" + (m_home / "data").string(),
                   "XDG_RUNTIME_DIR=" + (m_home / "runtime").string(),
                   "XDG_STATE_HOME=" + (m_home / "state").string(),
                   "QT_QPA_PLATFORM=xcb",
                   "QT_FONT_DPI=96",
                   "LC_ALL=C.UTF-8",
                   "LANG=C.UTF-8"};
  AddSanitizerOptions(m_environment);
  // The fonts the tests pin reach the editor too, so its texts measure the same everywhere.
  if (const char* fonts = std::getenv("FONTCONFIG_FILE"); fonts != nullptr) {
    m_environment.push_back(std::string("FONTCONFIG_FILE=") + fonts);
  }
  return true;
}

bool KVXSession::StartWindowManager() {
  if (!m_windowManager.Start({"openbox"}, m_environment, (m_folder / "openbox.log").string())) {
    m_error = "openbox did not start";
    return false;
  }
  // The window manager is there once the root window names its check window.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    const KVCommandResult check = Run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"});
    // The text is checked as well as the status, since xprop can report an absent property without
    // failing.
    if (check.status == 0 && check.output.find("window id") != std::string::npos) return true;
    // Once openbox has exited, waiting out the 30 seconds would gain nothing.
    if (!m_windowManager.Running()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  m_error = "openbox did not take the display (see " + (m_folder / "openbox.log").string() + ")";
  return false;
}

// The environment is empty until StartServer succeeds, so callers need Ready() to hold first.
KVCommandResult KVXSession::Run(const std::vector<std::string>& argv) const { return RunCommand(argv, m_environment); }
