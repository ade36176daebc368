#include "shell/frame/close_window_command.h"

#include "shell/base_view.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/framework/base_document.h"
#include "toolkit/bars/system_menu_button.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"

namespace {

CBaseDocument* ActiveDocument() {
  CBaseFrame* frame = GetActiveChildFrame();
  auto* view = frame != nullptr ? dynamic_cast<CBaseView*>(frame->GetActiveView()) : nullptr;
  return view != nullptr ? view->GetBaseDocument() : nullptr;
}

}  // namespace

bool RunCloseWindowCommand(uint32_t id) {
  if (id == kCommandFileClose) {
    // The whole document goes with all its windows, once it may (saved, or its changes dropped).
    CBaseDocument* document = ActiveDocument();
    if (document == nullptr) return false;
    if (document->SaveModified()) document->OnCloseDocument();
    return true;
  }
  if (id != kCommandCloseWindow) return false;
  CBaseFrame* frame = GetActiveChildFrame();
  if (frame == nullptr) return false;
  // The title bar's close: the frame's close event asks the document.
  frame->OnSysCommand(kScClose);
  return true;
}

bool UpdateCloseWindowCommand(CKVSCmdUI& ui) {
  if (ui.GetID() == kCommandFileClose) {
    ui.Enable(ActiveDocument() != nullptr);
    return true;
  }
  if (ui.GetID() != kCommandCloseWindow) return false;
  ui.Enable(GetActiveChildFrame() != nullptr);
  return true;
}
