/*
 * Maps line jump settings to command ids and makes drop-down buttons found under one command carry
 * another.
 */
#include "documents/panels/line_jump_buttons.h"

#include <vector>

#include "toolkit/bars/tool_bar.h"
#include "toolkit/buttons/drop_down_button.h"
#include "toolkit/commands/command_ids.h"

uint32_t LineJumpTypeCommand(int32_t type) {
  // Relies on five consecutive ids: type 3 gives kCommandLineJumpSquare + 2, while 0 or 6 falls
  // back to kCommandLineJumpSquare.
  return type >= 1 && type <= 5 ? kCommandLineJumpSquare + static_cast<uint32_t>(type - 1) : kCommandLineJumpSquare;
}

uint32_t LineJumpOrientationCommand(int32_t orientation) {
  switch (orientation) {
    case 1: return kCommandLineJumpVertical;
    case 2: return kCommandLineJumpHorizontal;
    default: return kCommandLineJumpNone;
  }
}

void ShowCommandInDropDowns(uint32_t updated, uint32_t current) {
  if (updated == current) return;
  std::vector<CKVSToolbarButton*> buttons;
  CKVSToolBar::GetCommandButtons(updated, &buttons);
  for (CKVSToolbarButton* button : buttons) {
    // Plain buttons with the same command fail the cast and stay unchanged.
    if (auto* dropDown = dynamic_cast<CKVSDropDownToolbarButton*>(button)) dropDown->SetCommand(current);
  }
}
