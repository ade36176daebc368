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
    size_t run = 0;
    return At(position, run);
  }
  // As At, starting from the run `hint` names and leaving it at the run found: a position in the
  // same run as the last one or in the next costs no search.
  Value At(int32_t position, size_t& hint) const {
    if (hint < m_runs.size() && m_runs[hint].first <= position) {
      if (hint + 1 == m_runs.size() || position < m_runs[hint + 1].first) return m_runs[hint].value;
      if (hint + 2 == m_runs.size() || position < m_runs[hint + 2].first) return m_runs[++hint].value;
    }
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), position,
                                        [](int32_t wanted, const Run& run) { return wanted < run.first; });
    if (after == m_runs.begin()) return Value();
    hint = static_cast<size_t>(after - m_runs.begin()) - 1;
    return m_runs[hint].value;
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
  // The runs last found, for looking up positions mostly in order (see PositionRuns::At).
  struct Cursor {
    size_t line = 0;
    size_t module = 0;
  };
  int32_t LineAt(int32_t position, Cursor& cursor) const { return m_lines.At(position, cursor.line); }
  CBSrcModule* ModuleAt(int32_t position, Cursor& cursor) const { return m_modules.At(position, cursor.module); }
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
