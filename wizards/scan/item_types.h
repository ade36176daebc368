// The type codes of scanned items; each picks the diagram shape its item is drawn with.
#pragma once

#include <cstdint>

namespace kvwiz {

enum ItemType : int32_t {
  kItemHomePage = 1,
  kItemWebPage = 2,
  kItemFtp = 3,
  kItemMail = 4,
  kItemScript = 5,
  kItemJavaScript = 6,
  kItemGraphic = 7,
  kItemMultimedia = 8,
  kItemDownload = 9,
  kItemJava = 10,
  kItemPhp = 11,
  kItemAsp = 12,
  kItemErrorHttp = 13,  // a page whose transfer failed
  kItemOutHost = 14,
  kItemUnknown = 15,    // also "not decided" for the selectors
  kItemGopher = 16,
  kItemWais = 17,
  kItemProspero = 18,
  kItemNews = 19,
  kItemFile = 25,
  kItemFolder = 26,
  kItemRootFolder = 27,
  kItemNetGroup = 30,
  kItemNetServer = 31,
  kItemNetDisk = 32,
  kItemNetwork = 33,
  kItemNetPrinter = 34,
  kItemNetDomain = 35,
  kItemNetUnknown = 36,
};

inline constexpr int32_t kItemTypeSlots = 50;

}  // namespace kvwiz
