/*
 * Gives the wizard tables, fields and a SELECT from either an ODBC database or a text file's
 * header line. OpenOdbc or OpenFile must come first, as each sets the kind of source that the
 * later calls go by. The workspace and database are looked up by name in the engine on each call,
 * so no pointer to them is kept here. Database work runs inside OrgChartDatabaseStep, which turns
 * exceptions into a false result and a message.
 */
#include "wizards/orgchart/org_chart_source.h"

#include <fstream>

#include "database/db_connection.h"
#include "database/db_engine.h"
#include "database/db_errors.h"
#include "database/db_tabledef.h"
#include "platform/text_encoding.h"
#include "script/class_registry.h"

namespace {

constexpr std::u16string_view kOrgChartWorkspaceName = u"WizardWorkspace";
constexpr std::u16string_view kOrgChartDatabaseName = u"WizardDatabase";

// Runs a step of the database objects: a raised database error becomes its message.
template <class F>
bool OrgChartDatabaseStep(std::u16string* failure, F step) {
  // No exception leaves this function. A step that returns false by itself has to fill in the
  // reason itself, as nothing is added here.
  try {
    return step();
  } catch (const CBException& error) {
    if (failure != nullptr) *failure = kvplatform::Utf8ToUtf16String(error.text);
  } catch (...) {
    if (failure != nullptr) *failure = u"Unknown error";
  }
  return false;
}

std::u16string OrgChartCodeText(int32_t code) {
  const char* text = kvdb::GetDbMessage(code);
  return text != nullptr && *text != '\0' ? kvplatform::Utf8ToUtf16String(text) : u"Unknown error";
}

}  // namespace

// Constructor and destructor are defined in this file because the header only declares CKVBEngine,
// and unique_ptr needs the complete type to delete it.
KVOrgChartSource::KVOrgChartSource() : m_engine(std::make_unique<kvdb::CKVBEngine>()) {}

// Close handles its errors inside OrgChartDatabaseStep, so a database error does not escape the
// destructor.
KVOrgChartSource::~KVOrgChartSource() { Close(); }

// Creates the workspace when it is absent, whereas Database() only looks and answers null.
kvdb::CKVBWorkspace& KVOrgChartSource::Workspace() {
  auto* found = static_cast<kvdb::CKVBWorkspace*>(m_engine->Workspaces().FindByName(kOrgChartWorkspaceName));
  return found != nullptr ? *found : *m_engine->CreateWorkspace(kOrgChartWorkspaceName, u"", u"");
}

kvdb::CKVBDatabase* KVOrgChartSource::Database() {
  auto* workspace = static_cast<kvdb::CKVBWorkspace*>(m_engine->Workspaces().FindByName(kOrgChartWorkspaceName));
  if (workspace == nullptr) return nullptr;
  return static_cast<kvdb::CKVBDatabase*>(workspace->Databases().FindByName(kOrgChartDatabaseName));
}

bool KVOrgChartSource::OpenOdbc(const std::u16string& connect, std::u16string* completed, std::u16string* failure) {
  // The kind of source changes even when the connection then fails, and the columns of an earlier
  // file are gone.
  m_fileSource = false;
  m_fileColumns.clear();
  return OrgChartDatabaseStep(failure, [&] {
    kvdb::CKVBWorkspace& workspace = Workspace();
    kvdb::CKVBDatabase* database = Database();
    // The source page's Select puts the completed connect text into its edit box, so its OK
    // arrives with the same text and finds this connection again instead of connecting a second
    // time.
    if (database != nullptr && database->IsConnected(false) && database->ConnectText() == connect) {
      if (completed != nullptr) *completed = database->ConnectText();
      return true;
    }
    // The old database leaves before the new one is opened under the same name, so a lookup by
    // name finds the new one.
    if (database != nullptr) workspace.Databases().Remove(database, true);
    database = workspace.OpenDatabase(kOrgChartDatabaseName, false, true, connect);
    if (database == nullptr || !database->IsConnected(false)) {
      if (failure != nullptr) *failure = OrgChartCodeText(kvdb::kDbNotConnected);
      return false;
    }
    if (completed != nullptr) *completed = database->ConnectText();
    return true;
  });
}

bool KVOrgChartSource::OpenFile(const std::u16string& path, std::u16string* failure) {
  // Set before the file is tried: after a failed open the source is still a file, now without
  // columns, and Fields succeeds with an empty list.
  m_fileSource = true;
  m_fileColumns.clear();
  // Binary mode leaves CR bytes in place; OrgChartHeaderColumns cuts at them itself.
  std::ifstream file(kvplatform::Utf16ToUtf8String(path), std::ios::binary);
  if (!file) {
    if (failure != nullptr) *failure = path + u": cannot be opened";
    return false;
  }
  m_fileColumns = OrgChartHeaderColumns(file);
  return true;
}

bool KVOrgChartSource::Tables(std::vector<Table>* tables, std::u16string* failure) {
  // `tables` must not be null; `failure` may be. A file source answers false without a reason.
  tables->clear();
  if (m_fileSource) return false;
  return OrgChartDatabaseStep(failure, [&] {
    kvdb::CKVBDatabase* database = Database();
    if (database == nullptr) {
      if (failure != nullptr) *failure = OrgChartCodeText(kvdb::kDbNotConnected);
      return false;
    }
    const int32_t code = database->TableDefs().Refresh();
    if (code != kvdb::kDbOk) {
      if (failure != nullptr) *failure = OrgChartCodeText(code);
      return false;
    }
    int32_t& options = database->NameOptions();
    const int32_t saved = options;
    // Applies to the names shown in the list; Query builds its table text without setting this
    // flag.
    options |= kvdb::kFlagNamesUnquoted;
    for (kvdb::CKVBBase* object : database->TableDefs().Committed()) {
      auto* table = static_cast<kvdb::CKVBTableDef*>(object);
      const std::optional<std::u16string> qualified =
          database->QualifiedName(table->GetName(), table->Catalog(), table->Schema());
      // When no qualified name can be formed, the plain name stands in, so the table still appears
      // in the list.
      tables->push_back({table->GetName(), qualified.value_or(table->GetName())});
    }
    options = saved;
    return true;
  });
}

// Both callers run this inside OrgChartDatabaseStep, which catches what the database objects raise
// here. `table` is the plain name, not the qualified one.
kvdb::CKVBTableDef* KVOrgChartSource::FindTable(const std::u16string& table, std::u16string* failure) {
  kvdb::CKVBDatabase* database = Database();
  if (database == nullptr) {
    if (failure != nullptr) *failure = OrgChartCodeText(kvdb::kDbNotConnected);
    return nullptr;
  }
  const int32_t code = database->TableDefs().EnsureLoaded();
  if (code != kvdb::kDbOk) {
    if (failure != nullptr) *failure = OrgChartCodeText(code);
    return nullptr;
  }
  auto* found = static_cast<kvdb::CKVBTableDef*>(database->TableDefs().FindByName(table));
  if (found == nullptr && failure != nullptr) *failure = OrgChartCodeText(kvdb::kDbItemNotFound);
  return found;
}

bool KVOrgChartSource::Fields(const std::u16string& table, std::vector<std::u16string>* fields, std::u16string* failure) {
  fields->clear();
  // A file has no tables, so the table name is ignored.
  if (m_fileSource) {
    *fields = m_fileColumns;
    return true;
  }
  return OrgChartDatabaseStep(failure, [&] {
    kvdb::CKVBTableDef* found = FindTable(table, failure);
    if (found == nullptr) return false;
    const int32_t code = found->Fields().Refresh();
    if (code != kvdb::kDbOk) {
      if (failure != nullptr) *failure = OrgChartCodeText(code);
      return false;
    }
    for (kvdb::CKVBBase* field : found->Fields().Committed()) fields->push_back(field->GetName());
    return true;
  });
}

std::u16string KVOrgChartSource::Query(const KVOrgChartAnswers& answers) {
  if (m_fileSource || answers.source.empty() || answers.table.empty()) return {};
  std::u16string query;
  // The result is not needed: when a step fails or raises, `query` is still empty, and that is the
  // answer.
  OrgChartDatabaseStep(nullptr, [&] {
    kvdb::CKVBDatabase* database = Database();
    kvdb::CKVBTableDef* table = FindTable(answers.table, nullptr);
    if (database == nullptr || table == nullptr) return false;
    const std::optional<std::u16string> tableText =
        database->QualifiedName(table->GetName(), table->Catalog(), table->Schema());
    // A table without a qualified name passes an empty text, for which OrgChartQuery answers an
    // empty statement.
    query = OrgChartQuery(answers.columns, answers.custom, tableText.value_or(u""),
                          [database](std::u16string_view name) { return database->QuoteIdentifier(name); });
    return true;
  });
  return query;
}

void KVOrgChartSource::Close() {
  // The database is disconnected before its workspace closes, and the workspace leaves the engine
  // last. A second call finds no workspace and does nothing; a later OpenOdbc creates a new one.
  OrgChartDatabaseStep(nullptr, [&] {
    auto* workspace = static_cast<kvdb::CKVBWorkspace*>(m_engine->Workspaces().FindByName(kOrgChartWorkspaceName));
    if (workspace == nullptr) return true;
    if (kvdb::CKVBDatabase* database = Database()) database->Disconnect();
    workspace->Close();
    m_engine->Workspaces().Remove(workspace, true);
    return true;
  });
}
