// Compiles a generated Kalvenstrom Basic program: procedures with local declarations, loops, long
// expressions and program-level declarations; half of the lines are Dim statements. The argument
// is the number of lines; items per second are source lines compiled per second.
#include <benchmark/benchmark.h>

#include <string>

#include "script/program.h"

namespace {

// One block of 25 lines: 12 Dim lines, a Sub with a loop, a Do loop, an If and long expressions.
void AppendBlock(std::string& out, int k) {
  const std::string n = std::to_string(k);
  out += "Dim g" + n + "a As Long\n";
  out += "Dim g" + n + "b(20)\n";
  out += "Dim g" + n + "c As String\n";
  out += "Sub Work" + n + "(a, b As Long)\n";
  out += "  Dim t1\n";
  out += "  Dim t2 As Long\n";
  out += "  Dim t3 As Double\n";
  out += "  Dim t4(10)\n";
  out += "  Dim t5 As String * 8\n";
  out += "  Dim t6, t7\n";
  out += "  Dim t8 As Integer\n";
  out += "  Dim t9(3, 4)\n";
  out += "  Dim i\n";
  out += "  For i = 1 To 10 Step 2\n";
  out += "    t1 = t1 + a * (b - 3) / (i + 1) - t4(i Mod 10) ^ 2 + Len(\"x\" & i) * (t2 \\ 3)\n";
  out += "    t3 = (t3 + 1.5) * 2 - Abs(t2 - i) + Mid$(\"abcdef\", 2, 3) & t6 Or t7 And t8 > 4\n";
  out += "  Next i\n";
  out += "  Do While t2 < 100 And Not (t2 = 50)\n";
  out += "    t2 = t2 + 1 + g" + n + "a * 2\n";
  out += "  Loop\n";
  out += "  If t1 > 5 Then g" + n + "b(1) = t1 Else g" + n + "c = \"n\" & t3 End If\n";
  out += "End Sub\n";
  out += "g" + n + "a = g" + n + "a + (1 + 2 * 3 - 4 / 5) * g" + n + "b(2) - Len(g" + n + "c)\n";
  out += "Work" + n + "(g" + n + "a, 3)\n";
  out += "' block " + n + "\n";
}

std::string Program(int lines) {
  std::string source;
  for (int k = 0; k * 25 < lines; ++k) AppendBlock(source, k);
  return source;
}

void BM_CompileGeneratedProgram(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string source = Program(lines);
  CBProgram program(nullptr, nullptr, 16, 32);
  for (auto _ : state) {
    program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
    const int result = program.Compile(nullptr);
    if (result != CBProgram::kCompiled) state.SkipWithError("the generated program does not compile");
    benchmark::DoNotOptimize(program.Instructions().Count());
  }
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["instructions"] = static_cast<double>(program.Instructions().Count());
}

BENCHMARK(BM_CompileGeneratedProgram)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
