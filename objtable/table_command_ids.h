// The object table's names for the commands it answers: its frame's tool bar, its edit box, its
// menus and its pop-up (the ids themselves are the command header's).
#pragma once

#include <cstdint>

#include "toolkit/commands/command_ids.h"

inline constexpr uint32_t kTableToolBarId = 478;
inline constexpr uint32_t kTablePopupMenuId = 481;

inline constexpr uint32_t kCmdTableCancel = kCommandTableCancel;
inline constexpr uint32_t kCmdTableAccept = kCommandTableAccept;
inline constexpr uint32_t kCmdTableEditBox = kCommandTableEditBox;
inline constexpr uint32_t kCmdTableContextCopy = kCommandTableCopy;
inline constexpr uint32_t kCmdTableViewValues = kCommandTableValues;
inline constexpr uint32_t kCmdTableViewFormulas = kCommandTableFormulas;
inline constexpr uint32_t kCmdTableInsertSection = kCommandTableInsertSection;
inline constexpr uint32_t kCmdTableViewSections = kCommandTableSections;
inline constexpr uint32_t kCmdTableAddRow = kCommandTableAddRow;
inline constexpr uint32_t kCmdTableDeleteRow = kCommandTableDeleteRow;
inline constexpr uint32_t kCmdTableEditTextChanged = kCommandTableEditChanged;
inline constexpr uint32_t kCmdTableSaveTable = kCommandSaveTable;
inline constexpr uint32_t kCmdTablePageUp = kCommandScrollPageUp;
inline constexpr uint32_t kCmdTablePageDown = kCommandScrollPageDown;
inline constexpr uint32_t kCmdTableEditCopy = kCommandEditCopy;
inline constexpr uint32_t kCmdTableEditCut = kCommandEditCut;
inline constexpr uint32_t kCmdTableEditPaste = kCommandEditPaste;
inline constexpr uint32_t kCmdTableEditUndo = kCommandEditUndo;
inline constexpr uint32_t kCmdTableEditRedo = kCommandEditRedo;
inline constexpr uint32_t kCmdTableNewWindow = kCommandNewWindow;

// Edit box width on the frame's bar, in pixels.
inline constexpr int kTableEditBoxWidth = 600;
