// Where a program's instructions come from (source line and module), kept as runs: consecutive
// instructions mostly share their line and nearly always their module.
#pragma once

#include <cstdint>
#include <vector>

class CBSrcModule;

class SourcePlaces {
 public:
  // The instruction at `position` (no lower than any noted before) has this line and module.
  void Note(int32_t position, int32_t line, CBSrcModule* module);
  // 0 and null before the first noted position.
  int32_t LineAt(int32_t position) const;
  CBSrcModule* ModuleAt(int32_t position) const;
  void Clear();

 private:
  struct LineRun {
    int32_t first;
    int32_t line;
  };
  struct ModuleRun {
    int32_t first;
    CBSrcModule* module;
  };
  std::vector<LineRun> m_lines;
  std::vector<ModuleRun> m_modules;
};
