/*
 * Turns Qt's drag, mouse and paint events into calls that carry a client point or an exclusive
 * rectangle, and leaves the decisions to virtual methods. An entering drag settles an effect that
 * is remembered in m_dragEffect, the moves that follow answer from it, and leaving clears it. A
 * drop is unpacked into three byte blocks and passed to AcceptDrop. Each mouse handler reports
 * whether it used the event, and an unused one goes on to QWidget.
 */
#include "panels/holders/dp_holder_window.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "render/ports/port_dc.h"
#include "shell/clipboard/clipboard_formats.h"

namespace {

// Fractions are cut toward zero, not rounded: 10.9 becomes 10 and -0.5 becomes 0.
POINT ToPoint(QPointF point) { return {static_cast<int32_t>(point.x()), static_cast<int32_t>(point.y())}; }

// The length is passed along because a string_view need not end in a null character.
QString MimeOf(std::string_view format) {
  const std::string_view mime = ClipboardMimeType(format);
  return QString::fromUtf8(mime.data(), static_cast<qsizetype>(mime.size()));
}

// A format the data does not offer gives an empty block, since QMimeData then returns an empty
// array.
std::vector<uint8_t> BlockOf(const QMimeData& data, std::string_view format) {
  const QByteArray bytes = data.data(MimeOf(format));
  return {bytes.begin(), bytes.end()};
}

Qt::DropAction ActionOf(KVDropEffect effect) {
  switch (effect) {
    case KVDropEffect::Copy: return Qt::CopyAction;
    case KVDropEffect::Move: return Qt::MoveAction;
    case KVDropEffect::None: break;
  }
  return Qt::IgnoreAction;
}

// Any other action, such as a link, counts as None.
KVDropEffect EffectOf(Qt::DropAction action) {
  if (action == Qt::CopyAction) return KVDropEffect::Copy;
  if (action == Qt::MoveAction) return KVDropEffect::Move;
  return KVDropEffect::None;
}

}  // namespace

CDpHolderWindow::CDpHolderWindow(QWidget* parent) : QWidget(parent) {
  // The window takes drags from the moment it exists, through the target that passes them on
  // to library windows only.
  m_dropTarget.Register(*this);
}

CDpHolderWindow::~CDpHolderWindow() { m_dropTarget.Revoke(*this); }

bool CDpHolderWindow::HasProgramObjects(const QMimeData& data) { return data.hasFormat(MimeOf(kClipFormatObject)); }

// Foreign data is refused before CanAcceptDrop is asked. That call passes null for both blocks, so
// an override must be able to decide from the point alone.
KVDropEffect CDpHolderWindow::OnDragEnterData(const QMimeData& data, bool copyKey, POINT point) {
  if (!HasProgramObjects(data)) return KVDropEffect::None;
  const bool accepts = CanAcceptDrop(point, nullptr, nullptr);
  // The effect without Ctrl is what is remembered. Over a point that refuses, Ctrl gives Copy for
  // now, and once the key is let go OnDragOverData falls back to Move; over a point that accepts,
  // both cases give Copy.
  m_dragEffect = accepts ? KVDropEffect::Copy : KVDropEffect::Move;
  return accepts || copyKey ? KVDropEffect::Copy : KVDropEffect::Move;
}

KVDropEffect CDpHolderWindow::OnDragOverData(const QMimeData& data, bool copyKey, POINT point) {
  (void)data;
  // Feedback follows the pointer on every move, whatever effect is returned.
  TrackDrop(point);
  return copyKey ? KVDropEffect::Copy : m_dragEffect;
}

void CDpHolderWindow::OnDragLeaveData() {
  EndDropFeedback();
  m_dragEffect = KVDropEffect::None;
}

// Blocks that were not offered arrive empty, so AcceptDrop has to check what it was given; its
// outcome does not change the result.
bool CDpHolderWindow::OnDropData(const QMimeData& data, KVDropEffect effect, POINT point) {
  (void)effect;
  KVDroppedObjects dropped;
  dropped.descriptor = BlockOf(data, kClipFormatDragInfo);
  dropped.objects = BlockOf(data, kClipFormatObject);
  dropped.icon = BlockOf(data, kClipFormatObjectIcon);
  AcceptDrop(point, dropped);
  return true;
}

int CDpHolderWindow::OnDragScrollData(bool copyKey, POINT point) {
  (void)copyKey, (void)point;
  return 0;
}

bool CDpHolderWindow::OnLButtonDownAt(POINT) { return false; }
bool CDpHolderWindow::OnLButtonUpAt(POINT) { return false; }
bool CDpHolderWindow::OnLButtonDblClkAt(POINT) { return false; }
bool CDpHolderWindow::OnRButtonDownAt(POINT) { return false; }
bool CDpHolderWindow::OnMouseMoveAt(POINT) { return false; }

void CDpHolderWindow::dragEnterEvent(QDragEnterEvent* event) {
  const bool copyKey = event->modifiers().testFlag(Qt::ControlModifier);
  const KVDropEffect effect = OnDragEnterData(*event->mimeData(), copyKey, ToPoint(event->position()));
  if (effect == KVDropEffect::None) {
    event->ignore();
    return;
  }
  // The action is set explicitly because it can differ from the one Qt proposed.
  event->setDropAction(ActionOf(effect));
  event->accept();
}

void CDpHolderWindow::dragMoveEvent(QDragMoveEvent* event) {
  const bool copyKey = event->modifiers().testFlag(Qt::ControlModifier);
  const KVDropEffect effect = OnDragOverData(*event->mimeData(), copyKey, ToPoint(event->position()));
  event->setDropAction(ActionOf(effect));
  if (effect == KVDropEffect::None)
    event->ignore();
  else
    event->accept();
}

void CDpHolderWindow::dragLeaveEvent(QDragLeaveEvent* event) {
  OnDragLeaveData();
  event->accept();
}

void CDpHolderWindow::dropEvent(QDropEvent* event) {
  if (OnDropData(*event->mimeData(), EffectOf(event->dropAction()), ToPoint(event->position())))
    event->acceptProposedAction();
  else
    event->ignore();
}

void CDpHolderWindow::mousePressEvent(QMouseEvent* event) {
  const POINT point = ToPoint(event->position());
  // Buttons other than left and right have no handler here and take the default path.
  const bool handled = event->button() == Qt::LeftButton    ? OnLButtonDownAt(point)
                       : event->button() == Qt::RightButton ? OnRButtonDownAt(point)
                                                            : false;
  if (!handled) QWidget::mousePressEvent(event);
}

void CDpHolderWindow::mouseReleaseEvent(QMouseEvent* event) {
  // The button is tested first, so the handler does not run for other buttons.
  if (event->button() != Qt::LeftButton || !OnLButtonUpAt(ToPoint(event->position())))
    QWidget::mouseReleaseEvent(event);
}

void CDpHolderWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !OnLButtonDblClkAt(ToPoint(event->position())))
    QWidget::mouseDoubleClickEvent(event);
}

void CDpHolderWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!OnMouseMoveAt(ToPoint(event->position()))) QWidget::mouseMoveEvent(event);
}

void CDpHolderWindow::contextMenuEvent(QContextMenuEvent* event) {
  // Unlike the mouse handlers, this one passes screen coordinates.
  OnContextMenuAt({event->globalPos().x(), event->globalPos().y()});
}

void CDpHolderWindow::paintEvent(QPaintEvent* event) {
  // Declared before the port that draws through it, so it is destroyed after the port.
  QPainter painter(this);
  CKVScreenDC port(nullptr, &painter);
  const QRect area = event->rect();
  // QRect's right and bottom are the last pixels inside, while a RECT ends one past them: an area
  // 100 wide from 0 has right() 99 and is passed as 0 to 100.
  Draw(port, {area.left(), area.top(), area.right() + 1, area.bottom() + 1});
}
