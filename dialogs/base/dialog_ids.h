// Command and item ids that every dialog shares, and the message-box icons its checks use.
#pragma once

#include <cstdint>

#include "platform/ui_host.h"

inline constexpr int32_t kIdOk = 1;
inline constexpr int32_t kIdCancel = 2;
inline constexpr int32_t kIdHelp = 9;
inline constexpr int32_t kIdApplyNow = 12321;
// The small help button in a template's lower left corner.
inline constexpr int32_t kIdHelpButton = 1399;

using kvplatform::kMessageIconExclamation;
using kvplatform::kMessageIconInformation;
inline constexpr int kMessageIconStop = kvplatform::kMessageIconHand;
