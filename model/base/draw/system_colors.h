// The desktop's standard colours (the classic default scheme): the model paints widgets such as
// the section grids without asking a window system.
#pragma once

#include "model/base/draw/device_types.h"

enum KVSystemColor : int {
  kSysActiveCaption = 2,
  kSysWindow = 5,
  kSysMenuText = 7,
  kSysWindowText = 8,
  kSysCaptionText = 9,
  kSysAppWorkspace = 12,
  kSysButtonFace = 15,
  kSysButtonShadow = 16,
};

constexpr COLORREF KVGetSysColor(KVSystemColor index) {
  switch (index) {
    case kSysActiveCaption: return 0xD1B499;
    case kSysWindow: return 0xFFFFFF;
    case kSysMenuText: return 0x000000;
    case kSysWindowText: return 0x000000;
    case kSysCaptionText: return 0x000000;
    case kSysAppWorkspace: return 0xABABAB;
    case kSysButtonFace: return 0xF0F0F0;
    case kSysButtonShadow: return 0xA0A0A0;
  }
  return 0;
}
