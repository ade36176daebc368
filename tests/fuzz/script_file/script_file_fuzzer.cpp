// Gives arbitrary bytes to a program's file input at run time: fixed programs read the file
// field by field (Input #), line by line (Line Input #), in records (Get) and in binary, and one
// compiles it as an included source (#INCLUDE). The first byte picks the program and the record
// length. Read errors are answers; a crash, a hang, a leak or a huge allocation is a fault.
#include <cstdint>
#include <string>

#include "platform/ui_host.h"
#include "script/program.h"
#include "script/vm/run_time.h"
#include "script/script_error.h"
#include "script/script_level.h"
#include "tests/fuzz/budget_host.h"
#include "tests/fuzz/fuzz_file.h"

namespace {

class FileInputLevel : public CKVScriptLevel {
 public:
  FileInputLevel() : CKVScriptLevel(kApplication) {}
  void WriteOutput(const std::u16string&) override {}
};

std::string ReadingProgram(uint8_t choice, const std::string& path) {
  const std::string quoted = "\"" + path + "\"";
  const std::string length = std::to_string(1 + choice / 5);
  switch (choice % 5) {
    case 0:
      return "Dim a, b, c\nOpen " + quoted + " For Input As #1\nDo While Not EOF(1)\n"
             "Input #1, a, b, c\nLoop\nClose #1\n";
    case 1:
      return "Dim l\nOpen " + quoted + " For Input As #1\nDo While Not EOF(1)\nLine Input #1, l\n"
             "Loop\nClose #1\n";
    case 2:
      return "Dim v, i As Integer, d As Double, s As String, n As Long\nOpen " + quoted +
             " For Random As #1 Len=" + length + "\nFor n = 1 To 6\nGet #1, n, v\nGet #1, , i\n"
             "Get #1, , d\nGet #1, , s\nNext\nClose #1\n";
    case 3:
      return "Dim v, s As String, n As Long\nOpen " + quoted + " For Binary As #1\n"
             "For n = 1 To 6\nGet #1, , v\nGet #1, , s\nNext\ns = Input$(LOF(1), #1)\nClose #1\n";
    default:
      return "#INCLUDE " + quoted + "\n";  // compiled only: the included text is never run
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzFile file(".txt");
  static const bool installed = [] {
    InstallScriptRunTime();
    return true;
  }();
  (void)installed;
  if (size < 1) return 0;
  file.Write(data + 1, size - 1);
  BudgetHost host;
  SetScriptMessageSink(&host);
  ResetScriptEngine();
  {
    FileInputLevel level;
    if (level.CreateProgram(nullptr, 16, 32)) {
      CBProgram& program = *level.GetProgram();
      const std::string source = ReadingProgram(data[0], file.path());
      program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
      bool failed = false;
      const int result = level.CompileScript([&failed](const std::u16string&, const CBErrItem* item) {
        if (item != nullptr) failed = true;
      });
      const bool reads = data[0] % 5 != 4;
      if (reads && result == CBProgram::kCompiled && !failed) program.Run(ScriptPermission::kAllowed);
    }
  }
  ResetScriptEngine();
  SetScriptMessageSink(nullptr);
  return 0;
}
