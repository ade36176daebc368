/*
 * Turns each user action into a run of xdotool on the session's display and reads the pointer and
 * windows back from its printed text. Actions go through Do, which keeps just whether the command
 * exited with status zero, while queries call the session directly because they need the output.
 * Nothing is cached, so every query shows the display as it is at that moment. WaitUntil and
 * NewWindows build on these queries to wait for an effect and to pick out windows that appeared.
 */
#include "tests/userpath/harness/x_input.h"

#include <algorithm>
#include <sstream>
#include <thread>

#include "tests/userpath/harness/x_session.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Gives 0 for a line of another key, so callers test the prefix first; "WIDTH=640" with key
// "WIDTH" gives 640.
int ShellValue(const std::string& line, const char* key) {
  const std::string prefix = std::string(key) + "=";
  return line.rfind(prefix, 0) == 0 ? std::atoi(line.c_str() + prefix.size()) : 0;
}

}  // namespace

bool KVXInput::Do(std::vector<std::string> argv) const {
  argv.insert(argv.begin(), "xdotool");
  return m_session.Run(argv).status == 0;
}

// Several keys are pressed one after another in a single run; a chord such as "ctrl+n" is one
// entry.
bool KVXInput::Key(const std::vector<std::string>& keys) const {
  std::vector<std::string> argv = {"key", "--delay", "60"};
  argv.insert(argv.end(), keys.begin(), keys.end());
  return Do(argv);
}

bool KVXInput::KeyDown(const std::string& key) const { return Do({"keydown", key}); }

bool KVXInput::KeyUp(const std::string& key) const { return Do({"keyup", key}); }

bool KVXInput::Type(const std::string& text) const { return Do({"type", "--delay", "30", text}); }

bool KVXInput::MoveTo(QPoint point) const {
  return Do({"mousemove", std::to_string(point.x()), std::to_string(point.y())});
}

bool KVXInput::Press(int button) const { return Do({"mousedown", std::to_string(button)}); }

bool KVXInput::Release(int button) const { return Do({"mouseup", std::to_string(button)}); }

bool KVXInput::Click(QPoint point, int button) const {
  return MoveTo(point) && Do({"click", std::to_string(button)});
}

bool KVXInput::Drag(QPoint from, QPoint to, int button) const {
  if (!MoveTo(from) || !Press(button)) return false;
  constexpr int kSteps = 8;
  for (int step = 1; step <= kSteps; ++step) {
    // Multiplying before dividing lands step 8 exactly on the target: from x 100 to 180 the stops
    // are 110, 120 and so on up to 180.
    const QPoint on = from + (to - from) * step / kSteps;
    MoveTo(on);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  MoveTo(to);
  // Leaves time for the last move to be handled before the button goes up.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return Release(button);
}

bool KVXInput::Wheel(QPoint point, int button, int notches) const {
  return MoveTo(point) && Do({"click", "--repeat", std::to_string(notches), "--delay", "150", std::to_string(button)});
}

// The last pixel of the 1280x1024 screen that the session starts; the two sizes must change
// together.
void KVXInput::ParkPointer() const { MoveTo(QPoint(1279, 1023)); }

std::vector<KVXWindow> KVXInput::VisibleWindows() const {
  std::vector<KVXWindow> windows;
  const KVCommandResult geometry =
      m_session.Run({"xdotool", "search", "--onlyvisible", "--class", ".", "getwindowgeometry", "--shell", "%@"});
  if (geometry.status != 0) return windows;
  KVXWindow window;
  int x = 0;
  int y = 0;
  int width = 0;
  for (const std::string& line : Lines(geometry.output)) {
    if (line.rfind("WINDOW=", 0) == 0) window.id = line.substr(7);
    if (line.rfind("X=", 0) == 0) x = ShellValue(line, "X");
    if (line.rfind("Y=", 0) == 0) y = ShellValue(line, "Y");
    if (line.rfind("WIDTH=", 0) == 0) width = ShellValue(line, "WIDTH");
    // HEIGHT closes a window's block, so the entry is stored here, after its id, x, y and width
    // have been read.
    if (line.rfind("HEIGHT=", 0) == 0) {
      window.geometry = QRect(x, y, width, ShellValue(line, "HEIGHT"));
      windows.push_back(window);
    }
  }
  for (KVXWindow& each : windows) {
    const KVCommandResult name = m_session.Run({"xdotool", "getwindowname", each.id});
    each.name = Lines(name.output).empty() ? std::string() : Lines(name.output).front();
  }
  return windows;
}

QPoint KVXInput::PointerPosition() const {
  const KVCommandResult where = m_session.Run({"xdotool", "getmouselocation", "--shell"});
  QPoint point(-1, -1);
  if (where.status != 0) return point;
  for (const std::string& line : Lines(where.output)) {
    if (line.rfind("X=", 0) == 0) point.setX(std::stoi(line.substr(2)));
    if (line.rfind("Y=", 0) == 0) point.setY(std::stoi(line.substr(2)));
  }
  return point;
}

std::string KVXInput::ActiveWindowName() const {
  const KVCommandResult name = m_session.Run({"xdotool", "getactivewindow", "getwindowname"});
  const std::vector<std::string> lines = Lines(name.output);
  return name.status == 0 && !lines.empty() ? lines.front() : std::string();
}

// The condition is tested before the clock, so it runs at least once even with a zero timeout, and
// once more after the last sleep. A slow condition can stretch the wait past the timeout.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds step) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(step);
  }
}

std::vector<KVXWindow> NewWindows(const std::vector<KVXWindow>& before, const std::vector<KVXWindow>& after) {
  std::vector<KVXWindow> added;
  for (const KVXWindow& window : after) {
    // Windows are matched by id alone, so one that merely moved or changed its title is not new.
    const bool known = std::any_of(before.begin(), before.end(),
                                   [&](const KVXWindow& old) { return old.id == window.id; });
    if (!known) added.push_back(window);
  }
  return added;
}
