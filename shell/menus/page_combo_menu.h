// The pop-up menu of the page list under a drawing: the page commands.
#pragma once

#include <cstdint>
#include <memory>

class CKVSMenu;

inline constexpr int32_t kMenuPageCombo = 629;

// One pop-up.
std::unique_ptr<CKVSMenu> BuildPageComboMenu();
