#include "toolkit/frames/mdi_window_commands.h"

#include <algorithm>
#include <cmath>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace {

// The step between cascaded windows: the height of a window caption.
int CascadeStep(const QMdiArea& area) {
  return std::max(16, area.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &area));
}

}  // namespace

std::vector<QRect> TileRectangles(const QRect& area, int count, bool sideBySide) {
  std::vector<QRect> rects;
  if (count <= 0 || area.isEmpty()) return rects;
  // Up to three windows share one direction; more make a grid as square as they fit.
  int lines = count <= 3 ? count : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const int perLine = (count + lines - 1) / lines;
  lines = (count + perLine - 1) / perLine;
  for (int line = 0, placed = 0; line < lines; ++line) {
    // The last line may hold fewer windows; they share its length.
    const int inLine = std::min(perLine, count - placed);
    for (int i = 0; i < inLine; ++i, ++placed) {
      QRect rect;
      if (sideBySide) {
        // Columns across the area, each split from the top down.
        const int left = area.left() + area.width() * line / lines;
        const int right = area.left() + area.width() * (line + 1) / lines;
        const int top = area.top() + area.height() * i / inLine;
        const int bottom = area.top() + area.height() * (i + 1) / inLine;
        rect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
      } else {
        const int top = area.top() + area.height() * line / lines;
        const int bottom = area.top() + area.height() * (line + 1) / lines;
        const int left = area.left() + area.width() * i / inLine;
        const int right = area.left() + area.width() * (i + 1) / inLine;
        rect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
      }
      rects.push_back(rect);
    }
  }
  return rects;
}

std::vector<QMdiSubWindow*> ListedWindows(const QMdiArea& area) {
  std::vector<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder)) {
    if (window != nullptr && !window->isHidden()) windows.push_back(window);
  }
  return windows;
}

std::u16string WindowListRowText(int number, const std::u16string& title) {
  std::u16string text = u"&" + std::u16string(1, static_cast<char16_t>(u'0' + number)) + u" ";
  // An ampersand of the title is shown, not taken as the row's access key.
  for (char16_t c : title) {
    if (c == u'&') text += u'&';
    text += c;
  }
  return text;
}

bool ArrangeWindows(QMdiArea& area, uint32_t command) {
  if (command != kCommandWindowCascade && command != kCommandWindowTileHorizontally &&
      command != kCommandWindowTileVertically) {
    return false;
  }
  std::vector<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : ListedWindows(area)) {
    if (window->isMinimized()) continue;
    if (window->isMaximized()) window->showNormal();
    windows.push_back(window);
  }
  if (windows.empty()) return true;
  const QRect client = area.viewport()->rect();
  // The active window ends on top, as the user left it.
  QMdiSubWindow* active = area.activeSubWindow();
  if (command == kCommandWindowCascade) {
    const int step = CascadeStep(area);
    const int count = static_cast<int>(windows.size());
    const QSize size(std::max(client.width() - step * (count - 1), client.width() / 2),
                     std::max(client.height() - step * (count - 1), client.height() / 2));
    for (int i = 0; i < count; ++i) {
      const int offset = step * i;
      QRect rect(QPoint(client.left() + offset, client.top() + offset), size);
      // Windows beyond the client's corner start over at its top left.
      if (rect.right() > client.right() || rect.bottom() > client.bottom()) rect.moveTopLeft(client.topLeft());
      windows[static_cast<size_t>(i)]->setGeometry(rect);
      windows[static_cast<size_t>(i)]->raise();
    }
  } else {
    const std::vector<QRect> rects =
        TileRectangles(client, static_cast<int>(windows.size()), command == kCommandWindowTileVertically);
    for (size_t i = 0; i < windows.size() && i < rects.size(); ++i) windows[i]->setGeometry(rects[i]);
  }
  if (active != nullptr) {
    active->raise();
    area.setActiveSubWindow(active);
  }
  return true;
}

QRect NewWindowRectangle(const QMdiArea& area, int openWindows) {
  const QRect client = area.viewport()->rect();
  const QSize size(std::max(client.width() * 3 / 4, std::min(client.width(), 320)),
                   std::max(client.height() * 3 / 4, std::min(client.height(), 240)));
  const int step = CascadeStep(area);
  // The cascade starts over once a window would reach past the client.
  const int room = std::max(1, std::min(client.width() - size.width(), client.height() - size.height()) / step + 1);
  const int offset = step * (std::max(0, openWindows) % room);
  return QRect(QPoint(client.left() + offset, client.top() + offset), size);
}
