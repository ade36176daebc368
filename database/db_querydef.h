// Stored procedures (QUERYDEF) and their parameters (PARAMETER): the call text that runs one
// with its parameters bound, and the DDL that creates and drops it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "database/db_tabledef.h"

namespace kvdb {

class CKVBBaseConnect;
class CKVBQueryDef;

// Parameter directions (the ODBC procedure-column types).
enum ParameterDirection : int16_t {
  kParamUnknown = 0,
  kParamInput = 1,
  kParamInputOutput = 2,
  kParamResultColumn = 3,
  kParamOutput = 4,
  kParamReturnValue = 5,
};

class CKVBParameter : public CKVBBase {
 public:
  CKVBParameter(CKVBQueryDef* queryDef, std::u16string_view name, int16_t direction, int16_t type, int32_t size,
                int16_t scale);
  ~CKVBParameter() override;

  int32_t Kind() const override { return kObjParameter; }
  int16_t Direction() const { return PropertyValue(u"Description").AsShort(); }
  int16_t GetType() const { return PropertyValue(u"Type").AsShort(); }
  int32_t GetSize() const { return PropertyValue(u"Size").AsLong(); }
  CKVBValue& Value() { return m_value; }
  // Setting the value of a bound parameter converts into the bound kind.
  void SetValue(const CKVBValue& value);
  // Binds the parameter as number position+1 of the statement; false when it cannot be bound.
  bool Bind(SqlHandle statement, uint16_t position);

 private:
  CKVBValue m_value;
  int64_t m_indicator = 0;
};

class CKVBQueryDef : public CKVBBaseDef {
 public:
  CKVBQueryDef(CKVBBaseConnect* connection, std::u16string_view name, std::u16string_view sql);
  ~CKVBQueryDef() override;

  int32_t Kind() const override { return kObjQueryDef; }
  int32_t CreateInDatabase() override;  // CREATE PROC
  void DropFromDatabase() override;     // DROP PROC
  int32_t BeforeExecute(SqlHandle statement) override;
  void OnPropertyAppended(const CKVBProperty& property) override;
  // The call escape: "{?=CALL name(?, ?)}"; empty when a parameter makes it impossible.
  std::u16string GetOpenSQL() override;

  // Runs the procedure on the statement with its parameters bound; 0 or a database code.
  int32_t Run(SqlHandle statement);
  CKVBCollection& Parameters() { return m_parameters; }
  // The procedure's parameters from the catalog, replacing the committed ones; 0 or a code.
  int32_t LoadParameters();
  // Raises on failure.
  CKVBParameter* CreateParameter(std::u16string_view name, int16_t direction, int16_t type, int32_t size,
                                 int16_t scale);

 protected:
  void ReleaseChildren() override;

 private:
  std::u16string ProcedureName();

  bool m_bindPending = false;
  CKVBCollection m_parameters;
};

// The data source's stored procedures as committed query definitions with their parameters,
// replacing the committed ones (those a script made and has not appended stay); 0 or a code.
int32_t ReadQueryDefs(CKVBBaseConnect& connection);

}  // namespace kvdb
