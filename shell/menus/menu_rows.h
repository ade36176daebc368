// Menus written as lists of rows: each row a text with its command id, or a separator.
#pragma once

#include <cstdint>
#include <initializer_list>

class CKVSMenu;

struct KVMenuRow {
  const char16_t* text;  // null for a separator
  uint32_t id;
};
inline constexpr KVMenuRow kMenuSeparator{nullptr, 0};

void AppendRows(CKVSMenu& menu, std::initializer_list<KVMenuRow> rows);
