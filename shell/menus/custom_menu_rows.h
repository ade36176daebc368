// The placeholder rows of the menus, filled as a menu opens: the scripts' custom menus take the
// places of their rows, the object verbs' row goes (no embedded object offers verbs), and no
// separator is left at an end or beside another.
#pragma once

#include <memory>

class CKVMenu;
class CKVSMenu;
class CKVSToolBar;

// The toolkit menu of a script's custom menu: its items with their ids and captions, separators,
// and its pop-up items as sub-menus built the same way.
std::unique_ptr<CKVSMenu> BuildCustomMenu(const CKVMenu& menu);
// Replaces the placeholders in the rows of an opening menu; `appMenu` and `documentMenu` may be
// null or empty, which removes their rows without a replacement.
void FillMenuPlaceholders(CKVSToolBar& rows, const CKVMenu* appMenu, const CKVMenu* documentMenu);
