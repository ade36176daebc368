/*
 * Translates between Qt and the planning grid in both directions. Key and mouse events become
 * listener calls with the grid's own codes, and scroll-bar actions become line, page or thumb
 * calls after the bar's own movement has been taken back. In return the grid repaints, measures,
 * inverts, scrolls and sets bar ranges through the overrides, which act on the viewport and its
 * bars. The builder makes the window before the grid, because the grid is constructed with
 * pointers to the window and its listener lists.
 */
#include "wizards/planning/grid_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>

#include "dialogs/base/dialog_template.h"
#include "render/ports/port_dc.h"
#include "wizards/planning/grid_cross.h"

namespace kvwiz {

namespace {

// Packs red into the low byte and blue into the third, so red 255, green 128, blue 0 gives
// 0x0080FF, not the 0xFF8000 order of a Qt RGB value.
COLORREF PlanningColorRef(const QColor& color) {
  return static_cast<COLORREF>(color.red()) | (static_cast<COLORREF>(color.green()) << 8) |
         (static_cast<COLORREF>(color.blue()) << 16);
}

}  // namespace

QFont PlanningGridQtFont(const FontSpec& wanted) {
  QFont font(QString::fromStdU16String(wanted.faceName));
  // Qt refuses a pixel size of zero or less, so such sizes become 1.
  font.setPixelSize(std::max(1, wanted.size));
  font.setBold((wanted.style & FontSpec::kBold) != 0);
  font.setItalic((wanted.style & FontSpec::kItalic) != 0);
  font.setUnderline((wanted.style & FontSpec::kUnderline) != 0);
  return font;
}

CPPGridCrossWindow::CPPGridCrossWindow(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::StyledPanel);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt reports moves only while a button is held, and the listeners would miss
  // plain hovering.
  viewport()->setMouseTracking(true);
  // Qt no longer erases the viewport before a paint, so the draw listener has to cover the whole
  // exposed area itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  m_font.SetFaceName(QApplication::font().family().toStdU16String().c_str());
  m_font.size = 12;
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Qt emits actionTriggered after moving the slider position but before the value follows.
  // OnBarAction depends on that gap to read the requested position and then put the slider back.
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) { OnBarAction(true, action); });
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) { OnBarAction(false, action); });
}

CPPGridCrossWindow::~CPPGridCrossWindow() = default;

int CPPGridCrossWindow::GridKeyCode(int qtKey, const QString& text) {
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return kGridKeyEnter;
    case Qt::Key_Escape: return kGridKeyEscape;
    case Qt::Key_PageUp: return kGridKeyPageUp;
    case Qt::Key_PageDown: return kGridKeyPageDown;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return kGridKeyLeft;
    case Qt::Key_Up: return kGridKeyUp;
    case Qt::Key_Right: return kGridKeyRight;
    case Qt::Key_Down: return kGridKeyDown;
    case Qt::Key_Insert: return kGridKeyInsert;
    case Qt::Key_Delete: return kGridKeyDelete;
    default: break;
  }
  // Typed characters reach the grid as themselves.
  if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() != 127) return text[0].unicode();
  return 0;
}

int CPPGridCrossWindow::GridModifiers(Qt::KeyboardModifiers modifiers) {
  return ((modifiers & Qt::ShiftModifier) ? kGridShift : 0) | ((modifiers & Qt::ControlModifier) ? kGridCtrl : 0) |
         ((modifiers & Qt::AltModifier) ? kGridAlt : 0);
}

// With no listeners the answer is 0, which keyPressEvent treats as not handled. An earlier
// listener's answer is overwritten by a later one.
int CPPGridCrossWindow::BroadcastKey(int code, int mods) {
  int result = 0;
  // A listener may end the dialog; the list is walked as it stood.
  const CPPKeyListeners listeners = m_keys;
  for (IKeyListener* listener : listeners) result = listener->OnKey(code, mods);
  return result;
}

void CPPGridCrossWindow::keyPressEvent(QKeyEvent* event) {
  const int code = GridKeyCode(event->key(), event->text());
  const int mods = GridModifiers(event->modifiers());
  if (code != 0 && BroadcastKey(code, mods) > 0) {
    event->accept();
    return;
  }
  // An ignored key goes on to the parent widget, so a dialog can still react to keys that the grid
  // leaves alone.
  event->ignore();
}

// The index selects the call: 0 release, 1 press, 2 move, anything else a double click. Qt reports
// no button for a move, so the left-button test has to skip index 2 or every move would be
// dropped.
void CPPGridCrossWindow::BroadcastMouse(int index, QMouseEvent* event) {
  if (index != 2 && event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const int mods = GridModifiers(event->modifiers());
  // Walks a copy, so a listener that changes the list during its call doesn't invalidate the loop.
  const CPPMouseListeners listeners = m_mouse;
  for (IMouseListener* listener : listeners) {
    switch (index) {
      case 0: listener->OnButtonUp(mods, at.x(), at.y()); break;
      case 1: listener->OnButtonDown(mods, at.x(), at.y()); break;
      case 2: listener->OnMouseMove(mods, at.x(), at.y()); break;
      default: listener->OnDoubleClick(mods, at.x(), at.y()); break;
    }
  }
  event->accept();
}

void CPPGridCrossWindow::mouseReleaseEvent(QMouseEvent* event) { BroadcastMouse(0, event); }
void CPPGridCrossWindow::mousePressEvent(QMouseEvent* event) { BroadcastMouse(1, event); }
void CPPGridCrossWindow::mouseMoveEvent(QMouseEvent* event) { BroadcastMouse(2, event); }
// Qt sends this in place of the second press, so listeners see down, up, double click, up.
void CPPGridCrossWindow::mouseDoubleClickEvent(QMouseEvent* event) { BroadcastMouse(3, event); }

void CPPGridCrossWindow::paintEvent(QPaintEvent* event) {
  // A scroll area's paint event belongs to its viewport, so the painter has to be opened there and
  // not on this widget.
  QPainter painter(viewport());
  painter.setClipRegion(event->region());
  if (m_drawListener != nullptr) {
    CKVPortDC port(nullptr, &painter);
    port.SetBkMode(1);
    m_drawListener->OnDraw(port);
  }
  if (!m_inverted.empty()) {
    // Drops the clip set above, along with any the listener left, so it can't cut the feedback
    // rectangles.
    painter.setClipping(false);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // XOR with white flips every colour channel, for instance 0x20 to 0xDF, which keeps the mark
    // visible on any background but mid-grey. It has to come after the grid's drawing, since it
    // works on the pixels already there.
    for (const RECT& r : m_inverted) painter.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), Qt::white);
  }
}

void CPPGridCrossWindow::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The grid sizes its bars by the client: a resized window has it recompute them.
  for (IScrollListener* listener : scrollListeners) {
    // The scroll listener list may hold other kinds of listener; the cast picks out the grids and
    // passes over the rest.
    if (auto* grid = dynamic_cast<CPPGridCross*>(listener)) grid->UpdateScrollBars();
  }
}

// The base version repaints the whole viewport whenever a bar value changes. The empty body
// prevents that and leaves the pixels to Scroll and the invalidate calls.
void CPPGridCrossWindow::scrollContentsBy(int, int) {
  // The grid moves the pixels itself, by whole rows and columns.
}

bool CPPGridCrossWindow::GetClientRect(RECT* rect) {
  // QRect's right and bottom are the last pixels inside, while RECT's are one past them. A 300 by
  // 200 viewport therefore gives {0, 0, 300, 200}.
  const QRect r = viewport()->rect();
  *rect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  return true;
}

// The palette is read on each call, so a theme change shows at the next paint. An unknown index
// gives 0, which is black.
COLORREF CPPGridCrossWindow::GetSysColor(int index) {
  const QPalette colors = palette();
  switch (index) {
    case kGridColorWindow: return PlanningColorRef(colors.color(QPalette::Base));
    case kGridColorWindowText: return PlanningColorRef(colors.color(QPalette::Text));
    case kGridColorButtonFace: return PlanningColorRef(colors.color(QPalette::Button));
    case kGridColorButtonShadow: return PlanningColorRef(colors.color(QPalette::Mid));
    default: return 0;
  }
}

// Null means the whole viewport here, whereas InvertRect and Scroll do nothing for null.
void CPPGridCrossWindow::InvalidateRect(const RECT* rect) {
  if (rect == nullptr) {
    viewport()->update();
    return;
  }
  viewport()->update(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
}

void CPPGridCrossWindow::InvalidateAll() { viewport()->update(); }

void CPPGridCrossWindow::SetCursorKind(int kind) {
  switch (kind) {
    case kGridCursorArrow: viewport()->setCursor(Qt::ArrowCursor); break;
    case kGridCursorSizeWE: viewport()->setCursor(Qt::SizeHorCursor); break;
    case kGridCursorSizeNS: viewport()->setCursor(Qt::SizeVerCursor); break;
    default: break;
  }
}

int CPPGridCrossWindow::GetTextWidth(const std::u16string& text) {
  return QFontMetrics(PlanningGridQtFont(m_font)).horizontalAdvance(QString::fromStdU16String(text));
}

void CPPGridCrossWindow::SetFocus() { setFocus(Qt::OtherFocusReason); }

// Works as a toggle: a second call with an equal rectangle removes the first. Nothing is drawn at
// once; the list is kept because each repaint has to apply the inversion again over fresh grid
// pixels.
void CPPGridCrossWindow::InvertRect(const RECT* rect) {
  if (rect == nullptr) return;
  const auto same = std::find(m_inverted.begin(), m_inverted.end(), *rect);
  if (same != m_inverted.end()) {
    m_inverted.erase(same);
  } else {
    m_inverted.push_back(*rect);
  }
  InvalidateRect(rect);
}

int CPPGridCrossWindow::GetVertPos() { return verticalScrollBar()->value(); }
int CPPGridCrossWindow::GetHorzPos() { return horizontalScrollBar()->value(); }
// Qt clamps the position to the range in force, so a larger range has to be set before a position
// that needs it.
void CPPGridCrossWindow::SetHorzPos(int pos) { horizontalScrollBar()->setValue(pos); }
void CPPGridCrossWindow::SetVertPos(int pos) { verticalScrollBar()->setValue(pos); }

// Turns an inclusive range and a page into the positions the first visible unit can take. With min
// 0, max 99 and page 20 the last position is 99 - 20 + 1 = 80, which shows 80 to 99. When the page
// covers everything the range shrinks to min alone, and the as-needed policy hides the bar.
void CPPGridCrossWindow::ApplyRange(QScrollBar* bar, const BarRange& range) {
  bar->setPageStep(std::max(1, range.page));
  // An arrow click reaches the listeners as a line step whatever this value is; Qt scales wheel
  // movement by it.
  bar->setSingleStep(20);
  bar->setRange(range.min, std::max(range.min, range.max - std::max(range.page, 1) + 1));
}

// Each of these setters stores one value and reapplies all three. While the grid sets them one
// after another the bar can pass through a narrower range, and Qt then clamps its position to
// that.
void CPPGridCrossWindow::SetHorzPage(int page) {
  m_horz.page = page;
  ApplyRange(horizontalScrollBar(), m_horz);
}
void CPPGridCrossWindow::SetVertPage(int page) {
  m_vert.page = page;
  ApplyRange(verticalScrollBar(), m_vert);
}
void CPPGridCrossWindow::SetHorzMin(int min) {
  m_horz.min = min;
  ApplyRange(horizontalScrollBar(), m_horz);
}
void CPPGridCrossWindow::SetVertMin(int min) {
  m_vert.min = min;
  ApplyRange(verticalScrollBar(), m_vert);
}
void CPPGridCrossWindow::SetHorzMax(int max) {
  m_horz.max = max;
  ApplyRange(horizontalScrollBar(), m_horz);
}
void CPPGridCrossWindow::SetVertMax(int max) {
  m_vert.max = max;
  ApplyRange(verticalScrollBar(), m_vert);
}

// Moves the pixels inside the rectangle and has Qt repaint only the strip this uncovers. Positive
// distances move right and down.
void CPPGridCrossWindow::Scroll(int dx, int dy, const RECT* rect) {
  if (rect == nullptr) return;
  viewport()->scroll(dx, dy, QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
}

void CPPGridCrossWindow::OnBarAction(bool horizontal, int action) {
  QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
  // Read before the slider is put back, which discards it. Dragging from 5 to 12 stores 12 here,
  // returns the slider to 5, and then passes 12 to the thumb call.
  const int wanted = bar->sliderPosition();
  // The grid moves the bar itself.
  bar->setSliderPosition(bar->value());
  const std::vector<IScrollListener*> listeners = scrollListeners;
  for (IScrollListener* listener : listeners) {
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: horizontal ? listener->LineRight() : listener->LineDown(); break;
      case QAbstractSlider::SliderSingleStepSub: horizontal ? listener->LineLeft() : listener->LineUp(); break;
      case QAbstractSlider::SliderPageStepAdd: horizontal ? listener->PageRight() : listener->PageDown(); break;
      case QAbstractSlider::SliderPageStepSub: horizontal ? listener->PageLeft() : listener->PageUp(); break;
      case QAbstractSlider::SliderMove:
      case QAbstractSlider::SliderToMinimum:
      case QAbstractSlider::SliderToMaximum: {
        // The bar's maximum already has the page taken off by ApplyRange, so it is the last valid
        // first position and needs no further correction.
        const int pos = action == QAbstractSlider::SliderToMinimum   ? bar->minimum()
                        : action == QAbstractSlider::SliderToMaximum ? bar->maximum()
                                                                     : wanted;
        horizontal ? listener->ThumbHorz(pos) : listener->ThumbVert(pos);
        break;
      }
      default: break;
    }
  }
}

CPPGridCrossBuilder::~CPPGridCrossBuilder() {
  // The grid goes first because it was given pointers into the window. If the dialog has already
  // deleted the window, the QPointer reads null and the delete does nothing.
  m_grid.reset();
  delete m_window.data();
}

bool CPPGridCrossBuilder::Create(const QRect& rect, QWidget* dialog) {
  // Once a grid exists a further call succeeds without applying the new rectangle.
  if (m_grid) return true;
  if (m_window == nullptr) m_window = new CPPGridCrossWindow(dialog);
  m_window->setGeometry(rect);
  SetDialogItemId(*m_window, CPPGridCrossWindow::kControlId);
  m_window->show();
  // The window serves as both the drawing and the scrolling interface. The listener lists are
  // passed by address, so the window must stay in place while the grid uses them.
  m_grid = std::make_unique<CPPGridCross>(m_window.data(), m_window.data(), &m_window->MouseListeners(), &m_window->KeyListeners());
  m_window->SetDrawListener(m_grid.get());
  return true;
}

bool CPPGridCrossBuilder::CreateAtControl(int controlId, QWidget* dialog) {
  QWidget* item = FindDialogItem(dialog, controlId);
  if (item == nullptr) return false;
  const QRect rect = item->geometry();
  item->hide();
  // The placeholder's geometry is relative to its own parent, which need not be the dialog, so the
  // window is created under that parent.
  return Create(rect, item->parentWidget());
}

}  // namespace kvwiz
