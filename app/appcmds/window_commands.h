// The window commands the application answers: Close All (every drawing, once each agreed to go),
// Next Window (Ctrl+F6, Ctrl+Tab) and Previous Window (Ctrl+Shift+Tab) over the windows of all
// open documents.
#pragma once

#include <cstdint>
#include <functional>

class CKVDocManager;
class CKVSCmdUI;

// Whether the keys of the window cycle are still held: while Ctrl stays down, repeated Ctrl+Tab
// goes back to the window the cycle started from. Tests give their own; null restores the
// keyboard's.
void SetWindowCycleKeysHeld(std::function<bool()> held);

// Runs (ui null) or answers the update of a window command; false for other commands.
bool OnWindowCommand(CKVDocManager* manager, uint32_t id, CKVSCmdUI* ui);

// Asks every open document in the manager's order whether it may go (a changed one asks to save);
// the first refusal keeps them all. Then all close. True when they closed.
bool CloseAllDocumentsAfterAsking(CKVDocManager& manager);
