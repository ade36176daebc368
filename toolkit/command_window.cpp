/*
 * Carries command ids to their targets, either through the Qt event queue or by a direct call, and
 * refreshes the bars' command states afterwards. A posted command comes back through the target's
 * event(), which hands it to DeliverCommandEvent. The idle update watches the application's events
 * and runs one pass over the bars when its timer fires.
 */
#include "toolkit/command_window.h"

#include <QCoreApplication>
#include <QTimer>

#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"

CKVSCommandEvent::CKVSCommandEvent(uint32_t id, uint32_t code)
    : QEvent(EventType()), m_id(id), m_code(code) {}

QEvent::Type CKVSCommandEvent::EventType() {
  // Registered on the first call and kept, so senders and receivers compare the same number.
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

bool PostCommand(QObject* target, uint32_t id, uint32_t code) {
  if (target == nullptr) return false;
  // The event must be on the heap, because postEvent takes ownership and Qt deletes it after
  // delivery.
  QCoreApplication::postEvent(target, new CKVSCommandEvent(id, code));
  return true;
}

void SendCommandTo(QObject* target, uint32_t id) {
  if (auto* handler = dynamic_cast<CKVSCommandTarget*>(target)) {
    handler->OnCommand(id, 0);
    return;
  }
  PostCommand(target, id);
}

bool DeliverCommandEvent(CKVSCommandTarget& target, QEvent* event) {
  if (event->type() != CKVSCommandEvent::EventType()) return false;
  const auto* command = static_cast<CKVSCommandEvent*>(event);
  target.OnCommand(command->Id(), command->Code());
  return true;
}

CKVSFrameWnd* FindToolkitFrame(QObject* widget) {
  for (QObject* at = widget; at != nullptr; at = at->parent()) {
    if (auto* frame = dynamic_cast<CKVSFrameWnd*>(at)) return frame;
  }
  return nullptr;
}

CKVSIdleUpdate::CKVSIdleUpdate(QObject* parent) : QObject(parent), m_timer(new QTimer(this)) {
  m_timer->setSingleShot(true);
  // A zero interval lets the timer fire once the events already queued are handled, so the pass
  // sees their effects.
  m_timer->setInterval(0);
  connect(m_timer, &QTimer::timeout, this, &CKVSIdleUpdate::RunNow);
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->installEventFilter(this);
}

CKVSIdleUpdate::~CKVSIdleUpdate() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeEventFilter(this);
}

void CKVSIdleUpdate::Request() {
  // Requests made while the timer is running share one pass.
  if (!m_timer->isActive()) m_timer->start();
}

void CKVSIdleUpdate::RunNow() {
  // A bar's update may close another bar: walk a copy, checking each is still alive.
  const std::vector<CKVSToolBar*> bars = ToolkitContext().bars.allBars;
  std::vector<QPointer<CKVSToolBar>> guarded(bars.begin(), bars.end());
  for (const QPointer<CKVSToolBar>& bar : guarded) {
    if (bar != nullptr) bar->OnIdleUpdateCmdUI();
  }
  if (afterBars) afterBars();
}

bool CKVSIdleUpdate::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
      Request();
      break;
    default:
      // The type is known only at run time, so it can't be a case label.
      if (event->type() == CKVSCommandEvent::EventType()) Request();
      break;
  }
  return QObject::eventFilter(watched, event);
}
