// Indexes of a table (INDEX) and relations of a database (RELATION): the columns of a key, and
// the DDL that adds, creates and drops it when it is appended, rebuilt or deleted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "database/db_base.h"

namespace kvdb {

class CKVBTableDef;
class CKVBDatabase;
class CKVBField;

class CKVBIndex : public CKVBBase {
 public:
  CKVBIndex(CKVBTableDef* table, std::u16string_view name);
  ~CKVBIndex() override;

  int32_t Kind() const override { return kObjIndex; }
  int32_t CreateInDatabase() override;
  void DropFromDatabase() override;
  void OnPropertyAppended(const CKVBProperty& property) override;

  bool IsPrimary() const { return PropertyValue(u"Primary").AsBool(); }
  bool IsUnique() const { return PropertyValue(u"Unique").AsBool(); }
  const std::u16string& Qualifier() const { return m_qualifier; }
  void SetQualifier(std::u16string_view qualifier) { m_qualifier = qualifier; }
  CKVBCollection& Fields() { return m_fields; }

  // Script CREATEFIELD: a pending field named after a column the table has; raises otherwise.
  CKVBField* CreateField(std::u16string_view name);
  int32_t AddPrimaryKey();
  int32_t DropPrimaryKey();
  int32_t CreateIndex();
  int32_t DropIndex();
  // After one of its fields was appended: the key is made again with it.
  int32_t Rebuild();
  // After one of its fields was deleted: made again without it, or pending when none is left.
  void FieldRemoved();

 protected:
  void ReleaseChildren() override;

 private:
  CKVBTableDef* Table();
  // 0 when the index is connected and committed in a table's list, else 14.
  int32_t CheckPlaced();
  std::u16string FieldList(std::u16string_view separator);

  std::u16string m_qualifier;
  CKVBCollection m_fields;
};

class CKVBRelation : public CKVBBase {
 public:
  CKVBRelation(CKVBDatabase* database, std::u16string_view name, std::u16string_view table,
               std::u16string_view foreignTable);
  ~CKVBRelation() override;

  int32_t Kind() const override { return kObjRelation; }
  int32_t CreateInDatabase() override;  // ALTER TABLE ... ADD CONSTRAINT ... FOREIGN KEY
  void DropFromDatabase() override;
  void OnPropertyAppended(const CKVBProperty& property) override;

  CKVBCollection& Fields() { return m_fields; }
  CKVBField* CreateField(std::u16string_view name);
  int32_t Rebuild();
  void FieldRemoved();

 protected:
  void ReleaseChildren() override;

 private:
  CKVBCollection m_fields;
};

// The table's primary key (SQLPrimaryKeys) and indexes (SQLStatistics) as committed indexes of
// its list, replacing the committed ones; an index both lists name is one index. 0 or a code.
int32_t ReadTableIndexes(CKVBTableDef& table);

// The database's foreign keys (SQLForeignKeys of every table) as committed relations, replacing
// the committed ones; 0 or a code (11 when the driver has no SQLForeignKeys).
int32_t ReadRelations(CKVBDatabase& database);

// The fields of an index or relation; null for any other object.
CKVBCollection* IndexFieldsOf(CKVBBase& object);
// True when the object is committed in the collection that holds it (a pending one has a
// holder too).
bool IsCommittedInHolder(const CKVBBase* object);
// Gives the object back to the pending list of the collection that holds it.
void ReturnToPending(CKVBBase& object);

}  // namespace kvdb
