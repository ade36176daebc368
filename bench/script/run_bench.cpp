// The run-time benchmark programs (programs/*.kvb) compiled once and run on the virtual machine:
// recursive Fibonacci, a counting loop, string appends, an array and FORMAT with dates.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "script/program.h"
#include "script/vm/run_time.h"
#include "script/builtins/script_files.h"
#include "script/script_level.h"

namespace {

std::string ReadProgram(const char* name) {
  std::ifstream file(std::string(KV_BENCH_PROGRAMS) + "/" + name + ".kvb");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void RunProgram(benchmark::State& state, const char* name) {
  InstallScriptRunTime();
  std::FILE* sink = std::fopen("/dev/null", "w");
  GetScriptFileTable().SetConsole(nullptr, sink);
  CKVScriptLevel level(CKVScriptLevel::kApplication);
  level.CreateProgram(nullptr, 16, 32);
  const std::string source = ReadProgram(name);
  level.GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  if (level.CompileScript(nullptr) != CBProgram::kCompiled) state.SkipWithError("the program does not compile");
  for (auto _ : state) level.GetProgram()->Run(ScriptPermission::kAllowed);
  GetScriptFileTable().SetConsole(nullptr, nullptr);
  std::fclose(sink);
}

void BM_Fibonacci27(benchmark::State& state) { RunProgram(state, "fib"); }
void BM_SumTenMillion(benchmark::State& state) { RunProgram(state, "sum"); }
void BM_StringAppends(benchmark::State& state) { RunProgram(state, "append"); }
void BM_ArrayOfAMillion(benchmark::State& state) { RunProgram(state, "array"); }
void BM_FormatAndDates(benchmark::State& state) { RunProgram(state, "format"); }

BENCHMARK(BM_Fibonacci27)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumTenMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringAppends)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrayOfAMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatAndDates)->Unit(benchmark::kMillisecond);

}  // namespace
