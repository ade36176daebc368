// Compiles arbitrary text as a Kalvenstrom Basic program and runs what compiles, within an
// instruction budget. Programs that name a file, shell, library, console-input, clock-setting or
// waiting statement are passed over, so nothing outside the process is touched. A compile or run
// error is an answer; a crash, a hang or a huge allocation is a fault.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "platform/ui_host.h"
#include "script/class_registry.h"
#include "script/compiler/compile_context.h"
#include "script/program.h"
#include "script/vm/run_time.h"
#include "script/script_error.h"
#include "script/builtins/script_files.h"
#include "script/script_level.h"
#include "script/vm/script_machine.h"
#include "script/vm/value_stack.h"
#include "tests/fuzz/budget_host.h"

namespace {

// Words whose statements or functions reach the file system, other programs, libraries, the
// console's input or the clock, or wait; '#' starts a file number.
constexpr const char* kPassedOver[] = {
    "#",      "open",  "close",   "kill",  "mkdir", "rmdir",  "chdir",   "chdrive", "name",   "filecopy",
    "setattr", "shell", "library", "declare", "input", "get",   "put",     "seek",    "lock",   "write",
    "reset",  "date",  "time",    "wait",  "pause", "stop",   "dir",     "environ", "command", "sendkeys",
    "createobject", "getobject", "flush", "width", "eof", "loc", "lof", "freefile", "print #"};

bool PassedOver(const uint8_t* data, size_t size) {
  std::string lower(reinterpret_cast<const char*>(data), size);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : kPassedOver) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

class FuzzLevel : public CKVScriptLevel {
 public:
  FuzzLevel() : CKVScriptLevel(kApplication) {}
  void WriteOutput(const std::u16string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096 || PassedOver(data, size)) return 0;
  BudgetHost host;
  SetScriptMessageSink(&host);
  ResetScriptEngine();
  {
    FuzzLevel level;
    if (level.CreateProgram(nullptr, 16, 32)) {
      CBProgram& program = *level.GetProgram();
      const std::string source(reinterpret_cast<const char*>(data), size);
      program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
      bool failed = false;
      const int result = level.CompileScript([&failed](const std::u16string&, const CBErrItem* item) {
        if (item != nullptr) failed = true;
      });
      if (!failed && result == CBProgram::kCompiled) program.Run(ScriptPermission::kAllowed);
    }
  }
  ResetScriptEngine();
  SetScriptMessageSink(nullptr);
  return 0;
}
