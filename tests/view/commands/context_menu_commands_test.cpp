/*
 * Walks the popup menus of objects and of text editing and checks that each row which sends a
 * command has an id the registry knows. The walk recurses into submenus and extends a path of row
 * texts, which names a failing row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/text_encoding.h"
#include "toolkit/commands/command_registry.h"
#include "toolkit/menus/menu_model.h"
#include "view/context/object_menu.h"

namespace {

void ExpectRegisteredRows(const CKVSMenu& menu, const std::string& path) {
  for (const CKVSMenuItem& item : menu.items) {
    const std::string here = path + " > " + kvplatform::Utf16ToUtf8String(item.text);
    if (item.separator) continue;
    if (item.subMenu) {
      ExpectRegisteredRows(*item.subMenu, here);
    } else {
      EXPECT_NE(FindCommandInfo(item.id), nullptr) << here << " has id " << item.id << ", which the registry lacks";
    }
  }
}

TEST(ContextMenuCommands, EveryRowOfTheViewsPopupsNamesARegisteredCommand) {
  ExpectRegisteredRows(*BuildObjectPopupMenu(), "object");
  ExpectRegisteredRows(*BuildTextEditPopupMenu(), "text edit");
}

}  // namespace
