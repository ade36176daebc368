#include "toolkit/keyboard_manager.h"

#include <algorithm>
#include <string>

#include "toolkit/settings_registry.h"
#include "toolkit/toolkit_context.h"
#include "toolkit/virtual_keys.h"

CKVSKeyboardManager::CKVSKeyboardManager() { ToolkitContext().keyboardManager = this; }

CKVSKeyboardManager::~CKVSKeyboardManager() {
  if (ToolkitContext().keyboardManager == this) ToolkitContext().keyboardManager = nullptr;
}

void CKVSKeyboardManager::SetDefaultTable(int kind, std::vector<KVSAccel> records) {
  m_defaults[kind] = records;
  m_tables[kind] = std::move(records);
}

bool CKVSKeyboardManager::ApplyTable(int kind, const std::vector<KVSAccel>& records) {
  if (records.empty()) return false;
  m_tables[kind] = records;
  return true;
}

const std::vector<KVSAccel>* CKVSKeyboardManager::GetTable(int kind) const {
  const auto found = m_tables.find(kind);
  return found == m_tables.end() ? nullptr : &found->second;
}

namespace {

std::u16string KeyboardKey(const std::u16string& path, int kind) {
  const std::string number = std::to_string(kind);
  return path + u"KVSKeyboard-" + std::u16string(number.begin(), number.end());
}

}  // namespace

bool CKVSKeyboardManager::SaveTables(const std::u16string& path) const {
  for (const auto& [kind, records] : m_tables) {
    CKVSRegistry registry(false);
    if (!registry.CreateKey(KeyboardKey(path, kind))) continue;
    std::vector<uint8_t> bytes;
    bytes.reserve(records.size() * 6);
    for (const KVSAccel& accel : records) {
      bytes.push_back(accel.flags);
      bytes.push_back(accel.reserved);
      bytes.push_back(static_cast<uint8_t>(accel.key));
      bytes.push_back(static_cast<uint8_t>(accel.key >> 8));
      bytes.push_back(static_cast<uint8_t>(accel.command));
      bytes.push_back(static_cast<uint8_t>(accel.command >> 8));
    }
    registry.WriteBinary(u"Accelerators", bytes);
  }
  return true;
}

bool CKVSKeyboardManager::LoadTables(const std::u16string& path) {
  const auto& locked = ToolkitContext().bars.lockedCommands;
  for (auto& [kind, table] : m_tables) {
    CKVSRegistry registry(true);
    if (!registry.Open(KeyboardKey(path, kind))) continue;
    std::vector<uint8_t> bytes;
    if (!registry.ReadBinary(u"Accelerators", &bytes)) continue;
    // A partial last record is dropped.
    const size_t count = std::min(bytes.size() / 6, kMaxAccelRecords);
    std::vector<KVSAccel> records(count);
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* at = bytes.data() + i * 6;
      KVSAccel& accel = records[i];
      accel.flags = at[0];
      accel.reserved = at[1];
      accel.key = static_cast<uint16_t>(at[2] | (at[3] << 8));
      accel.command = static_cast<uint16_t>(at[4] | (at[5] << 8));
      if (std::find(locked.begin(), locked.end(), accel.command) != locked.end()) accel.command = 0;
    }
    ApplyTable(kind, records);
  }
  return true;
}

void CKVSKeyboardManager::ResetTables() {
  for (auto& [kind, table] : m_tables) {
    const auto found = m_defaults.find(kind);
    if (found != m_defaults.end()) table = found->second;
  }
}

std::u16string AccelKeyName(const KVSAccel& accel) { return NativeAccelText(accel); }

bool FindCommandShortcut(uint32_t command, std::u16string* text) {
  text->clear();
  const CKVSKeyboardManager* manager = ToolkitContext().keyboardManager;
  if (manager == nullptr || command == 0) return false;
  // The keys work as the frame looks them up: the active table first, then the main frame's.
  for (const int kind : {manager->ActiveKind(), 0}) {
    const std::vector<KVSAccel>* table = manager->GetTable(kind);
    if (table == nullptr) continue;
    for (const KVSAccel& accel : *table) {
      if (accel.command != command) continue;
      *text = AccelKeyName(accel);
      if (!text->empty()) return true;
    }
  }
  return false;
}

char16_t ShortcutCharUpper(char16_t key, bool altDown) {
  if (altDown) return key;
  return (key >= u'a' && key <= u'z') ? static_cast<char16_t>(key - 32) : key;
}
