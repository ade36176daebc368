// kvdraw: runs a Kalvenstrom Basic program against a new document (the program sees it as
// `thisDoc`), saves the document in the native format with its page preview, reads the file back
// and says what it holds; or opens a saved document and writes a PNG picture of each page.
// Errors go to standard error; the exit status is 2 for a wrong command line or an unreadable
// program, 1 after any other failure.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "formula/formula_engine.h"
#include "model/container_script.h"
#include "model/containers.h"
#include "model/document.h"
#include "model/document_file.h"
#include "model/document_script.h"
#include "model/paint.h"
#include "model/smart_connector.h"
#include "platform/locale_settings.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "render/install_ports.h"
#include "render/preview_bitmaps.h"
#include "script/date_record.h"
#include "script/program.h"
#include "script/run_time.h"
#include "script/script_error.h"
#include "tools/kvdraw/page_images.h"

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

// Connectors with a line to draw: a direct one always, one that routes itself once routed.
int32_t CountRoutedConnectors(CKVDocument& document) {
  int32_t count = 0;
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    for (const auto& paint : document.GetPageAt(i)->Children()) {
      if (CKVSmartConnector* smart = paint->AsSmartConnector()) {
        count += smart->GetRouteState().route.empty() ? 0 : 1;
      } else if (paint->AsConnector() != nullptr) {
        ++count;
      }
    }
  }
  return count;
}

void PrintUsage() {
  std::fprintf(stderr,
               "usage: kvdraw PROGRAM.kvb OUTPUT.kvd\n"
               "       kvdraw --png FOLDER DOCUMENT.kvd\n");
}

// The pictures of a saved document's pages, drawn from what the file holds.
int WriteDocumentPages(const char* folder, const char* documentPath) {
  std::unique_ptr<CKVDocument> document =
      LoadNativeDocumentFile(kvplatform::Utf8ToUtf16String(documentPath));
  if (!document) {
    std::fprintf(stderr, "kvdraw: cannot open %s\n", documentPath);
    return 1;
  }
  const std::string stem = std::filesystem::path(documentPath).stem().string();
  return WritePageImages(*document, folder, stem) ? 0 : 1;
}

int RunProgram(const char* programPath, const char* documentPath) {
  std::string source;
  if (!ReadProgram(programPath, source)) return 2;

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
  // The run is one user action: what it changed is recalculated when it ends, as after any
  // command, so the last connector drawn is routed too.
  document.BeginUserAction(true);
  program.Run(ScriptPermission::kAllowed);
  document.EndUserAction(false);
  if (GetScriptError().reportedRuntimeErrors > 0) return 1;

  const std::u16string path = kvplatform::Utf8ToUtf16String(documentPath);
  if (!SaveNativeDocumentFile(document, path)) return 1;
  std::unique_ptr<CKVDocument> loaded = LoadNativeDocumentFile(path);
  if (!loaded) return 1;
  std::printf("Saved %s: %d page(s), %d shape(s); read back %d page(s), %d shape(s), "
              "%d connector(s) routed.\n",
              documentPath, document.GetPageCount(), CountShapes(document),
              loaded->GetPageCount(), CountShapes(*loaded), CountRoutedConnectors(*loaded));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool pictures = argc == 4 && std::string(argv[1]) == "--png";
  if (argc != 3 && !pictures) {
    PrintUsage();
    return 2;
  }
  // Every drawing is off-screen: no display is needed.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  InstallDrawingPorts();
  kvplatform::HeadlessUiHost host;
  SetScriptMessageSink(&host);
  GetScriptLocale() = kvplatform::ReadSystemLocale();
  InstallScriptRunTime();
  InstallFormulaEngine();
  RegisterDocumentScriptClass();
  RegisterContainerScriptClasses();
  KVDrawnPreviewFileHost fileHost;
  SetDocumentFileHost(&fileHost);
  const int status = pictures ? WriteDocumentPages(argv[2], argv[3]) : RunProgram(argv[1], argv[2]);
  SetDocumentFileHost(nullptr);
  return status;
}
