/*
 * Ties a document window's view to its document, its frame and the commands sent to it. Attaching
 * and detaching keep the view's document pointer and the document's list of views in step. A
 * command or update query goes to the view's own handlers first and then to the document, with the
 * script machine's frame stack consulted at both steps; a command posted to the view goes on to
 * its top-level window if both decline. The window operations scripts use act on the enclosing
 * frame, found anew at each call, and do nothing or answer defaults when there is none.
 */
#include "shell/base_view.h"

#include <climits>

#include <QApplication>
#include <QGuiApplication>
#include <QMdiSubWindow>

#include "script/vm/script_machine.h"
#include "shell/framework/base_document.h"
#include "toolkit/command_window.h"
#include "toolkit/frames/toolkit_frame.h"

// The flags are combined, so Shift with Ctrl gives 3 | 4 = 7 and Shift with Alt gives 11.
int ModifierFlagsOf(Qt::KeyboardModifiers modifiers) {
  int flags = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) flags |= kModifierShift;
  if (modifiers.testFlag(Qt::ControlModifier)) flags |= kModifierCtrl;
  if (modifiers.testFlag(Qt::AltModifier)) flags |= kModifierAlt;
  return flags;
}

namespace {
// Scripts find a window by its id, so no two windows of a run share one; ids start at 1.
int32_t NextBaseViewWindowId() {
  static int32_t last = 0;
  // Starting again at 1 avoids signed overflow and keeps ids positive.
  if (last == INT32_MAX) last = 0;
  return ++last;
}
}  // namespace

CBaseView::CBaseView(QWidget* parent) : QWidget(parent), m_windowId(NextBaseViewWindowId()) {}

// The document must not keep a pointer to a view that is gone.
CBaseView::~CBaseView() { DetachFromDocument(); }

void CBaseView::AttachToDocument(CBaseDocument* document) {
  // Attaching to the same document again changes nothing, so the view is not taken out and added
  // back at another place in the list.
  if (document == m_document) return;
  DetachFromDocument();
  m_document = document;
  if (m_document != nullptr) m_document->AddView(this);
}

void CBaseView::DetachFromDocument() {
  if (m_document == nullptr) return;
  CBaseDocument* document = m_document;
  // Cleared before the document is told, so a detach that comes back in from RemoveView finds null
  // and returns.
  m_document = nullptr;
  document->RemoveView(this);
}

// Asks the window system directly; keyboardModifiers() would answer the state as of the last event
// received.
int CBaseView::GetModifierFlags() const { return ModifierFlagsOf(QGuiApplication::queryKeyboardModifiers()); }

bool CBaseView::IsActiveWindow(const CBaseView* view) {
  if (view == nullptr) return QApplication::activeWindow() == nullptr;
  return view->window() == QApplication::activeWindow() && view->window()->isActiveWindow();
}

bool CBaseView::OnCmdMsg(uint32_t command, bool update) {
  // A script is running as long as the machine holds a frame. Only a subclass that opts in gets
  // past this.
  if (!GetScriptMachine().frames.empty() && !HandlesCommandsWhileScriptRuns()) return false;
  return OnViewCommand(command, update);
}

bool CBaseView::OnCmdUpdate(CKVSCmdUI& ui) {
  if (!GetScriptMachine().frames.empty() && !HandlesCommandsWhileScriptRuns()) return false;
  return OnViewUpdate(ui);
}

bool CBaseView::OnCommand(uint32_t id, uint32_t code) {
  if (OnCmdMsg(id, false)) return true;
  auto* document = dynamic_cast<CKVSCommandTarget*>(m_document);
  // The script test is repeated for the document because the view may have been let through by
  // HandlesCommandsWhileScriptRuns, which does not speak for the document.
  return document != nullptr && GetScriptMachine().frames.empty() && document->OnCommand(id, code);
}

bool CBaseView::event(QEvent* event) {
  if (event->type() != CKVSCommandEvent::EventType()) return QWidget::event(event);
  const auto* command = static_cast<CKVSCommandEvent*>(event);
  if (OnCommand(command->Id(), command->Code())) return true;
  // A view without a parent is its own window; the test against this keeps it from running the
  // same command twice.
  if (auto* frame = dynamic_cast<CKVSCommandTarget*>(window()); frame != nullptr && frame != this) {
    frame->OnCommand(command->Id(), command->Code());
  }
  // The event counts as handled even when nobody took the command.
  return true;
}

bool CBaseView::OnUpdateCommand(CKVSCmdUI& ui) {
  if (OnCmdUpdate(ui)) return true;
  auto* document = dynamic_cast<CKVSCommandTarget*>(m_document);
  return document != nullptr && GetScriptMachine().frames.empty() && document->OnUpdateCommand(ui);
}

QWidget* CBaseView::GetParentFrame() const {
  for (QWidget* frame = parentWidget(); frame != nullptr; frame = frame->parentWidget()) {
    // The nearest match wins: a view in an MDI sub-window gets that sub-window, not the main
    // window around it.
    if (frame->isWindow() || qobject_cast<QMdiSubWindow*>(frame) != nullptr) return frame;
  }
  return nullptr;
}

QRect CBaseView::FrameNormalRect() const {
  const QWidget* frame = GetParentFrame();
  // The empty rectangle makes position and size all 0 for a view without a frame.
  if (frame == nullptr) return {};
  // A maximised or minimised frame still reports where it goes back to.
  const QRect normal = frame->normalGeometry();
  return normal.isValid() && frame->windowState() != Qt::WindowNoState ? normal : frame->geometry();
}

int32_t CBaseView::GetState() {
  const QWidget* frame = GetParentFrame();
  if (frame == nullptr) return kFrameStateNormal;
  // Qt's window states are flags that can be set together; a frame both minimised and maximised
  // reports minimised.
  if (frame->isMinimized()) return kFrameStateMinimized;
  if (IsShownMaximised(*frame)) return kFrameStateMaximized;
  return kFrameStateNormal;
}

int32_t CBaseView::GetLeft() { return FrameNormalRect().left(); }
int32_t CBaseView::GetTop() { return FrameNormalRect().top(); }
int32_t CBaseView::GetWidth() { return FrameNormalRect().width(); }
int32_t CBaseView::GetHeight() { return FrameNormalRect().height(); }

void CBaseView::SetWindowRect(int32_t left, int32_t top, int32_t width, int32_t height) {
  QWidget* frame = GetParentFrame();
  if (frame == nullptr) return;
  frame->setGeometry(left, top, width, height);
  frame->update();
}

void CBaseView::SetFrameState(int32_t state) {
  QWidget* frame = GetParentFrame();
  if (frame == nullptr) return;
  // Drops both size states but keeps others, such as full screen. For the normal state nothing is
  // added back, which is how Restore works.
  Qt::WindowStates states = frame->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (state == kFrameStateMinimized) states |= Qt::WindowMinimized;
  if (state == kFrameStateMaximized) states |= Qt::WindowMaximized;
  frame->setWindowState(states);
}

void CBaseView::Minimize() { SetFrameState(kFrameStateMinimized); }
void CBaseView::Maximize() { SetFrameState(kFrameStateMaximized); }
void CBaseView::Restore() { SetFrameState(kFrameStateNormal); }

std::u16string CBaseView::GetFrameTitle(int viewKind) {
  (void)viewKind;
  return m_document != nullptr ? m_document->GetTitle() : std::u16string();
}
