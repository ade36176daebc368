// One open link with a data source (CONNECTION), and the database over it (DATABASE), which adds
// the catalog's table definitions and relations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/db_base.h"

namespace kvdb {

class CKVBWorkspace;

// The value of a key ("DSN=") in a connect text: the first place the key occurs, case-sensitively
// and also inside a longer key, blanks and tabs after it skipped, up to the next ";".
std::optional<std::u16string> FindConnectKey(std::u16string_view text, std::u16string_view key);

// The longest connect-text values the connection takes: a data-source name, any other value.
inline constexpr size_t kMaxDataSourceNameLength = 31;
inline constexpr size_t kMaxConnectValueLength = 255;

// What the driver tells about itself after connecting (with the defaults before).
struct DriverFacts {
  char16_t quoteChar = 0;
  char16_t catalogSeparator = 0;
  int16_t catalogLocation = 1;
  int16_t identifierCase = 3;
  int16_t quotedIdentifierCase = 3;
  uint32_t catalogUsage = 0;
  uint32_t schemaUsage = 0;
  int16_t maxIdentifierLength = 256;
  int16_t maxColumnNameLength = 256;
  int16_t maxCatalogNameLength = 256;
  int16_t maxSchemaNameLength = 256;
  int16_t maxTableNameLength = 256;
  int16_t maxCursorNameLength = 256;
  int16_t cursorCommitBehavior = 0;
  int16_t cursorRollbackBehavior = 0;
  uint32_t scrollLockOptions = 0;
  uint32_t fetchDirections = 0;
  uint32_t positionedOperations = 0;
  uint32_t positionedStatements = 0;
};

class CKVBBaseConnect : public CKVBBase {
 public:
  static constexpr int32_t kFlagOption = 0x2;

  CKVBBaseConnect(CKVBWorkspace* workspace, std::u16string_view name, bool option, bool readOnly,
                  std::u16string_view connect);
  ~CKVBBaseConnect() override;

  CKVBEngine* GetEngine() override;
  CKVBBaseConnect* GetConnection() override { return this; }
  int32_t GetDriverKind() override;
  std::u16string GetUserName() override;
  SqlHandle GetConnectionHandle() override { return m_dbc; }
  bool IsConnected(bool viaHolder) override;
  void DropFromDatabase() override { Disconnect(); }
  int32_t Kind() const override { return kObjConnectBase; }
  int32_t FillCollection(int32_t kind) override;
  void OnPropertyAppended(const CKVBProperty& property) override;
  std::optional<std::u16string> QuoteIdentifier(std::u16string_view name) override;
  std::optional<std::u16string> QualifiedNameForUsage(std::u16string_view name, std::u16string_view catalog,
                                                      uint32_t catalogUsage, std::u16string_view schema,
                                                      uint32_t schemaUsage) override;
  std::optional<std::u16string> QualifiedName(std::u16string_view name, std::u16string_view catalog,
                                              std::u16string_view schema) override;
  std::optional<std::u16string> TypeDeclaration(int16_t sqlType, int32_t size, int16_t scale) override;

  virtual void ReadDriverInfo();
  // 0 or a database code; 33 when the user cancelled the data-source dialog.
  virtual int32_t Connect();
  virtual void Disconnect();

  int32_t GetIsolationLevels();
  bool InTransaction();
  bool BeginTrans(int32_t isolation);
  bool CommitTrans() { return EndTransaction(0); }
  bool RollbackTrans() { return EndTransaction(1); }

  const std::u16string& ConnectText() const { return m_connect; }
  const DriverFacts& Facts() const { return m_facts; }
  CKVBCollection& QueryDefs() { return m_queryDefs; }
  CKVBCollection& Recordsets() { return m_recordsets; }
  // The name options the name routines add for one call.
  int32_t& NameOptions() { return m_nameOptions; }

  // The data-source dialog of an empty connect text: the data sources to offer, and the connect
  // text chosen, or nothing when the user cancelled. Null puts back the one that asks through the
  // script's user-interface host.
  using DataSourceChooser = std::optional<std::u16string> (*)(const std::vector<std::u16string>& sources);
  static void SetDataSourceChooser(DataSourceChooser chooser);

 protected:
  void ReleaseChildren() override;

 private:
  int32_t ConnectOdbc(CKVBEngine& engine, CKVBWorkspace& workspace);
  bool EndTransaction(int16_t completion);
  bool AutoCommitOn();
  std::vector<std::u16string> ListDataSources();

  std::u16string m_connect;
  std::u16string m_driverUser;
  CKVBCollection m_queryDefs;
  CKVBCollection m_recordsets;
  SqlHandle m_dbc = nullptr;
  DriverFacts m_facts;
  int32_t m_nameOptions = 0;
};

class CKVBConnection : public CKVBBaseConnect {
 public:
  using CKVBBaseConnect::CKVBBaseConnect;
  int32_t Kind() const override { return kObjConnection; }
};

class CKVBDatabase : public CKVBBaseConnect {
 public:
  CKVBDatabase(CKVBWorkspace* workspace, std::u16string_view name, bool option, bool readOnly,
               std::u16string_view connect);
  ~CKVBDatabase() override;
  int32_t Kind() const override { return kObjDatabase; }
  int32_t FillCollection(int32_t kind) override;
  void OnPropertyAppended(const CKVBProperty& property) override;
  void Disconnect() override;

  CKVBCollection& TableDefs() { return m_tableDefs; }
  CKVBCollection& Relations() { return m_relations; }

 protected:
  void ReleaseChildren() override;

 private:
  CKVBCollection m_tableDefs;
  CKVBCollection m_relations;
};

}  // namespace kvdb
