/*
 * Turns the parser's callbacks into lines of text that tests can compare. The handlers find the
 * ParserCalls to write to through the table's context pointer, so that object must outlive the
 * run. ParseInPieces opens the run, feeds the buffers with the kept tail in front, and ends the
 * run before it returns the list.
 */
#include "parser_calls.h"

#include <gtest/gtest.h>

#include <charconv>

namespace dxfio_test {

namespace {

std::string NumberText(double value) {
  char text[64];
  // to_chars ignores the locale and gives the shortest text that reads back as the same double. It
  // writes no NUL, so the end comes from result.ptr.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

void RecordCall(void* context, const CVUniversal* record) {
  static_cast<ParserCalls*>(context)->calls.push_back(DescribeRecord(*record));
}

void EndShapeCall(void* context, const CVUniversal* record) {
  static_cast<ParserCalls*>(context)->calls.push_back("endshape " + std::string(record->name) + " " +
                                                      std::to_string(record->pair_count));
}

void PairCall(void* context, int32_t code, const char* value) {
  auto* calls = static_cast<ParserCalls*>(context);
  if (calls->with_pairs) calls->calls.push_back("pair " + std::to_string(code) + "=" + value);
}

}  // namespace

std::string DescribeRecord(const CVUniversal& record) {
  std::string line = record.name;
  if (record.header != 0) line += " (header)";
  for (int32_t i = 0; i < record.pair_count; ++i) {
    const DxfGroupPair& pair = record.pairs[i];
    // The text is taken by its length, so a NUL inside a value does not cut it short.
    line += " " + std::to_string(pair.code) + "." + std::to_string(pair.occurrence) + "=[" +
            std::string(pair.value.text, static_cast<size_t>(pair.value.text_length)) + "]";
    // Zero numbers are left out: group 10 with text 0 gives "10.0=[0]" with no r part.
    if (pair.value.real != 0.0) line += "r" + NumberText(pair.value.real);
    if (pair.value.integer != 0) line += "i" + std::to_string(pair.value.integer);
  }
  return line;
}

TCallbackDxfParserHandlers RecordingHandlers(ParserCalls& calls) {
  TCallbackDxfParserHandlers table{};
  table.context = &calls;
  table.pair = PairCall;
  for (int slot = 1; slot < DXF_HANDLER_SLOTS; ++slot) table.record[slot] = RecordCall;
  // Must follow the loop, which would otherwise put RecordCall back into this slot.
  table.record[DXF_SLOT_ENDSHAPE] = EndShapeCall;
  return table;
}

ParserCalls ParseInPieces(std::string_view text, const std::vector<size_t>& cuts, bool with_pairs) {
  ParserCalls calls;
  calls.with_pairs = with_pairs;
  const TCallbackDxfParserHandlers table = RecordingHandlers(calls);
  EXPECT_EQ(DXF_InitParserHandlers(&table), 1);
  std::string tail;
  size_t from = 0;
  std::vector<size_t> ends = cuts;
  ends.push_back(text.size());
  for (size_t i = 0; i < ends.size(); ++i) {
    std::string buffer = tail;
    // Cuts must not descend: the unsigned length would wrap and take all the remaining text.
    buffer.append(text.substr(from, ends[i] - from));
    from = ends[i];
    const bool last = i + 1 == ends.size();
    const int kept = DXF_ParseBuffer(buffer.data(), static_cast<int>(buffer.size()), last ? 1 : 0);
    EXPECT_GE(kept, 0);
    // The parser has moved the unfinished bytes to the front of the buffer, so the tail starts at
    // 0.
    tail = buffer.substr(0, static_cast<size_t>(kept < 0 ? 0 : kept));
  }
  DXF_EndParse();
  return calls;
}

ParserCalls ParseWhole(std::string_view text, bool with_pairs) { return ParseInPieces(text, {}, with_pairs); }

std::string WithLineEnds(std::string_view text, std::string_view line_end) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += line_end;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace dxfio_test
