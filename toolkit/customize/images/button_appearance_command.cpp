/*
 * Runs the appearance dialog modally for one button and reports whether it ended with OK.
 */
#include "toolkit/customize/images/button_appearance_command.h"

#include "toolkit/bars/tool_bar.h"
#include "toolkit/bars/tool_bar_button.h"
#include "toolkit/customize/images/button_appearance_dialog.h"
#include "toolkit/modal_runner.h"
#include "toolkit/toolkit_context.h"

bool AskButtonAppearance(CKVSToolBar& bar, CKVSToolbarButton& button, bool menuMode) {
  CKVSButtonAppearanceDlg dialog(&button, ToolkitContext().bars.userImages, &bar, 0, menuMode);
  return ToolkitModalRunner().Run(dialog) == kKVSIdOk;
}

bool RunButtonAppearanceDialog(CKVSToolBar& bar, CKVSToolbarButton& button, bool menuMode) {
  // An empty caption starts from the command's own text.
  if (button.m_text.empty()) bar.SetDefaultButtonText(button);
  // A confirmed change can alter the button's text or image and so its size, so the bar is laid
  // out before it is repainted.
  if (!AskButtonAppearance(bar, button, menuMode)) return false;
  bar.AdjustLayout();
  bar.update();
  return true;
}
