// The editor of the application's own script. It belongs to no drawing: its window hangs under a
// document of its own that no template lists, and at most one such editor is open.
#pragma once

#include <cstdint>

class CBaseDocument;
class CBasicView;
class CKVApplication;
class CKVDocManager;

// The open application-script editor, or null (the reference goes with the view).
CBasicView* GetAppScriptEditor();
// Remembers `view`; the one remembered before is answered, or closed (and null answered) when
// `closePrevious` is set.
CBasicView* SetAppScriptEditor(CBasicView* view, bool closePrevious);
// Closes the view's window; nothing for null.
void CloseViewFrame(CBasicView* view);

// Tools > Kalvenstrom Basic > Application Script: Edit... brings up the editor (null when none
// can be opened), Remove closes it and clears the script.
bool CanEditApplicationScript(CKVApplication& application);
CBasicView* EditApplicationScript(CKVDocManager& manager, CKVApplication& application);
bool CanRemoveApplicationScript(CKVApplication& application);
void RemoveApplicationScript(CKVApplication& application);

// The manager the editors of a document open under: its template's, or the application-script
// window's own. Null when neither.
CKVDocManager* ScriptEditorManagerOf(CBaseDocument& document);

class CKVSCmdUI;
// The application's script commands: Application Script Edit... and Remove, and stop and pause
// of running scripts. Runs the command (or answers its update when `ui` is set); false for any
// other id.
bool OnApplicationScriptCommand(CKVDocManager* manager, CKVApplication& application, uint32_t id, CKVSCmdUI* ui);
// Stops every running script: each running program stops and closes its files.
void StopAllRunningScripts();
