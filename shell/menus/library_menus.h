// The library bar's own pop-up menus.
#pragma once

#include <cstdint>
#include <memory>

class CKVSMenu;

// The library list's context menu: the libraries' commands and the content's views.
inline constexpr int32_t kMenuLibraryList = 497;

std::unique_ptr<CKVSMenu> BuildLibraryListMenu();
