// Values that runs of consecutive instructions share, kept once a run: the source line and module
// of a program's instructions.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class CBCode;
class CBInstruction;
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
  // Room for this many runs of lines and of modules, taken at once.
  void Reserve(size_t lines, size_t modules) {
    m_lines.Reserve(lines);
    m_modules.Reserve(modules);
  }

 private:
  PositionRuns<int32_t> m_lines;
  PositionRuns<CBSrcModule*> m_modules;
};

// The source places and statements of the instructions a compile emits, kept at next to no cost
// per instruction: each instruction notes in itself how many lines after the instruction emitted
// before it it lies and whether it begins another statement (CBInstruction::lineStep and
// startsStatement); only a place that a step cannot give (another module, an earlier line, a long
// gap) is kept here. Laying the code out turns them into the program's places in run order.
class EmittedPlaces {
 public:
  // The instruction at `position`, emitted after all others, lies at `line` of `module` and
  // belongs to statement number `statement` (numbers never decrease).
  void Note(CBInstruction& instruction, int32_t position, int32_t line, CBSrcModule* module, int32_t statement);
  // The places of the instructions of `spans` (first position and count, in run order), noted in
  // `places` by run-order index, and the first instruction of each statement in run order marked.
  void LayOut(const CBCode& code, const std::vector<std::pair<int32_t, int32_t>>& spans, SourcePlaces& places) const;
  // Empty, with the memory given back.
  void Clear();

 private:
  struct Place {
    int32_t position;
    int32_t line;
    CBSrcModule* module;
  };
  std::vector<Place> m_places;  // by position
  int32_t m_lastLine = 0;
  CBSrcModule* m_lastModule = nullptr;
  int32_t m_lastStatement = INT32_MIN;
};
