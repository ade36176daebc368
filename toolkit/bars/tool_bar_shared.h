// What all tool bars share: the image lists of unlocked bars, the sizes, the options, the command
// lists and the list of every live bar.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "model/base/draw/device_types.h"
#include "toolkit/bars/button_images.h"

class CKVSToolBar;

enum KVSImageList : int {
  kImagesStandard = 0,
  kImagesCold = 1,
  kImagesMenu = 2,
  kImagesDisabled = 3,
  kImagesMenuDisabled = 4,
};

struct KVSToolBarShared {
  std::vector<CKVSToolBar*> allBars;  // not owned; in creation order
  std::array<CKVSButtonImages, 5> images;
  CKVSButtonImages* userImages = nullptr;  // not owned; nothing sets it
  std::map<uint32_t, int> defaultCommandImages;
  SIZE buttonSize{23, 22};
  SIZE imageSize{16, 15};
  SIZE largeButtonSize{23, 22};
  SIZE largeImageSize{16, 15};
  SIZE menuImageSize{-1, -1};
  SIZE menuButtonSize{-1, -1};
  bool customizeMode = false;
  bool quickCustomize = false;
  bool altDragAllowed = false;
  bool largeIcons = false;
  bool look2000 = false;
  int menuAnimation = 0;
  bool tooltips = true;
  bool shortcutKeys = true;
  int64_t hotTextColor = -1;
  bool multiLineTextLabels = true;
  bool recentlyUsedMenus = true;
  bool showAllMenusAfterDelay = true;
  bool menuShadows = true;
  std::vector<uint32_t> lockedCommands;
  std::vector<uint32_t> forbiddenCommands;
  std::vector<uint32_t> basicCommands;

  SIZE MenuImageSize() const { return menuImageSize.cx > 0 ? menuImageSize : imageSize; }
};
