// The application's panel commands: the nine that toggle one form each (the "Floating Dialogs"
// menu and the tool bars) and the one that hides or shows every container.
#pragma once

#include <cstdint>

class CKVSCmdUI;

// The form a panel command toggles; 0 for any other command.
int PanelFormOfCommand(uint32_t command);
// Carries out the command, or (with `ui`) answers its state; false for a command that is not one
// of these.
bool OnPanelCommand(uint32_t command, CKVSCmdUI* ui);
