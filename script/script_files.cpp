/*
 * Builds the one script file table on first use and closes its open streams, leaving stdin and
 * stdout open for the process.
 */
#include "script/script_files.h"

void ScriptFileTable::CloseAll() {
  for (ScriptFileSlot& slot : slots_) {
    if (slot.stream != nullptr && slot.stream != stdin && slot.stream != stdout) std::fclose(slot.stream);
    slot.stream = nullptr;
    slot.name.clear();
    slot.lineCount = 0;
    slot.column = 0;
  }
}

ScriptFileTable& GetScriptFileTable() {
  static ScriptFileTable table;
  return table;
}

void CloseAllScriptFiles() { GetScriptFileTable().CloseAll(); }
