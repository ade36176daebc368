/*
 * Fills the index list of a table and the relation list of a database from the ODBC catalog, and
 * writes the DDL that makes or drops those keys. The readers clear the committed list first, then
 * turn the catalog's rows, one for each key column, into an object with one field per column. The
 * objects build their SQL from their committed fields and properties, so these must be up to date
 * before a create call. Dropping works by name, and an index must still be committed in its
 * table's list at that moment. Internal steps answer a code, while the members that scripts reach
 * may raise it.
 */
#include "database/db_index.h"

#include <vector>

#include "database/db_column_set.h"
#include "database/db_connection.h"
#include "database/odbc/odbc_api.h"
#include "database/db_tabledef.h"
#include "platform/text_encoding.h"

namespace kvdb {

namespace {

constexpr uint32_t kIndexUsageTableDefinition = 4;
constexpr uint32_t kIndexUsageIndexDefinition = 8;

// Gives each committed field its own copy of a property appended to the index or relation. The
// field's collection keeps the copy when Add answers kDbOk; a refused copy still belongs to this
// function and is deleted.
void IndexCopyProperty(CKVBCollection& fields, const CKVBProperty& property) {
  for (CKVBBase* field : fields.Committed()) {
    auto* copy = new CKVBProperty(property.GetName(), property.Value(), property.Inherit(), property.Writable());
    if (field->Properties().Add(copy, true) != kDbOk) delete copy;
  }
}

CKVBField* IndexNewField(CKVBBase* owner, CKVBCollection& fields, std::u16string_view name) {
  auto* field = new CKVBField(owner, name, 0, 0, 0);
  // The false puts the field on the pending list, where it takes no part in the DDL until it is
  // committed. When Add refuses it, the field is deleted before RaiseDbError, which throws and
  // does not come back.
  const int32_t code = fields.Add(field, false);
  if (code != kDbOk) {
    delete field;
    RaiseDbError(code);
  }
  return field;
}

// Reads the rows of a key catalog result whose bound columns are, by position, 0 catalog,
// 1 schema, 2 table, 3 key name and 4 column (5 and on as the caller binds them); each row's
// column joins the index of its name, made when new. rowFilter skips a row (true: skip).
template <class Filter, class OnIndex>
void IndexReadKeyRows(CKVBTableDef& table, CKVBOdbcApi& api, SqlHandle statement, KVBColumnSet& set,
                      Filter rowFilter, OnIndex onIndex) {
  CKVBCollection& indexes = table.Indexes();
  for (;;) {
    set.ClearBuffers();
    // Leaves the loop at the first fetch that does not succeed, which includes ODBC's "no data"
    // answer after the last row.
    if (!SqlSucceeded(api.Fetch(statement))) break;
    if (rowFilter(set)) continue;
    const std::optional<std::u16string> keyName = set.Text(3);
    const std::optional<std::u16string> column = set.Text(4);
    if (!keyName || !column || column->empty()) continue;
    // A key name that is present but empty becomes "PrimaryKey"; a row whose key name is null was
    // skipped above.
    const std::u16string name = keyName->empty() ? u"PrimaryKey" : *keyName;
    // The lookup by name is what gathers the columns of one key. Rows (IX, A) and (IX, B) give one
    // index IX with two fields: the first row makes it, the second finds it.
    auto* index = static_cast<CKVBIndex*>(indexes.FindByName(name));
    if (index == nullptr) {
      index = new CKVBIndex(&table, name);
      if (indexes.Add(index, true) != kDbOk) {
        delete index;
        continue;
      }
    }
    onIndex(*index, set);
    auto* field = new CKVBField(index, *column, 0, 0, 0);
    const std::u16string source = table.QualifiedName(set.Text(2).value_or(table.GetName()),
                                                      set.Text(0).value_or(std::u16string()),
                                                      set.Text(1).value_or(std::u16string()))
                                      .value_or(std::u16string());
    field->SetProperty(u"SourceTable", CKVBValue(source), true);
    std::u16string sourceField = source;
    // The dot is added when there is a table name to put before it; with an empty source,
    // SourceField is the quoted column alone.
    if (!sourceField.empty()) sourceField += u".";
    sourceField += table.QuoteIdentifier(*column).value_or(*column);
    field->SetProperty(u"SourceField", CKVBValue(sourceField), true);
    if (index->Fields().Add(field, true) != kDbOk) delete field;
  }
}

}  // namespace

int32_t ReadTableIndexes(CKVBTableDef& table) {
  // Cleared before anything can fail, so a caller that gets an error code finds no committed
  // indexes rather than outdated ones.
  table.Indexes().ClearCommitted();
  CKVBOdbcApi* api = table.GetOdbcApi();
  if (api == nullptr) return kDbNoDriverLibrary;
  const std::u16string catalog = table.CatalogUsage() != 0 ? table.Catalog() : std::u16string();
  const std::u16string schema = table.SchemaUsage() != 0 ? table.Schema() : std::u16string();
  // A default view has a null data pointer, unlike a view of an empty string. ODBC tells the two
  // apart: an empty catalog or schema name asks for tables that have none, while a null one sets
  // no such condition.
  const std::u16string_view catalogView = catalog.empty() ? std::u16string_view() : std::u16string_view(catalog);
  const std::u16string_view schemaView = schema.empty() ? std::u16string_view() : std::u16string_view(schema);
  const std::u16string name = table.GetName();

  SqlHandle statement = table.AllocStatement();
  if (statement == nullptr) return kDbOdbc;
  // TABLE_CAT, TABLE_SCHEM, TABLE_NAME, PK_NAME, COLUMN_NAME.
  constexpr uint16_t kPrimaryKeyColumns[] = {1, 2, 3, 6, 4};
  // Neither catalog call is required to succeed: when the driver refuses this one, the statistics
  // below are still read, and the function answers kDbOk.
  if (SqlSucceeded(api->PrimaryKeys(statement, catalogView, schemaView, name))) {
    KVBColumnSet set;
    // Positions in the set follow the array and not the result: Text(3) is the array's fourth
    // entry, result column 6, PK_NAME. The count is checked because the row reader relies on all
    // five positions.
    if (set.Bind(table, statement, kPrimaryKeyColumns) && set.Count() == 5) {
      IndexReadKeyRows(
          table, *api, statement, set, [](KVBColumnSet&) { return false; },
          [](CKVBIndex& index, KVBColumnSet&) {
            index.SetProperty(u"Primary", CKVBValue(true));
            index.SetProperty(u"Unique", CKVBValue(true));
          });
    }
  }
  // The false keeps the statement handle for the Statistics call below; the last call passes true
  // because the handle is no longer needed. The column set has already gone out of scope at both
  // points.
  table.FreeStatement(statement, false);
  // TABLE_CAT, TABLE_SCHEM, TABLE_NAME, INDEX_NAME, COLUMN_NAME, INDEX_QUALIFIER, TYPE, NON_UNIQUE.
  constexpr uint16_t kStatisticsColumns[] = {1, 2, 3, 6, 9, 5, 7, 4};
  constexpr uint16_t kIndexAll = 1;
  constexpr uint16_t kEnsure = 1;
  if (SqlSucceeded(api->Statistics(statement, catalogView, schemaView, name, kIndexAll, kEnsure))) {
    KVBColumnSet set;
    if (set.Bind(table, statement, kStatisticsColumns) && set.Count() == 8) {
      IndexReadKeyRows(
          table, *api, statement, set, [](KVBColumnSet& row) { return row.Number(6) == 0; },
          [](CKVBIndex& index, KVBColumnSet& row) {
            // Unique is set to true but never back to false here, so an index already marked by
            // the primary key pass keeps its mark.
            if (row.Number(7) == 0) index.SetProperty(u"Unique", CKVBValue(true));
            // DropIndex puts this qualifier before the index name in place of the table name.
            if (const std::optional<std::u16string> qualifier = row.Text(5)) index.SetQualifier(*qualifier);
          });
    }
  }
  table.FreeStatement(statement, true);
  return kDbOk;
}

int32_t ReadRelations(CKVBDatabase& database) {
  CKVBCollection& relations = database.Relations();
  relations.ClearCommitted();
  if (!database.IsConnected(false)) return kDbNotConnected;
  constexpr uint16_t kFunctionForeignKeys = 60;
  if (!database.SupportsFunction(kFunctionForeignKeys)) return kDbNotSupported;
  CKVBOdbcApi* api = database.GetOdbcApi();
  SqlHandle statement = database.AllocStatement();
  if (api == nullptr || statement == nullptr) return kDbOdbc;
  struct TableName {
    std::u16string catalog, schema, name;
  };
  // The whole table list is read before any foreign key is asked for, because both use the same
  // statement and the next call needs the previous result closed.
  std::vector<TableName> tables;
  if (!SqlSucceeded(api->Tables(statement, std::u16string_view(), std::u16string_view(), std::u16string_view(),
                                u"TABLE"))) {
    database.FreeStatement(statement, true);
    return kDbOdbc;
  }
  {
    constexpr uint16_t kRelationTableColumns[] = {1, 2, 3};
    KVBColumnSet set;
    if (set.Bind(database, statement, kRelationTableColumns) && set.Count() == 3) {
      for (;;) {
        set.ClearBuffers();
        if (!SqlSucceeded(api->Fetch(statement))) break;
        const std::optional<std::u16string> name = set.Text(2);
        if (!name || name->empty()) continue;
        tables.push_back({set.Text(0).value_or(std::u16string()), set.Text(1).value_or(std::u16string()), *name});
      }
    }
  }
  const bool useCatalog = database.Facts().catalogUsage != 0;
  const bool useSchema = database.Facts().schemaUsage != 0;
  for (const TableName& table : tables) {
    database.FreeStatement(statement, false);
    const std::u16string_view catalog = useCatalog && !table.catalog.empty() ? std::u16string_view(table.catalog)
                                                                              : std::u16string_view();
    const std::u16string_view schema =
        useSchema && !table.schema.empty() ? std::u16string_view(table.schema) : std::u16string_view();
    // Only the first table is given, which in SQLForeignKeys is the side with the primary key. The
    // rows are therefore the keys of other tables that refer to this one, and each relation is met
    // under the table it refers to.
    if (!SqlSucceeded(api->ForeignKeys(statement, catalog, schema, table.name, std::u16string_view(),
                                       std::u16string_view(), std::u16string_view()))) {
      database.FreeStatement(statement, true);
      return kDbOdbc;
    }
    // FK_NAME, PKTABLE_CAT, PKTABLE_SCHEM, PKTABLE_NAME, FKTABLE_NAME, PKCOLUMN_NAME, FKCOLUMN_NAME.
    constexpr uint16_t kForeignKeyColumns[] = {12, 1, 2, 3, 7, 4, 8};
    KVBColumnSet set;
    if (!set.Bind(database, statement, kForeignKeyColumns) || set.Count() != 7) continue;
    CKVBRelation* current = nullptr;
    std::u16string currentName;
    // Moves the finished relation into the committed list, or deletes it when the list refuses it.
    // Resetting current to null makes a further call do nothing, as happens before the first row.
    auto commit = [&relations, &current]() {
      if (current == nullptr) return;
      relations.TakePending(current);
      if (relations.Add(current, true) != kDbOk) delete current;
      current = nullptr;
    };
    for (;;) {
      set.ClearBuffers();
      if (!SqlSucceeded(api->Fetch(statement))) break;
      const std::u16string keyName = set.Text(0).value_or(std::u16string());
      // A change of key name closes one relation and starts the next: rows FK1, FK1, FK2 give FK1
      // with two fields and FK2 with one. This counts on the rows of one key following each other.
      if (current == nullptr || keyName != currentName) {
        commit();
        currentName = keyName;
        // Text(3) is the table referred to and Text(4) the table that holds the foreign key, in
        // the order the constructor takes them.
        current = new CKVBRelation(&database, keyName, set.Text(3).value_or(std::u16string()),
                                   set.Text(4).value_or(std::u16string()));
      }
      const std::u16string column = set.Text(5).value_or(std::u16string());
      const std::u16string foreign = set.Text(6).value_or(std::u16string());
      if (column.empty() || foreign.empty()) continue;
      // The field is named after the column referred to, and ForeignName holds the matching column
      // of the foreign table. CreateInDatabase reads the pair the same way.
      auto* field = new CKVBField(current, column, 0, 0, 0);
      field->SetProperty(u"ForeignName", CKVBValue(std::u16string_view(foreign)));
      const std::u16string source = database
                                        .QualifiedName(set.Text(3).value_or(std::u16string()),
                                                       set.Text(1).value_or(std::u16string()),
                                                       set.Text(2).value_or(std::u16string()))
                                        .value_or(std::u16string());
      field->SetProperty(u"SourceTable", CKVBValue(std::u16string_view(source)), true);
      const std::u16string sourceField = source + u"." + database.QuoteIdentifier(column).value_or(column);
      field->SetProperty(u"SourceField", CKVBValue(std::u16string_view(sourceField)), true);
      if (current->Fields().Add(field, true) != kDbOk) delete field;
    }
    // The last relation has no later key name to close it, so it is committed after the loop.
    commit();
  }
  database.FreeStatement(statement, true);
  return kDbOk;
}

bool IsCommittedInHolder(const CKVBBase* object) {
  return object != nullptr && object->Holder() != nullptr && object->Holder()->IndexOf(object) >= 0;
}

void ReturnToPending(CKVBBase& object) {
  CKVBCollection* holder = object.Holder();
  if (holder == nullptr || holder->IndexOf(&object) < 0) return;
  // The false takes the object out of the list without deleting it, as it is added again on the
  // next line, this time as pending.
  holder->Remove(&object, false);
  holder->Add(&object, false);
}

CKVBCollection* IndexFieldsOf(CKVBBase& object) {
  if (object.Kind() == kObjIndex) return &static_cast<CKVBIndex&>(object).Fields();
  if (object.Kind() == kObjRelation) return &static_cast<CKVBRelation&>(object).Fields();
  return nullptr;
}

// ---------------------------------------------------------------- indexes

CKVBIndex::CKVBIndex(CKVBTableDef* table, std::u16string_view name)
    : CKVBBase(table), m_fields(this, kObjField, false) {
  SetProperty(u"Name", CKVBValue(name));
  SetProperty(u"Foreign", CKVBValue(false));
  SetProperty(u"Primary", CKVBValue(false));
  SetProperty(u"Unique", CKVBValue(false));
  SetFlags(Flags() & ~0x30);
}

// Calls ReleaseChildren here because a virtual call from the base class's destructor would no
// longer reach this override.
CKVBIndex::~CKVBIndex() { ReleaseChildren(); }

void CKVBIndex::ReleaseChildren() { m_fields.Clear(); }

void CKVBIndex::OnPropertyAppended(const CKVBProperty& property) { IndexCopyProperty(m_fields, property); }

CKVBTableDef* CKVBIndex::Table() {
  CKVBBase* parent = Parent();
  return parent != nullptr && parent->Kind() == kObjTableDef ? static_cast<CKVBTableDef*>(parent) : nullptr;
}

CKVBField* CKVBIndex::CreateField(std::u16string_view name) {
  CKVBTableDef* table = Table();
  // A table read from the catalog has its columns read first; a new table has what the script
  // gave it.
  if (table != nullptr && IsCommittedInHolder(table)) table->Fields().EnsureLoaded();
  // An index that has no table fails in the same way as an unknown column name.
  if (table == nullptr || table->Fields().FindByName(name) == nullptr) {
    std::string text = GetDbMessage(kDbFieldMissing);
    const size_t at = text.find("%s");
    // Replaces the two characters of "%s" with the name, so a missing column Age is reported as:
    // The TableDef object doesn't contain a "Age" field.
    if (at != std::string::npos) text.replace(at, 2, kvplatform::Utf16ToUtf8String(name));
    RaiseDbErrorText(text);
  }
  return IndexNewField(this, m_fields, name);
}

// The methods that build SQL use Table() without a null test of their own, so they must call this
// first.
int32_t CKVBIndex::CheckPlaced() {
  if (!IsConnected(false) || !IsCommittedInHolder(this) || Table() == nullptr) return kDbNotConnected;
  return kDbOk;
}

// Joins the quoted names of the committed fields, so fields A and B with ", " give A, B plus
// whatever quoting applies. A name that cannot be quoted is used as it is.
std::u16string CKVBIndex::FieldList(std::u16string_view separator) {
  std::u16string list;
  for (CKVBBase* field : m_fields.Committed()) {
    if (!list.empty()) list += separator;
    list += QuoteIdentifier(field->GetName()).value_or(field->GetName());
  }
  return list;
}

int32_t CKVBIndex::AddPrimaryKey() {
  if (m_fields.Count() == 0) return kDbNoFields;
  if (const int32_t code = CheckPlaced(); code != kDbOk) return code;
  std::u16string text = u"ALTER TABLE " + Table()->QualifiedTableName(kIndexUsageTableDefinition) +
                        u" ADD CONSTRAINT " + QuoteIdentifier(GetName()).value_or(GetName()) + u" PRIMARY KEY ";
  // On SQL Server a primary key is clustered by default unless this word is given; it is added for
  // this one combination of driver type and kind.
  if (GetDriverType() == 0 && GetDriverKind() == 1) text += u"NONCLUSTERED ";
  text += u"(" + FieldList(u", ") + u")";
  return ExecuteSQL(nullptr, text, nullptr);
}

int32_t CKVBIndex::DropPrimaryKey() {
  if (const int32_t code = CheckPlaced(); code != kDbOk) return code;
  return ExecuteSQL(nullptr,
                    u"ALTER TABLE " + Table()->QualifiedTableName(kIndexUsageTableDefinition) + u" DROP " +
                        QuoteIdentifier(GetName()).value_or(GetName()),
                    nullptr);
}

int32_t CKVBIndex::CreateIndex() {
  if (const int32_t code = CheckPlaced(); code != kDbOk) return code;
  if (m_fields.Count() == 0) return kDbNoFields;
  std::u16string text = u"CREATE ";
  if (IsUnique()) text += u"UNIQUE ";
  text += u"INDEX " + QuoteIdentifier(GetName()).value_or(GetName()) + u" ON " +
          Table()->QualifiedTableName(kIndexUsageIndexDefinition) + u" (" + FieldList(u", ") + u")";
  return ExecuteSQL(nullptr, text, nullptr);
}

int32_t CKVBIndex::DropIndex() {
  if (const int32_t code = CheckPlaced(); code != kDbOk) return code;
  // The index name is written after its owner: index IX on table T gives DROP INDEX T.IX, and with
  // a qualifier Q from the catalog Q.IX, quoting aside.
  const std::u16string owner = m_qualifier.empty() ? Table()->QualifiedTableName(kIndexUsageIndexDefinition)
                                                   : QuoteIdentifier(m_qualifier).value_or(m_qualifier);
  return ExecuteSQL(nullptr, u"DROP INDEX " + owner + u"." + QuoteIdentifier(GetName()).value_or(GetName()), nullptr);
}

int32_t CKVBIndex::CreateInDatabase() {
  if (!IsConnected(false)) return kDbNotConnected;
  return IsPrimary() ? AddPrimaryKey() : CreateIndex();
}

// Without a connection this returns quietly, unlike the relation's version, which raises. With
// one, a failed drop is raised as a script error.
void CKVBIndex::DropFromDatabase() {
  if (!IsConnected(false)) return;
  const int32_t code = IsPrimary() ? DropPrimaryKey() : DropIndex();
  if (code != kDbOk) RaiseDbError(code);
}

// The code answered is that of the creation. The drop's code is not used, so a key that could not
// be dropped does not stop the attempt to create it.
int32_t CKVBIndex::Rebuild() {
  if (IsPrimary()) {
    DropPrimaryKey();
    return AddPrimaryKey();
  }
  DropIndex();
  return CreateIndex();
}

// Expects the deleted field to be out of m_fields already. For an index on A and B, deleting B
// leaves a count of 1, so the index is dropped and made again on A; deleting A then leaves 0, and
// it is only dropped.
void CKVBIndex::FieldRemoved() {
  if (!IsConnected(false)) return;
  if (IsPrimary()) {
    DropPrimaryKey();
    if (m_fields.Count() > 0) AddPrimaryKey();
  } else {
    DropIndex();
    if (m_fields.Count() > 0) CreateIndex();
  }
  // Must come after the drop: CheckPlaced refuses an index that is not committed, so a pending one
  // could no longer be dropped from the database.
  if (m_fields.Count() == 0) ReturnToPending(*this);
}

// ---------------------------------------------------------------- relations

CKVBRelation::CKVBRelation(CKVBDatabase* database, std::u16string_view name, std::u16string_view table,
                           std::u16string_view foreignTable)
    : CKVBBase(database), m_fields(this, kObjField, false) {
  // Table is the table referred to, and ForeignTable is the one that holds the foreign key and is
  // altered by the DDL.
  SetProperty(u"Name", CKVBValue(name));
  SetProperty(u"Table", CKVBValue(table));
  SetProperty(u"ForeignTable", CKVBValue(foreignTable));
}

CKVBRelation::~CKVBRelation() { ReleaseChildren(); }

void CKVBRelation::ReleaseChildren() { m_fields.Clear(); }

void CKVBRelation::OnPropertyAppended(const CKVBProperty& property) { IndexCopyProperty(m_fields, property); }

// Unlike CKVBIndex::CreateField, this does not check that a column of that name exists.
CKVBField* CKVBRelation::CreateField(std::u16string_view name) { return IndexNewField(this, m_fields, name); }

int32_t CKVBRelation::CreateInDatabase() {
  if (!IsConnected(false)) return kDbNotConnected;
  if (m_fields.Count() == 0) return kDbNoFields;
  auto quote = [this](const std::u16string& name) { return QuoteIdentifier(name).value_or(name); };
  std::u16string foreignNames;
  std::u16string names;
  // Both lists are built in the same pass so that their columns stay paired. With Table Customers,
  // ForeignTable Orders and a field Id whose ForeignName is CustId, relation FK gives ALTER TABLE
  // Orders ADD CONSTRAINT FK FOREIGN KEY (CustId) REFERENCES Customers (Id), quoting aside.
  for (CKVBBase* field : m_fields.Committed()) {
    if (!foreignNames.empty()) foreignNames += u", ";
    if (!names.empty()) names += u",";
    foreignNames += quote(field->PropertyValue(u"ForeignName").AsString());
    names += quote(field->GetName());
  }
  const std::u16string text = u"ALTER TABLE " + quote(PropertyValue(u"ForeignTable").AsString()) +
                              u" ADD CONSTRAINT " + quote(GetName()) + u" FOREIGN KEY (" + foreignNames +
                              u") REFERENCES " + quote(PropertyValue(u"Table").AsString()) + u" (" + names + u")";
  return ExecuteSQL(nullptr, text, nullptr);
}

void CKVBRelation::DropFromDatabase() {
  if (!IsConnected(false)) RaiseDbError(kDbNotConnected);
  const std::u16string foreign = PropertyValue(u"ForeignTable").AsString();
  ExecuteSQL(nullptr,
             u"ALTER TABLE " + QuoteIdentifier(foreign).value_or(foreign) + u" DROP CONSTRAINT " +
                 QuoteIdentifier(GetName()).value_or(GetName()),
             nullptr);
}

int32_t CKVBRelation::Rebuild() {
  // Tested first because DropFromDatabase raises when there is no connection; CreateInDatabase
  // then answers kDbNotConnected as a code instead.
  if (IsConnected(false)) DropFromDatabase();
  return CreateInDatabase();
}

void CKVBRelation::FieldRemoved() {
  if (!IsConnected(false)) return;
  // The constraint is dropped even when fields remain, since it is made again from the shorter
  // list. With none left, the relation goes back to pending.
  DropFromDatabase();
  if (m_fields.Count() == 0) {
    ReturnToPending(*this);
  } else {
    CreateInDatabase();
  }
}

}  // namespace kvdb
