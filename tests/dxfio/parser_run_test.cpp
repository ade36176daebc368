// One parse at a time, every run from a clean state, and input that must not hurt.
#include <gtest/gtest.h>

#include <stdexcept>

#include "parser_calls.h"

namespace {

using dxfio_test::ParseWhole;
using dxfio_test::ParserCalls;
using dxfio_test::RecordingHandlers;

constexpr std::string_view kTwoLineDrawing = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\na\n0\nLINE\n8\nb\n0\nENDSEC\n0\nEOF\n";

// Ends the parse run a test opened, whatever the test's outcome.
struct ParserRunGuard {
  ~ParserRunGuard() { DXF_EndParse(); }
};

TEST(ParserRun, ARunLeftHalfwayLeavesNothingForTheNext) {
  // Stopped in the middle of a value, with a record and a header variable open.
  const TCallbackDxfParserHandlers none{};
  ASSERT_EQ(DXF_InitParserHandlers(&none), 1);
  const int pending[2] = {10, 40};
  DXF_SetParseParams(pending);
  std::string broken = "0\nSECTION\n2\nHEADER\n9\n$LUNITS\n70\n4\n0\nLINE\n8\nleft over\n10\n3.";
  ASSERT_GT(DXF_ParseBuffer(broken.data(), -1, 0), 0);
  std::string cr_ended = "0\nLINE\n8\nleft over\r";
  DXF_ParseBuffer(cr_ended.data(), -1, 0);
  DXF_EndParse();
  // A new run starting with an LF: an empty code line, group 0.
  const std::string text = "\nLINE\n8\nnew\n0\nEOF\n";
  const auto calls = ParseWhole(text).calls;
  EXPECT_EQ(calls, (std::vector<std::string>{"endshape LINE 0", "pair 0=LINE", "pair 8=new",
                                             "LINE 8.0=[new]", "endshape EOF 0", "pair 0=EOF"}));
  // ...and the header of the run before is gone.
  const TCallbackDxfParserHandlers again{};
  ASSERT_EQ(DXF_InitParserHandlers(&again), 1);
  EXPECT_EQ(DXF_GetDxfHeader()->variables[DXF_VAR_LUNITS].count, 0);
  DXF_EndParse();
}

TEST(ParserRun, ASecondParseWhileOneRunsIsRefused) {
  const TCallbackDxfParserHandlers none{};
  {
    ParserRunGuard guard;
    ASSERT_EQ(DXF_InitParserHandlers(&none), 1);
    EXPECT_EQ(DXF_InitParserHandlers(&none), 0);
  }
  // Parsing outside a run is refused too.
  std::string text(kTwoLineDrawing);
  EXPECT_EQ(DXF_ParseBuffer(text.data(), -1, 1), -1);
  // Once ended, the next run may start.
  ParserRunGuard guard;
  EXPECT_EQ(DXF_InitParserHandlers(&none), 1);
}

TEST(ParserRun, ACallbackCannotParseAgainNorStartAnotherRun) {
  static int nested_parse = 0, nested_init = 0;
  TCallbackDxfParserHandlers table{};
  table.record[DXF_SLOT_LINE] = [](void*, const CVUniversal*) {
    char inner[] = "0\nLINE\n0\nEOF\n";
    nested_parse = DXF_ParseBuffer(inner, -1, 1);
    const TCallbackDxfParserHandlers none{};
    nested_init = DXF_InitParserHandlers(&none);
  };
  ParserRunGuard guard;
  ASSERT_EQ(DXF_InitParserHandlers(&table), 1);
  std::string text(kTwoLineDrawing);
  EXPECT_EQ(DXF_ParseBuffer(text.data(), -1, 1), 0);
  EXPECT_EQ(nested_parse, -1);
  EXPECT_EQ(nested_init, 0);
}

TEST(ParserRun, AnExceptionFromAHandlerEndsTheRunButOneFromTheShapeEndDoesNot) {
  static int lines = 0;
  lines = 0;
  TCallbackDxfParserHandlers table{};
  table.record[DXF_SLOT_ENDSHAPE] = [](void*, const CVUniversal*) { throw std::runtime_error("ignored"); };
  table.record[DXF_SLOT_LINE] = [](void*, const CVUniversal*) {
    if (++lines == 1) throw std::runtime_error("fails the run");
  };
  {
    ParserRunGuard guard;
    ASSERT_EQ(DXF_InitParserHandlers(&table), 1);
    std::string text(kTwoLineDrawing);
    EXPECT_EQ(DXF_ParseBuffer(text.data(), -1, 0), -1);
    EXPECT_EQ(lines, 1);  // the second line never came
    std::string more = "0\nEOF\n";
    EXPECT_EQ(DXF_ParseBuffer(more.data(), -1, 1), -1);
  }
  // Without the failing line handler the shape-end throwing changes nothing.
  lines = 1;
  ParserRunGuard guard;
  ASSERT_EQ(DXF_InitParserHandlers(&table), 1);
  std::string text(kTwoLineDrawing);
  EXPECT_EQ(DXF_ParseBuffer(text.data(), -1, 1), 0);
  EXPECT_EQ(lines, 3);
}

TEST(ParserRun, AHandlerMayEndTheRun) {
  static int lines = 0;
  lines = 0;
  TCallbackDxfParserHandlers table{};
  table.record[DXF_SLOT_LINE] = [](void*, const CVUniversal*) {
    ++lines;
    DXF_EndParse();
  };
  ASSERT_EQ(DXF_InitParserHandlers(&table), 1);
  std::string text(kTwoLineDrawing);
  EXPECT_EQ(DXF_ParseBuffer(text.data(), -1, 1), -1);
  EXPECT_EQ(lines, 1);
  // The run is over: another may start.
  const TCallbackDxfParserHandlers none{};
  EXPECT_EQ(DXF_InitParserHandlers(&none), 1);
  DXF_EndParse();
}

TEST(ParserRun, TheUnfinishedLineIsMovedToTheFrontAndReturned) {
  ParserRunGuard guard;
  ParserCalls calls;
  const TCallbackDxfParserHandlers table = RecordingHandlers(calls);
  ASSERT_EQ(DXF_InitParserHandlers(&table), 1);
  std::string buffer = "0\nLINE\n8\nwal";
  const int kept = DXF_ParseBuffer(buffer.data(), static_cast<int>(buffer.size()), 0);
  ASSERT_EQ(kept, 3);
  EXPECT_EQ(std::string(buffer.c_str()), "wal");
  // A chunk with no line end at all is kept whole; nothing is written past it.
  std::string no_end = "abcdef";
  EXPECT_EQ(DXF_ParseBuffer(no_end.data(), static_cast<int>(no_end.size()), 0), 6);
  EXPECT_EQ(no_end, "abcdef");
  // An empty or missing chunk changes nothing.
  EXPECT_EQ(DXF_ParseBuffer(nullptr, 0, 0), 0);
  EXPECT_EQ(DXF_ParseBuffer(buffer.data(), 0, 0), 0);
  EXPECT_EQ(DXF_ParseBuffer(buffer.data(), -5, 0), -1);
}

TEST(ParserRun, HostileInputsAreReadWithoutHarm) {
  const std::string big_count = "0\nLWPOLYLINE\n90\n2147483647\n10\n1\n20\n2\n0\nEOF\n";
  const std::string huge_code = "0\nLINE\n2147483647\nx\n2147453646\ny\n0\nEOF\n";
  std::string nul_bytes = "0\nTEXT\n1\na";
  nul_bytes += '\0';
  nul_bytes += "b\n0\nEOF\n";
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 131) % 256);
  std::string lone_codes;
  for (int i = 0; i < 1000; ++i) lone_codes += "0\n\n9\n\n";
  std::string many_codes = "0\nPOINT\n";
  for (int i = 0; i < 20000; ++i) many_codes += std::to_string(2000 + i) + "\nv\n";
  many_codes += "0\nEOF\n";
  struct Case {
    const char* name;
    const std::string& text;
    const char* record;  // a record the file must give, or null
  } cases[] = {
      {"count of 2^31", big_count, "LWPOLYLINE 90.0=[2147483647]i2147483647 10.0=[1]r1 20.0=[2]r2"},
      // a key past the largest one has no room and is dropped
      {"largest codes", huge_code, "LINE 2147453646.0=[y]"},
      {"NUL inside a value", nul_bytes, nullptr},
      {"binary", binary, nullptr},
      {"empty names", lone_codes, nullptr},
      {"many odd codes", many_codes, nullptr},
  };
  for (const Case& c : cases) {
    const auto calls = ParseWhole(c.text, false).calls;
    if (c.record) EXPECT_NE(std::find(calls.begin(), calls.end(), c.record), calls.end()) << c.name;
  }
  // The NUL stays part of the value: its length says so.
  static int32_t length = 0;
  TCallbackDxfParserHandlers table{};
  table.record[DXF_SLOT_TEXT] = [](void*, const CVUniversal* record) { length = record->pairs[0].value.text_length; };
  ParserRunGuard guard;
  ASSERT_EQ(DXF_InitParserHandlers(&table), 1);
  DXF_ParseBuffer(nul_bytes.data(), static_cast<int>(nul_bytes.size()), 1);
  EXPECT_EQ(length, 3);
}

TEST(ParserRun, TheStoredTablesAreHandedBack) {
  TCallbackDxfParserHandlers table{};
  table.context = &table;
  DXF_SetDefaultParserHandlers(&table);
  EXPECT_EQ(DXF_GetDefaultParserHandlers()->context, &table);
  DXF_SetDefaultParserHandlers(nullptr);
  EXPECT_EQ(DXF_GetDefaultParserHandlers()->context, nullptr);
  EXPECT_EQ(DxfGetContext()[0], 0);
  EXPECT_EQ(DxfGetContext()[1], 0);
}

}  // namespace
