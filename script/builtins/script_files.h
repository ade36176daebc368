// The process-wide table of the 512 numbered script files that the Open, Close, Print and other
// file instructions work on. Number 0 is the console: standard input for reading, standard output
// for writing (tests and hosts may point it elsewhere).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

struct ScriptFileSlot {
  std::FILE* stream = nullptr;
  std::u16string name;  // the path as the script gave it
  int32_t mode = 0;     // open mode code 1..5
  int32_t length = 0;   // record length, or the line width after Width #
  int32_t lineCount = 0;
  int32_t column = 0;
};

// Open mode codes.
inline constexpr int32_t kFileAppend = 1;
inline constexpr int32_t kFileBinary = 2;
inline constexpr int32_t kFileInput = 3;
inline constexpr int32_t kFileOutput = 4;
inline constexpr int32_t kFileRandom = 5;

class ScriptFileTable {
 public:
  static constexpr int32_t kSlots = 512;

  ScriptFileSlot& Slot(int32_t number) { return m_slots[static_cast<size_t>(number)]; }
  // Closes every open stream; names and counters are cleared, mode and length kept.
  void CloseAll();
  // Closes one slot's stream and frees the slot.
  void Close(int32_t number);
  // True when a slot holds this path text (exact comparison).
  bool IsPathOpen(std::u16string_view path) const;
  // The stream of an open slot 1..511, null otherwise.
  std::FILE* OpenStream(int32_t number);

  // The console streams of file number 0.
  std::FILE* ConsoleInput() const { return m_consoleInput != nullptr ? m_consoleInput : stdin; }
  std::FILE* ConsoleOutput() const { return m_consoleOutput != nullptr ? m_consoleOutput : stdout; }
  void SetConsole(std::FILE* input, std::FILE* output) {
    m_consoleInput = input;
    m_consoleOutput = output;
  }

 private:
  std::array<ScriptFileSlot, kSlots> m_slots;
  std::FILE* m_consoleInput = nullptr;
  std::FILE* m_consoleOutput = nullptr;
};

ScriptFileTable& GetScriptFileTable();
void CloseAllScriptFiles();
