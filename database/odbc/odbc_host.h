// What the ODBC back end needs of its engine: the library to load, the current handles its calls
// belong to, the wide-text switch and the list its diagnostic records go to.
#pragma once

#include <string>

#include "database/odbc/odbc_error.h"
#include "database/odbc/odbc_types.h"

namespace kvdb {

class OdbcApiHost {
 public:
  virtual ~OdbcApiHost() = default;
  virtual std::u16string DriverManagerName() = 0;
  virtual bool UnicodeSupport() = 0;
  virtual void SetUnicodeSupport(bool on) = 0;
  virtual SqlHandle CurrentEnvironment() = 0;
  virtual void SetCurrentEnvironment(SqlHandle environment) = 0;
  virtual SqlHandle CurrentConnection() = 0;
  // Takes ownership of the record.
  virtual void AddError(CKVBError* error) = 0;
};

}  // namespace kvdb
