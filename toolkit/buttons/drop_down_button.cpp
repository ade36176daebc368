/*
 * Runs a button that stands for one command of a source bar and, when held, drops down a small
 * window with copies of that bar's buttons. OnClick starts a timer; a release before it ends is a
 * short click, while its expiry opens the frame or closes an open one. The frame's bar grabs the
 * mouse, so the release that ends the press arrives there. Over a button it is treated as a click
 * on that button, whose command OnSendCommand makes the current one and posts; outside, it closes
 * the frame.
 */
#include "toolkit/buttons/drop_down_button.h"

#include <algorithm>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "toolkit/command_window.h"
#include "toolkit/global_data.h"
#include "toolkit/record_archive.h"
#include "toolkit/toolkit_context.h"

namespace {

// A COLORREF keeps red in its lowest byte: 0x00FF0000 is pure blue.
QColor DropDownQColor(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

CKVSDropDownToolbarButton::CKVSDropDownToolbarButton() {
  m_locked = true;  // the image follows the current command, not the command-image registry
  m_holdTimer.setSingleShot(true);
  m_holdTimer.callOnTimeout([this] { OnHoldElapsed(); });
}

CKVSDropDownToolbarButton::CKVSDropDownToolbarButton(const std::u16string& name,
                                                     CKVSToolBar* sourceBar)
    : CKVSDropDownToolbarButton() {
  m_name = name;
  m_sourceBar = sourceBar;
  // The button starts as the first command of the source bar, without the pressed state that
  // button may be in. With no source bar or no command in it, the command stays 0 and CalcSize
  // tries again.
  if (CKVSToolbarButton* first = SourceCommandButton(0)) {
    m_commandId = first->m_commandId;
    m_imageIndex = first->ImageInUse();
    m_text = first->m_text;
    m_style = first->m_style & ~kTbbsPressed;
  }
}

// Deleted at once, not later: the frame's destructor still reads this button's bar and style.
CKVSDropDownToolbarButton::~CKVSDropDownToolbarButton() { delete m_openFrame.data(); }

std::unique_ptr<CKVSToolbarButton> CKVSDropDownToolbarButton::CreateEmpty() const {
  return std::make_unique<CKVSDropDownToolbarButton>();
}

// Counts without the separators: for a button, a separator and a button, index 1 is the last one.
// Past the end, or for a negative index, the result is null, which also ends the search loop in
// SetCommand.
CKVSToolbarButton* CKVSDropDownToolbarButton::SourceCommandButton(int index) const {
  if (m_sourceBar == nullptr) return nullptr;
  int seen = 0;
  for (int i = 0; i < m_sourceBar->GetCount(); ++i) {
    CKVSToolbarButton* button = m_sourceBar->GetButton(i);
    if (button->IsSeparator()) continue;
    if (seen++ == index) return button;
  }
  return nullptr;
}

// A command that the source bar does not have is still taken as the current one, with the index
// and image of the first button.
void CKVSDropDownToolbarButton::SetCommand(uint32_t command) {
  m_commandId = command;
  m_currentIndex = 0;
  for (int i = 0; CKVSToolbarButton* button = SourceCommandButton(i); ++i) {
    if (button->m_commandId == command) {
      m_currentIndex = i;
      break;
    }
  }
  if (CKVSToolbarButton* current = SourceCommandButton(m_currentIndex)) {
    m_imageIndex = current->ImageInUse();
  }
  if (m_parentBar != nullptr) m_parentBar->update();
}

void CKVSDropDownToolbarButton::Store(CKVSRecordWriter& writer) const {
  StoreButtonFields(writer);
  // The source bar is stored by its id, with 0 for none.
  writer.PutU32(m_sourceBar != nullptr ? m_sourceBar->GetBarId() : 0);
  writer.PutText(m_name);
  writer.PutI32(m_currentIndex);
}

void CKVSDropDownToolbarButton::Load(CKVSRecordReader& reader) {
  LoadButtonFields(reader);
  const uint32_t barId = reader.GetU32();
  m_name = reader.GetText();
  const int32_t index = reader.GetI32();
  m_sourceBar = nullptr;
  if (barId != 0) {
    // The source bar must be in the list of bars already when this runs, or the button stays
    // without one. Drop-down bars are passed over, since they hold just copies.
    for (CKVSToolBar* bar : ToolkitContext().bars.allBars) {
      if (bar->GetBarId() == barId && dynamic_cast<CKVSDropDownToolBar*>(bar) == nullptr) {
        m_sourceBar = bar;
        break;
      }
    }
  }
  // An index that no longer fits the source bar falls back to its first command.
  m_currentIndex = SourceCommandButton(index) != nullptr ? index : 0;
}

void CKVSDropDownToolbarButton::CopyFrom(const CKVSToolbarButton& source) {
  CKVSToolbarButton::CopyFrom(source);
  const auto* drop = dynamic_cast<const CKVSDropDownToolbarButton*>(&source);
  if (drop == nullptr) return;
  // The copy shares the source bar; an open frame and a running hold stay with the original.
  m_sourceBar = drop->m_sourceBar;
  m_name = drop->m_name;
  m_currentIndex = drop->m_currentIndex;
}

SIZE CKVSDropDownToolbarButton::CalcSize(CKVMetaDC& port, SIZE defaultSize, bool horizontal) {
  // Covers a button that had no command yet when it was made, for example because its source bar
  // was still empty.
  if (m_commandId == 0) {
    if (CKVSToolbarButton* first = SourceCommandButton(0)) SetCommand(first->m_commandId);
  }
  SIZE size = CKVSToolbarButton::CalcSize(port, defaultSize, horizontal);
  // Room for the corner mark that says the button drops down.
  size.cx += ToolkitContext().bars.largeIcons ? 9 : 4;
  return size;
}

// Text and own image are dropped, so on a bar the button shows the image of its current command.
void CKVSDropDownToolbarButton::OnParentBarChanged(CKVSToolBar* bar) {
  m_parentBar = bar;
  m_text.clear();
  m_showText = false;
  m_userImage = false;
}

bool CKVSDropDownToolbarButton::OnClick(CKVSToolBar* bar, bool delayed) {
  (void)delayed;
  if (bar != nullptr) m_parentBar = bar;
  // A running timer is not restarted, so further clicks do not put off the drop-down.
  if (!m_holdTimer.isActive()) m_holdTimer.start(kDropDownHoldMs);
  // The bar goes on with its own press; the timer decides whether the bar drops down.
  return false;
}

void CKVSDropDownToolbarButton::OnHoldElapsed() {
  if (m_openFrame != nullptr) {
    CloseDropDown();
  } else {
    OpenDropDown();
  }
  if (m_parentBar != nullptr) m_parentBar->update();
}

// The timer still runs just for a short press. After it has elapsed, the hold has already acted,
// so the release closes what is open and returns true to keep the command from running.
bool CKVSDropDownToolbarButton::OnClickUp() {
  if (m_holdTimer.isActive()) {
    m_holdTimer.stop();
    return false;  // a short click runs the current command
  }
  CloseDropDown();
  return true;
}

// Returns false and opens nothing without a source bar or parent bar, or while a frame is open.
bool CKVSDropDownToolbarButton::OpenDropDown() {
  if (m_sourceBar == nullptr || m_openFrame != nullptr || m_parentBar == nullptr) return false;
  const uint32_t side = m_parentBar->GetBarStyle();
  // On a bar docked left or right the frame opens to the right of the button; on a horizontal or
  // floating bar it opens below.
  const bool besideButton = (side & (kCbrsAlignLeft | kCbrsAlignRight)) != 0 &&
                            (side & kCbrsFloating) == 0;
  const QPoint at = besideButton ? QPoint(m_rect.right + 1, m_rect.top)
                                 : QPoint(m_rect.left - 1, m_rect.bottom);
  const QPoint global = m_parentBar->mapToGlobal(at);
  m_openFrame = new CKVSDropDownFrame(this, m_parentBar->window());
  if (!m_openFrame->Create(global.x(), global.y(), m_sourceBar)) {
    // The delete also turns the pointer null, so the next hold can try again.
    delete m_openFrame.data();
    return false;
  }
  return true;
}

void CKVSDropDownToolbarButton::CloseDropDown() {
  // The call can come from a mouse event of the frame's own bar, so the frame must outlive it. The
  // pointer is cleared at once, which lets a new frame open before the old one is gone.
  if (m_openFrame != nullptr) m_openFrame->deleteLater();
  m_openFrame = nullptr;
}

CKVSDropDownToolBar::CKVSDropDownToolBar(CKVSDropDownFrame* frame, QWidget* parent)
    : CKVSToolBar(parent), m_frame(frame) {}

// Returns true in each case, also when a disabled button, a separator or an empty command sends
// nothing.
bool CKVSDropDownToolBar::OnSendCommand(CKVSToolbarButton& button) {
  const uint32_t id = button.m_commandId;
  if ((button.m_style & kTbbsDisabled) != 0 || button.IsSeparator() || id == 0 || id == kNoCommand) {
    return true;
  }
  CKVSDropDownToolbarButton* owner = m_frame != nullptr ? m_frame->Button() : nullptr;
  if (owner == nullptr) return true;
  // The current command changes before the closing, which comes last because it gives up the frame
  // this bar belongs to.
  owner->SetCommand(id);
  QObject* target = GetCommandTarget();
  ToolkitContext().commandUsage.CountUse(id);
  PostCommand(target, id);
  owner->CloseDropDown();
  return true;
}

void CKVSDropDownToolBar::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (!rect().contains(p)) {
    // The grab taken in Create is given back before the frame closes.
    releaseMouse();
    if (m_frame != nullptr && m_frame->Button() != nullptr) m_frame->Button()->CloseDropDown();
    return;
  }
  // The press began on the drop-down button: the button under the release is the one pressed.
  m_pressedIndex = HitTest(POINT{p.x(), p.y()});
  OnLButtonUp(POINT{p.x(), p.y()});
}

// The window refuses the focus and shows without activating, so the window the user works in keeps
// the keyboard.
CKVSDropDownFrame::CKVSDropDownFrame(CKVSDropDownToolbarButton* button, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_button(button) {
  setAttribute(Qt::WA_ShowWithoutActivating);
}

CKVSDropDownFrame::~CKVSDropDownFrame() {
  // The press that opened the drop-down ends on the button's bar, without a command.
  if (m_button != nullptr && m_button->m_parentBar != nullptr) {
    CKVSToolBar* bar = m_button->m_parentBar;
    const int index = bar->ButtonToIndex(m_button);
    if (index >= 0) bar->SetButtonStyle(index, m_button->m_style & ~kTbbsPressed);
    bar->m_pressedIndex = -1;
    bar->update();
  }
  // The bar holds copies; the source bar keeps its own buttons.
  if (m_bar != nullptr) m_bar->RemoveAllButtons();
}

// Builds the bar of copies, sizes the frame around it and shows it near the given screen point.
// Returns false just without a source bar; OpenDropDown then deletes the frame.
bool CKVSDropDownFrame::Create(int x, int y, CKVSToolBar* sourceBar) {
  if (sourceBar == nullptr) return false;
  m_bar = new CKVSDropDownToolBar(this, this);
  const uint32_t side = m_button != nullptr && m_button->m_parentBar != nullptr
                            ? m_button->m_parentBar->GetBarStyle()
                            : kCbrsAlignTop;
  // Across the bar that holds the button.
  const bool acrossHorizontal = (side & kCbrsOrientHorz) != 0 && (side & kCbrsFloating) == 0;
  m_bar->CreateEx((acrossHorizontal ? kCbrsAlignLeft : kCbrsAlignTop) | 0x800, {1, 1, 1, 1},
                  kDropDownBarId);
  m_bar->SetBarStyle(m_bar->GetBarStyle() & ~kCbrsGripper);
  m_bar->SetOwner(sourceBar->GetCommandTarget());
  if (m_button != nullptr && m_button->m_parentBar != nullptr) {
    // The target of the bar that holds the button goes before that of the source bar, so a command
    // lands where the button's own would.
    m_bar->SetOwner(m_button->m_parentBar->GetCommandTarget());
  }
  for (int i = 0; i < sourceBar->GetCount(); ++i) {
    CKVSToolbarButton* button = sourceBar->GetButton(i);
    if (button->IsSeparator()) {
      m_bar->InsertSeparator();
    } else {
      m_bar->InsertButtonCopy(*button);
    }
  }
  const SIZE barSize = m_bar->CalcFixedLayout(false, !acrossHorizontal);
  // The bar gets the frame less 4 each way: for a layout of 100 by 24 the frame is 106 by 30 and
  // the bar 102 by 26, starting at 2, 2.
  const QSize size(barSize.cx + 6, barSize.cy + 6);
  QRect buttonOnScreen;
  if (m_button != nullptr && m_button->m_parentBar != nullptr) {
    const RECT r = m_button->m_rect;
    buttonOnScreen = QRect(m_button->m_parentBar->mapToGlobal(QPoint(r.left, r.top)),
                           QSize(r.right - r.left, r.bottom - r.top));
  }
  QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
  // No screen contains the point when it lies outside the desktop; the primary screen then sets
  // the limits.
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const QRect screenArea = screen != nullptr ? screen->geometry() : QRect(0, 0, 32767, 32767);
  const bool besideButton = !acrossHorizontal && (side & kCbrsFloating) == 0;
  setGeometry(QRect(PlaceOnScreen(QPoint(x, y), size, screenArea, buttonOnScreen, besideButton), size));
  m_bar->setGeometry(2, 2, size.width() - 4, size.height() - 4);
  m_bar->PlaceButtons();
  show();
  // The mouse button is still down from the press on the drop-down button; without the grab its
  // release would not reach this bar.
  m_bar->grabMouse();
  return true;
}

// Moves the frame back where it would cross the right or bottom edge. On a screen 1920 wide, a
// frame 100 wide at 1900 moves to 1819; beside a button whose left edge is 1880 it moves to 1779,
// on the button's other side.
QPoint CKVSDropDownFrame::PlaceOnScreen(QPoint at, QSize size, const QRect& screen,
                                        const QRect& buttonOnScreen, bool besideButton) {
  QPoint place = at;
  if (place.x() + size.width() > screen.right() + 1) {
    place.setX(besideButton && !buttonOnScreen.isNull()
                   ? buttonOnScreen.left() - size.width() - 1
                   : screen.right() + 1 - size.width() - 1);
  }
  // The frame flips above the button with a gap: 50 high, over a button whose top is 1040, it goes
  // to 986. Without a button rectangle it moves up by its own height, but not past the top of the
  // screen.
  if (place.y() + size.height() > screen.bottom() + 1) {
    place.setY(!buttonOnScreen.isNull() ? buttonOnScreen.top() - size.height() - 4
                                        : std::max(screen.top(), place.y() - size.height()));
  }
  return place;
}

void CKVSDropDownFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The same margins as in Create, which leave room for the painted edges. The bar is null until
  // Create makes it.
  if (m_bar != nullptr) m_bar->setGeometry(2, 2, width() - 4, height() - 4);
}

// Draws two nested raised edges, each one pixel wide. The dark lines come after the light ones and
// so take the corners they share.
void CKVSDropDownFrame::paintEvent(QPaintEvent*) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  QPainter painter(this);
  painter.fillRect(rect(), DropDownQColor(data.buttonFace));
  const QRect outer = rect().adjusted(0, 0, -1, -1);
  painter.setPen(DropDownQColor(data.light));
  painter.drawLine(outer.topLeft(), outer.topRight());
  painter.drawLine(outer.topLeft(), outer.bottomLeft());
  painter.setPen(DropDownQColor(data.darkShadow));
  painter.drawLine(outer.bottomLeft(), outer.bottomRight());
  painter.drawLine(outer.topRight(), outer.bottomRight());
  const QRect inner = outer.adjusted(1, 1, -1, -1);
  painter.setPen(DropDownQColor(data.buttonHighlight));
  painter.drawLine(inner.topLeft(), inner.topRight());
  painter.drawLine(inner.topLeft(), inner.bottomLeft());
  painter.setPen(DropDownQColor(data.buttonShadow));
  painter.drawLine(inner.bottomLeft(), inner.bottomRight());
  painter.drawLine(inner.topRight(), inner.bottomRight());
}
