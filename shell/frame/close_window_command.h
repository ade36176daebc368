// Close Window (Window menu, Ctrl+F4): the active document window closes the way its title bar's
// close button closes it, so the document's rules hold alike: its last window asks to save first,
// and a refused or failed save keeps the window and the document. File > Close closes the active
// window's document with all its windows, after the same question.
#pragma once

#include <cstdint>

class CKVSCmdUI;

// False for any other command, or when no document window is active.
bool RunCloseWindowCommand(uint32_t id);
// Answers the command's update (enabled while a document window is active); false for others.
bool UpdateCloseWindowCommand(CKVSCmdUI& ui);
