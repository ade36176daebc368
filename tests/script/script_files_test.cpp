// Numbered script files in a temporary folder: open rules and record lengths, the delimited and
// line reads, Print and Write, binary records, and the file-system statements.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/script/script_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs short scripts that work on files of a temporary folder, then compares the console output,
// the reported errors or the raw bytes on disk. A test places its input with Write, names files in
// the script through Path, and checks the result with Read, which goes around the script's own
// file statements. Open files live in a process-wide table that outlasts a run, so a file left
// open by a script that ended normally is still open for the next Run. TearDown therefore closes
// them before the base fixture drops the level and resets the engine.
class ScriptFilesTest : public ScriptRunTest {
 protected:
  void TearDown() override {
    CloseAllScriptFiles();
    ScriptRunTest::TearDown();
  }
  // The path of a file of the temporary folder, as a script literal.
  std::string Path(const std::string& name) { return "\"" + (m_folder / name).string() + "\""; }
  // Binary mode keeps line ends and zero bytes as they are on disk. A file that cannot be opened
  // gives an empty string, the same as an empty file.
  std::string Read(const std::string& name) {
    std::ifstream in(m_folder / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The stream is a temporary, so it is flushed and closed at the end of the statement and a
  // script can open the file right after.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(m_folder / name, std::ios::binary) << bytes;
  }
  RunOutcome Expect(const std::string& source, const std::string& output) {
    RunOutcome outcome = Run(source);
    EXPECT_TRUE(outcome.errors.empty()) << source << "\n" << (outcome.errors.empty() ? "" : outcome.errors[0]);
    EXPECT_EQ(outcome.output, output) << source;
    return outcome;
  }

  TempFolder m_temp;
  // Must stay declared after m_temp: members are initialised in declaration order, and this one is
  // taken from m_temp.
  const fs::path& m_folder = m_temp.path();
};

TEST_F(ScriptFilesTest, RecordLengthsOfOpen) {
  // Lengths of 0 and 40000 give the default of the mode, 512 for Output and 128 for Random. The
  // others move to a nearby even length: 1 becomes 2, 129 becomes 128.
  const struct {
    const char* mode;
    int length;
    int expected;
  } rows[] = {{"Output", 0, 512}, {"Output", 40000, 512}, {"Output", 1, 2}, {"Output", 129, 128},
              {"Random", 0, 128}, {"Random", 40000, 128}, {"Random", 1, 2},   {"Binary", 129, 128}};
  for (const auto& row : rows) {
    Run("Open " + Path("r.dat") + " For " + row.mode + " As #1 Len=" + std::to_string(row.length) + "\n");
    EXPECT_EQ(GetScriptFileTable().Slot(1).length, row.expected) << row.mode << " " << row.length;
    // The next row opens number 1 again, which would fail with error 55 while this file is open.
    CloseAllScriptFiles();
  }
}

TEST_F(ScriptFilesTest, OpenRefusals) {
  // The path decides here, not the number: #2 is free, yet the second Open of a.txt is refused.
  // The error ends the run and closes #1, so the next script can use it again.
  RunOutcome outcome = Run("Open " + Path("a.txt") + " For Output As #1\nOpen " + Path("a.txt") +
                           " For Append As #2\n");
  EXPECT_EQ(outcome.errors, std::vector<std::string>{"Runtime error 55: File already open , line 2"});
  outcome = Run("Open " + Path("missing.txt") + " For Input As #1\n");
  EXPECT_EQ(outcome.errors, std::vector<std::string>{"Runtime error 53: File not found , line 1"});
  // A folder exists but cannot be opened as a file, hence 70 and not 53.
  fs::create_directory(m_folder / "folder");
  outcome = Run("Open " + Path("folder") + " For Input As #1\n");
  EXPECT_EQ(outcome.errors, std::vector<std::string>{"Runtime error 70: Permission denied , line 1"});
  outcome = Run("Open \"\" For Input As #1\nOpen " + Path("a.txt") + " For Output As #512\n");
  EXPECT_EQ(outcome.errors, std::vector<std::string>{"Runtime error 64: Bad file name , line 1"});
  outcome = Run("Open " + Path("a.txt") + " For Output As #512\n");
  EXPECT_EQ(outcome.errors, std::vector<std::string>{"Runtime error 52: Bad file name or number , line 1"});
  outcome = Run("Open " + Path("a.txt") + " For Output As #1\nOpen " + Path("c.txt") + " For Output As #1\n");
  EXPECT_EQ(outcome.errors, std::vector<std::string>{"Runtime error 55: File already open , line 2"});
  CloseAllScriptFiles();
  // An unhandled error closes every script file.
  outcome = Run("Dim z\nOpen " + Path("b.txt") + " For Output As #3\nz = 1 / z\n");
  // z is never assigned, so 1 / z divides by zero while #3 is open.
  EXPECT_EQ(GetScriptFileTable().Slot(3).stream, nullptr);
  // Closing a number that is not open, or closing with nothing open, is no error.
  outcome = Run("Close 7\nClose\nPrint \"ok\"\n");
  EXPECT_EQ(outcome.output, "ok\n");
  EXPECT_TRUE(outcome.errors.empty());
}

TEST_F(ScriptFilesTest, InputReadsDelimitedFields) {
  // The quoted field keeps its comma, blanks around the separators are dropped, the case of #TrUe#
  // does not matter, and 12.7 read into an Integer is cut to 12, not rounded to 13.
  Write("in.txt", "\"a, b\",  #TrUe#, 12.7 ,#NULL#\r\nsecond line\r\nthird\n");
  // Input leaves the line end after its last field: the next Line Input reads the rest of that line.
  Expect("Dim s, b, i As Integer, n, l\nOpen " + Path("in.txt") +
             " For Input As #1\nInput #1, s, b, i, n\nLine Input #1, l\nPrint s; \"|\"; b; \"|\"; i; \"|\"; IsNull(n); "
             "\"|\"; l\nLine Input #1, l\nPrint l; EOF(1)\nLine Input #1, l\nPrint l; EOF(1)\n",
         "a, b|TRUE|12|TRUE|\nsecond lineFALSE\nthirdTRUE\n");
  // EOF turns true as soon as the last line has been read, without a failed read past the end.
  Write("end.txt", "x\n");
  Expect("Dim l\nOpen " + Path("end.txt") + " For Input As #1\nPrint EOF(1)\nLine Input #1, l\nPrint EOF(1)\n",
         "FALSE\nTRUE\n");
}

TEST_F(ScriptFilesTest, PrintAndWriteForms) {
  // Width 10 breaks the 26 letters into lines of 10, 10 and 6. Write quotes texts, leaves numbers
  // bare and marks truth values and Empty with number signs, which is the form Input reads back.
  Expect("Open " + Path("p.txt") +
             " For Output As #1\nWidth #1, 10\nPrint #1, \"abcdefghijklmnopqrstuvwxyz\"\nClose\n"
             "Open " + Path("z.txt") + " For Output As #2\nPrint #2, \"a\", \"b\"\nPrint #2, Tab(0); \"c\"\n"
             "Write #2, \"q\", 5, True, Empty\nClose\n",
         "");
  EXPECT_EQ(Read("p.txt"), "abcdefghij\nklmnopqrst\nuvwxyz\n");
  EXPECT_EQ(Read("z.txt"), "a              b\n              c\n\"q\",5,#TRUE#,#NULL#\n");
}

TEST_F(ScriptFilesTest, BinaryRecords) {
  Expect("Dim i As Integer, v, d As Double\ni = 513\nv = \"text\"\nd = 2.5\nOpen " + Path("b.dat") +
             " For Binary As #1\nPut #1, , i\nClose\nOpen " + Path("r.dat") +
             " For Random As #2 Len=32\nPut #2, 1, v\nPut #2, 2, d\nPut #2, 3, i\nClose\n",
         "");
  EXPECT_EQ(Read("b.dat").size(), 512u);  // the default length: 2 bytes of data, 510 of filling
  // 513 is 2 * 256 + 1, stored low byte first.
  EXPECT_EQ(Read("b.dat").substr(0, 2), std::string("\x01\x02", 2));
  EXPECT_EQ(Read("r.dat").size(), 96u);
  // Records are read out of order to show that the number alone picks the place. After record 2,
  // Seek gives the next record, 3, Loc the last one, 2, and LOF 3 * 32 = 96, which print as the
  // trailing "3296".
  Expect("Dim i As Integer, v, d As Double\nOpen " + Path("r.dat") +
             " For Random As #2 Len=32\nGet #2, 3, i\nGet #2, 1, v\nGet #2, 2, d\nPrint i; v; d; Seek(2); Loc(2); LOF(2)\n",
         "513text2.53296\n");
}

// The compiler refuses write access with Input; an instruction that asks for it anyway opens the
// file for update, never truncating it.
TEST_F(ScriptFilesTest, InputModeNeverTruncates) {
  Write("keep.txt", "precious\n");
  // Built by hand instead of through Run, because the operand has to be changed between compiling
  // and running.
  m_level = std::make_unique<RecordingLevel>();
  ASSERT_TRUE(m_level->CreateProgram(nullptr, 16, 32));
  CBProgram& program = *m_level->GetProgram();
  const std::string source = "Open " + Path("keep.txt") + " For Input As #1\n";
  program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  ASSERT_EQ(program.Compile(nullptr), CBProgram::kCompiled);
  const CBCode& code = program.Instructions();
  // The access operand sits two instructions before the Open, so the scan starts at 2 to keep i -
  // 2 in range.
  for (int32_t i = 2; i < code.Count(); ++i) {
    if (code[i].opcode == kOpOpen) code[i - 2].operand->SetConstant(program.PooledConstant(Variant::FromLong(2)));  // access: write
  }
  program.Run(ScriptPermission::kAllowed);
  EXPECT_NE(GetScriptFileTable().Slot(1).stream, nullptr);
  CloseAllScriptFiles();
  EXPECT_EQ(Read("keep.txt"), "precious\n");
}

TEST_F(ScriptFilesTest, FileSystemStatements) {
  Write("src.txt", "new");
  Write("dst.txt", "old");
  Expect("FileCopy " + Path("src.txt") + ", " + Path("dst.txt") + "\n", "");
  EXPECT_EQ(Read("dst.txt"), "new");
  // A failed copy leaves the destination as it was.
  RunOutcome outcome = Run("FileCopy " + Path("none.txt") + ", " + Path("dst.txt") + "\n");
  EXPECT_EQ(outcome.errors, std::vector<std::string>{"Runtime error 53: File not found , line 1"});
  EXPECT_EQ(Read("dst.txt"), "new");
  // Renaming never replaces a file.
  outcome = Run("Name " + Path("src.txt") + " As " + Path("dst.txt") + "\n");
  EXPECT_EQ(outcome.errors, std::vector<std::string>{"Runtime error 58: File already exists , line 1"});
  // The refused Name left src.txt in place, so it can be moved here. Dir gives the bare name, and
  // Dir() continues the same search and ends with an empty text. The "163" is attribute 16 of the
  // folder followed by the length 3. RmDir works because Kill emptied the folder first.
  Expect("MkDir " + Path("sub") + "\nName " + Path("src.txt") + " As " + Path("sub/moved.txt") + "\nPrint Dir(" +
             Path("sub/*.txt") + "); \"|\"; Dir(); \"|\"; GetAttr(" + Path("sub") + "); FileLen(" +
             Path("sub/moved.txt") + ")\nKill " + Path("sub/*.txt") + "\nRmDir " + Path("sub") + "\nPrint PathExist(" +
             Path("sub") + ")\n",
         "moved.txt||163\nFALSE\n");
  outcome = Run("Kill " + Path("*.none") + "\n");
  EXPECT_EQ(outcome.errors, std::vector<std::string>{"Runtime error 53: File not found , line 1"});
}

TEST_F(ScriptFilesTest, ErrorsOfTheSystemStatements) {
  Write("here.txt", "x");
  // The same mistake has a different code by statement: an empty path is 52 for ChDir, SetAttr,
  // FileCopy and Kill, 76 for MkDir and 75 for Name.
  const struct {
    std::string source;
    int error;
  } rows[] = {
      {"Date=#1/1/1970#", 51},  // the clock is never changed
      {"Date=#1/1/2001#", 51},
      {"Time=#10:30:00#", 51},
      {"ChDir \"\"", 52},
      {"ChDir " + Path("none"), 76},
      {"MkDir \"\"", 76},
      {"MkDir " + Path("none/sub"), 76},
      {"MkDir " + Path("here.txt"), 75},
      {"RmDir " + Path("none"), 76},
      {"Name \"\" As " + Path("b.txt"), 75},
      {"Name " + Path("none.txt") + " As " + Path("b.txt"), 53},
      {"SetAttr " + Path("none.txt") + ", 1", 76},
      {"SetAttr \"\", 1", 52},
      {"FileCopy \"\", " + Path("b.txt"), 52},
      {"FileCopy " + Path("here.txt") + ", " + Path("none/b.txt"), 76},
      {"Kill \"\"", 52},
  };
  for (const auto& row : rows) {
    // Without the handler the run would end at the failing statement and Print Err would not be
    // reached.
    const RunOutcome outcome = Run("On Error Resume Next\n" + row.source + "\nPrint Err\n");
    EXPECT_EQ(outcome.output, std::to_string(row.error) + "\n") << row.source;
  }
  // A file open under a script number cannot be copied, even when it is open just for reading.
  Expect("Open " + Path("here.txt") + " For Input As #1\nOn Error Resume Next\nFileCopy " + Path("here.txt") + ", " +
             Path("c.txt") + "\nPrint Err\n",
         "55\n");
}

// A field that does not convert to its variable's type fails at its statement: a resume-next
// handler goes on after it.
TEST_F(ScriptFilesTest, AFieldThatDoesNotConvertFailsAtItsStatement) {
  // The failed field is still consumed: the next Input reads 5, not "zzz" again.
  Write("bad.txt", "zzz\n5\n");
  Expect("Dim d As Date, n As Long\nOn Error Resume Next\nOpen " + Path("bad.txt") +
             " For Input As #1\nInput #1, d\nPrint Err\nInput #1, n\nPrint n\n",
         "13\n5\n");
}

TEST_F(ScriptFilesTest, KillTakesFilesWithoutExtensionsForStarDotStar) {
  fs::create_directory(m_folder / "k");
  // This name has no dot, so a literal match of the pattern would leave it behind.
  Write("k/plain", "1");
  Write("k/dotted.txt", "2");
  Expect("Kill " + Path("k/*.*") + "\n", "");
  EXPECT_TRUE(fs::is_empty(m_folder / "k"));
}

// A record written without a number after a read goes to the record that follows the one read.
TEST_F(ScriptFilesTest, APutAfterAGetContinuesAtTheNextRecord) {
  // The Get of record 1 puts the position at 2, so the 9 replaces record 2, and the Get without a
  // number then reads record 3.
  Expect("Dim a As Integer, b As Integer\nOpen " + Path("r.dat") + " For Random As #1 Len=4\nFor a = 1 To 3\n"
             " Put #1, a, a\nNext\nGet #1, 1, b\nb = 9\nPut #1, , b\nGet #1, , a\nPrint a\nClose\n",
         "3\n");
  // Two data bytes and two of filling per record. The length is given because the literal contains
  // zero bytes.
  EXPECT_EQ(Read("r.dat"), std::string("\x01\0\0\0\x09\0\0\0\x03\0\0\0", 12));
}

}  // namespace
