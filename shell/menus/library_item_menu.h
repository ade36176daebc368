// The context menu of a library's masters: the item commands, then the content's view modes.
#pragma once

#include <cstdint>
#include <memory>

class CKVSMenu;

inline constexpr int32_t kMenuLibraryItems = 199;

// One pop-up.
std::unique_ptr<CKVSMenu> BuildLibraryItemMenu();
