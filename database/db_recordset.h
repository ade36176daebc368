// Record sets (RECORDSET): the open result of a statement, a stored query or a table, with one
// current row whose columns the record set's fields (FIELD) read and change. Changes go back as
// parameterised INSERT, UPDATE and DELETE statements that name the row by its key columns.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "database/db_recordset_text.h"
#include "database/db_tabledef.h"

namespace kvdb {

class CKVBRecordset;
class CKVBBaseConnect;

// A key column of the current row and the value it was read with.
struct RecordsetKeyTermValue {
  std::u16string column;
  const CKVBValue* value = nullptr;
};

// One result column of an open record set: its description, the value of the current row as the
// script sees it (current) and as it was read (fetched).
class CKVBRecordsetField : public CKVBField {
 public:
  CKVBRecordsetField(CKVBRecordset* recordset, int16_t column);

  bool HoldsRow() const override { return true; }
  void SetText(std::u16string_view text) override;
  std::u16string GetText() override;
  void SetLong(int32_t value) override;
  int32_t GetLong() override;
  void SetDouble(double value) override;
  double GetDouble() override;
  void SetBool(bool value) override;
  bool GetBool() override;
  bool GetMoreData() override;

  // Reads the column's description from the statement; false when the driver gives none.
  bool Describe(SqlHandle statement);
  // Reads the current row's value of the column (a NULL reads as empty); false on failure.
  bool FetchColumn(SqlHandle statement);

  int16_t Column() const { return m_column; }
  int16_t SqlType() const { return m_sqlType; }
  CKVBValue& Current() { return m_current; }
  CKVBValue& Fetched() { return m_fetched; }
  bool IsChanged() const { return !m_current.Equals(m_fetched); }

 private:
  // Raises 14, 27 (for a setter) or 20 when the value cannot be reached now.
  void CheckRow(bool writing);

  CKVBRecordset* m_recordset;
  int16_t m_column;
  int16_t m_sqlType = 0;
  CKVBValue m_current;
  CKVBValue m_fetched;
};

class CKVBRecordset : public CKVBBase {
 public:
  CKVBRecordset(CKVBBaseConnect* owner, std::u16string_view name, std::u16string_view source, int32_t cursorType);
  ~CKVBRecordset() override;

  int32_t Kind() const override { return kObjRecordset; }
  void DropFromDatabase() override { Close(); }
  void OnPropertyAppended(const CKVBProperty& property) override;

  // 0 or a database code (19 already open, 14 not connected, 3 a failed call, 17 no ODBC).
  int32_t Open();
  // Writes a pending change (its failure is not raised here), frees the statement and the fields.
  void Close();
  bool IsOpen() const { return m_statement != nullptr; }
  bool IsBOF() const { return PropertyValue(u"BOF").AsBool(); }
  bool IsEOF() const { return PropertyValue(u"EOF").AsBool(); }
  const std::u16string& Source() const { return m_source; }
  CKVBCollection& Fields() { return m_fields; }
  SqlHandle Statement() const { return m_statement; }

  bool CanMove(int32_t kind);
  // The moves answer whether a row is current; a pending change is written first, and a code is
  // left in *code when that write failed (the script raises it).
  bool MoveNext(int32_t* code);
  bool MovePrevious(int32_t* code);
  bool MoveFirst(int32_t* code);
  bool MoveLast(int32_t* code);
  bool Move(int32_t rows, int32_t start, int32_t* code);
  bool MoreResults(int32_t* code);
  int32_t GetRows();
  int32_t RowsAffected() const { return m_rowsAffected; }

  // ADDNEW: the fields empty for a new row, inserted at the next UPDATE or move. False when the
  // record set cannot change its table.
  bool AddNew();
  // UPDATE: inserts the new row, or writes the changed fields of the row the key columns name
  // (only when exactly one row matches). False when nothing was written; *code gets a failure.
  bool Update(int32_t* code);
  // DELETE: deletes the row the key columns name and moves to the next (or previous) row.
  bool Delete(int32_t* code);
  // The table the record set changes; nothing when the source names none or several.
  std::optional<std::u16string> TableName();

 protected:
  void ReleaseChildren() override;

 private:
  bool Fetch(uint16_t orientation, int64_t offset);
  void RefreshFields();
  bool CanChange();
  bool ExtendedFetchSupported();
  int32_t Execute();
  int32_t BindColumns();
  int32_t InsertNewRow(bool* written);
  // The key terms naming the current row, with their values; false when none can be built.
  bool KeyTerms(std::vector<RecordsetKeyTermValue>& terms);
  // Runs a prepared text with the values as parameters; rows gets the changed row count (or the
  // single number a COUNT answers when counting). 0 or a database code.
  int32_t RunWithValues(const std::u16string& text, const std::vector<const CKVBValue*>& values, int64_t* rows,
                        bool counting);
  // The database's table definition of that name; the catalog is read first when asked.
  CKVBTableDef* FindTableDef(std::u16string_view name, bool load = true);
  // The cursor's name for a positioned statement of that kind, when the driver offers one.
  std::optional<std::u16string> PositionedCursor(uint32_t statementBit);
  // Deletes the row the key columns name when exactly that one matches; rows gets the count.
  int32_t DeleteBySearch(const std::u16string& quoted, int64_t* rows);
  void SetBofEof(bool bof, bool eof);

  SqlHandle m_statement = nullptr;
  std::u16string m_source;
  int32_t m_cursorType;
  uint16_t m_rowStatus = 0;
  int32_t m_rowCount = -1;
  int32_t m_rowsAffected = -1;
  bool m_adding = false;
  bool m_extendedFetch = false;
  int16_t m_lastFetch = 0;
  CKVBCollection m_fields;
  // One prepared statement per text: a loop of changes with the same columns prepares once.
  std::map<std::u16string, SqlHandle> m_prepared;
};

}  // namespace kvdb
