/*
 * Handles the close-window command for the active child frame, one function running it and the
 * other setting its state; false passes the command on.
 */
#include "app/frame/close_window_command.h"

#include "app/frame/active_window.h"
#include "app/frame/base_frame.h"
#include "toolkit/bars/system_menu_button.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/command_window.h"

bool RunCloseWindowCommand(uint32_t id) {
  if (id != kCommandCloseWindow) return false;
  CBaseFrame* frame = GetActiveChildFrame();
  if (frame == nullptr) return false;
  // The title bar's close: the frame's close event asks the document.
  frame->OnSysCommand(kScClose);
  return true;
}

// Without a window the command is still answered, as disabled, whereas running it then returns
// false.
bool UpdateCloseWindowCommand(CKVSCmdUI& ui) {
  if (ui.GetID() != kCommandCloseWindow) return false;
  ui.Enable(GetActiveChildFrame() != nullptr);
  return true;
}
