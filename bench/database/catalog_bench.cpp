// The catalog of a database of 1,000 tables read through unixODBC's SQLite driver (TABLEDEFS'
// REFRESH and COUNT): the target is 500 ms a read. Needs libsqliteodbc; skips without it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "database/db_connection.h"
#include "database/db_engine.h"
#include "platform/text_encoding.h"

namespace {

constexpr char kSqliteDriver[] = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

void BM_CatalogOfThousandTables(benchmark::State& state) {
  if (!std::filesystem::exists(kSqliteDriver)) {
    state.SkipWithError("libsqliteodbc is not installed");
    return;
  }
  const std::string file = std::filesystem::temp_directory_path() / ("kv_catalog_bench_" + std::to_string(getpid()) + ".db");
  kvdb::CKVBEngine engine;
  kvdb::CKVBWorkspace* workspace = engine.CreateWorkspace(u"bench", u"", u"");
  kvdb::CKVBDatabase* database = workspace->OpenDatabase(
      u"bench", false, false,
      kvplatform::Utf8ToUtf16String("DRIVER=" + std::string(kSqliteDriver) + ";DATABASE=" + file));
  if (database == nullptr) {
    state.SkipWithError("no connection");
    return;
  }
  database->BeginTrans(0);
  for (int i = 0; i < 1000; ++i) {
    const std::string text = "CREATE TABLE T" + std::to_string(i) + " (A INTEGER, B VARCHAR(20))";
    database->ExecuteSQL(nullptr, kvplatform::Utf8ToUtf16String(text), nullptr);
  }
  database->CommitTrans();
  for (auto _ : state) {
    database->TableDefs().Refresh();
    benchmark::DoNotOptimize(database->TableDefs().Count());
  }
  database->Disconnect();
  std::remove(file.c_str());
}
BENCHMARK(BM_CatalogOfThousandTables)->Unit(benchmark::kMillisecond);

}  // namespace
