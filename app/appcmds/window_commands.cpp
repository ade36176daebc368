#include "app/appcmds/window_commands.h"

#include <algorithm>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>

#include "app/appcmds/window_cycle.h"
#include "shell/base_view.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/framework/base_document.h"
#include "shell/framework/doc_manager.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"

namespace {

// One for the whole program: the window a run of Ctrl+Tab started from.
QPointer<CBaseView>& CycleStart() {
  static QPointer<CBaseView> start;
  return start;
}

std::function<bool()>& KeysHeldSource() {
  static std::function<bool()> source;
  return source;
}

// Ctrl is down at every Ctrl+Tab; what counts is whether it stayed down since the last step, so a
// release of Ctrl ends the cycle.
class KVCycleKeyWatcher : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control) {
      releasedSinceStep = true;
    }
    return QObject::eventFilter(watched, event);
  }
  bool releasedSinceStep = true;
};

KVCycleKeyWatcher& CycleKeyWatcher() {
  static KVCycleKeyWatcher* watcher = [] {
    auto* made = new KVCycleKeyWatcher;
    made->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(made);
    return made;
  }();
  return *watcher;
}

bool CycleKeysHeld() {
  if (KeysHeldSource()) return KeysHeldSource()();
  return !CycleKeyWatcher().releasedSinceStep &&
         QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

CBaseView* ActiveWindowView() { return dynamic_cast<CBaseView*>(GetActiveFrameView()); }

// A window of one of the manager's documents (a script editor counts by the document it was
// opened for).
bool IsMainDocumentWindowActive(const CKVDocManager& manager) {
  CBaseFrame* frame = GetActiveChildFrame();
  CKVFrameView* view = frame != nullptr ? frame->GetActiveFrameView() : nullptr;
  if (view == nullptr) return false;
  if (view->GetFrameDocument() != nullptr) return true;
  auto* baseView = dynamic_cast<CBaseView*>(view);
  if (baseView == nullptr || baseView->GetBaseDocument() == nullptr) return false;
  const std::vector<CBaseDocument*> open = manager.GetOpenDocuments();
  return std::find(open.begin(), open.end(), baseView->GetBaseDocument()) != open.end();
}

std::vector<CBaseView*> OpenDocumentViewWalk(const CKVDocManager& manager) {
  std::vector<CBaseView*> walk;
  for (CBaseDocument* document : manager.GetOpenDocuments()) {
    for (CBaseView* view : document->GetViews()) walk.push_back(view);
  }
  return walk;
}

void MoveToCycleWindow(CKVDocManager& manager, bool next) {
  CBaseView* current = ActiveWindowView();
  if (current == nullptr) return;
  QPointer<CBaseView>& start = CycleStart();
  if (next && (!CycleKeysHeld() || start == current)) start = nullptr;
  const std::vector<CBaseView*> walk = OpenDocumentViewWalk(manager);
  CBaseView* target = next ? NextWindowInCycle(walk, current, start.data()) : PreviousWindowInCycle(walk, current);
  if (target == nullptr) return;
  ActivateViewWindow(*target);
  if (next) {
    start = current;
    if (!KeysHeldSource()) CycleKeyWatcher().releasedSinceStep = false;
  }
}

}  // namespace

void SetWindowCycleKeysHeld(std::function<bool()> held) { KeysHeldSource() = std::move(held); }

bool CloseAllDocumentsAfterAsking(CKVDocManager& manager) {
  // Each document is asked, not only the active one, so no changed drawing goes unasked.
  for (CBaseDocument* document : manager.GetOpenDocuments()) {
    if (!document->SaveModified()) return false;
  }
  manager.CloseAllDocuments();
  return true;
}

bool OnWindowCommand(CKVDocManager* manager, uint32_t id, CKVSCmdUI* ui) {
  switch (id) {
    case kCommandCloseAllWindows:
      if (ui != nullptr) {
        ui->Enable(manager != nullptr && IsMainDocumentWindowActive(*manager));
      } else if (manager != nullptr && IsMainDocumentWindowActive(*manager)) {
        CloseAllDocumentsAfterAsking(*manager);
      }
      return true;
    case kCommandNextWindowKey:
    case kCommandNextWindow:
    case kCommandPreviousWindow:
      if (ui != nullptr) {
        ui->Enable(manager != nullptr && ActiveWindowView() != nullptr);
      } else if (manager != nullptr) {
        MoveToCycleWindow(*manager, id != kCommandPreviousWindow);
      }
      return true;
    default: return false;
  }
}
