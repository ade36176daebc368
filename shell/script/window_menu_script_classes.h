// The script classes WINDOW, MENU and MENUITEM. A script's WINDOW object holds a CKVWindow
// pointer, a MENU a CKVMenu pointer and a MENUITEM a CKVMenuItem pointer, exactly: a class
// deriving from CKVWindow among other bases hands scripts `static_cast<CKVWindow*>(this)`.
#pragma once

// Adds the three classes with their members to the script class table, in that order (once; a
// WINDOW class that holds no members yet is filled in).
void RegisterWindowMenuScriptClasses();

namespace kvappscript {
void RegisterWindowClass();
void RegisterMenuClasses();  // MENU, then MENUITEM
}  // namespace kvappscript
