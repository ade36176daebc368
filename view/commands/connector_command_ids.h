// Ids of the connector commands, which the context menu's routing rows share.
#pragma once

#include <cstdint>

inline constexpr uint32_t kCommandConnectSmart = 35195;
inline constexpr uint32_t kCommandConnectDirect = 35196;
inline constexpr uint32_t kCommandSmartConnectionMode = 36526;
inline constexpr uint32_t kCommandDirectConnectionMode = 36527;
inline constexpr uint32_t kCommandSelectConnected = 36528;
inline constexpr uint32_t kCommandReverseLink = 35283;
inline constexpr uint32_t kCommandDisableAutoRouting = 36530;
inline constexpr uint32_t kCommandFlowAround = 36542;
// The begin ids 37514 to 37518 and the end ids 37519 to 37523 are two runs of five without a gap,
// so one comparison with the first end id tells which run an id is in.
inline constexpr uint32_t kCommandRouteBeginFirst = 37514;
inline constexpr uint32_t kCommandRouteBeginLast = 37518;
inline constexpr uint32_t kCommandRouteEndFirst = 37519;
inline constexpr uint32_t kCommandRouteEndLast = 37523;
