// The process-wide table of the 512 numbered script files (0 is the console) that the Open,
// Close, Print and other file instructions work on.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

struct ScriptFileSlot {
  std::FILE* stream = nullptr;
  std::u16string name;
  int32_t mode = 0;
  int32_t length = 0;  // record length, or the line width after Width #
  int32_t lineCount = 0;
  int32_t column = 0;
};

class ScriptFileTable {
 public:
  static constexpr int32_t kSlots = 512;

  ScriptFileSlot& Slot(int32_t number) { return slots_[static_cast<size_t>(number)]; }
  // Closes every open stream; names and counters are cleared, mode and length kept.
  void CloseAll();

 private:
  std::array<ScriptFileSlot, kSlots> slots_;
};

ScriptFileTable& GetScriptFileTable();
void CloseAllScriptFiles();
