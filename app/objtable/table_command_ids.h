// Command ids of the object table: its frame's tool bar, its edit box, its menus and its pop-up.
#pragma once

#include <cstdint>

inline constexpr uint32_t kTableToolBarId = 478;
inline constexpr uint32_t kTablePopupMenuId = 481;

inline constexpr uint32_t kCmdTableCancel = 36544;
inline constexpr uint32_t kCmdTableAccept = 36545;
inline constexpr uint32_t kCmdTableEditBox = 36546;
inline constexpr uint32_t kCmdTableContextCopy = 36547;
inline constexpr uint32_t kCmdTableViewValues = 36548;
inline constexpr uint32_t kCmdTableViewFormulas = 36549;
inline constexpr uint32_t kCmdTableInsertSection = 36550;
inline constexpr uint32_t kCmdTableViewSections = 36551;
inline constexpr uint32_t kCmdTableAddRow = 36552;
inline constexpr uint32_t kCmdTableDeleteRow = 36553;
inline constexpr uint32_t kCmdTableEditTextChanged = 36555;
inline constexpr uint32_t kCmdTableSaveTable = 37495;
inline constexpr uint32_t kCmdTablePageUp = 37508;
inline constexpr uint32_t kCmdTablePageDown = 37509;

// The framework's Edit and Window commands the table answers.
inline constexpr uint32_t kCmdTableEditCopy = 57634;
inline constexpr uint32_t kCmdTableEditCut = 57635;
inline constexpr uint32_t kCmdTableEditPaste = 57637;
inline constexpr uint32_t kCmdTableEditUndo = 57643;
inline constexpr uint32_t kCmdTableEditRedo = 57644;
inline constexpr uint32_t kCmdTableNewWindow = 57648;

// Edit box width on the frame's bar, in pixels.
inline constexpr int kTableEditBoxWidth = 600;
