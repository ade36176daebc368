// The settings of a script's DBENGINE object in a program built without the database objects
// (a program that has them puts their handlers in place of these): the engine keeps the
// settings a script gives it, and every member that would reach a database fails with the
// database error (90) and kNoDatabaseEngineText.
#pragma once

#include <cstdint>
#include <string>

inline constexpr char kNoDatabaseEngineText[] = "no database engine is available in this program";

class CKVBUnavailableEngine {
 public:
  virtual ~CKVBUnavailableEngine() = default;

  std::u16string driverManager = u"odbc32.dll";
  int16_t driverType = 0;  // the script constant kvdbODBC; 1 is kvdbFB
  bool unicodeSupport = true;
};
