/*
 * Builds the five page commands into a "Page" pop-up, inside an outer menu that holds nothing
 * else.
 */
#include "shell/menus/page_combo_menu.h"

#include "shell/menus/menu_rows.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/menus/menu_model.h"

std::unique_ptr<CKVSMenu> BuildPageComboMenu() {
  auto resource = std::make_unique<CKVSMenu>();
  // AppendSubMenu returns the new pop-up, so the rows go there and not into `resource`, which owns
  // it. A caller showing the list needs that first sub-menu.
  AppendRows(resource->AppendSubMenu(u"Page"), {{u"&Add Page...", kCommandAddPage},
                                                 {u"&Delete Page...", kCommandDeletePage},
                                                 kMenuSeparator,
                                                 {u"R&eorder Pages...", kCommandReorderPages},
                                                 {u"&Go to Page...", kCommandGoToPage},
                                                 kMenuSeparator,
                                                 {u"Page Proper&ties...", kCommandPageProperties}});
  return resource;
}
