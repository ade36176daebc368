// The root of a script's database objects (DBENGINE) and its workspaces. The engine chooses and
// owns the back end, loaded at the first connection of any of its workspaces, and keeps the
// back end's diagnostic records; a workspace keeps the login settings its connections use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "database/db_base.h"
#include "database/odbc/odbc_api.h"
#include "database/odbc/odbc_host.h"

namespace kvdb {

class CKVBConnection;
class CKVBDatabase;

class CKVBEngine : public CKVBBase, public OdbcApiHost {
 public:
  CKVBEngine();
  ~CKVBEngine() override;

  CKVBEngine* GetEngine() override { return this; }
  CKVBOdbcApi* GetOdbcApi() override;
  int32_t GetDriverType() override { return PropertyValue(u"DriverType").AsLong(); }
  bool IsUnicode() override { return PropertyValue(u"UnicodeSupport").AsBool(); }
  SqlHandle GetEnvironmentHandle() override { return m_currentEnvironment; }
  SqlHandle GetConnectionHandle() override { return m_currentConnection; }
  void AddError(CKVBError* error) override;
  int32_t ErrorCount() override { return static_cast<int32_t>(m_errors.size()); }
  CKVBError* ErrorAt(int32_t index) override;
  int32_t Kind() const override { return kObjEngine; }
  void OnPropertyAppended(const CKVBProperty& property) override;

  // OdbcApiHost
  std::u16string DriverManagerName() override { return PropertyValue(u"DriverManager").AsString(); }
  bool UnicodeSupport() override { return IsUnicode(); }
  void SetUnicodeSupport(bool on) override { SetProperty(u"UnicodeSupport", CKVBValue(on)); }
  SqlHandle CurrentEnvironment() override { return m_currentEnvironment; }
  void SetCurrentEnvironment(SqlHandle environment) override { m_currentEnvironment = environment; }
  SqlHandle CurrentConnection() override { return m_currentConnection; }
  void SetCurrentConnection(SqlHandle connection) { m_currentConnection = connection; }

  // Creates and binds the back end once; 0, or 5 for an unknown driver type, or Bind's code.
  int32_t InitDriverLibrary();
  bool IsDriverLoaded() const { return m_odbc != nullptr && m_odbc->IsLoaded(); }
  CKVBCollection& Workspaces() { return m_workspaces; }
  // Raises on failure.
  CKVBWorkspace* CreateWorkspace(std::u16string_view name, std::u16string_view user, std::u16string_view password);

  // Chooses a driver-manager library when the setting is empty; empty when the user cancels. Null
  // puts back the one that asks through the script's user-interface host.
  using LibraryChooser = std::u16string (*)();
  static void SetLibraryChooser(LibraryChooser chooser);

 protected:
  void ReleaseChildren() override;

 private:
  CKVBCollection m_workspaces;
  std::unique_ptr<CKVBOdbcApi> m_odbc;
  SqlHandle m_currentEnvironment = nullptr;
  SqlHandle m_currentConnection = nullptr;
  std::vector<std::unique_ptr<CKVBError>> m_errors;
};

class CKVBWorkspace : public CKVBBase {
 public:
  CKVBWorkspace(CKVBEngine* engine, std::u16string_view name, std::u16string_view user,
                std::u16string_view password);
  ~CKVBWorkspace() override;

  CKVBEngine* GetEngine() override;
  CKVBWorkspace* GetWorkspace() override { return this; }
  std::u16string GetUserName() override { return PropertyValue(u"UserName").AsString(); }
  SqlHandle GetEnvironmentHandle() override { return m_environment; }
  void DropFromDatabase() override { Close(); }
  int32_t Kind() const override { return kObjWorkspace; }
  void OnPropertyAppended(const CKVBProperty& property) override;

  std::u16string GetPassword() const { return PropertyValue(u"Password").AsString(); }
  int32_t GetLoginTimeout() const { return PropertyValue(u"LoginTimeout").AsLong(); }
  int32_t GetQueryTimeout() const { return PropertyValue(u"QueryTimeout").AsLong(); }
  SqlHandle& EnvironmentHandle() { return m_environment; }

  CKVBCollection& Connections() { return m_connections; }
  CKVBCollection& Databases() { return m_databases; }
  // Both raise on failure; null when the user cancelled the data-source dialog.
  CKVBConnection* OpenConnection(std::u16string_view name, bool option, bool readOnly, std::u16string_view connect);
  CKVBDatabase* OpenDatabase(std::u16string_view name, bool option, bool readOnly, std::u16string_view connect);
  void BeginTrans();
  // Raise 30 / 31 at the first failure.
  void CommitTrans();
  void RollbackTrans();
  void Close();

 protected:
  void ReleaseChildren() override;

 private:
  CKVBCollection m_connections;
  CKVBCollection m_databases;
  SqlHandle m_environment = nullptr;
};

}  // namespace kvdb
