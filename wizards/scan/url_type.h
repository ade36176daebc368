// The shape of each item type: master name, default size in memory-diagram units, the library
// that holds the master, and whether it stands for the root of a tree.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "wizards/scan/item_types.h"

namespace kvwiz {

struct UrlTypeEntry {
  int32_t width = 0;
  int32_t height = 0;
  std::u16string master;
  std::u16string library;
  bool root = false;
};

inline constexpr char16_t kWebShapesLibrary[] = u"Site Structure/Web Site Map Shapes.kvl";
inline constexpr char16_t kNetworkShapesLibrary[] =
    u"Computers and Network/Logical Network Diagram.kvl";

class UrlType {
 public:
  // With a library folder the libraries are named inside it, else by their relative paths.
  explicit UrlType(std::u16string_view libraryFolder = {});
  // Null for a type without a shape.
  const UrlTypeEntry* Entry(int32_t type) const;
  const std::u16string& WebLibrary() const { return m_webLibrary; }
  const std::u16string& NetworkLibrary() const { return m_networkLibrary; }

 private:
  std::array<std::unique_ptr<UrlTypeEntry>, kItemTypeSlots> m_entries;
  std::u16string m_webLibrary;
  std::u16string m_networkLibrary;
};

}  // namespace kvwiz
