// A menu as the toolkit builds bars from and back: items with ids, texts, states and sub-menus
// (the old menu handle).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CKVSMenu;

struct CKVSMenuItem {
  uint32_t id = 0;  // 0 for a separator, -1 for a sub-menu
  std::u16string text;
  bool separator = false;
  bool disabled = false;
  bool checked = false;
  bool menuBreak = false;      // starts a new column
  bool menuBarBreak = false;   // a sub-menu that may be torn off
  std::unique_ptr<CKVSMenu> subMenu;
};

class CKVSMenu {
 public:
  void AppendItem(uint32_t id, std::u16string text);
  void AppendSeparator();
  CKVSMenu& AppendSubMenu(std::u16string text);
  void AppendSubMenu(std::u16string text, std::unique_ptr<CKVSMenu> menu);
  std::unique_ptr<CKVSMenu> Clone() const;

  std::vector<CKVSMenuItem> items;
  uint32_t defaultItem = 0xFFFFFFFFu;
};
