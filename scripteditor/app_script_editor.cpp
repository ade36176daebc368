/*
 * Tracks the open editor of the application's script and answers the commands that edit, remove,
 * stop and pause scripts. EditApplicationScript opens the editor under a private document that
 * also remembers the document manager, and SetAppScriptEditor records the view in a guarded
 * pointer that turns null when the view is destroyed. Commands enter through
 * OnApplicationScriptCommand, which either answers the state of the menu entry or does the work.
 * Removal has a fixed order: clear the modified mark, close the window, forget the view, clear the
 * script.
 */
#include "scripteditor/app_script_editor.h"

#include <QPointer>
#include <QWidget>

#include <vector>

#include "model/base/preferences.h"
#include "script/program.h"
#include "script/script_level.h"
#include "script/vm/script_machine.h"
#include "scripteditor/basic_view.h"
#include "scripteditor/script_windows.h"
#include "shell/app_messages.h"
#include "shell/application.h"
#include "shell/framework/base_document.h"
#include "shell/framework/doc_template.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"

namespace {

// The document the application-script editor and the files it opens hang under. It is never
// saved and never goes away: closing its last window only lets its views go.
class KVAppScriptDocument : public CBaseDocument {
 public:
  KVAppScriptDocument() { SetTitle(u"Application"); }
  // deleteLater only queues the frames, so they still exist while the views are detached. The
  // views are walked over a copy, so a detach that changes the document's own list can't upset the
  // loop.
  void OnCloseDocument() override {
    for (QWidget* frame : GetFrames()) frame->deleteLater();
    for (CBaseView* view : std::vector<CBaseView*>(GetViews())) view->DetachFromDocument();
  }
  CKVDocManager* manager = nullptr;
};

KVAppScriptDocument& AppScriptDocument() {
  static auto* document = new KVAppScriptDocument;  // lives as long as the program
  return *document;
}

QPointer<CBasicView>& AppScriptEditor() {
  static QPointer<CBasicView> editor;
  return editor;
}

}  // namespace

CBasicView* GetAppScriptEditor() { return AppScriptEditor().data(); }

CBasicView* SetAppScriptEditor(CBasicView* view, bool closePrevious) {
  CBasicView* previous = AppScriptEditor().data();
  // Setting the same view again must not close it: EditApplicationScript passes the already open
  // editor with `closePrevious` set.
  if (previous == view) return previous;
  if (previous != nullptr && closePrevious) {
    CloseViewFrame(previous);
    previous = nullptr;
  }
  AppScriptEditor() = view;
  return previous;
}

void CloseViewFrame(CBasicView* view) {
  if (view == nullptr) return;
  if (QWidget* frame = view->GetParentFrame()) frame->close();
}

bool CanEditApplicationScript(CKVApplication& application) {
  return application.GetPreferences().m_scriptEditor != 0 && application.GetProgram() != nullptr;
}

CBasicView* EditApplicationScript(CKVDocManager& manager, CKVApplication& application) {
  CBasicView* view = GetAppScriptEditor();
  if (view == nullptr) {
    KVAppScriptDocument& document = AppScriptDocument();
    document.manager = &manager;
    view = OpenScriptEditor(manager, application, document);
  }
  if (view == nullptr) return nullptr;
  SetAppScriptEditor(view, true);
  ActivateViewFrame(*view);
  return view;
}

bool CanRemoveApplicationScript(CKVApplication& application) { return application.HasScript(); }

void RemoveApplicationScript(CKVApplication& application) {
  if (CBasicView* view = GetAppScriptEditor()) {
    // Its text must not go back into the script being removed.
    view->SetModified(false);
    CloseViewFrame(view);
    // Forgotten at once, as the guarded pointer clears only when the view is destroyed; an edit
    // right after the removal then opens a new window.
    SetAppScriptEditor(nullptr, false);
  }
  application.ClearScript();
}

CKVDocManager* ScriptEditorManagerOf(CBaseDocument& document) {
  if (document.GetDocTemplate() != nullptr) return document.GetDocTemplate()->GetDocManager();
  // The manager is null until EditApplicationScript has first opened the editor.
  if (&document == &AppScriptDocument()) return AppScriptDocument().manager;
  return nullptr;
}

namespace {

constexpr int32_t kTextScriptPaused = 198;

bool AnyScriptRuns() { return !GetScriptMachine().frames.empty(); }

}  // namespace

void StopAllRunningScripts() {
  for (const ProgramFrame& frame : std::vector<ProgramFrame>(GetScriptMachine().frames)) {
    CBProgram* program = frame.program;
    // If a program appears in several of the copied frames, the later ones are passed over once it
    // no longer runs.
    if (program == nullptr || !program->IsRunning()) continue;
    if (CKVScriptLevel* level = program->OwnerLevel()) {
      level->StopScript();
    } else {
      program->SetRunning(false);
    }
  }
}

// The conditions are tested again when a command runs, so a call that did not go through the menu
// state meets the same limits. True means the id was recognised, even if nothing was done.
bool OnApplicationScriptCommand(CKVDocManager* manager, CKVApplication& application, uint32_t id, CKVSCmdUI* ui) {
  switch (id) {
    case kCommandEditApplicationScript:
      if (ui != nullptr) {
        ui->Enable(manager != nullptr && CanEditApplicationScript(application));
      } else if (manager != nullptr && CanEditApplicationScript(application)) {
        EditApplicationScript(*manager, application);
      }
      return true;
    case kCommandRemoveApplicationScript:
      if (ui != nullptr) {
        ui->Enable(CanRemoveApplicationScript(application));
      } else if (CanRemoveApplicationScript(application)) {
        RemoveApplicationScript(application);
      }
      return true;
    case kCommandStopScript:
    case kCommandPauseScript:
      if (ui != nullptr) {
        ui->Enable(AnyScriptRuns());
      } else if (id == kCommandStopScript) {
        StopAllRunningScripts();
      } else if (AnyScriptRuns()) {
        // The script runs on this thread: it goes on once the box is closed.
        ShowAppMessageId(kTextScriptPaused, kMessageIconHand);
      }
      return true;
    default:
      return false;
  }
}
