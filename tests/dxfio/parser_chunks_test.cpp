// However the file is cut into chunks, the parser makes the same calls as for the whole file.
#include <gtest/gtest.h>

#include "parser_calls.h"

namespace {

using dxfio_test::ParseInPieces;
using dxfio_test::ParseWhole;
using dxfio_test::WithLineEnds;

// Header variables, a polyline with repeated groups, a text with blanks around it, an empty value,
// a code line that is no code (-1), an empty code line (group 0) and a comment.
constexpr std::string_view kChunkedDrawing =
    "999\nwritten by hand\n  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$EXTMIN\n 10\n1.5\n"
    " 20\n-2\n  9\n$LUNITS\n 70\n     4\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n"
    "  8\n0\n 90\n3\n 10\n0\n 20\n0\n 10\n10.25\n 20\n0\n 10\n10\n 20\n5e1\n  0\nTEXT\n  1\n"
    "  two leading blanks and one after \n 40\n2.5\n  1\n\n-1\n  0\nLINE\n 10\n1\n 11\n2\n\nENDSEC\n"
    "  0\nEOF\n";

struct ParserLineEndCase {
  const char* name;
  const char* line_end;
};

void PrintTo(const ParserLineEndCase& line_end, std::ostream* out) { *out << line_end.name; }

class ParserChunks : public testing::TestWithParam<ParserLineEndCase> {};

TEST_P(ParserChunks, EverySplitPointGivesTheCallsOfTheWholeFile) {
  const std::string text = WithLineEnds(kChunkedDrawing, GetParam().line_end);
  const auto whole = ParseWhole(text).calls;
  // The reference itself holds what the cuts must not lose.
  ASSERT_GE(whole.size(), 20u);
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    ASSERT_EQ(ParseInPieces(text, {cut}).calls, whole) << "cut before byte " << cut;
  }
}

TEST_P(ParserChunks, OneByteChunksGiveTheCallsOfTheWholeFile) {
  const std::string text = WithLineEnds(kChunkedDrawing, GetParam().line_end);
  std::vector<size_t> cuts;
  for (size_t cut = 1; cut < text.size(); ++cut) cuts.push_back(cut);
  EXPECT_EQ(ParseInPieces(text, cuts).calls, ParseWhole(text).calls);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, ParserChunks,
                         testing::Values(ParserLineEndCase{"Lf", "\n"}, ParserLineEndCase{"CrLf", "\r\n"},
                                         ParserLineEndCase{"Cr", "\r"}, ParserLineEndCase{"LfCr", "\n\r"}),
                         [](const testing::TestParamInfo<ParserLineEndCase>& info) { return info.param.name; });

TEST(ParserChunks, LineEndStylesGiveTheSameRecords) {
  const auto lf = ParseWhole(kChunkedDrawing).calls;
  EXPECT_EQ(ParseWhole(WithLineEnds(kChunkedDrawing, "\r\n")).calls, lf);
  EXPECT_EQ(ParseWhole(WithLineEnds(kChunkedDrawing, "\r")).calls, lf);
}

// An empty value line that starts a chunk right after a complete line end is a line of its own.
TEST(ParserChunks, EmptyLineAfterAChunkBoundaryIsKept) {
  const std::string text = "  0\nTEXT\n  1\n\n  8\nwalls\n  0\nEOF\n";
  const size_t cut = text.find("\n\n") + 1;
  for (const char* line_end : {"\n", "\r\n"}) {
    const std::string ended = WithLineEnds(text, line_end);
    const size_t ended_cut = WithLineEnds(text.substr(0, cut), line_end).size();
    const auto calls = ParseInPieces(ended, {ended_cut}, false).calls;
    EXPECT_EQ(calls, ParseWhole(ended, false).calls) << line_end;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "TEXT 1.0=[] 8.0=[walls]"), calls.end()) << line_end;
  }
}

}  // namespace
