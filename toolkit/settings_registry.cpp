/*
 * Reads and writes typed values under one key of a settings store and turns the outcomes into a
 * bool plus last-error fields. Open or CreateKey picks the key in m_key, which the value calls
 * then use. Rectangles and objects are packed by CKVSRecordWriter and travel as binary values, so
 * they share the checks of WriteBinary and ReadBinary. Record errors thrown while unpacking are
 * caught here and become kErrorBadData. Changing calls ask Refused first, which stops them on a
 * read-only registry.
 */
#include "toolkit/settings_registry.h"

#include "platform/settings_store.h"

using kvplatform::SettingType;
using kvplatform::SettingValue;

std::u16string TrimKeyPath(const std::u16string& path) {
  if (!path.empty() && path.back() == u'\\') return path.substr(0, path.size() - 1);
  return path;
}

CKVSRegistry::CKVSRegistry(bool readOnly, kvplatform::SettingsStore* store)
    : m_readOnly(readOnly), m_store(store) {}

kvplatform::SettingsStore& CKVSRegistry::Store() const {
  // Looked up on each call, so a registry built with a null store holds no pointer to the shared
  // one.
  return m_store != nullptr ? *m_store : kvplatform::CurrentUserSettings();
}

bool CKVSRegistry::Refused() {
  if (!m_readOnly) return false;
  m_lastError = kErrorAccess;
  return true;
}

bool CKVSRegistry::Open(const std::u16string& path) {
  // Set before the key is looked up, so Path() gives the path asked for even when opening fails.
  m_path = path;
  const std::u16string key = TrimKeyPath(path);
  if (!Store().KeyExists(key)) {
    m_lastError = kErrorNotFound;
    // An empty key stands for the root, not for "nothing open", so callers have to check the
    // result before they use values.
    m_key.clear();
    return false;
  }
  m_key = key;
  m_lastError = kErrorNone;
  return true;
}

bool CKVSRegistry::CreateKey(const std::u16string& path) {
  // A refusal comes before anything else changes, so a key opened earlier stays the current one.
  if (Refused()) return false;
  m_path = path;
  const std::u16string key = TrimKeyPath(path);
  if (!Store().CreateKey(key)) {
    m_lastError = kErrorAccess;
    m_key.clear();
    return false;
  }
  m_key = key;
  m_lastError = kErrorNone;
  return true;
}

void CKVSRegistry::Close() { m_key.clear(); }

// Takes the outcome of a SetValue call that has already run as its argument, which is why the
// callers test Refused beforehand. On failure the last type and size keep their earlier values.
bool CKVSRegistry::Write(const std::u16string& name, int32_t type, int32_t size, bool ok) {
  (void)name;
  m_lastError = ok ? kErrorNone : kErrorAccess;
  if (ok) {
    m_lastType = type;
    m_lastSize = size;
  }
  return ok;
}

bool CKVSRegistry::WriteDword(const std::u16string& name, uint32_t value) {
  if (Refused()) return false;
  return Write(name, kTypeDword, 4, Store().SetValue(m_key, name, SettingValue::Dword(value)));
}

bool CKVSRegistry::WriteString(const std::u16string& name, const std::u16string& text) {
  if (Refused()) return false;
  // The size counts UTF-16 units plus a terminator, not bytes: "abc" gives 4 and an empty text
  // gives 1. ReadString reports it the same way.
  const int32_t size = static_cast<int32_t>(text.size() + 1);
  return Write(name, kTypeString, size, Store().SetValue(m_key, name, SettingValue::String(text)));
}

bool CKVSRegistry::WriteBinary(const std::u16string& name, std::span<const uint8_t> bytes) {
  if (Refused()) return false;
  const int32_t size = static_cast<int32_t>(bytes.size());
  return Write(name, kTypeBinary, size,
               Store().SetValue(m_key, name,
                                SettingValue::Binary({bytes.begin(), bytes.end()})));
}

// Writes no class name, so the reader must already know the type, as ReadObject does through its
// template argument. WriteObjectRef is the form for a type chosen at load time.
bool CKVSRegistry::WriteObject(const std::u16string& name, const CKVSObject& object) {
  CKVSRecordWriter writer;
  object.Store(writer);
  return WriteBinary(name, writer.Bytes());
}

bool CKVSRegistry::WriteObjectRef(const std::u16string& name, const CKVSObject& object) {
  CKVSRecordWriter writer;
  StoreObjectWithClass(writer, object);
  return WriteBinary(name, writer.Bytes());
}

bool CKVSRegistry::WriteRect(const std::u16string& name, const RECT& rect) {
  // The record is 22 bytes, which LastSize then reports: 4 for the tag, 2 for the version and 4
  // for each of the four sides.
  CKVSRecordWriter writer;
  writer.PutI32(rect.left);
  writer.PutI32(rect.top);
  writer.PutI32(rect.right);
  writer.PutI32(rect.bottom);
  return WriteBinary(name, writer.Bytes());
}

bool CKVSRegistry::ReadDword(const std::u16string& name, uint32_t* value) {
  const std::optional<SettingValue> stored = Store().GetValue(m_key, name);
  if (!stored) {
    m_lastError = kErrorNotFound;
    return false;
  }
  // The stored type is not compared: up to four bytes of any value are taken.
  const std::vector<uint8_t> bytes = kvplatform::SettingValueBytes(*stored);
  uint32_t result = 0;
  // The lowest byte comes first and absent bytes count as zero: the bytes 10 27 (hex) give 0x2710,
  // which is 10000. An empty value succeeds with 0, and the size reported below is 4 whatever was
  // stored.
  for (size_t i = 0; i < bytes.size() && i < 4; ++i) result |= uint32_t{bytes[i]} << (8 * i);
  *value = result;
  m_lastType = kTypeDword;
  m_lastSize = 4;
  m_lastError = kErrorNone;
  return true;
}

bool CKVSRegistry::ReadString(const std::u16string& name, std::u16string* text) {
  const std::optional<SettingValue> stored = Store().GetValue(m_key, name);
  if (!stored || stored->type != SettingType::String) {
    // A missing value and one of another type both fail, and the error code tells them apart.
    m_lastError = stored ? kErrorBadData : kErrorNotFound;
    return false;
  }
  *text = stored->text;
  m_lastType = kTypeString;
  m_lastSize = static_cast<int32_t>(stored->text.size() + 1);
  m_lastError = kErrorNone;
  return true;
}

bool CKVSRegistry::ReadBinary(const std::u16string& name, std::vector<uint8_t>* bytes) {
  const std::optional<SettingValue> stored = Store().GetValue(m_key, name);
  if (!stored || stored->type != SettingType::Binary) {
    m_lastError = stored ? kErrorBadData : kErrorNotFound;
    return false;
  }
  *bytes = stored->bytes;
  m_lastType = kTypeBinary;
  m_lastSize = static_cast<int32_t>(bytes->size());
  m_lastError = kErrorNone;
  return true;
}

bool CKVSRegistry::ReadRect(const std::u16string& name, RECT* rect) {
  std::vector<uint8_t> bytes;
  if (!ReadBinary(name, &bytes)) return false;
  try {
    CKVSRecordReader reader(bytes.data(), bytes.size());
    // Filled aside because any of the four reads can throw; the caller's rectangle changes once
    // all of them have succeeded.
    RECT read;
    read.left = reader.GetI32();
    read.top = reader.GetI32();
    read.right = reader.GetI32();
    read.bottom = reader.GetI32();
    *rect = read;
    return true;
  } catch (const KVSRecordError&) {
    // Replaces the kErrorNone that ReadBinary set, while the last type and size still describe the
    // binary value it found.
    m_lastError = kErrorBadData;
    return false;
  }
}

// Null covers a missing value as well as a damaged record; LastError gives kErrorNotFound for the
// first and kErrorBadData for the second.
std::unique_ptr<CKVSObject> CKVSRegistry::ReadObjectRef(const std::u16string& name,
                                                        std::span<const CKVSClassEntry> expected) {
  std::vector<uint8_t> bytes;
  if (!ReadBinary(name, &bytes)) return nullptr;
  try {
    CKVSRecordReader reader(bytes.data(), bytes.size());
    std::unique_ptr<CKVSObject> object = LoadObjectWithClass(reader, expected);
    // Leftover bytes mean the loader and the writer disagree about the fields, so the object is
    // dropped through the same catch as a short record.
    if (!reader.AtEnd()) throw KVSRecordError("the record has bytes after its end");
    return object;
  } catch (const KVSRecordError&) {
    m_lastError = kErrorBadData;
    return nullptr;
  }
}

// The path goes to the store as given, not relative to the opened key, and m_key stays as it was
// even if its own key is deleted. DeleteValue, by contrast, works inside m_key.
bool CKVSRegistry::DeleteKeyTree(const std::u16string& path) {
  if (Refused()) return false;
  const bool deleted = Store().DeleteKey(TrimKeyPath(path));
  m_lastError = deleted ? kErrorNone : kErrorNotFound;
  m_lastType = 0;
  return deleted;
}

bool CKVSRegistry::DeleteValue(const std::u16string& name) {
  if (Refused()) return false;
  const bool deleted = Store().DeleteValue(m_key, name);
  m_lastError = deleted ? kErrorNone : kErrorNotFound;
  return deleted;
}
