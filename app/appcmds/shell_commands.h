// The commands the application answers last, when no document window took them: the web pages
// of the Web tool bar and the Help menu that are not help, the web-site commands of the File menu
// (which do nothing yet stay enabled), and the updates that hold while no drawing is active.
#pragma once

#include <cstdint>

class CKalvenstromApp;
class CKVSCmdUI;

// Runs (ui null) or answers the update of one of those commands; false for other commands.
bool OnAppShellCommand(CKalvenstromApp& app, uint32_t id, CKVSCmdUI* ui);
