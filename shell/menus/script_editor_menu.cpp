// The menu bar of the script editor window.
#include <memory>

#include "shell/menus/menu_rows.h"
#include "shell/menus/script_editor_commands.h"
#include "toolkit/menus/menu_model.h"

// Builds the bar one pop-up at a time, from File to Help, each filled through the reference
// AppendSubMenu returns before the next is added. Several commands are shared with the main
// window's bar by id, such as recent files, exit, help and about, so a change to how one of those
// ids is handled reaches both windows.
std::unique_ptr<CKVSMenu> BuildScriptEditorMenu() {
  auto bar = std::make_unique<CKVSMenu>();
  // Ctrl+O stands beside kCommandOpenScript here but beside kCommandFileOpen in the main window's
  // File menu, so the same keys name different commands in the two windows. The recent-files row
  // shares its id with the main window's "Open Recent", although the texts differ.
  AppendRows(bar->AppendSubMenu(u"&File"), {{u"&Open Script...\tCtrl+O", kCommandOpenScript},
                                            {u"&Close\tCtrl+W", kCommandCloseScript},
                                            kMenuSeparator,
                                            {u"Save &Document...", kCommandSaveScriptDocument},
                                            {u"&Save Script\tCtrl+S", kCommandSaveScript},
                                            {u"Save Script &As...", kCommandSaveScriptAs},
                                            kMenuSeparator,
                                            {u"Print Pre&view\tCtrl+Shift+P", kCommandFilePrintPreview},
                                            {u"&Print...\tCtrl+P", kCommandFilePrint},
                                            {u"P&rint Setup...\tCtrl+Alt+P", kCommandPageSetup},
                                            kMenuSeparator,
                                            {u"Open Source", kCommandOpenSource},
                                            {u"&Include Source...", kCommandIncludeSource},
                                            {u"Exclude Source", kCommandExcludeSource},
                                            kMenuSeparator,
                                            {u"Recent File", kCommandRecentFiles},
                                            kMenuSeparator,
                                            {u"E&xit", kCommandAppExit}});
  // The undo and redo rows are built with the texts for having nothing to undo or redo; this
  // builder does not look at the editor's state. The Preferences row reads like the main window's
  // but sends kCommandPreferencesDialog, not kCommandPreferences, so a handler for one id does not
  // cover the other.
  AppendRows(bar->AppendSubMenu(u"&Edit"), {{u"Can't Undo\tCtrl+Z", kCommandEditUndo},
                                            {u"Can't Redo\tCtrl+Y", kCommandEditRedo},
                                            kMenuSeparator,
                                            {u"Cut\tCtrl+X", kCommandEditCut},
                                            {u"&Copy\tCtrl+C", kCommandEditCopy},
                                            {u"&Paste\tCtrl+V", kCommandEditPaste},
                                            {u"Select &All\tCtrl+A", kCommandSelectAll},
                                            kMenuSeparator,
                                            {u"Go to Line...\tCtrl+,", kCommandGoToLine},
                                            {u"&Find/Replace...", kCommandFindReplace},
                                            kMenuSeparator,
                                            {u"Copy From Output Window", kCommandOutputCopy},
                                            {u"Clear Output Window", kCommandOutputClear},
                                            kMenuSeparator,
                                            {u"Preferences\tCtrl+*", kCommandPreferencesDialog}});
  // Running and showing the output window are one row each, with ids named for both directions; no
  // check mark or alternative text is set here.
  AppendRows(bar->AppendSubMenu(u"&Build"), {{u"Compile\tF7", kCommandCompileScript},
                                             {u"Run\tF5", kCommandRunOrStopScript},
                                             kMenuSeparator,
                                             {u"KV Basic Output Window", kCommandToggleOutputBar}});
  AppendRows(bar->AppendSubMenu(u"&Window"), {{u"&Cascade", kCommandWindowCascade},
                                              {u"Tile &Horizontally", kCommandWindowTileHorizontally},
                                              {u"Tile &Vertically", kCommandWindowTileVertically}});
  AppendRows(bar->AppendSubMenu(u"&Help"), {{u"Kalvenstrom Wirelattice &Help\tF1", kCommandHelp},
                                            {u"Kalvenstrom Basic Reference", kCommandBasicReference},
                                            kMenuSeparator,
                                            {u"&About Kalvenstrom Wirelattice...", kCommandAbout}});
  return bar;
}

// Wraps one "Editor" pop-up in an outer menu, so the rows sit one level below the returned object.
std::unique_ptr<CKVSMenu> BuildScriptEditorContextMenu() {
  auto resource = std::make_unique<CKVSMenu>();
  // All seven commands also stand in the editor's File or Edit menu under the same ids, so both
  // places trigger the same command. The lists are written separately, though: a row added to or
  // removed from the menu bar does not change this one. The texts also differ, since no shortcuts
  // are shown here and Cut has a mnemonic.
  AppendRows(resource->AppendSubMenu(u"Editor"), {{u"Cu&t", kCommandEditCut},
                                                 {u"&Copy", kCommandEditCopy},
                                                 {u"&Paste", kCommandEditPaste},
                                                 kMenuSeparator,
                                                 {u"Open Source", kCommandOpenSource},
                                                 {u"&Include Source...", kCommandIncludeSource},
                                                 {u"Exclude Source", kCommandExcludeSource},
                                                 kMenuSeparator,
                                                 {u"&Find/Replace...", kCommandFindReplace}});
  return resource;
}
