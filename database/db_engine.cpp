/*
 * Holds the top of the database object tree: an engine owns the workspaces and the ODBC back end,
 * and a workspace owns its connections, databases and environment handle. To open a source, the
 * workspace adds a new object to a collection and calls Connect, which has the engine load the
 * driver library on first use. Inherited properties travel the same way down, level by level,
 * through AppendPropertyToObject and OnPropertyAppended. Teardown runs from the leaves up, because
 * freeing a handle needs the back end.
 */
#include "database/db_engine.h"

#include "database/db_choosers.h"
#include "database/db_connection.h"

namespace kvdb {

namespace {

CKVBEngine::LibraryChooser gDbLibraryChooser = &ChooseDriverLibraryThroughHost;

// Copies an inherited property into every element of a collection through its own PROPERTIES.
void DbInheritInto(CKVBCollection& collection, const CKVBProperty& property);

}  // namespace

void AppendPropertyToObject(CKVBBase& object, const CKVBProperty& property);

namespace {

void DbInheritInto(CKVBCollection& collection, const CKVBProperty& property) {
  for (CKVBBase* element : collection.Committed()) AppendPropertyToObject(*element, property);
}

}  // namespace

// APPEND of PROPERTIES: a copy of the property joins the object, and an inherited one goes on
// down the tree.
void AppendPropertyToObject(CKVBBase& object, const CKVBProperty& property) {
  auto* copy = new CKVBProperty(property.GetName(), property.Value(), property.Inherit(), property.Writable());
  // Once added, the copy belongs to the object's PROPERTIES; a refused one is deleted here. A
  // refusal also stops the descent, so the objects below do not get the property from this one.
  if (object.Properties().Add(copy, true) != kDbOk) {
    delete copy;
    return;
  }
  if (copy->Inherit()) object.OnPropertyAppended(*copy);
}

void CKVBEngine::SetLibraryChooser(LibraryChooser chooser) {
  gDbLibraryChooser = chooser != nullptr ? chooser : &ChooseDriverLibraryThroughHost;
}

CKVBEngine::CKVBEngine() : CKVBBase(nullptr), m_workspaces(this, kObjWorkspace, true) {
  SetProperty(u"UnicodeSupport", CKVBValue(true));
  SetProperty(u"DriverType", CKVBValue(int32_t{0}, true));
  SetProperty(u"DriverManager", CKVBValue(std::u16string_view(kDefaultDriverManager)));
}

CKVBEngine::~CKVBEngine() { ReleaseChildren(); }

void CKVBEngine::ReleaseChildren() {
  // The workspaces free their handles through the back end, which goes last.
  m_workspaces.Clear();
  m_errors.clear();
  m_odbc.reset();
}

// Null also covers the time inside InitDriverLibrary when m_odbc exists but is not loaded yet.
CKVBOdbcApi* CKVBEngine::GetOdbcApi() {
  if (GetDriverType() != 0 || m_odbc == nullptr || !m_odbc->IsLoaded()) return nullptr;
  return m_odbc.get();
}

void CKVBEngine::AddError(CKVBError* error) {
  if (error != nullptr) m_errors.emplace_back(error);
}

CKVBError* CKVBEngine::ErrorAt(int32_t index) {
  if (index < 0 || index >= ErrorCount()) return nullptr;
  return m_errors[static_cast<size_t>(index)].get();
}

void CKVBEngine::OnPropertyAppended(const CKVBProperty& property) { DbInheritInto(m_workspaces, property); }

// Later calls return at once while a back end exists. A failed Bind must therefore reset m_odbc,
// or the next call would report success without a loaded library.
int32_t CKVBEngine::InitDriverLibrary() {
  if (m_odbc != nullptr) return kDbOk;
  // The FrontBase client is not built: its type makes no back end, as any unknown type.
  if (GetDriverType() != 0) return kDbCantCreate;
  m_odbc = std::make_unique<CKVBOdbcApi>(this);
  // The choice is stored as the property, so a retry after a failed Bind asks again only if the
  // name is still empty.
  if (DriverManagerName().empty()) {
    const std::u16string chosen = gDbLibraryChooser();
    SetProperty(u"DriverManager", CKVBValue(std::u16string_view(chosen)));
  }
  const int32_t code = m_odbc->Bind();
  if (code != kDbOk) m_odbc.reset();
  return code;
}

CKVBWorkspace* CKVBEngine::CreateWorkspace(std::u16string_view name, std::u16string_view user,
                                           std::u16string_view password) {
  auto* workspace = new CKVBWorkspace(this, name, user, password);
  const int32_t code = m_workspaces.Add(workspace, true);
  // Until Add succeeds the workspace is owned here, so it is deleted before RaiseDbError, which
  // does not return.
  if (code != kDbOk) {
    delete workspace;
    RaiseDbError(code);
  }
  return workspace;
}

CKVBWorkspace::CKVBWorkspace(CKVBEngine* engine, std::u16string_view name, std::u16string_view user,
                             std::u16string_view password)
    : CKVBBase(engine), m_connections(this, kObjConnection, true), m_databases(this, kObjDatabase, true) {
  // User name, password and login timeout are what ConnectOdbc falls back on when the connect text
  // lacks UID=, PWD= or LOGINTIMEOUT=.
  SetProperty(u"Name", CKVBValue(name));
  SetProperty(u"UserName", CKVBValue(user));
  SetProperty(u"Password", CKVBValue(password));
  SetProperty(u"LoginTimeout", CKVBValue(int32_t{15}, true));
  SetProperty(u"QueryTimeout", CKVBValue(int32_t{15}, true));
}

CKVBWorkspace::~CKVBWorkspace() { ReleaseChildren(); }

void CKVBWorkspace::ReleaseChildren() {
  // ODBC frees an environment only when no connection handles remain in it, so the children go
  // first.
  m_databases.Clear();
  m_connections.Clear();
  if (m_environment != nullptr) {
    if (CKVBOdbcApi* api = GetOdbcApi()) api->FreeHandle(1, m_environment);
    m_environment = nullptr;
    if (CKVBEngine* engine = CKVBBase::GetEngine()) engine->SetCurrentEnvironment(nullptr);
  }
}

// Asking a workspace for the engine also selects its environment, which is null until the first
// connection has made one.
CKVBEngine* CKVBWorkspace::GetEngine() {
  CKVBEngine* engine = CKVBBase::GetEngine();
  if (engine != nullptr) engine->SetCurrentEnvironment(m_environment);
  return engine;
}

void CKVBWorkspace::OnPropertyAppended(const CKVBProperty& property) {
  DbInheritInto(m_connections, property);
  DbInheritInto(m_databases, property);
}

namespace {

template <class T>
T* DbOpenConnected(CKVBWorkspace& workspace, CKVBCollection& collection, std::u16string_view name, bool option,
                   bool readOnly, std::u16string_view connect) {
  auto* object = new T(&workspace, name, option, readOnly, connect);
  // The collection holds the object before Connect runs, so a failed login has to take it out
  // again. A cancelled dialog gives null without an error, which callers must expect; other codes
  // raise.
  const int32_t added = collection.Add(object, true);
  if (added != kDbOk) {
    delete object;
    RaiseDbError(added);
  }
  const int32_t code = object->Connect();
  if (code == kDbOk) return object;
  collection.Remove(object, true);
  if (code == kDbCancelled) return nullptr;
  RaiseDbError(code);
}

}  // namespace

CKVBConnection* CKVBWorkspace::OpenConnection(std::u16string_view name, bool option, bool readOnly,
                                              std::u16string_view connect) {
  return DbOpenConnected<CKVBConnection>(*this, m_connections, name, option, readOnly, connect);
}

CKVBDatabase* CKVBWorkspace::OpenDatabase(std::u16string_view name, bool option, bool readOnly,
                                          std::u16string_view connect) {
  return DbOpenConnected<CKVBDatabase>(*this, m_databases, name, option, readOnly, connect);
}

namespace {

// Databases go before connections, and a raise ends the walk. With three open transactions and a
// commit that fails at the second, the first is already committed and the third is still open.
template <class F>
void DbEachSource(CKVBWorkspace& workspace, F each) {
  // A step may raise: walk copies, the lists stay as they are.
  const std::vector<CKVBBase*> databases = workspace.Databases().Committed();
  const std::vector<CKVBBase*> connections = workspace.Connections().Committed();
  for (CKVBBase* object : databases) each(static_cast<CKVBBaseConnect&>(*object));
  for (CKVBBase* object : connections) each(static_cast<CKVBBaseConnect&>(*object));
}

}  // namespace

void CKVBWorkspace::BeginTrans() {
  // 0 keeps the isolation level in force. The result is not looked at: a source without
  // transaction support stays in auto-commit mode, and the InTransaction test in CommitTrans and
  // RollbackTrans passes over it.
  DbEachSource(*this, [](CKVBBaseConnect& source) { source.BeginTrans(0); });
}

void CKVBWorkspace::CommitTrans() {
  DbEachSource(*this, [](CKVBBaseConnect& source) {
    if (source.InTransaction() && !source.CommitTrans()) RaiseDbError(kDbCantCommit);
  });
}

void CKVBWorkspace::RollbackTrans() {
  DbEachSource(*this, [](CKVBBaseConnect& source) {
    if (source.InTransaction() && !source.RollbackTrans()) RaiseDbError(kDbCantRollback);
  });
}

void CKVBWorkspace::Close() {
  if (m_databases.Count() == 0 && m_connections.Count() == 0) return;
  m_databases.Clear();
  m_connections.Clear();
  CKVBEngine* engine = CKVBBase::GetEngine();
  if (engine == nullptr) return;
  CKVBCollection& workspaces = engine->Workspaces();
  // Both calls pass false because this object has to survive its own removal. The environment
  // handle is kept, and the next connection opened here uses it again.
  if (workspaces.Remove(this, false) >= 0) workspaces.Add(this, false);
}

}  // namespace kvdb
