/*
 * Builds and copies the item lists that describe menus. The Append methods add rows at the end,
 * and a sub-menu belongs to its row.
 */
#include "toolkit/menus/menu_model.h"

void CKVSMenu::AppendItem(uint32_t id, std::u16string text) {
  CKVSMenuItem item;
  item.id = id;
  item.text = std::move(text);
  items.push_back(std::move(item));
}

void CKVSMenu::AppendSeparator() {
  CKVSMenuItem item;
  item.separator = true;
  items.push_back(std::move(item));
}

// The returned menu lives on the heap, so the reference stays valid when items grows and moves its
// rows. It ends with the row.
CKVSMenu& CKVSMenu::AppendSubMenu(std::u16string text) {
  AppendSubMenu(std::move(text), std::make_unique<CKVSMenu>());
  return *items.back().subMenu;
}

void CKVSMenu::AppendSubMenu(std::u16string text, std::unique_ptr<CKVSMenu> menu) {
  CKVSMenuItem item;
  item.id = 0xFFFFFFFFu;
  item.text = std::move(text);
  item.subMenu = std::move(menu);
  items.push_back(std::move(item));
}

// Copies sub-menus too, level by level, so the copy shares nothing with this menu.
std::unique_ptr<CKVSMenu> CKVSMenu::Clone() const {
  auto copy = std::make_unique<CKVSMenu>();
  copy->defaultItem = defaultItem;
  for (const CKVSMenuItem& item : items) {
    CKVSMenuItem cloned;
    cloned.id = item.id;
    cloned.text = item.text;
    cloned.separator = item.separator;
    cloned.disabled = item.disabled;
    cloned.checked = item.checked;
    cloned.menuBreak = item.menuBreak;
    cloned.menuBarBreak = item.menuBarBreak;
    if (item.subMenu != nullptr) cloned.subMenu = item.subMenu->Clone();
    copy->items.push_back(std::move(cloned));
  }
  return copy;
}
