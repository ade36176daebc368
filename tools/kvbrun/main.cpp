// kvbrun: compiles and runs one Kalvenstrom Basic file. PRINT output goes to standard output;
// compile and run-time errors go to standard error; the exit status is 1 after an error.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "database/db_script_classes.h"
#include "platform/locale_settings.h"
#include "platform/text_encoding.h"
#include "script/values/date_record.h"
#include "script/program.h"
#include "script/vm/run_time.h"
#include "script/script_error.h"
#include "script/script_level.h"
#include "script/compiler/source_module.h"

namespace {

// The runner's script level: trace output goes to standard output; the script has no title, so
// errors appear in their plain forms.
class RunnerLevel : public CKVScriptLevel {
 public:
  RunnerLevel() : CKVScriptLevel(kApplication) {}
  void WriteOutput(const std::u16string& text) override {
    const std::string bytes = kvplatform::Utf16ToUtf8String(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
};

// Messages of the run go to standard error as they are, without a title.
class RunnerHost : public kvplatform::HeadlessUiHost {
 public:
  int ShowAppMessage(const std::u16string& text, int flags, const std::u16string&) override {
    return HeadlessUiHost::ShowAppMessage(text, flags, std::u16string());
  }
};

// The longest source the runner reads: the cap every included file has too.
constexpr std::uintmax_t kMaxSourceBytes = kMaxScriptSourceBytes;

// Reads a regular file of at most kMaxSourceBytes; anything else is refused with a message.
bool ReadSource(const char* path, std::string& source) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) {
    std::fprintf(stderr, "kvbrun: cannot read %s\n", path);
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    std::fprintf(stderr, "kvbrun: %s is not a regular file\n", path);
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  std::ifstream file(path, std::ios::binary);
  if (error || !file) {
    std::fprintf(stderr, "kvbrun: cannot read %s\n", path);
    return false;
  }
  // A file that grows while it is read gives at most one byte more than its size.
  if (size <= kMaxSourceBytes) {
    source.resize(static_cast<size_t>(size) + 1);
    file.read(source.data(), static_cast<std::streamsize>(source.size()));
    source.resize(static_cast<size_t>(file.gcount()));
  }
  if (size > kMaxSourceBytes || source.size() > kMaxSourceBytes) {
    std::fprintf(stderr, "kvbrun: %s is larger than the %ju MB a program may have\n", path, kMaxSourceBytes >> 20);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kvbrun FILE.kvb\n");
    return 2;
  }
  std::string source;
  if (!ReadSource(argv[1], source)) return 2;

  RunnerHost host;
  SetScriptMessageSink(&host);
  GetScriptLocale() = kvplatform::ReadSystemLocale();
  InstallScriptRunTime();
  kvdb::InstallDatabaseScriptClasses();

  RunnerLevel level;
  if (!level.CreateProgram(nullptr, 16, 32)) return 1;
  CBProgram& program = *level.GetProgram();
  program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  std::string().swap(source);  // the module keeps its own copy
  bool compileFailed = false;
  const int result = level.CompileScript([&compileFailed](const std::u16string& text, const CBErrItem* item) {
    const std::string bytes = kvplatform::Utf16ToUtf8String(text);
    std::fprintf(stderr, "%s\n", bytes.c_str());
    if (item != nullptr) compileFailed = true;
  });
  if (compileFailed || (result != CBProgram::kCompiled && result != CBProgram::kNoSource)) return 1;
  // Nothing compiles the program again: its text goes before the run.
  program.MainModule().SetText(nullptr, 0);
  program.Run(ScriptPermission::kAllowed);
  std::fflush(stdout);
  return GetScriptError().reportedRuntimeErrors > 0 ? 1 : 0;
}
