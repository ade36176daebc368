// Values that runs of consecutive instructions share, kept once a run: the source line and module
// of a program's instructions, and while compiling their statement.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class CBSrcModule;

template <typename Value>
class PositionRuns {
 public:
  // The instruction at `position` (no lower than any noted before) has this value.
  void Note(int32_t position, Value value) {
    if (m_runs.empty() || m_runs.back().value != value) m_runs.push_back({position, value});
  }
  // A value-initialised Value before the first noted position.
  Value At(int32_t position) const {
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), position,
                                        [](int32_t wanted, const Run& run) { return wanted < run.first; });
    return after == m_runs.begin() ? Value() : (after - 1)->value;
  }
  // Empty, with the memory given back.
  void Clear() { std::vector<Run>().swap(m_runs); }
  size_t RunCount() const { return m_runs.size(); }
  void Reserve(size_t runs) { m_runs.reserve(runs); }

 private:
  struct Run {
    int32_t first;
    Value value;
  };
  std::vector<Run> m_runs;
};

class SourcePlaces {
 public:
  void Note(int32_t position, int32_t line, CBSrcModule* module) {
    m_lines.Note(position, line);
    m_modules.Note(position, module);
  }
  // 0 and null before the first noted position.
  int32_t LineAt(int32_t position) const { return m_lines.At(position); }
  CBSrcModule* ModuleAt(int32_t position) const { return m_modules.At(position); }
  void Clear() {
    m_lines.Clear();
    m_modules.Clear();
  }
  // Room for as many runs as `other` has (and a few more), taken at once.
  void ReserveLike(const SourcePlaces& other) {
    m_lines.Reserve(other.m_lines.RunCount() + 16);
    m_modules.Reserve(other.m_modules.RunCount() + 16);
  }

 private:
  PositionRuns<int32_t> m_lines;
  PositionRuns<CBSrcModule*> m_modules;
};
