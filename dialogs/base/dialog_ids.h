// Command and item ids that every dialog shares, and the message-box icons its checks use.
#pragma once

#include <cstdint>

inline constexpr int32_t kIdOk = 1;
inline constexpr int32_t kIdCancel = 2;
inline constexpr int32_t kIdHelp = 9;
inline constexpr int32_t kIdApplyNow = 12321;
// The small help button in a template's lower left corner.
inline constexpr int32_t kIdHelpButton = 1399;

inline constexpr int kMessageIconStop = 0x10;
inline constexpr int kMessageIconExclamation = 0x30;
inline constexpr int kMessageIconInformation = 0x40;
