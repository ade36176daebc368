/*
 * Opens, finds, activates and closes the editor windows of scripts, which hang as views on
 * ordinary documents. Opening goes through the template to a new frame, whose view is then found
 * again in the document's view list and loaded from a script level or a file. No list of editors
 * is kept: each lookup walks the manager's templates, their documents and their views, so a view
 * counts as open as long as its document lists it. Showing an error first looks for an open editor
 * and opens one only when there is none.
 */
#include "scripteditor/script_windows.h"

#include <QMdiSubWindow>

#include "model/document/document.h"
#include "script/program.h"
#include "script/script_error.h"
#include "script/script_level.h"
#include "scripteditor/basic_view.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/main_frame.h"
#include "shell/framework/base_document.h"
#include "shell/framework/doc_manager.h"
#include "shell/framework/doc_template.h"
#include "shell/menus/script_editor_commands.h"

namespace {

CKVDocTemplate* FindScriptEditorTemplate(CKVDocManager& manager) {
  for (CKVDocTemplate* candidate : manager.GetTemplates()) {
    if (candidate->GetResourceId() == static_cast<uint32_t>(kMenuScriptEditorWindow)) return candidate;
  }
  return nullptr;
}

// A new editor window of the document; the template and the frame's view, or nulls.
CBasicView* NewEditorWindow(CKVDocManager& manager, CBaseDocument& document, CKVDocTemplate*& editorTemplate,
                            QWidget*& frame) {
  // Both out parameters may be used only when a view is returned; on the failure path below the
  // frame has been deleted.
  editorTemplate = FindScriptEditorTemplate(manager);
  frame = editorTemplate != nullptr ? editorTemplate->CreateNewFrame(document) : nullptr;
  if (frame == nullptr) return nullptr;
  for (CBaseView* candidate : document.GetViews()) {
    auto* view = dynamic_cast<CBasicView*>(candidate);
    // The document may already have other script editors, so only the view sitting in the frame
    // just made is the new one.
    if (view != nullptr && view->GetParentFrame() == frame) return view;
  }
  delete frame;
  return nullptr;
}

// Compares the text of the paths without normalizing them: "Dir/A.bas" equals "dir/a.BAS" but not
// "Dir/./A.bas".
bool SamePathIgnoringCase(const std::u16string& a, const std::u16string& b) {
  return QString::fromStdU16String(a).compare(QString::fromStdU16String(b), Qt::CaseInsensitive) == 0;
}

// Compares addresses only: the module may be gone.
bool IsMainModuleOf(CKVScriptLevel* level, const CBSrcModule* module) {
  // The level must be alive, since its program is read here; the module pointer is never followed.
  CBProgram* program = level != nullptr ? level->GetProgram() : nullptr;
  return program != nullptr && &program->MainModule() == module;
}

}  // namespace

CBasicView* OpenScriptEditor(CKVDocManager& manager, CKVScriptLevel& level, CBaseDocument& document) {
  CKVDocTemplate* editorTemplate = nullptr;
  QWidget* frame = nullptr;
  CBasicView* view = NewEditorWindow(manager, document, editorTemplate, frame);
  if (view == nullptr) return nullptr;
  level.ResetTables(16, 32);
  // The level has to be set before LoadFromLevel, and it is also what lets FindScriptEditorView
  // recognize this window later.
  view->SetScriptLevel(&level);
  editorTemplate->InitialUpdateFrame(frame, document, true);
  view->LoadFromLevel();
  // Filling the editor is not an edit by the user, so the flag is cleared after the load and
  // before the title is refreshed.
  view->SetModified(false);
  if (auto* baseFrame = dynamic_cast<CBaseFrame*>(frame)) baseFrame->UpdateTitle();
  return view;
}

CBasicView* OpenScriptFileEditor(CKVDocManager& manager, const std::u16string& path, CBaseDocument& document) {
  CKVDocTemplate* editorTemplate = nullptr;
  QWidget* frame = nullptr;
  CBasicView* view = NewEditorWindow(manager, document, editorTemplate, frame);
  if (view == nullptr) return nullptr;
  view->SetFilePath(path);
  editorTemplate->InitialUpdateFrame(frame, document, true);
  if (!view->LoadFile(path)) {
    // The view leaves the document before the frame is deleted, so that later searches do not come
    // across the failed window.
    view->DetachFromDocument();
    delete frame;
    return nullptr;
  }
  return view;
}

CBasicView* FindScriptEditorView(CKVDocManager& manager, const CKVScriptLevel* level, const std::u16string& path) {
  for (CKVDocTemplate* docTemplate : manager.GetTemplates()) {
    for (CBaseDocument* document : docTemplate->GetDocuments()) {
      for (CBaseView* view : document->GetViews()) {
        auto* editor = dynamic_cast<CBasicView*>(view);
        if (editor == nullptr) continue;
        // A level decides alone and the path is then ignored. Without one, editors bound to a
        // level are passed over even if their path matches, and an empty path finds nothing.
        if (level != nullptr ? editor->GetScriptLevel() == level
                             : !path.empty() && editor->GetScriptLevel() == nullptr &&
                                   SamePathIgnoringCase(editor->GetFilePath(), path)) {
          return editor;
        }
      }
    }
  }
  return nullptr;
}

void CloseScriptEditors(CKVDocManager& manager, const CKVScriptLevel& level) {
  while (CBasicView* view = FindScriptEditorView(manager, &level, {})) {
    // The text would otherwise go back into the script being removed.
    view->SetModified(false);
    QWidget* frame = view->GetParentFrame();
    // Ends the loop: the next search would return the same view again if the document still listed
    // it, as closing a Qt widget need not destroy it at once. The frame is fetched before the
    // detaching.
    view->DetachFromDocument();
    if (frame != nullptr) frame->close();
  }
}

void ActivateViewFrame(CBasicView& view) {
  ActivateViewWindow(view);
  view.GetControl()->setFocus();
}

CBasicView* ShowScriptEditor(CKVDocManager& manager, CKVScriptLevel& level, CBaseDocument& document) {
  CBasicView* view = FindScriptEditorView(manager, &level, {});
  if (view == nullptr) view = OpenScriptEditor(manager, level, document);
  if (view != nullptr) ActivateViewFrame(*view);
  return view;
}

// Follows error.module, so the module must still exist; ShowScriptErrorPlace checks that first for
// records that may be stale. Lines count from 1, and zero or less means no place.
CBasicView* ShowScriptLocation(CKVDocManager& manager, const CBErrItem& error, CBaseDocument& fallback) {
  CBSrcModule* module = error.module;
  CBProgram* program = module != nullptr ? module->Program() : nullptr;
  if (program == nullptr || error.line <= 0) return nullptr;
  CBasicView* view = nullptr;
  // A main module whose program belongs to a level is edited in that level; any other module is
  // reached through its file name, and without one there is nothing to show.
  if (module == &program->MainModule() && program->OwnerLevel() != nullptr) {
    CKVScriptLevel& level = *program->OwnerLevel();
    view = FindScriptEditorView(manager, &level, {});
    if (view == nullptr) view = OpenScriptEditor(manager, level, fallback);
  } else if (const auto& name = module->FileName(); name && !name->empty()) {
    view = FindScriptEditorView(manager, nullptr, *name);
    if (view == nullptr) view = OpenScriptFileEditor(manager, *name, fallback);
  }
  if (view == nullptr) return nullptr;
  view->GoToLine(error.line);
  ActivateViewFrame(*view);
  return view;
}

// Looks for a live owner of the module by address before anything reads from it. When several
// documents match, the last one walked becomes the owner.
CBasicView* ShowScriptErrorPlace(CKVDocManager& manager, CKVScriptLevel* applicationLevel, CBSrcModule* module,
                                 int32_t line) {
  if (module == nullptr || line <= 0) return nullptr;
  CBaseDocument* owner = nullptr;
  CBaseDocument* first = nullptr;
  for (CKVDocTemplate* docTemplate : manager.GetTemplates()) {
    for (CBaseDocument* document : docTemplate->GetDocuments()) {
      if (first == nullptr) first = document;
      if (IsMainModuleOf(document->GetModelDocument(), module)) owner = document;
      for (CBaseView* view : document->GetViews()) {
        auto* editor = dynamic_cast<CBasicView*>(view);
        if (editor != nullptr && IsMainModuleOf(editor->GetScriptLevel(), module)) owner = document;
      }
    }
  }
  // The application's script belongs to no document, but an editor window needs one, so the first
  // open document serves; with none open the result is null.
  if (owner == nullptr && IsMainModuleOf(applicationLevel, module)) owner = first;
  if (owner == nullptr) return nullptr;
  CBErrItem error;
  error.line = line;
  error.module = module;
  return ShowScriptLocation(manager, error, *owner);
}

QWidget* MakeScriptEditorWindow(CBaseDocument& document, CKVDocTemplate&) {
  auto* mainFrame = dynamic_cast<CMainFrame*>(GetMainWindow());
  if (mainFrame == nullptr) return nullptr;
  auto* frame = new CBasicFrame(mainFrame);
  auto* view = new CBasicView;
  // Attaching must happen before the frame is returned, because NewEditorWindow looks for the view
  // in the document's list.
  view->AttachToDocument(&document);
  frame->SetView(view);
  mainFrame->AddDocumentFrame(frame);
  return frame;
}
