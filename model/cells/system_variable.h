// One remembered user setting in the settings store (the current-user branch): import and export
// dialogs hold one per option, load it when they are built and write it back when confirmed.
#pragma once

#include <cstdint>
#include <string>

class CKVSystemVariable {
 public:
  // SetValueName, then SetKey.
  CKVSystemVariable(const std::u16string& keyPath, const std::u16string& valueName);
  CKVSystemVariable(const CKVSystemVariable&) = delete;
  CKVSystemVariable& operator=(const CKVSystemVariable&) = delete;
  // Also clears the write-through flag (ModelContext().settingsWriteThrough).
  virtual ~CKVSystemVariable();

  // true writes the value to the store, false reads it; the base does nothing.
  virtual void Sync(bool write) { (void)write; }
  // Stores the key path and creates the key when it is missing; answers whether that worked.
  virtual bool SetKey(const std::u16string& keyPath);
  virtual void SetValueName(const std::u16string& valueName) { m_valueName = valueName; }
  virtual uint32_t GetValue() const { return 0; }

  // Whether the last operation on the store succeeded.
  bool IsValid() const { return m_valid; }
  const std::u16string& GetKey() const { return m_keyPath; }
  const std::u16string& GetValueName() const { return m_valueName; }

 protected:
  bool m_valid = false;
  std::u16string m_keyPath;
  std::u16string m_valueName;
};

class CKVSystemVariable_DWORD : public CKVSystemVariable {
 public:
  // Starts with the default, then reads the stored value over it.
  CKVSystemVariable_DWORD(const std::u16string& keyPath, const std::u16string& valueName,
                          uint32_t defaultValue);

  // Reading accepts a value of any type of at most 4 bytes; a missing, longer or unreadable
  // value keeps the one in memory.
  void Sync(bool write) override;
  uint32_t GetValue() const override { return m_value; }
  // Changes the value in memory, and in the store too while write-through is on.
  void SetValue(uint32_t value);

 private:
  uint32_t m_value;
};
