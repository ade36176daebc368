#pragma once
// The user's hands and eyes on the X display: keys, the mouse and the list of visible windows, all
// through xdotool.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <QPoint>
#include <QRect>

class KVXSession;

struct KVXWindow {
  std::string id;
  std::string name;
  QRect geometry;
};

class KVXInput {
 public:
  explicit KVXInput(const KVXSession& session) : m_session(session) {}

  // Key names as xdotool spells them ("ctrl+n", "Return", "alt+s").
  bool Key(const std::vector<std::string>& keys) const;
  bool Type(const std::string& text) const;
  // A key held down (a modifier through a drag) and let go again.
  bool KeyDown(const std::string& key) const;
  bool KeyUp(const std::string& key) const;
  bool MoveTo(QPoint point) const;
  bool Press(int button = 1) const;
  bool Release(int button = 1) const;
  bool Click(QPoint point, int button = 1) const;
  // A drag as a hand makes it: press, several moves on the way, release.
  bool Drag(QPoint from, QPoint to, int button = 1) const;
  // Wheel notches: button 4 is up, 5 down.
  bool Wheel(QPoint point, int button, int notches) const;
  // Moves the pointer where it hides nothing the tests look at.
  void ParkPointer() const;
  // Where the pointer is on the screen now; (-1, -1) when the display does not say.
  QPoint PointerPosition() const;

  // Every visible window with a class, menus and message boxes included.
  std::vector<KVXWindow> VisibleWindows() const;
  std::string ActiveWindowName() const;

 private:
  bool Do(std::vector<std::string> argv) const;
  const KVXSession& m_session;
};

// Polls the condition until it holds or the time runs out; returns its last answer.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(15),
               std::chrono::milliseconds step = std::chrono::milliseconds(100));

// The windows of after that were not in before.
std::vector<KVXWindow> NewWindows(const std::vector<KVXWindow>& before, const std::vector<KVXWindow>& after);
