// A key of the settings store with typed values and archived records, relative to the
// current-user root: the toolkit's registry class. Failures answer false and leave the last
// error set; nothing is shown to the user.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/base/draw/device_types.h"
#include "toolkit/archived_object.h"
#include "toolkit/record_archive.h"

namespace kvplatform {
class SettingsStore;
}

class CKVSRegistry {
 public:
  // Value kinds as the last-type field reports them.
  static constexpr int32_t kTypeString = 1;
  static constexpr int32_t kTypeBinary = 3;
  static constexpr int32_t kTypeDword = 4;
  // Last-error values.
  static constexpr int32_t kErrorNone = 0;
  static constexpr int32_t kErrorNotFound = 2;
  static constexpr int32_t kErrorAccess = 5;
  static constexpr int32_t kErrorBadData = 13;

  // Administrative keys have no counterpart here: every key is the user's. The store is
  // borrowed; null means the process-wide current-user store.
  explicit CKVSRegistry(bool readOnly, kvplatform::SettingsStore* store = nullptr);

  bool Open(const std::u16string& path);
  bool CreateKey(const std::u16string& path);
  void Close();

  bool WriteDword(const std::u16string& name, uint32_t value);
  bool WriteString(const std::u16string& name, const std::u16string& text);
  bool WriteBinary(const std::u16string& name, std::span<const uint8_t> bytes);
  // The object's fields in the toolkit's record encoding.
  bool WriteObject(const std::u16string& name, const CKVSObject& object);
  // The object with its class name, so ReadObjectRef can re-create it.
  bool WriteObjectRef(const std::u16string& name, const CKVSObject& object);
  bool WriteRect(const std::u16string& name, const RECT& rect);

  // Each read changes its output only on success.
  bool ReadDword(const std::u16string& name, uint32_t* value);
  bool ReadString(const std::u16string& name, std::u16string* text);
  bool ReadBinary(const std::u16string& name, std::vector<uint8_t>* bytes);
  bool ReadRect(const std::u16string& name, RECT* rect);
  // Loads into a fresh object of the target's type and moves it into the target only when the
  // whole record was read, so a damaged record leaves the target as it was.
  template <typename T>
  bool ReadObject(const std::u16string& name, T* target) {
    std::vector<uint8_t> bytes;
    if (!ReadBinary(name, &bytes)) return false;
    try {
      CKVSRecordReader reader(bytes.data(), bytes.size());
      T staged;
      staged.Load(reader);
      if (!reader.AtEnd()) throw KVSRecordError("the record has bytes after its end");
      *target = std::move(staged);
      return true;
    } catch (const KVSRecordError&) {
      m_lastError = kErrorBadData;
      return false;
    }
  }
  // Builds only a class of `expected`; any other class name, a count beyond its bound or a short
  // record gives null.
  std::unique_ptr<CKVSObject> ReadObjectRef(const std::u16string& name,
                                            std::span<const CKVSClassEntry> expected);

  bool DeleteKeyTree(const std::u16string& path);
  bool DeleteValue(const std::u16string& name);

  int32_t LastError() const { return m_lastError; }
  int32_t LastType() const { return m_lastType; }
  int32_t LastSize() const { return m_lastSize; }
  const std::u16string& Path() const { return m_path; }
  bool IsReadOnly() const { return m_readOnly; }

 private:
  kvplatform::SettingsStore& Store() const;
  bool Refused();
  bool Write(const std::u16string& name, int32_t type, int32_t size, bool ok);

  int32_t m_lastError = kErrorNone;
  int32_t m_lastType = 0;
  int32_t m_lastSize = 0;
  std::u16string m_key;   // the opened key; empty is the root
  std::u16string m_path;  // the path last asked for
  bool m_readOnly;
  kvplatform::SettingsStore* m_store;  // not owned
};

// Drops one trailing backslash, as the registry wrapper does before opening.
std::u16string TrimKeyPath(const std::u16string& path);
