// The per-user settings store that stands in for the current-user branch of the Windows registry:
// a tree of keys, each holding named values of three kinds.
//
// Key paths are relative to the current-user root, their components separated by backslashes
// ("Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings"); the empty path is the root itself.
// Key and value names match without regard to ASCII case; a name keeps the spelling it was first
// written with. The empty value name is the key's default (unnamed) value.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvplatform {

// The key below the current-user root that holds every setting of the program.
inline constexpr std::u16string_view kSettingsRootKey = u"Software\\Brennoch\\Kalvenstrom Wirelattice";

// Limits the registry itself imposes (or close to them), enforced so that neither a damaged
// settings file nor a caller can grow the store without bound.
inline constexpr size_t kMaxKeyNameLength = 255;     // one path component, in UTF-16 units
inline constexpr size_t kMaxKeyDepth = 512;          // components of a key path
inline constexpr size_t kMaxValueNameLength = 16383;  // UTF-16 units
inline constexpr size_t kMaxValueDataBytes = 1 << 20;  // binary bytes, or text units times two

enum class SettingType { Dword, String, Binary };

struct SettingValue {
  SettingType type = SettingType::Dword;
  uint32_t dword = 0;           // for Dword
  std::u16string text;          // for String
  std::vector<uint8_t> bytes;   // for Binary

  static SettingValue Dword(uint32_t value);
  static SettingValue String(std::u16string value);
  static SettingValue Binary(std::vector<uint8_t> value);
};

// Equal when of one type with equal data; the fields the type does not use are ignored.
bool operator==(const SettingValue& a, const SettingValue& b);

// The bytes the registry would hand back for the value: a DWORD as 4 little-endian bytes, a string
// as UTF-16LE with its terminating NUL, binary data as it is. Readers that accept "a value of any
// type" (a DWORD setting stored as text, say) interpret these.
std::vector<uint8_t> SettingValueBytes(const SettingValue& value);

class SettingsStore {
 public:
  virtual ~SettingsStore();

  // Creates the key and any missing parents. True when the key exists afterwards; false for a path
  // with an empty component, a line break or NUL in a name, or beyond the limits above.
  virtual bool CreateKey(std::u16string_view key) = 0;
  virtual bool KeyExists(std::u16string_view key) const = 0;

  // Empty when the key or the value does not exist.
  virtual std::optional<SettingValue> GetValue(std::u16string_view key,
                                               std::u16string_view name) const = 0;
  // Creates the key when missing (as the registry's create-or-open does), then stores the value,
  // replacing one of the same name whatever its type. False when the key path, the name or the
  // data is refused, or when a store that saves could not save (the change then stays in memory
  // and goes out with the next successful save).
  virtual bool SetValue(std::u16string_view key, std::u16string_view name,
                        const SettingValue& value) = 0;
  // True when the value existed and was removed.
  virtual bool DeleteValue(std::u16string_view key, std::u16string_view name) = 0;
  // Removes the key with every key and value below it; true when it existed. The root cannot be
  // deleted.
  virtual bool DeleteKey(std::u16string_view key) = 0;

  // Names of the direct sub-keys, ordered without regard to case (as the registry lists them).
  virtual std::vector<std::u16string> SubKeyNames(std::u16string_view key) const = 0;
  // Names of the key's values in the order they were first written.
  virtual std::vector<std::u16string> ValueNames(std::u16string_view key) const = 0;

  // Many changes in a row (an import of defaults) are saved once, when the outermost batch ends.
  // EndBatch answers whether that save succeeded. Stores that do not save ignore batches.
  virtual void BeginBatch() {}
  virtual bool EndBatch() { return true; }
};

// The process-wide current-user store. Until the program installs one (normally a file-backed
// store), an empty in-memory store answers, so nothing ever writes to the user's real settings
// file by accident (tests in particular).
SettingsStore& CurrentUserSettings();
// Installs a store and returns the one it replaces; installing null restores a fresh in-memory one.
std::unique_ptr<SettingsStore> SetCurrentUserSettings(std::unique_ptr<SettingsStore> store);

}  // namespace kvplatform
