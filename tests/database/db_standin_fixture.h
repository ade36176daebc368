// The recording stand-in driver manager as the database tests drive it: its script functions,
// bound from the same loaded library the engine binds, and a fixture with an engine over it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "database/db_engine.h"
#include "platform/dynamic_library.h"
#include "platform/text_encoding.h"
#include "script/class_registry.h"

namespace {

using namespace kvdb;

// The stand-in's script, reached through the same loaded library the engine binds.
struct StandInControl {
  explicit StandInControl(const char* path) : path(kvplatform::Utf8ToUtf16String(path)) {
    library = kvplatform::LoadLibraryByPath(this->path);
    auto bind = [&](auto& function, std::u16string_view name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
          kvplatform::GetProcAddressByWideName(library, name));
    };
    bind(reset, u"StandInReset");
    bind(log, u"StandInLog");
    bind(clearLog, u"StandInClearLog");
    bind(setResult, u"StandInSetResult");
    bind(setRaises, u"StandInSetRaises");
    bind(setInfoText, u"StandInSetInfoText");
    bind(setInfoNumber, u"StandInSetInfoNumber");
    bind(setDiag, u"StandInSetDiag");
    bind(setRows, u"StandInSetRows");
    bind(setTypeRows, u"StandInSetTypeRows");
    bind(addSource, u"StandInAddSource");
    bind(setColumnTypes, u"StandInSetColumnTypes");
    bind(setRowCount, u"StandInSetRowCount");
    bind(queueRows, u"StandInQueueRows");
    bind(setOutputValue, u"StandInSetOutputValue");
  }
  ~StandInControl() { kvplatform::FreeLibraryHandle(library); }

  // The facts a SQLite-like driver answers with.
  void DriverFacts() {
    setInfoText(47, "ann");
    setInfoNumber(46, 2, 2);      // transactions
    setInfoNumber(72, 15, 4);     // isolation levels
    setInfoText(25, "N");         // not read-only
    setInfoText(77, "03.00");
    setInfoNumber(9, 1, 2);
    setInfoNumber(15, 1, 2);
    setInfoText(29, "\"");
    setInfoText(6, "libsqlite3odbc.so");
  }

  std::u16string path;
  kvplatform::LibraryHandle library = nullptr;
  void (*reset)() = nullptr;
  const char* (*log)() = nullptr;
  void (*clearLog)() = nullptr;
  void (*setResult)(const char*, int) = nullptr;
  void (*setRaises)(const char*) = nullptr;
  void (*setInfoText)(int, const char*) = nullptr;
  void (*setInfoNumber)(int, uint32_t, int) = nullptr;
  void (*setDiag)(const char*, const char*, int) = nullptr;
  void (*setRows)(const char*) = nullptr;
  void (*setTypeRows)(int, const char*) = nullptr;
  void (*addSource)(const char*) = nullptr;
  void (*setColumnTypes)(const char*) = nullptr;
  void (*setRowCount)(int) = nullptr;
  void (*queueRows)(const char*) = nullptr;
  void (*setOutputValue)(int) = nullptr;
};

class DbStandInTest : public ::testing::Test {
 protected:
  explicit DbStandInTest(const char* path = KV_ODBC_STANDIN_WIDE) : standIn(path) {
    standIn.reset();
    standIn.DriverFacts();
    engine.SetProperty(u"DriverManager", CKVBValue(std::u16string_view(standIn.path)));
    workspace = engine.CreateWorkspace(u"w", u"wsuser", u"wspass");
  }

  // The lines the stand-in recorded since the last look, without the driver-facts queries.
  std::string TakeLog() {
    std::string text = standIn.log();
    standIn.clearLog();
    return text;
  }

  std::string RaisedBy(auto action) {
    try {
      action();
    } catch (const CBException& exception) {
      return exception.text;
    }
    return "(nothing raised)";
  }

  StandInControl standIn;
  CKVBEngine engine;
  CKVBWorkspace* workspace = nullptr;
};

}  // namespace
