// Entries looked up by exact, case-sensitive element name, with a shortcut for runs of the same
// name (sibling cells, an end after its start). Entries keep their addresses while the table
// grows.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

template <class Item>
class CKVXmlNameLookup {
 public:
  // The entry of that name and whether it is new; an existing entry is left as it is.
  std::pair<Item*, bool> TryInsert(std::string name, Item&& item) {
    auto [at, inserted] = m_items.try_emplace(std::move(name), std::move(item));
    return {&at->second, inserted};
  }
  // The entry of that name, replaced when it existed.
  Item& InsertOrAssign(std::string name, Item&& item) {
    m_lastName = nullptr;
    m_lastHit = nullptr;
    return m_items.insert_or_assign(std::move(name), std::move(item)).first->second;
  }
  Item* Find(std::string_view name) {
    if (m_lastHit != nullptr && *m_lastName == name) return m_lastHit;
    auto found = m_items.find(name);
    if (found == m_items.end()) return nullptr;
    m_lastName = &found->first;
    m_lastHit = &found->second;
    return m_lastHit;
  }
  bool IsEmpty() const { return m_items.empty(); }
  void Clear() {
    m_items.clear();
    m_lastName = nullptr;
    m_lastHit = nullptr;
  }

 private:
  // Looked up by view, so a look-up builds no string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, Item, NameHash, std::equal_to<>> m_items;
  const std::string* m_lastName = nullptr;
  Item* m_lastHit = nullptr;
};
