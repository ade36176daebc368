// The user's keyboard shortcuts: one accelerator table per document kind and one of the main
// frame (number 0). Installs edited tables, stores each as the "Accelerators" value of
// "<path>KVSKeyboard-<n>", reads them back, resets them to the program's defaults and answers
// which key is bound to a command. Each stored value is one versioned toolkit record.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One accelerator record, six bytes in the stored value: flags, a reserved byte, key, command.
struct KVSAccel {
  uint8_t flags = 0;
  uint8_t reserved = 0;
  uint16_t key = 0;
  uint16_t command = 0;
  friend bool operator==(const KVSAccel&, const KVSAccel&) = default;
};
inline constexpr uint8_t kAccelVirtKey = 0x01;
inline constexpr uint8_t kAccelShift = 0x04;
inline constexpr uint8_t kAccelControl = 0x08;
inline constexpr uint8_t kAccelAlt = 0x10;
// A stored table holds at most this many records; longer values are cut.
inline constexpr size_t kMaxAccelRecords = 4096;

class CKVSKeyboardManager {
 public:
  CKVSKeyboardManager();
  ~CKVSKeyboardManager();
  CKVSKeyboardManager(const CKVSKeyboardManager&) = delete;
  CKVSKeyboardManager& operator=(const CKVSKeyboardManager&) = delete;

  // The program's own table of a kind (what a reset goes back to).
  void SetDefaultTable(int kind, std::vector<KVSAccel> records);
  // Installs a table for a kind; false for an empty one (the current table stays).
  bool ApplyTable(int kind, const std::vector<KVSAccel>& records);
  const std::vector<KVSAccel>* GetTable(int kind) const;
  bool SaveTables(const std::u16string& path) const;
  // Reads every kind that has a table; records of commands that may not be customised point to
  // command 0. A missing or empty value leaves that table as it was; a damaged one puts the
  // kind's defaults back and makes the answer false.
  bool LoadTables(const std::u16string& path);
  void ResetTables();
  // The kind whose table is active (the document kind of the active window, 0 for none).
  void SetActiveKind(int kind) { m_activeKind = kind; }
  int ActiveKind() const { return m_activeKind; }

 private:
  std::map<int, std::vector<KVSAccel>> m_tables;
  std::map<int, std::vector<KVSAccel>> m_defaults;
  int m_activeKind = 0;
};

// The first key bound to the command in the active table (else the main frame's), as text
// ("Ctrl+S"); false and empty text when none.
bool FindCommandShortcut(uint32_t command, std::u16string* text);
// The key's text as menus show it: the key's name in the user's keyboard layout as Qt gives it.
std::u16string AccelKeyName(const KVSAccel& accel);
// The character menus compare with mnemonics: upper case unless Alt is held.
char16_t ShortcutCharUpper(char16_t key, bool altDown);
