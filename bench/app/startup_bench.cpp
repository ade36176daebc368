// Start-up of the application object without a window: the per-user data folder, the raster
// library probe, the script object model registered, the application program created with its
// constants, and the application script read and compiled. Each round starts from an empty class
// table, so the registration is measured every time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/text_encoding.h"
#include "script/program.h"
#include "script/vm/run_time.h"
#include "shell/app_context.h"
#include "shell/application.h"

namespace {

class KVBenchApplication : public CKVApplication {
 public:
  std::u16string GetVersionText() override { return u"bench"; }
};

// A script of the size a user keeps as the application script: constants, a few procedures and
// member calls on thisApp.
constexpr const char* kAppScript = R"(Dim counter As Long
Sub CountDocuments()
  Dim n As Long
  n = thisApp.DOCSNUM()
  counter = counter + n
End Sub
Function UnitName(u As Long) As String
  If u = kvMm Then
    UnitName = "mm"
  ElseIf u = kvCm Then
    UnitName = "cm"
  ElseIf u = kvInch Then
    UnitName = "in"
  Else
    UnitName = "?"
  End If
End Function
Function LibraryCount() As Long
  LibraryCount = thisApp.LIBSNUM()
End Function
counter = KVPT_WIDTH + kvf_PNG
Call CountDocuments()
)";

void BM_ApplicationStartUp(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "kv_app_startup_bench";
  std::filesystem::create_directories(data / "Kalvenstrom");
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  std::ofstream(data / "Kalvenstrom" / "AppKVBasicScript.kvb") << kAppScript;
  for (auto _ : state) {
    state.PauseTiming();
    ResetScriptEngine();
    ResetAppContext();
    state.ResumeTiming();
    {
      KVBenchApplication application;
      application.StartUp();
      std::string failure;
      if (application.CompileScript([&](const std::u16string& text, const CBErrItem*) {
            failure = kvplatform::Utf16ToUtf8String(text);
          }) != CBProgram::kCompiled) {
        state.SkipWithError(("the application script does not compile: " + failure).c_str());
      }
      benchmark::DoNotOptimize(application.GetProgram());
    }
  }
  std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_ApplicationStartUp)->Unit(benchmark::kMillisecond);
