// #INCLUDE: included files compile inline with their own line numbers; a missing, cyclic or
// unreadable include is error 41 at the #INCLUDE line and compiling goes on after that line.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/script/script_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Writes small scripts into a temporary folder, compiles a text that includes them by full path,
// and compares the messages or the instruction listing word for word. Write returns the path that
// goes into the #INCLUDE line. CompileWithLevel compiles under a level titled Doc, and that title
// opens its messages; CompileText gives them bare. Two tests also drive CBSrcModule directly, for
// loading, saving and line skipping.
class IncludeTest : public ScriptTest {
 protected:
  // Binary mode keeps the line ends as given. The unnamed stream closes at the end of its
  // statement, so the bytes are written before the path is returned.
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = m_dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  // A second call replaces m_level and destroys the program of the first, so pointers into that
  // program must not be kept across calls.
  CompileOutcome CompileWithLevel(const std::string& source) {
    m_level = std::make_unique<TitledLevel>(u"Doc");
    m_level->CreateProgram(nullptr, 16, 32);
    return CompileProgram(*m_level->GetProgram(), source);
  }
  TempFolder m_folder;
  // Members are initialised in declaration order, so m_folder has to stay above this reference to
  // its path.
  const fs::path& m_dir = m_folder.path();
  std::unique_ptr<TitledLevel> m_level;
};

TEST_F(IncludeTest, IncludedTextCompilesInlineWithItsOwnLines) {
  const std::string lib = Write("lib.kvb", "Sub Helper()\n  y = 2\nEnd Sub\nz = )\n");
  const CompileOutcome outcome =
      CompileWithLevel("x = 1\n#INCLUDE \"" + lib + "\"\n\nHelper()\nw = )\n");
  EXPECT_EQ(outcome.messages, (std::vector<std::string>{
                                  "Doc: " + lib + " : Compile error 1: Syntax error at ')': expected a value , line 4"}));

  const CompileOutcome good = CompileWithLevel("x = 1\n#INCLUDE \"" + Write("ok.kvb", "Sub Helper()\nEnd Sub") +
                                               "\" ' the rest of the line is skipped\n\nHelper()\nw = )\n");
  EXPECT_EQ(good.messages,
            (std::vector<std::string>{"Doc : Compile error 1: Syntax error at ')': expected a value , line 5"}));
}

// A string left open ends its included file; a later error of the including text is its own.
TEST_F(IncludeTest, AStringLeftOpenInAnIncludeIsNotBlamedForLaterErrors) {
  const std::string lib = Write("open.kvb", "x = 1\nBeep \"open");
  const CompileOutcome outcome = CompileWithLevel("#INCLUDE \"" + lib + "\"\nw = )\n");
  EXPECT_EQ(outcome.messages,
            (std::vector<std::string>{"Doc : Compile error 1: Syntax error at ')': expected a value , line 2"}));
}

TEST_F(IncludeTest, NestedIncludesAndInstructionsInOrder) {
  const std::string inner = Write("inner.kvb", "b = 2\n");
  const std::string outer = Write("outer.kvb", "a = 1\n#INCLUDE \"" + inner + "\"\nc = 3\n");
  const CompileOutcome outcome = CompileText("#INCLUDE \"" + outer + "\"\nd = 4\n");
  ASSERT_EQ(outcome.result, CBProgram::kCompiled);
  EXPECT_EQ(outcome.listing,
            "0 Entry d0 l0\n"
            "1 Push #long 1 d0 l1\n2 Store A d0 l1\n"
            "3 Push #long 2 d0 l1\n4 Store B d0 l1\n"
            "5 Push #long 3 d0 l3\n6 Store C d0 l3\n"
            "7 Push #long 4 d0 l2\n8 Store D d0 l2\n");
  // Line numbers repeat between files, so ModuleOf has to tell them apart: 3 is the Push from the
  // inner file, 7 the first instruction after the include.
  ASSERT_NE(m_program->ModuleOf(3), nullptr);
  EXPECT_EQ(m_program->ModuleOf(3)->FileName(), kvplatform::Utf8ToUtf16String(inner));
  EXPECT_EQ(m_program->ModuleOf(7), &m_program->MainModule());
}

TEST_F(IncludeTest, AnIncludeOnTheLastLineIsRead) {
  const std::string lib = Write("last.kvb", "y = 2\n");
  const CompileOutcome outcome = CompileText("x = 1\n#INCLUDE \"" + lib + "\"");
  EXPECT_EQ(outcome.result, CBProgram::kCompiled);
  EXPECT_EQ(outcome.listing, "0 Entry d0 l0\n1 Push #long 1 d0 l1\n2 Store X d0 l1\n3 Push #long 2 d0 l1\n4 Store Y d0 l1\n");
}

TEST_F(IncludeTest, MissingFilesAndCyclesAreError41) {
  const std::string missing = (m_dir / "missing.kvb").string();
  CompileOutcome outcome = CompileWithLevel("x = 1\n#INCLUDE \"" + missing + "\"\ny = )\n");
  EXPECT_EQ(outcome.messages,
            (std::vector<std::string>{
                "Doc : Compile error 41: Can't open include '" + missing + "' or recycling include , line 2",
                "Doc : Compile error 1: Syntax error at ')': expected a value , line 3"}));

  const std::string self = (m_dir / "self.kvb").string();
  Write("self.kvb", "a = 1\n#INCLUDE \"" + self + "\"\nb = 2\n");
  outcome = CompileText("#INCLUDE \"" + self + "\"\n");
  EXPECT_EQ(outcome.messages, (std::vector<std::string>{"Compile error 41: Can't open include '" + self +
                                                        "' or recycling include , line 2"}));

  const std::string a = (m_dir / "a.kvb").string();
  const std::string b = (m_dir / "b.kvb").string();
  Write("a.kvb", "#INCLUDE \"" + b + "\"\n");
  Write("b.kvb", "\n\n#INCLUDE \"" + a + "\"\n");
  outcome = CompileText("#INCLUDE \"" + a + "\"\n");
  EXPECT_EQ(outcome.messages, (std::vector<std::string>{"Compile error 41: Can't open include '" + a +
                                                        "' or recycling include , line 3"}));

  outcome = CompileText("#INCLUDE \"" + m_dir.string() + "\"\n");  // a folder is no include file
  ASSERT_EQ(outcome.messages.size(), 1u);
  EXPECT_NE(outcome.messages[0].find("Compile error 41"), std::string::npos);
}

TEST_F(IncludeTest, SourceFilesLongerThanTheCapOrNotRegularAreRefusedUnread) {
  // A sparse file: one byte past the cap costs no disk.
  const std::string huge = Write("huge.kvb", "");
  fs::resize_file(huge, kMaxScriptSourceBytes + 1);
  const CompileOutcome outcome = CompileWithLevel("x = 1\n#INCLUDE \"" + huge + "\"\ny = )\n");
  EXPECT_EQ(outcome.messages,
            (std::vector<std::string>{"Doc : Compile error 1: Include '" + huge +
                                          "' is larger than the 128 MB a source file may have , line 2",
                                      "Doc : Compile error 1: Syntax error at ')': expected a value , line 3"}));
  CBSrcModule module(nullptr);
  EXPECT_FALSE(module.LoadFile(kvplatform::Utf8ToUtf16String(huge)));
  // A FIFO is refused without waiting for a writer.
  const std::string fifo = (m_dir / "pipe.kvb").string();
  // Asserted, because LoadFile also returns false for a missing file and the next check would then
  // pass without a FIFO.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(module.LoadFile(kvplatform::Utf8ToUtf16String(fifo)));
}

TEST_F(IncludeTest, ModuleFilesLoadAndSave) {
  CBSrcModule module(nullptr);
  const std::string path = Write("saved.kvb", "");
  EXPECT_TRUE(module.LoadFile(kvplatform::Utf8ToUtf16String(path)));
  EXPECT_FALSE(module.Text().has_value());  // an empty file leaves no text
  // Seven bytes are handed over, five of text and two NULs; the trailing NULs are cut, which
  // leaves 5.
  module.SetText("x = 1\0\0", 7);
  EXPECT_EQ(module.TextLength(), 5);
  EXPECT_TRUE(module.SaveFile(kvplatform::Utf8ToUtf16String(path)));
  CBSrcModule loaded(nullptr);
  EXPECT_TRUE(loaded.LoadFile(kvplatform::Utf8ToUtf16String(path)));
  EXPECT_EQ(*loaded.Text(), "x = 1");
  EXPECT_FALSE(loaded.LoadFile(kvplatform::Utf8ToUtf16String((m_dir / "none").string())));

  loaded.SetText("a\r\nb\n\rc\r\rd", 0);
  ASSERT_NE(loaded.Open(), nullptr);
  // Three line ends are skipped, a pair of unlike characters counting as one: offsets 1 and 2,
  // then 4 and 5, then 7 alone, so reading goes on at 8.
  loaded.savedLine = 3;
  EXPECT_EQ(loaded.SkipToSavedLine(), 8u);  // CR LF, LF CR, then the first CR of CR CR
  EXPECT_EQ(loaded.Stream()->data.substr(8), "\rd");
}

}  // namespace
