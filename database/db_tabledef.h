// Table definitions (TABLEDEF) and their fields (FIELD): the DDL that creates, alters and drops
// a table, and the catalog reading of the columns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "database/db_base.h"

namespace kvdb {

class CKVBDatabase;
class CKVBIndex;

// What table and query definitions share: the catalog and schema the catalog reported.
class CKVBBaseDef : public CKVBBase {
 public:
  using CKVBBase::CKVBBase;
  const std::u16string& Catalog() const { return m_catalog; }
  const std::u16string& Schema() const { return m_schema; }
  void SetCatalog(std::u16string_view catalog) { m_catalog = catalog; }
  void SetSchema(std::u16string_view schema) { m_schema = schema; }
  uint32_t CatalogUsage();
  uint32_t SchemaUsage();
  // The text a record set over the definition opens with; empty for a plain definition.
  virtual std::u16string GetOpenSQL() { return std::u16string(); }

 private:
  std::u16string m_catalog;
  std::u16string m_schema;
};

class CKVBField : public CKVBBase {
 public:
  CKVBField(CKVBBase* parent, std::u16string_view name, int16_t type, int32_t size, int16_t scale);
  ~CKVBField() override;

  int32_t Kind() const override { return kObjField; }
  int32_t CreateInDatabase() override;
  void DropFromDatabase() override;

  int16_t GetType() const { return PropertyValue(u"Type").AsShort(); }
  int32_t GetSize() const { return PropertyValue(u"Size").AsLong(); }
  int16_t GetScale() const { return PropertyValue(u"Scale").AsShort(); }
  bool IsRequired() const { return PropertyValue(u"Required").AsBool(); }
  // The value members; a field of a table, index or relation holds no row: they raise 10.
  virtual bool HoldsRow() const { return false; }
  virtual void SetText(std::u16string_view text);
  virtual std::u16string GetText();
  virtual void SetLong(int32_t value);
  virtual int32_t GetLong();
  virtual void SetDouble(double value);
  virtual double GetDouble();
  virtual void SetBool(bool value);
  virtual bool GetBool();
  virtual bool GetMoreData();

  // "NAME declaration[ NOT NULL]"; raises the formatted message 12 for a type the source lacks.
  std::u16string GetColumnDefinition();
};

class CKVBTableDef : public CKVBBaseDef {
 public:
  CKVBTableDef(CKVBDatabase* database, std::u16string_view name);
  ~CKVBTableDef() override;

  int32_t Kind() const override { return kObjTableDef; }
  int32_t CreateInDatabase() override;
  void DropFromDatabase() override;
  int32_t FillCollection(int32_t kind) override;
  void OnPropertyAppended(const CKVBProperty& property) override;

  // "SELECT * FROM " and the table's name as data manipulation qualifies it.
  std::u16string GetOpenSQL() override;
  std::u16string QualifiedTableName(uint32_t usage);
  int32_t AddColumn(CKVBField& field);
  void DropColumn(CKVBField& field);
  CKVBCollection& Fields() { return m_fields; }
  CKVBCollection& Indexes() { return m_indexes; }
  // Raises on failure.
  CKVBField* CreateField(std::u16string_view name, int16_t type, int32_t size, int16_t scale);
  // A pending index of the table; raises on failure.
  CKVBIndex* CreateIndex(std::u16string_view name);

 protected:
  void ReleaseChildren() override;

 private:
  int32_t ReadFields();

  CKVBCollection m_fields;
  CKVBCollection m_indexes;
};

}  // namespace kvdb
