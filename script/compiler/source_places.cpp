#include "script/compiler/source_places.h"

#include "script/code_blocks.h"
#include "script/instruction.h"

namespace {

// The largest line step an instruction notes in itself (see CBInstruction::lineStep).
constexpr int32_t kLongestLineStep = 63;

}  // namespace

void EmittedPlaces::Note(CBInstruction& instruction, int32_t position, int32_t line, CBSrcModule* module,
                         int32_t statement) {
  const int32_t step = line - m_lastLine;
  if (module == m_lastModule && step >= 0 && step <= kLongestLineStep) {
    instruction.lineStep = static_cast<uint8_t>(step);
  } else {
    instruction.lineStep = 0;
    m_places.push_back({position, line, module});
    m_lastModule = module;
  }
  m_lastLine = line;
  instruction.startsStatement = statement != m_lastStatement;
  m_lastStatement = statement;
}

void EmittedPlaces::Clear() {
  std::vector<Place>().swap(m_places);
  m_lastLine = 0;
  m_lastModule = nullptr;
  m_lastStatement = INT32_MIN;
}

void EmittedPlaces::LayOut(const CBCode& code, const std::vector<std::pair<int32_t, int32_t>>& spans,
                           SourcePlaces& places) const {
  // One walk through the code in the order emitted finds where each span begins (line and module)
  // and the statement at each end of it, as the count of statement starts up to there.
  struct SpanEnds {
    int32_t line = 0;
    CBSrcModule* module = nullptr;
    int32_t firstStatement = 0;
    int32_t lastStatement = 0;
  };
  std::vector<SpanEnds> ends(spans.size());
  std::vector<std::pair<int32_t, size_t>> wanted;  // (position, 2 * span + 1 for its last)
  wanted.reserve(spans.size() * 2);
  for (size_t span = 0; span < spans.size(); ++span) {
    if (spans[span].second <= 0) continue;
    wanted.emplace_back(spans[span].first, 2 * span);
    wanted.emplace_back(spans[span].first + spans[span].second - 1, 2 * span + 1);
  }
  std::sort(wanted.begin(), wanted.end());
  size_t lineChanges = 0;
  {
    int32_t line = 0;
    CBSrcModule* module = nullptr;
    int32_t statement = 0;
    auto place = m_places.begin();
    auto next = wanted.begin();
    for (int32_t position = 0; position < code.Count() && next != wanted.end(); ++position) {
      const CBInstruction& instruction = code[position];
      if (place != m_places.end() && place->position == position) {
        line = place->line;
        module = place->module;
        ++place;
        ++lineChanges;
      } else {
        line += instruction.lineStep;
        lineChanges += instruction.lineStep != 0 ? 1 : 0;
      }
      statement += instruction.startsStatement ? 1 : 0;
      for (; next != wanted.end() && next->first == position; ++next) {
        SpanEnds& span = ends[next->second / 2];
        if (next->second % 2 == 0) {
          span.line = line;
          span.module = module;
          span.firstStatement = statement;
        } else {
          span.lastStatement = statement;
        }
      }
    }
  }
  places.Reserve(lineChanges + 2 * spans.size() + 1, m_places.size() + 2 * spans.size() + 1);
  // Then the spans in run order. Within a span, each instruction follows the one emitted before
  // it; at its first, the statement changes unless the span before ended in the same statement.
  int32_t index = 0;
  int32_t lastStatement = 0;
  for (size_t span = 0; span < spans.size(); ++span) {
    const auto [first, count] = spans[span];
    if (count <= 0) continue;
    int32_t line = ends[span].line;
    CBSrcModule* module = ends[span].module;
    auto place = std::lower_bound(m_places.begin(), m_places.end(), first,
                                  [](const Place& p, int32_t position) { return p.position < position; });
    for (int32_t position = first; position < first + count; ++position, ++index) {
      CBInstruction& instruction = code[position];
      if (place != m_places.end() && place->position == position) {
        line = place->line;
        module = place->module;
        ++place;
      } else if (position != first) {
        line += instruction.lineStep;
      }
      places.Note(index, line, module);
      if (position == first) instruction.startsStatement = index == 0 || ends[span].firstStatement != lastStatement;
      instruction.lineStep = 0;
    }
    lastStatement = ends[span].lastStatement;
  }
}
