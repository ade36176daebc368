// One network resource as an enumeration gives it, the kind of item each becomes, and the short
// name items show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kvwiz {

struct NetResource {
  int32_t type = 0;         // 1 disk, 2 printer, 0 anything else
  int32_t displayType = 0;  // 0 generic, 1 domain, 2 server, 3 share, 5 group, 6 network
  bool container = false;   // holds further resources
  std::u16string localName;
  std::u16string remoteName;
  std::u16string comment;
  std::u16string provider;
};

inline constexpr int32_t kResourceTypeDisk = 1;
inline constexpr int32_t kResourceTypePrinter = 2;
inline constexpr int32_t kDisplayGeneric = 0;
inline constexpr int32_t kDisplayDomain = 1;
inline constexpr int32_t kDisplayServer = 2;
inline constexpr int32_t kDisplayShare = 3;
inline constexpr int32_t kDisplayGroup = 5;
inline constexpr int32_t kDisplayNetwork = 6;

// The item kind of a resource: disks 32, printers 34, domains 35, computers and shares 31,
// anything else 30.
class StdWinDuzSelector {
 public:
  int32_t Kind(const NetResource& resource) const;
};

// The last part of a name: \\host\share gives share, \\host gives host, a web address its file
// or folder name; a name without separators stays whole.
class LastWordExtractor {
 public:
  std::u16string Extract(std::u16string_view text) const;
};

}  // namespace kvwiz
