#pragma once
// Chooses menu commands as a user does: with the mouse (click the title, hover the submenu row,
// click the item) or with the keyboard (Alt and the underlined letters, arrows where a row has none).
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>

#include "tests/userpath/harness/x_input.h"

class KVXSession;

// One step down a menu: the row's place among the menu's rows (separators not counted; negative
// from the end) and its underlined letter (0 when it has none).
struct KVMenuStep {
  int row;
  char mnemonic;
};

struct KVMenuPath {
  char title;  // the menu bar title's underlined letter
  std::vector<KVMenuStep> steps;  // submenus, then the command
};

class KVMenuDriver {
 public:
  KVMenuDriver(const KVXSession& session, const KVXInput& input) : m_session(session), m_input(input) {}

  // Each returns an empty text when the command was chosen, else what went wrong on the way.
  std::string ChooseByMouse(const KVMenuPath& path);
  std::string ChooseByKeyboard(const KVMenuPath& path);
  // Closes every open menu.
  void CloseMenus();
  // The menus (pop-ups without a name of their own) now open.
  std::vector<KVXWindow> OpenMenus() const;

 private:
  std::string WaitForNewMenu(const std::vector<KVXWindow>& before, KVXWindow& menu) const;
  std::string TitlePoint(char title, QPoint& point);
  std::vector<QRect> RowsOf(const KVXWindow& menu);

  const KVXSession& m_session;
  const KVXInput& m_input;
  std::map<char, QPoint> m_titles;
  // A menu opens at the same place with the same rows each time: its rows by its geometry.
  std::map<std::tuple<int, int, int, int>, std::vector<QRect>> m_rows;
};

// The rows of a menu pop-up (items, separators left out), top to bottom, as screen rectangles.
std::vector<QRect> MenuRows(const QImage& screen, const QRect& menu);
