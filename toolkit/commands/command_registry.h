// What the program knows about each command id: the name of its constant, the label a menu or a
// customisation list shows, the tip a bar button shows and the image of its button. Menus,
// accelerator tables and bars name the constants of command_ids.h; this table is where a number
// is turned back into words (the keyboard and menu customisation lists, the tests).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "toolkit/commands/command_ids.h"

// A command with no image of its own in the button images.
inline constexpr int kNoCommandImage = -1;

struct KVCommandInfo {
  uint32_t id;
  uint32_t last;         // the range's last id; `id` for a single command
  const char* name;      // the constant's name, as code and scripts' documentation spell it
  const char16_t* label; // with its mnemonic, without the key text a menu row adds after a tab
  const char16_t* tip;   // null when the tip is the label's plain words
  int image;             // index into the bar button images, or kNoCommandImage
};

// Every command (a range as one row), ordered by id.
std::span<const KVCommandInfo> AllCommands();
// The command or range holding this id, or null for an id the program does not define.
const KVCommandInfo* FindCommandInfo(uint32_t id);
// The tip of a command: its own, else its label without mnemonic, ellipsis or key text; empty for
// an unknown id.
std::u16string CommandTip(uint32_t id);
