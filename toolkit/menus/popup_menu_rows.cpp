// What a pop-up menu does with its rows beyond the bar itself: the recent files in place of
// their placeholder row, scrolling a menu taller than the work area, and tearing the menu off
// into a floating tool bar.
#include <algorithm>
#include <string>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QTimer>

#include "toolkit/bars/bar_drawing.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/command_window.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/frame_bar_manager.h"
#include "toolkit/frames/toolkit_frame.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/menu_sources.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"

namespace {

// The first recent file's row stands for the whole list. Its stock text "Recent File" only holds
// the place and goes when the list is empty; a row the menu names itself ("Open Recent") stays
// then, for the application to grey.
bool IsRecentFileRow(const CKVSToolbarButton& row) { return row.m_commandId == kFirstRecentFileCommand; }

bool IsStockRecentFilePlaceholder(const CKVSToolbarButton& row) {
  return TextWithoutMnemonic(LabelPart(row.m_text)) == kRecentFilePlaceholder;
}

std::u16string RecentFileRowText(int number, const std::u16string& name) {
  const std::string digits = std::to_string(number);
  return u"&" + std::u16string(digits.begin(), digits.end()) + u" " + name;
}

// Both ends count, hence the 1. The insertion loop stops at this number so that no row's command
// passes kLastRecentFileCommand.
constexpr uint32_t kRecentFileSlots = kLastRecentFileCommand - kFirstRecentFileCommand + 1;

}  // namespace

// Finds the first placeholder row, puts one row per named file behind it and then takes it out.
// The bar is left as it was when there is no source, no placeholder, or no name while the row has
// a text of its own.
void CKVSPopupMenu::InsertRecentFiles() {
  const CKVSRecentFileSource* source = ToolkitContext().recentFiles;
  if (source == nullptr) return;
  int at = -1;
  for (int i = 0; i < m_menuBar->GetCount() && at < 0; ++i) {
    if (IsRecentFileRow(*m_menuBar->GetButton(i))) at = i;
  }
  if (at < 0) return;
  const std::vector<std::u16string> names = source->RecentFileDisplayNames();
  const bool anyName = std::any_of(names.begin(), names.end(), [](const std::u16string& name) { return !name.empty(); });
  if (!anyName && !IsStockRecentFilePlaceholder(*m_menuBar->GetButton(at))) return;
  int inserted = 0;
  for (size_t entry = 0; entry < names.size() && entry < kRecentFileSlots; ++entry) {
    if (names[entry].empty()) continue;
    // The shown number counts inserted rows, while the command keeps the entry's place in the
    // list. Names "a", "" and "c" give "&1 a" on the first command and "&2 c" on the third, so the
    // command still tells which entry was chosen.
    const std::u16string text = RecentFileRowText(inserted + 1, names[entry]);
    std::unique_ptr<CKVSToolbarButton> row = std::make_unique<CKVSToolbarMenuButton>(
        kFirstRecentFileCommand + static_cast<uint32_t>(entry), nullptr, -1, &text, false);
    // InsertButton may empty the unique_ptr, so the plain pointer is taken first and used only
    // once the insertion has succeeded. A failed insertion leaves its number and position to the
    // next name.
    CKVSToolbarButton* added = row.get();
    if (m_menuBar->InsertButton(row, at + 1 + inserted) < 0) continue;
    added->m_showText = true;
    added->m_showImage = false;
    ++inserted;
  }
  // The placeholder goes after the rows are in, so its separators stay apart.
  m_menuBar->RemoveButton(at);
  // After the removal, at is the row that followed the placeholder. Separator, placeholder,
  // separator, Exit with at = 1 has become separator, separator, Exit, and the second separator
  // goes.
  if (inserted == 0 && at > 0 && at < m_menuBar->GetCount() && m_menuBar->GetButton(at - 1)->IsSeparator() &&
      m_menuBar->GetButton(at)->IsSeparator()) {
    // No files: the two separators around the placeholder would meet.
    m_menuBar->RemoveButton(at);
  }
  m_menuBar->RebuildMnemonics();
}

QRect CKVSPopupMenu::BarArea() const { return m_menuBar != nullptr ? m_menuBar->geometry() : QRect(); }

// The up button is settled first, since the room it takes helps decide whether a down button is
// needed. Take a height of 200, no tear-off strip, buttons 10 high, rows of 20, a bar 400 high and
// first row 3. The up button starts at 4 and top becomes 14; 400 - 60 = 340 exceeds 198 - 14 =
// 184, so the down button starts at 188, bottom becomes 186 and the bar gets 172.
void CKVSPopupMenu::PlaceBar() {
  int top = 2 + (m_tearOffRect.isNull() ? 0 : 10);
  int bottom = m_height - 2;
  const int width = m_width - 4;
  m_scrollUpRect = QRect();
  m_scrollDownRect = QRect();
  if (m_scrolling) {
    if (m_menuBar->m_firstVisibleRow > 0) {
      m_scrollUpRect = QRect(2, top + 2, width, m_scrollButtonHeight);
      top = m_scrollUpRect.bottom() + 1;
    }
    const int rowHeight = std::max(1, m_menuBar->GetRowHeight());
    const int fullHeight = m_barHeight;
    const int shownFrom = rowHeight * m_menuBar->m_firstVisibleRow;
    if (fullHeight - shownFrom > bottom - top) {
      m_scrollDownRect = QRect(2, bottom - m_scrollButtonHeight, width, m_scrollButtonHeight);
      bottom = m_scrollDownRect.top() - 2;
    }
  }
  m_menuBar->setGeometry(2, top, width, std::max(0, bottom - top));
  // The rows are placed only once the bar has its new geometry. ScrollRows relies on this call to
  // make a changed m_firstVisibleRow take effect.
  m_menuBar->PlaceButtons();
  m_menuBar->update();
  update();
}

void CKVSPopupMenu::ScrollRows(int rows) {
  if (!m_scrolling || rows == 0) return;
  const int rowHeight = std::max(1, m_menuBar->GetRowHeight());
  const int visibleRows = std::max(1, BarArea().height() / rowHeight);
  // With 30 rows and room for 8, the last allowed first row is 23, which shows rows 23 to 29.
  const int lastFirst = std::max(0, m_menuBar->GetCount() - visibleRows + 1);
  const int first = std::clamp(m_menuBar->m_firstVisibleRow + rows, 0, lastFirst);
  if (first == m_menuBar->m_firstVisibleRow) return;
  m_menuBar->m_firstVisibleRow = first;
  PlaceBar();
}

void CKVSPopupMenu::EnsureRowVisible(int index) {
  if (!m_scrolling || m_menuBar->GetButton(index) == nullptr) return;
  const int rowHeight = std::max(1, m_menuBar->GetRowHeight());
  // Each move may show or hide a scroll button, which moves the area: look again until it fits.
  for (int tries = 0; tries < 4; ++tries) {
    // The rectangle is in the bar's own coordinates, so a negative top means the row is scrolled
    // off above. A top of -30 with rows of 20 scrolls back by 30 / 20 + 1 = 2 rows; a bottom 18
    // pixels below the area scrolls on by 1.
    const RECT row = m_menuBar->GetButton(index)->m_rect;
    const int height = BarArea().height();
    if (row.top < 0) {
      ScrollRows(-(-row.top / rowHeight + 1));
    } else if (row.bottom > height) {
      ScrollRows((row.bottom - height) / rowHeight + 1);
    } else {
      return;
    }
  }
}

void CKVSPopupMenu::ScrollStep() {
  const int before = m_menuBar->m_firstVisibleRow;
  // A sub-menu open from the hot row is closed first, since the row it belongs to is about to
  // move.
  if (CKVSToolbarButton* hot = m_menuBar->GetHotButton()) {
    if (CKVSToolbarMenuButton* menu = hot->AsMenuButton()) menu->ClosePopup();
  }
  ScrollRows(m_scrollDirection);
  // No movement means the end is reached. Clearing the direction also makes DrawFrame leave out
  // the edge around the scroll button.
  if (m_menuBar->m_firstVisibleRow == before) {
    m_scrollTimer->stop();
    m_scrollDirection = 0;
    update();
  }
}

void CKVSPopupMenu::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton && m_tearOffRect.contains(at) && !ToolkitContext().bars.customizeMode) {
    m_tearOffHot = true;
    m_tearOffDragging = true;
    // With the mouse grabbed, moves and the release keep coming here after the pointer has left
    // the strip, which is how mouseMoveEvent notices that the menu is being dragged off.
    grabMouse();
    update(m_tearOffRect);
    return;
  }
  QWidget::mousePressEvent(event);
}

void CKVSPopupMenu::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (m_tearOffDragging) {
    if (!m_tearOffRect.contains(at)) {
      // The drag state is cleared and the mouse given back before TearOff, because that call
      // closes the menu chain when it succeeds.
      m_tearOffDragging = false;
      m_tearOffHot = false;
      releaseMouse();
      TearOff(event->globalPosition().toPoint());
    }
    return;
  }
  int direction = 0;
  if (m_scrollUpRect.contains(at)) direction = -1;
  else if (m_scrollDownRect.contains(at)) direction = 1;
  // Only a change of direction touches the timer; restarting it on every move would keep putting
  // off the next tick while the pointer travels over the button.
  if (direction != m_scrollDirection) {
    m_scrollDirection = direction;
    if (direction != 0) m_scrollTimer->start();
    else m_scrollTimer->stop();
    update();
  }
  QWidget::mouseMoveEvent(event);
}

void CKVSPopupMenu::mouseReleaseEvent(QMouseEvent* event) {
  if (m_tearOffDragging) {
    // The button came up before the pointer left the strip, so nothing is torn off.
    m_tearOffDragging = false;
    m_tearOffHot = false;
    releaseMouse();
    update(m_tearOffRect);
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

bool CKVSPopupMenu::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    if (m_tearOffRect.contains(help->pos())) {
      // The strip lights up while its tip shows.
      QToolTip::showText(help->globalPos(), QStringLiteral("Drag to make this menu float"), this, m_tearOffRect);
      m_tearOffHot = true;
      update(m_tearOffRect);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

void CKVSPopupMenu::leaveEvent(QEvent* event) {
  // During a drag the strip stays lit, as the grab keeps the drag going outside the window.
  if (m_tearOffHot && !m_tearOffDragging) {
    m_tearOffHot = false;
    update(m_tearOffRect);
  }
  if (m_scrollDirection != 0) {
    m_scrollDirection = 0;
    m_scrollTimer->stop();
    update();
  }
  QWidget::leaveEvent(event);
}

// Builds the floating bar from the menu's items, not from the rows on show, so the rows
// InsertRecentFiles added are not carried over. Null when the pop-up has no menu to build from.
std::unique_ptr<CKVSToolBar> CKVSPopupMenu::CreateTearOffBar(QWidget* frame, uint32_t barId,
                                                             const std::u16string& title) {
  if (m_menu == nullptr) return nullptr;
  auto bar = std::make_unique<CKVSToolBar>(frame);
  bar->CreateEx(kCbrsAlignTop | kCbrsTooltips | kCbrsFlyby | kCbrsSizeDynamic, {1, 1, 1, 1}, barId);
  bar->setWindowTitle(QString::fromStdU16String(title));
  const auto& items = m_menu->items;
  for (size_t i = 0; i < items.size(); ++i) {
    const CKVSMenuItem& item = items[i];
    if (item.separator) {
      if (i + 1 < items.size()) bar->InsertSeparator(-1);
      continue;
    }
    const uint32_t id = item.id;
    std::unique_ptr<CKVSToolbarButton> button;
    const std::u16string text = LabelPart(item.text);
    if (item.subMenu != nullptr) {
      button = std::make_unique<CKVSToolbarMenuButton>(0, item.subMenu.get(), -1, &text, false);
    } else {
      // Commands in these ranges get no button. Only command rows are tested, so a sub-menu is
      // kept whatever its id.
      const bool skipped = (id >= kFirstRecentFileCommand && id <= kLastRecentFileCommand) ||
                           (id >= 0xF000 && id <= 0xF1EF) || id > 0xFEFF || (id >= 0xE210 && id <= 0xE21F);
      if (skipped) continue;
      button = std::make_unique<CKVSToolbarButton>(id, -1, &text, false, false);
    }
    CKVSToolbarButton* added = button.get();
    if (bar->InsertButton(button, -1) < 0) continue;
    added->m_showImage = added->HasImage();
    added->m_showText = !added->HasImage();
  }
  bar->AdjustLayout();
  return bar;
}

CKVSToolBar* CKVSPopupMenu::TearOff(QPoint screenPoint) {
  // A bar id of 0 on the parent button marks a menu that cannot be torn off.
  if (m_parentButton == nullptr || m_parentButton->m_tearOffBarId == 0) return nullptr;
  const uint32_t barId = static_cast<uint32_t>(m_parentButton->m_tearOffBarId);
  QWidget* top = m_owner != nullptr ? m_owner->window() : nullptr;
  while (auto* popup = dynamic_cast<CKVSPopupMenu*>(top)) top = popup->Owner() != nullptr ? popup->Owner()->window() : nullptr;
  auto* frame = dynamic_cast<CKVSToolkitFrame*>(top);
  if (frame == nullptr) return nullptr;
  CKVSToolBar* result = nullptr;
  // A bar that already has this id is floated and shown again instead of a second one being made.
  if (auto* existing = dynamic_cast<CKVSToolBar*>(frame->DockSite().ControlBarById(barId))) {
    frame->DockSite().FloatControlBar(existing, screenPoint);
    frame->DockSite().ShowControlBar(existing, true);
    result = existing;
  } else {
    std::u16string title = TextWithoutMnemonic(LabelPart(m_parentButton->m_text));
    std::unique_ptr<CKVSToolBar> bar = CreateTearOffBar(frame, barId, title);
    // The frame can refuse. The unique_ptr then deletes the new bar, and the menu stays open
    // because CloseChain is not reached.
    if (bar == nullptr || !frame->OnTearOffMenu(this, bar.get())) return nullptr;
    result = bar.get();
    frame->BarManager().AddTearOffBar(std::move(bar));
    frame->AddControlBar(result, barId);
    result->OnUpdateCmdUI(frame, false);
    frame->DockSite().FloatControlBar(result, screenPoint);
    frame->DockSite().RecalcLayout();
  }
  // Closing comes last, after the final use of the parent button and the owner.
  CloseChain();
  return result;
}
