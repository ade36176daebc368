/*
 * Keeps one accelerator table per kind, together with the program's own default for it, and moves
 * the tables to and from the settings. SetDefaultTable has to come before LoadTables, which visits
 * only kinds that already have a table. Damaged stored data sends a kind back to its default. The
 * latest manager made is the one FindCommandShortcut asks through the toolkit context.
 */
#include "toolkit/keyboard_manager.h"

#include <algorithm>
#include <string>

#include "toolkit/record_archive.h"
#include "toolkit/settings_registry.h"
#include "toolkit/toolkit_context.h"
#include "toolkit/virtual_keys.h"

CKVSKeyboardManager::CKVSKeyboardManager() { ToolkitContext().keyboardManager = this; }

CKVSKeyboardManager::~CKVSKeyboardManager() {
  // A newer manager may have taken the place since; its registration is left alone.
  if (ToolkitContext().keyboardManager == this) ToolkitContext().keyboardManager = nullptr;
}

void CKVSKeyboardManager::SetDefaultTable(int kind, std::vector<KVSAccel> records) {
  // Copied first and moved second; the other way round the default would be empty.
  m_defaults[kind] = records;
  m_tables[kind] = std::move(records);
}

// An empty table is refused and the current one stays.
bool CKVSKeyboardManager::ApplyTable(int kind, const std::vector<KVSAccel>& records) {
  if (records.empty()) return false;
  m_tables[kind] = records;
  return true;
}

// The pointer refers to the manager's own table, so its contents change with later loads and
// resets.
const std::vector<KVSAccel>* CKVSKeyboardManager::GetTable(int kind) const {
  const auto found = m_tables.find(kind);
  return found == m_tables.end() ? nullptr : &found->second;
}

namespace {

std::u16string KeyboardKey(const std::u16string& path, int kind) {
  const std::string number = std::to_string(kind);
  // Digits are plain ASCII, so widening them one by one is enough: kind 2 gives "KVSKeyboard-2"
  // after the path.
  return path + u"KVSKeyboard-" + std::u16string(number.begin(), number.end());
}

}  // namespace

// One failing kind does not stop the others; the result tells whether all were written.
bool CKVSKeyboardManager::SaveTables(const std::u16string& path) const {
  bool saved = true;
  for (const auto& [kind, records] : m_tables) {
    CKVSRegistry registry(false);
    // Cut to the limit that ReadAccelRecords accepts on the way back.
    const size_t count = std::min(records.size(), kMaxAccelRecords);
    CKVSRecordWriter writer;
    // The count takes 4 bytes and each record 1 + 1 + 2 + 2 = 6, so two records make 16 bytes. The
    // reader relies on this field order.
    writer.PutU32(static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) {
      writer.PutU8(records[i].flags);
      writer.PutU8(records[i].reserved);
      writer.PutU16(records[i].key);
      writer.PutU16(records[i].command);
    }
    if (!registry.CreateKey(KeyboardKey(path, kind)) || !registry.WriteBinary(u"Accelerators", writer.Bytes()))
      saved = false;
  }
  return saved;
}

namespace {

// The records of one stored table; throws KVSRecordError for a damaged value.
std::vector<KVSAccel> ReadAccelRecords(const std::vector<uint8_t>& bytes) {
  CKVSRecordReader reader(bytes.data(), bytes.size());
  const uint32_t count = reader.GetCount(kMaxAccelRecords, 6);
  std::vector<KVSAccel> records(count);
  for (KVSAccel& accel : records) {
    accel.flags = reader.GetU8();
    accel.reserved = reader.GetU8();
    accel.key = reader.GetU16();
    accel.command = reader.GetU16();
  }
  if (!reader.AtEnd()) throw KVSRecordError("the keyboard table has bytes after its last record");
  return records;
}

}  // namespace

bool CKVSKeyboardManager::LoadTables(const std::u16string& path) {
  const auto& locked = ToolkitContext().bars.lockedCommands;
  bool intact = true;
  for (auto& [kind, table] : m_tables) {
    CKVSRegistry registry(true);
    // A kind without a stored key or value keeps its present table and does not count as damage.
    if (!registry.Open(KeyboardKey(path, kind))) continue;
    std::vector<uint8_t> bytes;
    if (!registry.ReadBinary(u"Accelerators", &bytes)) continue;
    std::vector<KVSAccel> records;
    try {
      records = ReadAccelRecords(bytes);
    } catch (const KVSRecordError&) {
      // A damaged table is not half applied: the kind goes back to the program's keys.
      const auto found = m_defaults.find(kind);
      if (found != m_defaults.end()) table = found->second;
      intact = false;
      continue;
    }
    // A locked command loses its stored key: the record stays but carries command 0, which
    // FindCommandShortcut never matches.
    for (KVSAccel& accel : records)
      if (std::find(locked.begin(), locked.end(), accel.command) != locked.end()) accel.command = 0;
    ApplyTable(kind, records);
  }
  return intact;
}

void CKVSKeyboardManager::ResetTables() {
  for (auto& [kind, table] : m_tables) {
    const auto found = m_defaults.find(kind);
    if (found != m_defaults.end()) table = found->second;
  }
}

std::u16string AccelKeyName(const KVSAccel& accel) { return NativeAccelText(accel); }

bool FindCommandShortcut(uint32_t command, std::u16string* text) {
  // Cleared up front, so the text is empty whenever the result is false.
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
      // A record whose key has no text is passed over, and the search goes on to the next one.
      if (!text->empty()) return true;
    }
  }
  return false;
}

char16_t ShortcutCharUpper(char16_t key, bool altDown) {
  if (altDown) return key;
  // Only ASCII letters change: 'a' (97) becomes 'A' (65).
  return (key >= u'a' && key <= u'z') ? static_cast<char16_t>(key - 32) : key;
}
