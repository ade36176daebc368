/*
 * Builds the context menu for library items as a fresh tree whose rows reuse the commands of the
 * Edit and View menus' library pop-ups.
 */
#include "shell/menus/library_item_menu.h"

#include "shell/menus/menu_rows.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/menus/menu_model.h"

// The returned menu is a holder with the "Library Item" pop-up as its one entry, so the rows are
// found one level down. Delete sends kCommandLibraryObjectRemove, the command that the Edit menu
// lists as Remove. The caller owns the tree.
std::unique_ptr<CKVSMenu> BuildLibraryItemMenu() {
  auto resource = std::make_unique<CKVSMenu>();
  AppendRows(resource->AppendSubMenu(u"Library Item"), {{u"Cut", kCommandLibraryObjectCut},
                                                         {u"Copy", kCommandLibraryObjectCopy},
                                                         {u"Paste", kCommandLibraryObjectPaste},
                                                         {u"Delete", kCommandLibraryObjectRemove},
                                                         {u"Replace", kCommandReplaceFromLibrary},
                                                         {u"Change icon", kCommandLibraryObjectChangeIcon},
                                                         {u"Properties...", kCommandLibraryObjectProperties},
                                                         kMenuSeparator,
                                                         {u"View as Icons", kCommandLibraryViewIcons},
                                                         {u"View as Text", kCommandLibraryViewText},
                                                         {u"View as Icons and Text", kCommandLibraryViewIconsAndText}});
  return resource;
}
