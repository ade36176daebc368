// The run-time benchmark programs (programs/*.kvb) compiled once and run on the virtual machine:
// recursive Fibonacci, a counting loop, string appends, an array and FORMAT with dates. When
// Lua 5.4 is at hand, the same algorithms (programs/*.lua) run beside them in this process, loaded
// once and run as often, so each pair's ratio is measured under one machine load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "script/program.h"
#include "script/vm/run_time.h"
#include "script/builtins/script_files.h"
#include "script/script_level.h"

#if defined(KV_BENCH_LUA)
#include <lua.hpp>
#endif

namespace {

std::string ReadProgram(const std::string& file_name) {
  std::ifstream file(std::string(KV_BENCH_PROGRAMS) + "/" + file_name);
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
  const std::string source = ReadProgram(std::string(name) + ".kvb");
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

#if defined(KV_BENCH_LUA)
// The programs' output is not timed: print only counts its calls.
int LuaPrintNothing(lua_State*) { return 0; }

void RunLuaProgram(benchmark::State& state, const char* file_name) {
  lua_State* lua = luaL_newstate();
  luaL_openlibs(lua);
  lua_pushcfunction(lua, LuaPrintNothing);
  lua_setglobal(lua, "print");
  const std::string source = ReadProgram(file_name);
  if (luaL_loadbufferx(lua, source.data(), source.size(), file_name, "t") != LUA_OK) {
    state.SkipWithError(lua_tostring(lua, -1));
  } else {
    for (auto _ : state) {
      lua_pushvalue(lua, -1);
      if (lua_pcall(lua, 0, 0, 0) != LUA_OK) {
        state.SkipWithError(lua_tostring(lua, -1));
        break;
      }
      // Each run leaves garbage behind (tables, strings); collecting it belongs to the run.
      lua_gc(lua, LUA_GCCOLLECT);
    }
  }
  lua_close(lua);
}

void BM_Lua_Fibonacci27(benchmark::State& state) { RunLuaProgram(state, "fib.lua"); }
void BM_Lua_SumTenMillion(benchmark::State& state) { RunLuaProgram(state, "sum.lua"); }
void BM_Lua_StringAppends(benchmark::State& state) { RunLuaProgram(state, "append.lua"); }
void BM_Lua_StringAppendsByTableConcat(benchmark::State& state) { RunLuaProgram(state, "append_concat.lua"); }
void BM_Lua_ArrayOfAMillion(benchmark::State& state) { RunLuaProgram(state, "array.lua"); }
void BM_Lua_FormatAndDates(benchmark::State& state) { RunLuaProgram(state, "format.lua"); }

BENCHMARK(BM_Lua_Fibonacci27)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_SumTenMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_StringAppends)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_StringAppendsByTableConcat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_ArrayOfAMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_FormatAndDates)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
