#include "script/builtins/script_files.h"

void ScriptFileTable::Close(int32_t number) {
  if (number < 1 || number >= kSlots) return;
  ScriptFileSlot& slot = m_slots[static_cast<size_t>(number)];
  if (slot.stream != nullptr) std::fclose(slot.stream);
  slot.stream = nullptr;
  slot.name.clear();
  slot.lineCount = 0;
  slot.column = 0;
}

void ScriptFileTable::CloseAll() {
  for (int32_t number = 1; number < kSlots; ++number) Close(number);
  m_slots[0].lineCount = 0;
  m_slots[0].column = 0;
}

bool ScriptFileTable::IsPathOpen(std::u16string_view path) const {
  for (int32_t number = 1; number < kSlots; ++number) {
    const ScriptFileSlot& slot = m_slots[static_cast<size_t>(number)];
    if (slot.stream != nullptr && slot.name == path) return true;
  }
  return false;
}

std::FILE* ScriptFileTable::OpenStream(int32_t number) {
  if (number < 1 || number >= kSlots) return nullptr;
  return m_slots[static_cast<size_t>(number)].stream;
}

void CloseAllScriptFiles() { GetScriptFileTable().CloseAll(); }
