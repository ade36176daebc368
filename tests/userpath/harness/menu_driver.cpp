#include "tests/userpath/harness/menu_driver.h"

#include <algorithm>
#include <cstdlib>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/x_session.h"

namespace {

// Menus are the program's pop-ups; Qt names them after the program, not after a title.
bool IsMenu(const KVXWindow& window) { return window.name == "wirelattice"; }

bool IsMenuInk(QRgb pixel) { return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 215; }

std::string LowerKey(char letter) { return std::string(1, static_cast<char>(std::tolower(letter))); }

}  // namespace

std::vector<QRect> MenuRows(const QImage& screen, const QRect& menu) {
  std::vector<QRect> rows;
  // The left part of the menu holds the texts; the right edge and the bottom carry a shadow.
  const QRect inside = QRect(menu.left() + 6, menu.top() + 2, menu.width() * 3 / 5, menu.height() - 4).intersected(screen.rect());
  int blockTop = -1;
  bool onlyLines = true;
  for (int y = inside.top(); y <= inside.bottom() + 1; ++y) {
    int ink = 0;
    int grey = 0;
    if (y <= inside.bottom()) {
      for (int x = inside.left(); x <= inside.right(); ++x) {
        const QRgb pixel = screen.pixel(x, y);
        if (!IsMenuInk(pixel)) continue;
        ++ink;
        grey += std::abs(qRed(pixel) - qBlue(pixel)) < 12 ? 1 : 0;
      }
    }
    if (ink > 0) {
      if (blockTop < 0) blockTop = y;
      // Separators and shadows are grey lines across; text and the blue highlight are not.
      onlyLines = onlyLines && grey * 10 >= inside.width() * 9;
      continue;
    }
    if (blockTop >= 0) {
      if (!onlyLines && y - blockTop > 3) rows.emplace_back(inside.left(), blockTop, inside.width(), y - blockTop);
      blockTop = -1;
      onlyLines = true;
    }
  }
  return rows;
}

std::vector<KVXWindow> KVMenuDriver::OpenMenus() const {
  std::vector<KVXWindow> menus;
  for (const KVXWindow& window : m_input.VisibleWindows()) {
    if (IsMenu(window)) menus.push_back(window);
  }
  return menus;
}

void KVMenuDriver::CloseMenus() {
  // Escape closes the innermost menu only.
  for (int attempt = 0; attempt < 6; ++attempt) {
    const size_t open = OpenMenus().size();
    if (open == 0) break;
    m_input.Key({"Escape"});
    WaitUntil([&] { return OpenMenus().size() < open; }, std::chrono::milliseconds(800), std::chrono::milliseconds(50));
  }
}

std::string KVMenuDriver::WaitForNewMenu(const std::vector<KVXWindow>& before, KVXWindow& menu) const {
  std::vector<KVXWindow> added;
  if (!WaitUntil([&] {
        added = NewWindows(before, OpenMenus());
        return !added.empty();
      })) {
    return "no menu opened";
  }
  menu = added.front();
  return {};
}

std::string KVMenuDriver::TitlePoint(char title, QPoint& point) {
  const auto known = m_titles.find(title);
  if (known != m_titles.end()) {
    point = known->second;
    return {};
  }
  // The pop-up opens right under its title: Alt and the letter show where the title is.
  CloseMenus();
  const std::vector<KVXWindow> before = OpenMenus();
  m_input.Key({"alt+" + LowerKey(title)});
  KVXWindow menu;
  if (std::string error = WaitForNewMenu(before, menu); !error.empty()) {
    return "Alt+" + LowerKey(title) + " opened no menu";
  }
  CloseMenus();
  point = QPoint(menu.geometry.left() + 12, menu.geometry.top() - 10);
  m_titles[title] = point;
  return {};
}

std::vector<QRect> KVMenuDriver::RowsOf(const KVXWindow& menu) {
  const QRect& g = menu.geometry;
  const auto key = std::make_tuple(g.left(), g.top(), g.width(), g.height());
  const auto known = m_rows.find(key);
  if (known != m_rows.end()) return known->second;
  // A menu is mapped a moment before it is painted: its rows count once two looks agree.
  std::vector<QRect> rows;
  const bool settled = WaitUntil(
      [&] {
        const std::vector<QRect> seen = MenuRows(GrabScreen(m_session), g);
        const bool same = seen.size() > 1 && seen.size() == rows.size();
        rows = seen;
        return same;
      },
      std::chrono::seconds(5), std::chrono::milliseconds(50));
  if (settled) m_rows[key] = rows;
  return rows;
}

std::string KVMenuDriver::ChooseByMouse(const KVMenuPath& path) {
  QPoint title;
  if (std::string error = TitlePoint(path.title, title); !error.empty()) return error;
  std::vector<KVXWindow> before = OpenMenus();
  m_input.Click(title);
  KVXWindow menu;
  if (std::string error = WaitForNewMenu(before, menu); !error.empty()) return "clicking the title: " + error;
  for (size_t level = 0; level < path.steps.size(); ++level) {
    const bool last = level + 1 == path.steps.size();
    const std::vector<QRect> rows = RowsOf(menu);
    // A negative row counts from the menu's end, past rows the menu may still gain or lose above it.
    const int row = path.steps[level].row < 0 ? static_cast<int>(rows.size()) + path.steps[level].row : path.steps[level].row;
    if (row < 0 || row >= static_cast<int>(rows.size())) {
      return "the menu shows " + std::to_string(rows.size()) + " rows, row " + std::to_string(row + 1) + " is missing";
    }
    const QPoint on(rows[row].left() + 30, rows[row].center().y());
    before = OpenMenus();
    m_input.MoveTo(on);
    if (last) {
      m_input.Click(on);
      return {};
    }
    KVXWindow submenu;
    if (std::string error = WaitForNewMenu(before, submenu); !error.empty()) {
      return "hovering row " + std::to_string(row + 1) + ": " + error;
    }
    // Straight across into the submenu, then to its row.
    m_input.MoveTo(QPoint(submenu.geometry.left() + 30, on.y()));
    menu = submenu;
  }
  return "the path names no command";
}

std::string KVMenuDriver::ChooseByKeyboard(const KVMenuPath& path) {
  CloseMenus();
  std::vector<KVXWindow> before = OpenMenus();
  m_input.Key({"alt+" + LowerKey(path.title)});
  KVXWindow menu;
  if (std::string error = WaitForNewMenu(before, menu); !error.empty()) return "Alt+" + LowerKey(path.title) + ": " + error;
  for (size_t level = 0; level < path.steps.size(); ++level) {
    const bool last = level + 1 == path.steps.size();
    const KVMenuStep& step = path.steps[level];
    before = OpenMenus();
    if (step.mnemonic != 0) {
      m_input.Key({LowerKey(step.mnemonic)});
    } else {
      // A menu opened from the keyboard, from the bar or from its row, starts with its first row
      // marked, and the arrows step over separators only, wrapping around: Up from the first row
      // reaches the last. The presses go in one burst as a hand types them, so no row that opens
      // a sub-menu keeps the mark long enough to open it on the way.
      const bool fromEnd = step.row < 0;
      const int presses = fromEnd ? -step.row : step.row;
      std::vector<std::string> keys(static_cast<size_t>(presses), fromEnd ? "Up" : "Down");
      keys.push_back(last ? "Return" : "Right");
      m_input.Key(keys);
    }
    if (last) return {};
    KVXWindow submenu;
    if (std::string error = WaitForNewMenu(before, submenu); !error.empty()) {
      return "the keys for row " + std::to_string(step.row + 1) + ": " + error;
    }
    menu = submenu;
  }
  return "the path names no command";
}
