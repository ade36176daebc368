/*
 * Stores lines and modules as runs, each lasting until the next one starts, and finds a position
 * by binary search. Positions must be noted in ascending order, or the search fails.
 */
#include "script/source_places.h"

#include <algorithm>

namespace {

// The run holding `position`: the last one starting at or before it.
template <typename Run>
const Run* RunHolding(const std::vector<Run>& runs, int32_t position) {
  const auto after = std::upper_bound(runs.begin(), runs.end(), position,
                                      [](int32_t wanted, const Run& run) { return wanted < run.first; });
  // With runs starting at 0, 4 and 9, position 6 stops upper_bound at 9 and the step back yields
  // the run from 4.
  return after == runs.begin() ? nullptr : &*(after - 1);
}

}  // namespace

void SourcePlaces::Note(int32_t position, int32_t line, CBSrcModule* module) {
  if (m_lines.empty() || m_lines.back().line != line) m_lines.push_back({position, line});
  if (m_modules.empty() || m_modules.back().module != module) m_modules.push_back({position, module});
}

int32_t SourcePlaces::LineAt(int32_t position) const {
  const LineRun* run = RunHolding(m_lines, position);
  return run == nullptr ? 0 : run->line;
}

CBSrcModule* SourcePlaces::ModuleAt(int32_t position) const {
  const ModuleRun* run = RunHolding(m_modules, position);
  return run == nullptr ? nullptr : run->module;
}

void SourcePlaces::Clear() {
  std::vector<LineRun>().swap(m_lines);
  std::vector<ModuleRun>().swap(m_modules);
}
