/*
 * Keeps one setting in memory and exchanges it with the current user's store through Sync.
 * SetValue reaches the store only while the shared write-through flag in ModelContext is on, and
 * destroying any variable turns that flag off.
 */
#include "model/cells/system_variable.h"

#include <vector>

#include "model/base/model_context.h"
#include "platform/settings_store.h"

CKVSystemVariable::CKVSystemVariable(const std::u16string& keyPath,
                                     const std::u16string& valueName) {
  SetValueName(valueName);
  SetKey(keyPath);
}

CKVSystemVariable::~CKVSystemVariable() { ModelContext().settingsWriteThrough = false; }

bool CKVSystemVariable::SetKey(const std::u16string& keyPath) {
  m_keyPath = keyPath;
  m_valid = kvplatform::CurrentUserSettings().CreateKey(keyPath);
  return m_valid;
}

CKVSystemVariable_DWORD::CKVSystemVariable_DWORD(const std::u16string& keyPath,
                                                 const std::u16string& valueName,
                                                 uint32_t defaultValue)
    : CKVSystemVariable(keyPath, valueName), m_value(defaultValue) {
  // Runs after m_value holds the default, which therefore survives when nothing usable is stored.
  Sync(false);
}

void CKVSystemVariable_DWORD::Sync(bool write) {
  if (m_keyPath.empty() || m_valueName.empty()) {
    m_valid = false;
    return;
  }
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  if (write) {
    m_valid = store.SetValue(m_keyPath, m_valueName, kvplatform::SettingValue::Dword(m_value));
    return;
  }
  // Stays false on each early return below, and m_value is then untouched.
  m_valid = false;
  if (!store.KeyExists(m_keyPath)) return;
  const auto stored = store.GetValue(m_keyPath, m_valueName);
  if (!stored) return;
  const std::vector<uint8_t> bytes = kvplatform::SettingValueBytes(*stored);
  if (bytes.size() > sizeof m_value) return;
  // As the registry reads into a 4-byte buffer: shorter data fills the low bytes only.
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Replaces byte i and keeps the others: 0x11223344 with the single stored byte 0xAA becomes
    // 0x112233AA.
    m_value = (m_value & ~(0xFFu << (8 * i))) | (uint32_t{bytes[i]} << (8 * i));
  }
  m_valid = true;
}

void CKVSystemVariable_DWORD::SetValue(uint32_t value) {
  m_value = value;
  if (ModelContext().settingsWriteThrough) Sync(true);
}
