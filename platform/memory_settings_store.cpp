#include "platform/memory_settings_store.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/settings_names.h"

namespace kvplatform {

struct MemorySettingsStore::Key {
  struct Value {
    std::u16string name;  // as first written
    SettingValue value;
    uint64_t order;  // when first written; values are listed in this order
  };
  std::u16string name;
  // Both maps are keyed by the folded name, so lookups ignore case and sub-keys list in the
  // registry's case-blind order.
  std::map<std::u16string, std::unique_ptr<Key>> children;
  std::map<std::u16string, Value> values;
  uint64_t next_order = 0;
};

MemorySettingsStore::MemorySettingsStore() : m_root(std::make_unique<Key>()) {}

MemorySettingsStore::~MemorySettingsStore() {
  // Tear the tree down without recursing through the unique_ptr destructors.
  std::vector<std::unique_ptr<Key>> pending;
  pending.push_back(std::move(m_root));
  while (!pending.empty()) {
    std::unique_ptr<Key> key = std::move(pending.back());
    pending.pop_back();
    for (auto& [folded, child] : key->children) pending.push_back(std::move(child));
  }
}

void MemorySettingsStore::Clear() {
  MemorySettingsStore emptied;
  std::swap(m_root, emptied.m_root);
}

const MemorySettingsStore::Key* MemorySettingsStore::Find(std::u16string_view path) const {
  std::vector<std::u16string_view> names;
  if (!SplitKeyPath(path, &names)) return nullptr;
  const Key* key = m_root.get();
  for (std::u16string_view name : names) {
    auto it = key->children.find(FoldSettingName(name));
    if (it == key->children.end()) return nullptr;
    key = it->second.get();
  }
  return key;
}

MemorySettingsStore::Key* MemorySettingsStore::Find(std::u16string_view path) {
  return const_cast<Key*>(std::as_const(*this).Find(path));
}

bool MemorySettingsStore::CreateKey(std::u16string_view path) {
  std::vector<std::u16string_view> names;
  if (!SplitKeyPath(path, &names)) return false;
  Key* key = m_root.get();
  for (std::u16string_view name : names) {
    std::unique_ptr<Key>& child = key->children[FoldSettingName(name)];
    if (!child) {
      child = std::make_unique<Key>();
      child->name = name;
    }
    key = child.get();
  }
  return true;
}

bool MemorySettingsStore::KeyExists(std::u16string_view path) const { return Find(path) != nullptr; }

std::optional<SettingValue> MemorySettingsStore::GetValue(std::u16string_view path,
                                                          std::u16string_view name) const {
  const Key* key = Find(path);
  if (!key) return std::nullopt;
  auto it = key->values.find(FoldSettingName(name));
  if (it == key->values.end()) return std::nullopt;
  return it->second.value;
}

bool MemorySettingsStore::SetValue(std::u16string_view path, std::u16string_view name,
                                   const SettingValue& value) {
  if (!IsValidValueName(name) || !IsValidValueData(value) || !CreateKey(path)) return false;
  Key* key = Find(path);
  auto [it, inserted] = key->values.try_emplace(FoldSettingName(name));
  if (inserted) {
    it->second.name = name;
    it->second.order = key->next_order++;
  }
  it->second.value = value;
  return true;
}

bool MemorySettingsStore::DeleteValue(std::u16string_view path, std::u16string_view name) {
  Key* key = Find(path);
  return key && key->values.erase(FoldSettingName(name)) > 0;
}

bool MemorySettingsStore::DeleteKey(std::u16string_view path) {
  std::vector<std::u16string_view> names;
  if (!SplitKeyPath(path, &names) || names.empty()) return false;
  size_t parentEnd = path.size() - names.back().size();
  Key* parent = Find(path.substr(0, parentEnd == 0 ? 0 : parentEnd - 1));
  if (!parent) return false;
  auto it = parent->children.find(FoldSettingName(names.back()));
  if (it == parent->children.end()) return false;
  MemorySettingsStore doomed;  // its destructor takes the subtree down iteratively
  doomed.m_root->children.emplace(it->first, std::move(it->second));
  parent->children.erase(it);
  return true;
}

std::vector<std::u16string> MemorySettingsStore::SubKeyNames(std::u16string_view path) const {
  std::vector<std::u16string> result;
  if (const Key* key = Find(path)) {
    for (const auto& [folded, child] : key->children) result.push_back(child->name);
  }
  return result;
}

std::vector<std::u16string> MemorySettingsStore::ValueNames(std::u16string_view path) const {
  std::vector<std::u16string> result;
  const Key* key = Find(path);
  if (!key) return result;
  std::vector<const Key::Value*> values;
  for (const auto& [folded, value] : key->values) values.push_back(&value);
  std::sort(values.begin(), values.end(),
            [](const Key::Value* a, const Key::Value* b) { return a->order < b->order; });
  for (const Key::Value* value : values) result.push_back(value->name);
  return result;
}

}  // namespace kvplatform
