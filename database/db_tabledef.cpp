#include "database/db_tabledef.h"

#include <cstring>
#include <string>

#include "database/db_column_set.h"
#include "database/db_connection.h"
#include "database/db_index.h"
#include "database/db_type_mapping.h"
#include "database/odbc/odbc_api.h"
#include "platform/text_encoding.h"

namespace kvdb {

namespace {

constexpr uint32_t kUsageDataManipulation = 1;
constexpr uint32_t kUsageTableDefinition = 4;

std::string TableDefNumber(int64_t value) { return std::to_string(value); }

// The table definition a field belongs to when it is one's column, else null.
CKVBTableDef* FieldTable(CKVBBase* owner) {
  return owner != nullptr && owner->Kind() == kObjTableDef ? static_cast<CKVBTableDef*>(owner) : nullptr;
}

}  // namespace

uint32_t CKVBBaseDef::CatalogUsage() {
  CKVBBaseConnect* connection = GetConnection();
  return connection != nullptr ? connection->Facts().catalogUsage : 0;
}

uint32_t CKVBBaseDef::SchemaUsage() {
  CKVBBaseConnect* connection = GetConnection();
  return connection != nullptr ? connection->Facts().schemaUsage : 0;
}

CKVBField::CKVBField(CKVBBase* parent, std::u16string_view name, int16_t type, int32_t size, int16_t scale)
    : CKVBBase(parent) {
  SetProperty(u"Name", CKVBValue(name));
  SetProperty(u"ForeignName", CKVBValue(std::u16string_view()));
  SetProperty(u"Required", CKVBValue(false));
  SetProperty(u"SourceTable", CKVBValue(std::u16string_view()), true);
  SetProperty(u"SourceField", CKVBValue(std::u16string_view()), true);
  SetProperty(u"Type", CKVBValue(type));
  SetProperty(u"Size", CKVBValue(size, true));
  SetProperty(u"Scale", CKVBValue(scale));
}

CKVBField::~CKVBField() { ReleaseChildren(); }

int32_t CKVBField::CreateInDatabase() {
  CKVBBase* parent = Parent();
  // Only a table that is in the database gets the column now; a new table's CREATE TABLE
  // takes all its fields.
  if (!IsCommittedInHolder(parent)) return kDbOk;
  if (CKVBTableDef* table = FieldTable(parent)) return table->AddColumn(*this);
  // A key of a table that is not in the database yet is made with the table.
  if (parent->Kind() == kObjIndex) {
    return IsCommittedInHolder(parent->Parent()) ? static_cast<CKVBIndex*>(parent)->Rebuild() : kDbOk;
  }
  if (parent->Kind() == kObjRelation) return static_cast<CKVBRelation*>(parent)->Rebuild();
  return 1;
}

void CKVBField::DropFromDatabase() {
  CKVBBase* owner = GetParent(true);
  if (CKVBTableDef* table = FieldTable(owner); table != nullptr && IsCommittedInHolder(table)) {
    table->DropColumn(*this);
  } else if (owner != nullptr && owner->Kind() == kObjIndex && IsCommittedInHolder(owner)) {
    static_cast<CKVBIndex*>(owner)->FieldRemoved();
  } else if (owner != nullptr && owner->Kind() == kObjRelation && IsCommittedInHolder(owner)) {
    static_cast<CKVBRelation*>(owner)->FieldRemoved();
  }
}

void CKVBField::SetText(std::u16string_view) { RaiseDbError(kDbNotApplicable); }
std::u16string CKVBField::GetText() { RaiseDbError(kDbNotApplicable); }
void CKVBField::SetLong(int32_t) { RaiseDbError(kDbNotApplicable); }
int32_t CKVBField::GetLong() { RaiseDbError(kDbNotApplicable); }
void CKVBField::SetDouble(double) { RaiseDbError(kDbNotApplicable); }
double CKVBField::GetDouble() { RaiseDbError(kDbNotApplicable); }
void CKVBField::SetBool(bool) { RaiseDbError(kDbNotApplicable); }
bool CKVBField::GetBool() { RaiseDbError(kDbNotApplicable); }
bool CKVBField::GetMoreData() { RaiseDbError(kDbNotApplicable); }

std::u16string CKVBField::GetColumnDefinition() {
  const int16_t sqlType = MapDataType(0x01, GetType(), 15);
  std::optional<std::u16string> declaration = TypeDeclaration(sqlType, GetSize(), 0);
  if (!declaration || declaration->empty()) {
    std::string text = GetDbMessage(kDbTypeNotSupported);
    text.replace(text.find("%d"), 2, TableDefNumber(GetType()));
    RaiseDbErrorText(text);
  }
  std::u16string definition = QuoteIdentifier(GetName()).value_or(std::u16string());
  definition += u" " + *declaration;
  if (IsRequired()) definition += u" NOT NULL";
  return definition;
}

CKVBTableDef::CKVBTableDef(CKVBDatabase* database, std::u16string_view name)
    : CKVBBaseDef(database, name), m_fields(this, kObjField, false), m_indexes(this, kObjIndex, false) {
  if (name.empty()) SetName(name);
}

CKVBTableDef::~CKVBTableDef() { ReleaseChildren(); }

void CKVBTableDef::ReleaseChildren() {
  m_indexes.Clear();
  m_fields.Clear();
}

std::u16string CKVBTableDef::GetOpenSQL() { return u"SELECT * FROM " + QualifiedTableName(kUsageDataManipulation); }

std::u16string CKVBTableDef::QualifiedTableName(uint32_t usage) {
  return QualifiedNameForUsage(GetName(), Catalog(), usage, Schema(), usage).value_or(std::u16string());
}

CKVBField* CKVBTableDef::CreateField(std::u16string_view name, int16_t type, int32_t size, int16_t scale) {
  auto* field = new CKVBField(this, name, type, size, scale);
  const int32_t code = m_fields.Add(field, false);
  if (code != kDbOk) {
    delete field;
    RaiseDbError(code);
  }
  return field;
}

int32_t CKVBTableDef::CreateInDatabase() {
  if (!IsConnected(true)) return kDbNotConnected;
  CKVBBase* database = GetParent(true);
  if (database == nullptr) return kDbNotConnected;
  if (m_fields.Count() == 0) return kDbNoFields;
  std::u16string columns;
  bool any = false;
  for (CKVBBase* element : m_fields.Committed()) {
    const std::u16string definition = static_cast<CKVBField*>(element)->GetColumnDefinition();
    if (!columns.empty() || any) columns += u", ";
    columns += definition;
    any = any || !definition.empty();
  }
  if (!any) return kDbNoFields;
  const std::u16string text = u"CREATE TABLE " + QualifiedTableName(kUsageTableDefinition) + u" (" + columns + u")";
  const int32_t created = ExecuteSQL(nullptr, text, nullptr);
  if (created != kDbOk) return created;
  // The keys the script gave the table before appending it.
  for (CKVBBase* element : m_indexes.Committed()) {
    auto* index = static_cast<CKVBIndex*>(element);
    const int32_t code = index->IsPrimary() ? index->AddPrimaryKey() : index->CreateIndex();
    if (code != kDbOk) return code;
  }
  return kDbOk;
}

CKVBIndex* CKVBTableDef::CreateIndex(std::u16string_view name) {
  auto* index = new CKVBIndex(this, name);
  const int32_t code = m_indexes.Add(index, false);
  if (code != kDbOk) {
    delete index;
    RaiseDbError(code);
  }
  return index;
}

void CKVBTableDef::DropFromDatabase() {
  if (!IsConnected(true)) RaiseDbError(kDbNotConnected);
  ExecuteSQL(nullptr, u"DROP TABLE " + QualifiedTableName(kUsageTableDefinition), nullptr);
}

int32_t CKVBTableDef::AddColumn(CKVBField& field) {
  if (!IsConnected(true)) return kDbNotConnected;
  const std::u16string text =
      u"ALTER TABLE " + QualifiedTableName(kUsageTableDefinition) + u" ADD " + field.GetColumnDefinition();
  return ExecuteSQL(nullptr, text, nullptr);
}

void CKVBTableDef::DropColumn(CKVBField& field) {
  if (!IsConnected(true)) return;
  const std::u16string column = QuoteIdentifier(field.GetName()).value_or(std::u16string());
  const std::u16string_view drop = GetDriverKind() == 1 ? u" DROP COLUMN " : u" DROP ";
  ExecuteSQL(nullptr, u"ALTER TABLE " + QualifiedTableName(kUsageTableDefinition) + std::u16string(drop) + column,
             nullptr);
}

int32_t CKVBTableDef::FillCollection(int32_t kind) {
  if (!IsConnected(true)) return kDbNotConnected;
  if (kind == kObjField + 1) return ReadFields();
  if (kind == kObjIndex + 1) return ReadTableIndexes(*this);
  return kDbWrongKind;
}

void AppendPropertyToObject(CKVBBase& object, const CKVBProperty& property);

void CKVBTableDef::OnPropertyAppended(const CKVBProperty& property) {
  for (CKVBBase* element : m_indexes.Committed()) AppendPropertyToObject(*element, property);
  for (CKVBBase* element : m_fields.Committed()) AppendPropertyToObject(*element, property);
}

int32_t CKVBTableDef::ReadFields() {
  // The catalog's columns replace the committed fields; fields the script made and has not
  // appended yet stay.
  m_fields.ClearCommitted();
  CKVBOdbcApi* api = GetOdbcApi();
  if (api == nullptr) return kDbNoDriverLibrary;
  SqlHandle statement = AllocStatement();
  if (statement == nullptr) return kDbOdbc;
  const std::u16string catalog = CatalogUsage() != 0 ? Catalog() : std::u16string();
  const std::u16string schema = SchemaUsage() != 0 ? Schema() : std::u16string();
  const std::u16string name = GetName();
  GetEngine();
  if (!SqlSucceeded(api->Columns(statement, catalog.empty() ? std::u16string_view() : std::u16string_view(catalog),
                                 schema.empty() ? std::u16string_view() : std::u16string_view(schema), name,
                                 std::u16string_view()))) {
    FreeStatement(statement, true);
    return kDbOdbc;
  }
  // TABLE_CAT, TABLE_SCHEM, TABLE_NAME, COLUMN_NAME, DATA_TYPE, BUFFER_LENGTH, DECIMAL_DIGITS, NULLABLE.
  constexpr uint16_t kColumnsColumns[] = {1, 2, 3, 4, 5, 8, 9, 11};
  KVBColumnSet set;
  bool more = set.Bind(*this, statement, kColumnsColumns) && set.Count() == 8;
  while (more) {
    set.ClearBuffers();
    GetEngine();
    if (!SqlSucceeded(api->Fetch(statement))) break;
    const std::optional<std::u16string> columnName = set.Text(3);
    const std::optional<std::u16string> tableName = set.Text(2);
    if (!columnName || !tableName) break;
    auto* field = new CKVBField(this, *columnName, MapDataType(0x10, static_cast<int16_t>(set.Number(4)), 15),
                                static_cast<int32_t>(set.Number(5)), static_cast<int16_t>(set.Number(6)));
    const std::u16string source =
        QualifiedName(*tableName, set.Text(0).value_or(std::u16string()), set.Text(1).value_or(std::u16string()))
            .value_or(std::u16string());
    field->SetProperty(u"SourceTable", CKVBValue(source), true);
    std::u16string sourceField = source;
    if (!sourceField.empty()) sourceField += u".";
    sourceField += QuoteIdentifier(*columnName).value_or(std::u16string());
    field->SetProperty(u"SourceField", CKVBValue(sourceField), true);
    field->SetProperty(u"Required", CKVBValue(!set.IsNull(7) && set.Number(7) == 0));
    if (m_fields.Add(field, true) != kDbOk) delete field;
  }
  FreeStatement(statement, true);
  return kDbOk;
}

int32_t ReadTableDefs(CKVBDatabase& database, CKVBCollection& tableDefs) {
  // The catalog's tables replace the committed definitions; ones the script made and has not
  // appended yet stay.
  tableDefs.ClearCommitted();
  CKVBOdbcApi* api = database.GetOdbcApi();
  if (api == nullptr) return kDbNoDriverLibrary;
  SqlHandle statement = database.AllocStatement();
  if (statement == nullptr) return kDbOdbc;
  database.GetEngine();
  if (!SqlSucceeded(api->Tables(statement, std::u16string_view(), std::u16string_view(), std::u16string_view(),
                                u"TABLE"))) {
    database.FreeStatement(statement, true);
    return kDbOdbc;
  }
  // TABLE_CAT, TABLE_SCHEM, TABLE_NAME.
  constexpr uint16_t kTablesColumns[] = {1, 2, 3};
  KVBColumnSet set;
  bool more = set.Bind(database, statement, kTablesColumns) && set.Count() == 3;
  while (more) {
    set.ClearBuffers();
    database.GetEngine();
    if (!SqlSucceeded(api->Fetch(statement))) break;
    const std::optional<std::u16string> name = set.Text(2);
    if (!name) break;
    auto* table = new CKVBTableDef(&database, *name);
    table->SetCatalog(set.Text(0).value_or(std::u16string()));
    table->SetSchema(set.Text(1).value_or(std::u16string()));
    if (tableDefs.Add(table, true) != kDbOk) {
      delete table;
      more = false;
    }
  }
  database.FreeStatement(statement, true);
  return kDbOk;
}

}  // namespace kvdb
