// kvdraw: runs a Kalvenstrom Basic program against a new document (the program sees it as
// `thisDoc`), saves the document in the native format, reads the file back and says what it
// holds. Errors go to standard error; the exit status is 1 after any of them.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "formula/formula_engine_context.h"
#include "model/container_script.h"
#include "model/containers.h"
#include "model/document.h"
#include "model/document_file.h"
#include "model/document_script.h"
#include "platform/locale_settings.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "script/date_record.h"
#include "script/program.h"
#include "script/run_time.h"
#include "script/script_error.h"

namespace {

// Script output goes to standard output.
class DrawingDocument : public CKVDocument {
 public:
  void WriteOutput(const std::u16string& text) override {
    std::printf("%s\n", kvplatform::Utf16ToUtf8String(text).c_str());
  }
};

constexpr std::uintmax_t kMaxSourceBytes = std::uintmax_t{16} << 20;

bool ReadProgram(const char* path, std::string& source) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) ||
      std::filesystem::file_size(path, error) > kMaxSourceBytes || error) {
    std::fprintf(stderr, "kvdraw: %s is not a readable program of at most 16 MB\n", path);
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  source.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return static_cast<bool>(file) || file.eof();
}

int32_t CountShapes(CKVDocument& document) {
  int32_t count = 0;
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    count += document.GetPageAt(i)->CountPaintsDeep();
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kvdraw PROGRAM.kvb OUTPUT.kvd\n");
    return 2;
  }
  std::string source;
  if (!ReadProgram(argv[1], source)) return 2;

  kvplatform::HeadlessUiHost host;
  SetScriptMessageSink(&host);
  GetScriptLocale() = kvplatform::ReadSystemLocale();
  InstallScriptRunTime();
  InstallFormulaEngine();
  RegisterDocumentScriptClass();
  RegisterContainerScriptClasses();

  DrawingDocument document;
  document.InitNewDocument();
  document.ResetProgram(16, 32);
  CBProgram& program = *document.GetProgram();
  program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  bool failed = false;
  const int result = program.Compile([&failed](const std::u16string& text, const CBErrItem*) {
    std::fprintf(stderr, "%s\n", kvplatform::Utf16ToUtf8String(text).c_str());
    failed = true;
  });
  if (failed || result != CBProgram::kCompiled) return 1;
  program.Run(ScriptPermission::kAllowed);
  if (GetScriptError().reportedRuntimeErrors > 0) return 1;

  const std::u16string path = kvplatform::Utf8ToUtf16String(argv[2]);
  if (!SaveNativeDocumentFile(document, path)) return 1;
  std::unique_ptr<CKVDocument> loaded = LoadNativeDocumentFile(path);
  if (!loaded) return 1;
  std::printf("Saved %s: %d page(s), %d shape(s); read back %d page(s), %d shape(s).\n", argv[2],
              document.GetPageCount(), CountShapes(document), loaded->GetPageCount(),
              CountShapes(*loaded));
  return 0;
}
