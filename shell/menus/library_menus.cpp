/*
 * Builds the context menu for the library list as a fresh tree, joining the library file commands
 * with the three view modes.
 */
#include "shell/menus/library_menus.h"

#include "shell/menus/menu_rows.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/menus/menu_model.h"

// As with the item menu, the caller owns a holder and the rows sit in its single pop-up. The ids
// match those of the File menu's Library pop-up and the View menu's library window pop-up, so an
// id changed there must be changed here too.
std::unique_ptr<CKVSMenu> BuildLibraryListMenu() {
  auto resource = std::make_unique<CKVSMenu>();
  AppendRows(resource->AppendSubMenu(u"Library"), {{u"New", kCommandLibraryNew},
                                                   {u"Open...", kCommandLibraryOpen},
                                                   {u"Close", kCommandLibraryClose},
                                                   {u"Close All", kCommandLibraryCloseAll},
                                                   {u"Save", kCommandLibrarySave},
                                                   {u"Save as...", kCommandLibrarySaveAs},
                                                   kMenuSeparator,
                                                   {u"Properties...", kCommandLibraryProperties},
                                                   kMenuSeparator,
                                                   {u"View as Icons", kCommandLibraryViewIcons},
                                                   {u"View as Text", kCommandLibraryViewText},
                                                   {u"View as Icons and Text", kCommandLibraryViewIconsAndText}});
  return resource;
}
