// Member calls through the class registry from a compiled program: a document's script reads and
// writes a property of one of its shapes a million times each (a get and a set per pass), so the
// figure is the cost of a registry call beside the loop around it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "script/program.h"
#include "script/vm/run_time.h"
#include "scriptmodel/object_model.h"

namespace {

constexpr char kShapePropertyLoop[] =
    "Dim s As SHAPE\n"
    "Set s = thisDoc.PAGE(1).SHAPE(1)\n"
    "Dim i As Long\n"
    "For i = 1 To 1000000\n"
    "  s.GPINX = s.GPINX + 1\n"
    "Next\n";

// The same calls on a point, whose handlers only read and write a field: the registry's own cost.
constexpr char kPointPropertyLoop[] =
    "Dim p As New DPOINT\n"
    "Dim i As Long\n"
    "For i = 1 To 1000000\n"
    "  p.X = p.X + 1\n"
    "Next\n";

// The same loop without the member calls, for the loop's own share.
constexpr char kPlainLoop[] =
    "Dim x As Double\n"
    "Dim i As Long\n"
    "For i = 1 To 1000000\n"
    "  x = x + 1\n"
    "Next\n";

void RunDocumentProgram(benchmark::State& state, const char* source) {
  InstallScriptRunTime();
  RegisterObjectModel();
  CKVDocument document;
  document.InitNewDocument();
  CKVPage* page = document.GetPageAt(0);
  auto shape = std::make_unique<CKVShape>(page);
  shape->SetId(document.NewObjectId());
  page->AppendPaint(std::move(shape));
  document.ResetProgram(16, 32);
  CBProgram& program = *document.GetProgram();
  const std::string text = source;
  program.MainModule().SetText(text.c_str(), static_cast<int32_t>(text.size()));
  if (program.Compile(nullptr) != CBProgram::kCompiled) state.SkipWithError("the program does not compile");
  for (auto _ : state) program.Run(ScriptPermission::kAllowed);
  document.ClearScript();
}

void BM_ShapePropertyGetAndSet(benchmark::State& state) { RunDocumentProgram(state, kShapePropertyLoop); }
void BM_PointPropertyGetAndSet(benchmark::State& state) { RunDocumentProgram(state, kPointPropertyLoop); }
void BM_LoopWithoutMemberCalls(benchmark::State& state) { RunDocumentProgram(state, kPlainLoop); }

BENCHMARK(BM_ShapePropertyGetAndSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointPropertyGetAndSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopWithoutMemberCalls)->Unit(benchmark::kMillisecond);

}  // namespace
