// Record sets over unixODBC's SQLite driver: 100,000 rows of five columns read through MOVENEXT
// (target 1 s a pass) and 10,000 rows changed through UPDATE, each a parameterised statement
// prepared once for its column set (target 2 s a pass). Needs libsqliteodbc; skips without it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "database/db_connection.h"
#include "database/db_engine.h"
#include "database/db_recordset.h"
#include "platform/text_encoding.h"

namespace {

constexpr char kRecordsetBenchDriver[] = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

// A database file with table R of the given rows (Id, Name, Amount, Weight, Note).
struct RecordsetBenchDatabase {
  explicit RecordsetBenchDatabase(int rows)
      : file(std::filesystem::temp_directory_path() / ("kv_recordset_bench_" + std::to_string(getpid()) + ".db")) {
    workspace = engine.CreateWorkspace(u"bench", u"", u"");
    database = workspace->OpenDatabase(
        u"bench", false, false,
        kvplatform::Utf8ToUtf16String("DRIVER=" + std::string(kRecordsetBenchDriver) + ";DATABASE=" + file));
    if (database == nullptr) return;
    database->ExecuteSQL(nullptr, u"DROP TABLE IF EXISTS R", nullptr);
    database->ExecuteSQL(
        nullptr, u"CREATE TABLE R (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Amount INTEGER, Weight DOUBLE, Note TEXT)",
        nullptr);
    database->ExecuteSQL(nullptr,
                         u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                             kvplatform::Utf8ToUtf16String(std::to_string(rows)) +
                             u") INSERT INTO R SELECT i, 'name ' || i, i * 3, i / 7.0, 'note' FROM n",
                         nullptr);
  }
  ~RecordsetBenchDatabase() {
    if (database != nullptr) database->Disconnect();
    std::remove(file.c_str());
  }
  kvdb::CKVBRecordset* Open(std::u16string_view source) {
    auto* recordset = new kvdb::CKVBRecordset(database, u"r", source, 0);
    database->Recordsets().Add(recordset, true);
    if (recordset->Open() != kvdb::kDbOk) return nullptr;
    return recordset;
  }

  std::string file;
  kvdb::CKVBEngine engine;
  kvdb::CKVBWorkspace* workspace = nullptr;
  kvdb::CKVBDatabase* database = nullptr;
};

void BM_MoveNextOverHundredThousandRows(benchmark::State& state) {
  if (!std::filesystem::exists(kRecordsetBenchDriver)) {
    state.SkipWithError("libsqliteodbc is not installed");
    return;
  }
  RecordsetBenchDatabase bench(100000);
  if (bench.database == nullptr) {
    state.SkipWithError("no connection");
    return;
  }
  for (auto _ : state) {
    kvdb::CKVBRecordset* recordset = bench.Open(u"SELECT Id, Name, Amount, Weight, Note FROM R");
    if (recordset == nullptr) {
      state.SkipWithError("the record set did not open");
      return;
    }
    int32_t code = kvdb::kDbOk;
    int64_t rows = 0;
    while (!recordset->IsEOF()) {
      ++rows;
      recordset->MoveNext(&code);
    }
    if (rows != 100000) state.SkipWithError("wrong row count");
    bench.database->Recordsets().Remove(recordset, true);
  }
}
BENCHMARK(BM_MoveNextOverHundredThousandRows)->Unit(benchmark::kMillisecond);

void BM_TenThousandUpdates(benchmark::State& state) {
  if (!std::filesystem::exists(kRecordsetBenchDriver)) {
    state.SkipWithError("libsqliteodbc is not installed");
    return;
  }
  RecordsetBenchDatabase bench(10000);
  if (bench.database == nullptr) {
    state.SkipWithError("no connection");
    return;
  }
  int32_t pass = 0;
  for (auto _ : state) {
    ++pass;
    bench.database->BeginTrans(0);
    kvdb::CKVBRecordset* recordset = bench.Open(u"SELECT Id, Amount FROM R");
    if (recordset == nullptr) {
      state.SkipWithError("the record set did not open");
      return;
    }
    auto* amount = static_cast<kvdb::CKVBRecordsetField*>(recordset->Fields().GetAt(1));
    int32_t code = kvdb::kDbOk;
    int32_t written = 0;
    while (!recordset->IsEOF()) {
      amount->SetLong(amount->GetLong() + pass);
      if (recordset->Update(&code)) ++written;
      recordset->MoveNext(&code);
    }
    if (written != 10000) state.SkipWithError("not every row was written");
    bench.database->Recordsets().Remove(recordset, true);
    bench.database->CommitTrans();
  }
}
BENCHMARK(BM_TenThousandUpdates)->Unit(benchmark::kMillisecond);

}  // namespace
