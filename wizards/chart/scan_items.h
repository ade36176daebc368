// The items a scan produces, each knowing its parent: network items (with the collection of
// their children) and web items (with the links found on their page).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvwiz {

class Store;
class TypeSelector;

class ShapePTree {
 public:
  ShapePTree(int32_t id, std::u16string name, std::u16string text, ShapePTree* parent,
             int32_t kind);
  virtual ~ShapePTree() = default;
  ShapePTree(const ShapePTree&) = delete;
  ShapePTree& operator=(const ShapePTree&) = delete;

  ShapePTree* parent = nullptr;  // null for the root
  int32_t id = 0;                // unique in its store: the key of the chart tree
  std::u16string name;
  std::u16string text;
  int32_t kind = 0;
  int32_t level = 1;             // the parent's level + 1
};

// Network item kinds.
inline constexpr int32_t kNetKindOther = 30;
inline constexpr int32_t kNetKindServer = 31;
inline constexpr int32_t kNetKindDisk = 32;
inline constexpr int32_t kNetKindRoot = 33;
inline constexpr int32_t kNetKindPrinter = 34;
inline constexpr int32_t kNetKindDomain = 35;

class DuzItem : public ShapePTree {
 public:
  DuzItem(int32_t id, std::u16string name, std::u16string text, ShapePTree* parent, int32_t kind);
  ~DuzItem() override;
  // The four texts the network scanner fills, each absent when unknown.
  enum Extra { kAddresses = 0, kServerKinds = 1, kServerVersion = 2, kComment = 3 };
  std::array<std::optional<std::u16string>, 4> extras;
  std::unique_ptr<Store> children;  // null while not enumerated
};

class RootDuzItem : public DuzItem {
 public:
  RootDuzItem();
};

// One link a page holds, as the web engine gathered it; owned by the engine.
struct LinkRecord {
  std::u16string name;
  std::u16string text;
  int32_t kind = 0;
};

class TagItem : public ShapePTree {
 public:
  // With a selector and kind 15 (undecided), the item takes the kind the selector gives its name.
  TagItem(int32_t id, std::u16string name, std::u16string text, ShapePTree* parent,
          const TypeSelector* selector, int32_t kind, int32_t linkFlag);

  const std::u16string* login = nullptr;     // the scan's, not owned
  const std::u16string* password = nullptr;
  int32_t linkFlag = 0;  // 1 for items made from a page's links
  std::vector<const LinkRecord*> links;      // not owned
};

}  // namespace kvwiz
