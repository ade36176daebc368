// Drives the DXF parser the way the import does and writes down every call it makes, so that two
// ways of feeding the same text can be compared call by call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dxfio/dxfio.h"

namespace dxfio_test {

struct ParserCalls {
  std::vector<std::string> calls;
  bool with_pairs = true;  // write down the pair callback too
};

// A handler table whose every slot writes into `calls`.
TCallbackDxfParserHandlers RecordingHandlers(ParserCalls& calls);

// One line per record: name, "(header)" for a variable, then code.occurrence=text per group,
// with the number read for real and integer codes.
std::string DescribeRecord(const CVUniversal& record);

// Parses `text` in one run, cut before each offset in `cuts` (ascending), the way the import
// feeds it: each call gets the unfinished tail of the last one followed by the next piece; the
// last piece ends the file.
ParserCalls ParseInPieces(std::string_view text, const std::vector<size_t>& cuts, bool with_pairs = true);
ParserCalls ParseWhole(std::string_view text, bool with_pairs = true);

// Replaces every "\n" of the text by the given line end.
std::string WithLineEnds(std::string_view text, std::string_view line_end);

}  // namespace dxfio_test
