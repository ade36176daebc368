// The application's side of the script windows: the editor of a script level or a script file
// opened under a document through the script editor's template, an open editor found again, and
// the frame the running program makes for an editor.
#pragma once

#include <cstdint>
#include <string>

class CBErrItem;
class CBSrcModule;
class CBaseDocument;
class CBasicView;
class CKVDocTemplate;
class CKVDocManager;
class CKVScriptLevel;
class QWidget;

// Each null when the manager has no script editor template or it made no editor.
CBasicView* OpenScriptEditor(CKVDocManager& manager, CKVScriptLevel& level, CBaseDocument& document);
// Null, the window gone, when the file cannot be read.
CBasicView* OpenScriptFileEditor(CKVDocManager& manager, const std::u16string& path, CBaseDocument& document);
// With a level: its editor; otherwise the file editor of the path (case ignored). Null when none.
CBasicView* FindScriptEditorView(CKVDocManager& manager, const CKVScriptLevel* level, const std::u16string& path);
// Closes every open editor of the level (its script is going away).
void CloseScriptEditors(CKVDocManager& manager, const CKVScriptLevel& level);
// The level's open editor, else a new one; activated.
CBasicView* ShowScriptEditor(CKVDocManager& manager, CKVScriptLevel& level, CBaseDocument& document);
// A double click on an error of the output list: the editor of the error's module (its level's
// script, or the included file's, opened on `fallback` when none shows it) goes to the error's
// line and comes to the front. Null when the record names no place.
CBasicView* ShowScriptLocation(CKVDocManager& manager, const CBErrItem& error, CBaseDocument& fallback);
// An output line's error place: shown as ShowScriptLocation shows it when the module is still the
// script of an open document, of an open editor's level or of the application (a line outlives
// the program it names); null otherwise.
CBasicView* ShowScriptErrorPlace(CKVDocManager& manager, CKVScriptLevel* applicationLevel, CBSrcModule* module,
                                 int32_t line);
// Brings the editor's window to the front with the editor focused.
void ActivateViewFrame(CBasicView& view);

// The script editor window of the running program: its frame on the main window with the view.
QWidget* MakeScriptEditorWindow(CBaseDocument& document, CKVDocTemplate& owner);
