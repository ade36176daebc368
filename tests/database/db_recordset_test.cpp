// Record sets, indexes, relations and stored procedures against the recording stand-in driver
// manager: the statements they prepare and the values they bind, byte for byte.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "database/db_connection.h"
#include "database/db_index.h"
#include "database/db_querydef.h"
#include "database/db_recordset.h"
#include "database/db_recordset_text.h"
#include "tests/database/db_standin_fixture.h"

namespace {

using namespace kvdb;

TEST(RecordsetTableNameTest, FindsTheOneTableASourceReads) {
  struct Case {
    std::u16string_view source;
    std::optional<std::u16string> table;
  };
  // A source that is a bare word is the table itself. FROM counts as a whole word outside quotes,
  // so neither `FROMAGE` nor `'FROM X'` starts the table name. A comma after the first table means
  // more than one, which gives no name, but a comma inside quotes belongs to the name. Enclosing
  // quotes are removed and doubled ones halved, while a quote that is never closed stays in the
  // name.
  const Case cases[] = {
      {u"Authors", u"Authors"},
      {u"SELECT * FROM T WHERE A = 1", u"T"},
      {u"select a from t;", u"t"},
      {u"SELECT A FROM\n\tT", u"T"},
      {u"SELECT FROMAGE FROM Cheese", u"Cheese"},
      {u"SELECT A FROMAGE, B FROM T", u"T"},
      {u"SELECT 'FROM X' AS Y FROM T", u"T"},
      {u"SELECT * FROM A, B", std::nullopt},
      {u"SELECT * FROM A ,B", std::nullopt},
      {u"SELECT * FROM A,B", std::nullopt},
      {u"SELECT * FROM ", std::nullopt},
      {u"", std::nullopt},
      {u"SELECT * FROM \"Two Words\" WHERE X", u"Two Words"},
      {u"SELECT * FROM \"Q\"\"uote\"", u"Q\"uote"},
      {u"SELECT * FROM \"\"", std::nullopt},
      {u"SELECT * FROM \"unended", u"\"unended"},
      {u"SELECT * FROM main.T", u"main.T"},
      {u"SELECT * FROM \"A, B\"", u"A, B"},
      {u"SELECT \"FROM X\" FROM T", u"T"},
      {u"SELECT * FROM \"A\",B", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordsetTableName(c.source, u'"'), c.table) << std::string(c.source.begin(), c.source.end());
  }
}

TEST(RecordsetTableNameTest, ChangeTextsTakeOnlyPlaceholders) {
  // The flag marks a column whose value was NULL. It becomes `IS NULL` and takes no placeholder,
  // so the caller must leave it out when binding: two columns here, but one value.
  EXPECT_EQ(RecordsetCondition({{u"\"A\"", false}, {u"\"B\"", true}}), u"\"A\" = ? AND \"B\" IS NULL");
  // Names reach these helpers already quoted and are put in unchanged, so quoting is the caller's
  // duty.
  EXPECT_EQ(RecordsetInsertText(u"\"T\"", {u"\"A\"", u"\"B\""}), u"INSERT INTO \"T\" (\"A\", \"B\") VALUES (?, ?)");
  EXPECT_EQ(RecordsetUpdateText(u"\"T\"", {u"\"A\"", u"\"B\""}, u"\"K\" = ?"),
            u"UPDATE \"T\" SET \"A\" = ?, \"B\" = ? WHERE \"K\" = ?");
  EXPECT_EQ(RecordsetDeleteText(u"\"T\"", u"\"K\" = ?"), u"DELETE FROM \"T\" WHERE \"K\" = ?");
}

class DbRecordsetTest : public DbStandInTest {
 protected:
  // A driver that locks rows it lets change; without scroll locking a record set is read-only.
  DbRecordsetTest() { standIn.setInfoNumber(43, 2, 4); }

  // The log's lines that start with one of the prefixes.
  std::string TakeLines(std::initializer_list<std::string_view> prefixes) {
    // The whole log is taken, and lines that match no prefix are lost. A second call cannot find
    // what the first one left out.
    std::istringstream lines(TakeLog());
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
      for (std::string_view prefix : prefixes) {
        if (line.starts_with(prefix)) {
          kept += line + "\n";
          // A line that matches several prefixes is kept once.
          break;
        }
      }
    }
    return kept;
  }
  // Shows the statements prepared and run, leaving out fetches, options and catalog calls. Since
  // it empties the log, a test with several checks on the same calls keeps the result in a string.
  std::string Changes() { return TakeLines({"SQLPrepareW", "SQLExecute", "SQLExecDirectW"}); }

  CKVBRecordset* Open(CKVBBaseConnect& owner, std::u16string_view source, const char* rows) {
    // The rows must be in place before `Open` runs the statement. Columns are parted by `|`, rows
    // by a line break, and `~` stands for NULL.
    standIn.setRows(rows);
    auto* recordset = new CKVBRecordset(&owner, u"r", source, 0);
    // The owner's collection takes the record set over, so tests using this helper do not delete
    // it.
    EXPECT_EQ(owner.Recordsets().Add(recordset, true), kDbOk);
    EXPECT_EQ(recordset->Open(), kDbOk);
    return recordset;
  }
  CKVBRecordsetField* Field(CKVBRecordset& recordset, int32_t index) {
    // Counts from 0 in the order of the record set's columns. An index past the end gives null,
    // which the cast passes on.
    return static_cast<CKVBRecordsetField*>(recordset.Fields().GetAt(index));
  }
  // A database whose catalog has table T with the columns listed (name and SQL type pairs).
  CKVBDatabase* DatabaseWithTable(const char* columnRows) {
    CKVBDatabase* database = workspace->OpenDatabase(u"d", false, false, u"DSN=Books");
    // Answers the table list. The collections load on demand, so each answer is set just before
    // the load that reads it; these rows have to be replaced before the fields load.
    standIn.setRows("~|~|T");
    EXPECT_EQ(database->TableDefs().EnsureLoaded(), kDbOk);
    standIn.setRows(columnRows);
    EXPECT_EQ(database->TableDefs().GetAt(0)->GetName(), u"T");
    EXPECT_EQ(static_cast<CKVBTableDef*>(database->TableDefs().GetAt(0))->Fields().EnsureLoaded(), kDbOk);
    // Drops the connecting and catalog calls, so that a test starts from an empty log.
    TakeLog();
    return database;
  }
};

TEST_F(DbRecordsetTest, RowsReadByTypeAndNullReadsEmptyInEveryRow) {
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
  // The types are set before the record set opens, since its fields take their types from the
  // result's columns.
  standIn.setColumnTypes("4,12,8");
  TakeLog();
  CKVBRecordset* recordset = Open(*connection, u"SELECT * FROM T", "1|one|1.5\n2|~|~\n~|three|2");
  EXPECT_NE(TakeLog().find("SQLExecDirectW SELECT * FROM T\n"), std::string::npos);
  ASSERT_EQ(recordset->Fields().Count(), 3);
  EXPECT_FALSE(recordset->IsBOF());
  // SQL type 4 reads as database type 3, the pairing the data-type map gives for INTEGER.
  EXPECT_EQ(Field(*recordset, 0)->GetType(), 3);
  EXPECT_EQ(Field(*recordset, 0)->GetLong(), 1);
  EXPECT_EQ(Field(*recordset, 1)->GetText(), u"one");
  EXPECT_DOUBLE_EQ(Field(*recordset, 2)->GetDouble(), 1.5);
  int32_t code = kDbOk;
  ASSERT_TRUE(recordset->MoveNext(&code));
  EXPECT_EQ(Field(*recordset, 1)->Current().Kind(), kKindEmpty);
  EXPECT_EQ(Field(*recordset, 2)->Current().Kind(), kKindEmpty);
  ASSERT_TRUE(recordset->MoveNext(&code));
  EXPECT_EQ(Field(*recordset, 0)->Current().Kind(), kKindEmpty);
  // This column was NULL in the row before and has a text here, so the NULL state has to be
  // renewed with each fetch.
  EXPECT_EQ(Field(*recordset, 1)->GetText(), u"three");
  // Opening already stands on the first of three rows, so the third `MoveNext` is the one that
  // runs past the end.
  EXPECT_FALSE(recordset->MoveNext(&code));
  EXPECT_TRUE(recordset->IsEOF());
  // After the end a read raises an error rather than giving the last row's value again.
  EXPECT_EQ(RaisedBy([&] { Field(*recordset, 0)->GetLong(); }), "The end of record set has been reached");
  // A forward-only cursor goes nowhere but on.
  EXPECT_FALSE(recordset->CanMove(2));
  EXPECT_TRUE(recordset->CanMove(1));
  EXPECT_FALSE(recordset->MoveFirst(&code));
}

TEST_F(DbRecordsetTest, MoreResultsTakesTheNextStatementOfTheBatch) {
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
  // Queued for the second statement; the rows that `Open` sets answer the first. Opening does not
  // disturb the queue.
  standIn.queueRows("second");
  CKVBRecordset* recordset = Open(*connection, u"SELECT 1;  SELECT 2 FROM T", "first");
  EXPECT_EQ(Field(*recordset, 0)->GetText(), u"first");
  int32_t code = kDbOk;
  EXPECT_TRUE(recordset->MoreResults(&code));
  // The batch is cut at the semicolon and the spaces after it are dropped. The source and the
  // table name follow the statement whose rows are being read: the first had no table, the second
  // has T.
  EXPECT_EQ(recordset->Source(), u"SELECT 2 FROM T");
  EXPECT_EQ(recordset->TableName(), u"T");
  EXPECT_EQ(Field(*recordset, 0)->GetText(), u"second");
  EXPECT_FALSE(recordset->MoreResults(&code));
}

TEST_F(DbRecordsetTest, LongTextsComeWholeInPieces) {
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
  // Long enough to need several reads. The short column behind it shows that the reading stops at
  // the end of its own column.
  const std::string longText(3000, 'x');
  CKVBRecordset* recordset = Open(*connection, u"SELECT * FROM T", (longText + "|short").c_str());
  EXPECT_EQ(Field(*recordset, 0)->GetText(), std::u16string(3000, u'x'));
  EXPECT_EQ(Field(*recordset, 1)->GetText(), u"short");
}

TEST_F(DbRecordsetTest, UpdatePairsColumnsByNameAndBindsEveryValue) {
  // The table lists C2 before C1; the record set selects C1, C2.
  CKVBDatabase* database = DatabaseWithTable("~|~|T|C2|12|varchar|50|50|~|~|1\n~|~|T|C1|12|varchar|50|50|~|~|1");
  CKVBRecordset* recordset = Open(*database, u"SELECT C1, C2 FROM T", "1|it's");
  TakeLog();
  // Field 1 of the record set is C2, though C2 stands first in the table: names, not positions,
  // join the two.
  Field(*recordset, 1)->SetText(u"new'");
  // The answer to the COUNT query that `Update` sends before it changes anything; 1 means the
  // condition names a single row.
  standIn.setRows("1");
  int32_t code = kDbOk;
  EXPECT_TRUE(recordset->Update(&code));
  EXPECT_EQ(code, kDbOk);
  // The condition follows the table's order, C2 before C1, so the old values are bound as `it's`,
  // then `1`. The UPDATE binds the new value first, for its SET, and then those two. The quote
  // marks inside the values need no doubling, because they never enter the SQL text.
  EXPECT_EQ(Changes(),
            "SQLPrepareW SELECT COUNT(*) FROM \"T\" WHERE \"C2\" = ? AND \"C1\" = ?\n"
            "SQLExecute 'it's' '1'\n"
            "SQLPrepareW UPDATE \"T\" SET \"C2\" = ? WHERE \"C2\" = ? AND \"C1\" = ?\n"
            "SQLExecute 'new'' 'it's' '1'\n");
  // Nothing changed since: nothing is sent.
  EXPECT_FALSE(recordset->Update(&code));
  EXPECT_EQ(Changes(), "");
  // The same columns again: the prepared statements are reused.
  Field(*recordset, 1)->SetText(u"again");
  standIn.setRows("1");
  EXPECT_TRUE(recordset->Update(&code));
  // The old value in the condition is now `new'`, what the last update wrote, not the `it's` first
  // read. Keeping the value from the fetch would look for a row that no longer exists.
  EXPECT_EQ(Changes(), "SQLExecute 'new'' '1'\nSQLExecute 'again' 'new'' '1'\n");
}

TEST_F(DbRecordsetTest, ChangesReachOnlyARowTheKeyNamesAlone) {
  struct Case {
    const char* countAnswer;
    int rowsChanged;
    bool written;
  };
  // Two matching rows or none stop the change before an UPDATE is sent. In the last case the count
  // is 1 and the UPDATE goes out but changes no row, and `Update` still answers false.
  const Case cases[] = {{"1", 1, true}, {"2", 1, false}, {"0", 1, false}, {"1", 0, false}};
  for (const Case& c : cases) {
    CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
    CKVBRecordset* recordset = Open(*connection, u"SELECT * FROM T", "1|~");
    TakeLog();
    Field(*recordset, 0)->SetText(u"5");
    standIn.setRows(c.countAnswer);
    standIn.setRowCount(c.rowsChanged);
    int32_t code = kDbOk;
    EXPECT_EQ(recordset->Update(&code), c.written) << c.countAnswer << " " << c.rowsChanged;
    // Taken once into a string, because two checks read it and a second `Changes` would come back
    // empty.
    const std::string log = Changes();
    // A NULL is compared with IS NULL and is no parameter.
    EXPECT_NE(log.find("SELECT COUNT(*) FROM \"T\" WHERE \"C1\" = ? AND \"C2\" IS NULL\nSQLExecute '1'\n"),
              std::string::npos) << log;
    // Both sides are truth values: the UPDATE must appear exactly when the count was 1, including
    // the case where it then changes no row. The cast to `std::string` compares the characters,
    // not the pointers.
    EXPECT_EQ(log.find("UPDATE") != std::string::npos, std::string(c.countAnswer) == "1") << log;
    // Back to one changed row before the next case opens its connection.
    standIn.setRowCount(1);
    connection->Disconnect();
  }
}

TEST_F(DbRecordsetTest, AddNewInsertsTheValuesSetAfterItAtTheNextMove) {
  CKVBDatabase* database = DatabaseWithTable("~|~|T|C1|12|varchar|50|50|~|~|1\n~|~|T|C2|12|varchar|50|50|~|~|1");
  // The source writes `t` while the catalog has `T`. The table is found without regard to case,
  // and the INSERT keeps the spelling of the source.
  CKVBRecordset* recordset = Open(*database, u"SELECT * FROM t", "old|row");
  TakeLog();
  ASSERT_TRUE(recordset->AddNew());
  // After `AddNew` the fields no longer show the row under the cursor; `old` must not reach the
  // new row.
  EXPECT_EQ(Field(*recordset, 0)->Current().Kind(), kKindEmpty);
  Field(*recordset, 0)->SetText(u"new");
  // Bound as a number although the column is text, which is why the log below shows 7 without
  // quote marks.
  Field(*recordset, 1)->SetLong(7);
  EXPECT_EQ(Changes(), "");
  int32_t code = kDbOk;
  // Moving is what sends the insert. Its outcome is read from `code`, since the set has one row
  // and the move's own answer tells about the cursor.
  recordset->MoveNext(&code);
  EXPECT_EQ(code, kDbOk);
  EXPECT_EQ(Changes(),
            "SQLPrepareW INSERT INTO \"t\" (\"C1\", \"C2\") VALUES (?, ?)\n"
            "SQLExecute 'new' 7\n");
  // The row the cursor was on is left as it was.
  EXPECT_EQ(Changes().find("UPDATE"), std::string::npos);
}

TEST_F(DbRecordsetTest, AddNewNeedsATableOfTheDatabase) {
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
  CKVBRecordset* onConnection = Open(*connection, u"SELECT * FROM T", "1");
  // A plain connection has no table definitions to look the name up in, so there is nothing to
  // insert by.
  EXPECT_FALSE(onConnection->AddNew());
  CKVBDatabase* database = DatabaseWithTable("~|~|T|C1|12|varchar|50|50|~|~|1");
  EXPECT_FALSE(Open(*database, u"SELECT * FROM Other", "1")->AddNew());
  // A source with two tables yields no table name, so this fails even though T itself is in the
  // catalog.
  EXPECT_FALSE(Open(*database, u"SELECT * FROM T, U", "1")->AddNew());
}

TEST_F(DbRecordsetTest, DeleteNamesTheRowAsItWasReadAndMovesOn) {
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
  CKVBRecordset* recordset = Open(*connection, u"SELECT * FROM T", "1|a\n2|b");
  TakeLog();
  // A change not yet written. The condition must still use `a`, the value read, since `changed` is
  // nowhere in the database; the pending change itself is not sent.
  Field(*recordset, 1)->SetText(u"changed");
  standIn.setRows("1");
  int32_t code = kDbOk;
  EXPECT_TRUE(recordset->Delete(&code));
  EXPECT_EQ(Changes(),
            "SQLPrepareW SELECT COUNT(*) FROM \"T\" WHERE \"C1\" = ? AND \"C2\" = ?\n"
            "SQLExecute '1' 'a'\n"
            "SQLPrepareW DELETE FROM \"T\" WHERE \"C1\" = ? AND \"C2\" = ?\n"
            "SQLExecute '1' 'a'\n");
  // No table name: nothing is sent, and nothing is tried before that is known.
  CKVBRecordset* joined = Open(*connection, u"SELECT * FROM T, U", "1|a");
  TakeLog();
  EXPECT_FALSE(joined->Delete(&code));
  // Looks at more than `Changes` does: `SQLSetPos` would be an attempt to delete through the
  // cursor, and that must not happen either.
  EXPECT_EQ(TakeLines({"SQLPrepare", "SQLExecute", "SQLSetPos"}), "");
}

TEST_F(DbRecordsetTest, PositionedStatementsNameTheCursorsRow) {
  standIn.setInfoNumber(80, 3, 4);  // positioned delete and update
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
  CKVBRecordset* recordset = Open(*connection, u"SELECT * FROM T", "1|a\n2|b");
  TakeLog();
  Field(*recordset, 1)->SetText(u"z");
  int32_t code = kDbOk;
  EXPECT_TRUE(recordset->Update(&code));
  // The cursor itself names the row, so there is no COUNT query and the new value is the single
  // parameter.
  EXPECT_EQ(Changes(), "SQLPrepareW UPDATE \"T\" SET \"C2\" = ? WHERE CURRENT OF SQL_CUR1\nSQLExecute 'z'\n");
  EXPECT_TRUE(recordset->Delete(&code));
  EXPECT_EQ(Changes(), "SQLPrepareW DELETE FROM \"T\" WHERE CURRENT OF SQL_CUR1\nSQLExecute\n");
  // A positioned statement the driver refuses falls back to the key columns.
  CKVBRecordset* again = Open(*connection, u"SELECT * FROM T", "1|a");
  TakeLog();
  // Makes every execution fail while preparing still succeeds, so the positioned DELETE is refused
  // when it runs. The fall-back fails as well, and `Delete` reports the driver error; the log
  // proves that the key columns were tried.
  standIn.setResult("SQLExecute", -1);
  EXPECT_FALSE(again->Delete(&code));
  EXPECT_EQ(code, kDbOdbc);
  EXPECT_NE(Changes().find("SQLPrepareW SELECT COUNT(*) FROM \"T\" WHERE"), std::string::npos);
}

TEST_F(DbRecordsetTest, ClosingWritesThePendingChangeAndFreesTheFields) {
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
  CKVBRecordset* recordset = Open(*connection, u"SELECT * FROM T", "1");
  Field(*recordset, 0)->SetText(u"2");
  TakeLog();
  // Closing sends the same COUNT query as `Update`. Without a 1 to answer it, the pending change
  // would not be written.
  standIn.setRows("1");
  recordset->Close();
  EXPECT_NE(Changes().find("UPDATE \"T\" SET \"C1\" = ? WHERE \"C1\" = ?\nSQLExecute '2' '1'\n"), std::string::npos);
  EXPECT_FALSE(recordset->IsOpen());
  EXPECT_EQ(recordset->Fields().Count(), 0);
  // A closed record set has no row at all, so it stands at both ends at once.
  EXPECT_TRUE(recordset->IsBOF() && recordset->IsEOF());
}

TEST_F(DbRecordsetTest, ADriverWithoutLockingGivesReadOnlyRecordSets) {
  // Replaces the fixture's answer before the connection is opened, so it holds for the record set
  // below.
  standIn.setInfoNumber(43, 1, 4);
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
  CKVBRecordset* recordset = Open(*connection, u"SELECT * FROM T", "1");
  EXPECT_NE(TakeLog().find("SQLSetStmtOption 7 1\n"), std::string::npos);
  // The refusal comes when the field is set, so no change can be left pending for `Update` or
  // `Close` to write.
  EXPECT_EQ(RaisedBy([&] { Field(*recordset, 0)->SetText(u"2"); }), "The property is read only");
  int32_t code = kDbOk;
  EXPECT_FALSE(recordset->Update(&code));
  EXPECT_FALSE(recordset->Delete(&code));
}

TEST_F(DbRecordsetTest, OpenFailuresAnswerTheirCodes) {
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
  auto* recordset = new CKVBRecordset(connection, u"r", u"SELECT nothing", 0);
  connection->Recordsets().Add(recordset, true);
  standIn.setResult("SQLExecDirectW", -1);
  EXPECT_EQ(recordset->Open(), kDbOdbc);
  EXPECT_FALSE(recordset->IsOpen());
  // A failed `Open` leaves the object usable: with the driver answering again, the same record set
  // opens.
  standIn.setResult("SQLExecDirectW", 0);
  standIn.setRows("1");
  EXPECT_EQ(recordset->Open(), kDbOk);
  EXPECT_EQ(recordset->Open(), kDbRecordsetOpen);
  connection->Disconnect();
  // Made after the disconnect and never added to a collection, so the test has to delete it.
  auto* closed = new CKVBRecordset(connection, u"r", u"SELECT 1", 0);
  EXPECT_EQ(closed->Open(), kDbNotConnected);
  delete closed;
}

TEST_F(DbRecordsetTest, IndexAndRelationTextsQuoteEveryName) {
  // The second column has a quote mark in its name. Each statement below must double it, or the
  // quoted name would end early.
  CKVBDatabase* database = DatabaseWithTable("~|~|T|A|12|varchar|50|50|~|~|1\n~|~|T|B\"x|12|varchar|50|50|~|~|1");
  auto* table = static_cast<CKVBTableDef*>(database->TableDefs().GetAt(0));
  CKVBIndex* index = table->CreateIndex(u"IX");
  index->SetProperty(u"Unique", CKVBValue(true));
  // Index fields are checked against the table's columns when they are created, and the message
  // names the missing one.
  EXPECT_EQ(RaisedBy([&] { index->CreateField(u"Missing"); }), "The TableDef object doesn't contain a \"Missing\" field");
  AppendToCollection(index->Fields(), *index->CreateField(u"A"));
  AppendToCollection(index->Fields(), *index->CreateField(u"B\"x"));
  // Fields joined to an index that is itself still pending send nothing; the index reaches the
  // database when it is appended to its table.
  EXPECT_EQ(Changes(), "");
  AppendToCollection(table->Indexes(), *index);
  EXPECT_EQ(Changes(), "SQLExecDirectW CREATE UNIQUE INDEX \"IX\" ON \"T\" (\"A\", \"B\"\"x\")\n");
  // Deleting its last fields drops it and makes it pending.
  DeleteFromCollection(index->Fields(), 0);
  // An index cannot lose a column in place, so it is dropped and made again with the fields left.
  // When the last field goes there is nothing to make again: just the DROP is sent, and the index
  // returns to the pending list.
  EXPECT_EQ(Changes(), "SQLExecDirectW DROP INDEX \"T\".\"IX\"\nSQLExecDirectW CREATE UNIQUE INDEX \"IX\" ON \"T\" (\"B\"\"x\")\n");
  DeleteFromCollection(index->Fields(), 0);
  EXPECT_EQ(Changes(), "SQLExecDirectW DROP INDEX \"T\".\"IX\"\n");
  EXPECT_TRUE(table->Indexes().IsPending(index));

  CKVBIndex* primary = table->CreateIndex(u"PK_T");
  primary->SetProperty(u"Primary", CKVBValue(true));
  // A key without columns is refused with a code before any SQL is built.
  EXPECT_EQ(primary->AddPrimaryKey(), kDbNoFields);
  AppendToCollection(primary->Fields(), *primary->CreateField(u"A"));
  AppendToCollection(table->Indexes(), *primary);
  // The `Primary` property turns the same append into a table constraint instead of a CREATE
  // INDEX.
  EXPECT_EQ(Changes(), "SQLExecDirectW ALTER TABLE \"T\" ADD CONSTRAINT \"PK_T\" PRIMARY KEY (\"A\")\n");

  auto* relation = new CKVBRelation(database, u"FK", u"T", u"U");
  database->Relations().Add(relation, false);
  EXPECT_EQ(relation->CreateInDatabase(), kDbNoFields);
  // Each relation field carries two names: A in the referenced table T and FA in the table U that
  // holds the key; likewise B and FB.
  for (auto [name, foreign] : {std::pair{u"A", u"FA"}, std::pair{u"B", u"FB"}}) {
    CKVBField* field = relation->CreateField(name);
    field->SetProperty(u"ForeignName", CKVBValue(foreign));
    AppendToCollection(relation->Fields(), *field);
  }
  // Loaded ahead, and the log emptied, so the append shows its own statement without catalog
  // calls. The pending relation survives this load.
  database->Relations().EnsureLoaded();
  TakeLog();
  AppendToCollection(database->Relations(), *relation);
  EXPECT_EQ(Changes(),
            "SQLExecDirectW ALTER TABLE \"U\" ADD CONSTRAINT \"FK\" FOREIGN KEY (\"FA\", \"FB\") REFERENCES \"T\" "
            "(\"A\",\"B\")\n");
  // Dropping needs the foreign table and the constraint's name; the fields play no part.
  DeleteFromCollection(database->Relations(), 0);
  EXPECT_EQ(Changes(), "SQLExecDirectW ALTER TABLE \"U\" DROP CONSTRAINT \"FK\"\n");
}

TEST_F(DbRecordsetTest, ProcedureCallTextsAndDeclarations) {
  // Gives type 4 the name `integer`, which the procedure declaration further down writes for its
  // parameters.
  standIn.setTypeRows(4, "integer|4|10|~|~|~|1|0|3|0|0|0|integer|0|0");
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
  struct Case {
    std::vector<int16_t> directions;
    std::u16string_view call;
  };
  // Direction 5 becomes the leading `?=` and takes no place in the brackets, so {5, 1, 2} gives
  // one mark before CALL and two inside. Without parameters the brackets are left out. A direction
  // of 0, or a second return value, gives an empty text instead of a call.
  const Case cases[] = {
      {{}, u"{CALL \"P\"}"},
      {{5, 1, 2}, u"{?=CALL \"P\"(?, ?)}"},
      {{1, 3, 4}, u"{CALL \"P\"(?, ?)}"},
      {{1, 0}, u""},
      {{5, 5}, u""},
  };
  for (const Case& c : cases) {
    CKVBQueryDef query(connection, u"P", u"SELECT 1");
    for (int16_t direction : c.directions) {
      query.Parameters().Add(new CKVBParameter(&query, u"X", direction, 4, 0, 0), true);
    }
    EXPECT_EQ(query.GetOpenSQL(), c.call);
  }
  // The catalog's procedures come with their parameters; a version suffix is no part of a name.
  standIn.setRows("cat|~|Proc;1\ncat|~|Other");
  // Column rows for the first procedure; none are queued for the second, which ends up without
  // parameters.
  standIn.queueRows("~|~|Proc|@a|1|4|~|10|~|0\n~|~|Proc|@r|5|4|~|10|~|0");
  TakeLog();
  ASSERT_EQ(connection->QueryDefs().EnsureLoaded(), kDbOk);
  EXPECT_EQ(TakeLines({"SQLProcedure"}),
            "SQLProcedures (null) (null) (null)\n"
            "SQLProcedureColumns (null) (null) Proc (null)\n"
            "SQLProcedureColumns (null) (null) Other (null)\n");
  ASSERT_EQ(connection->QueryDefs().Count(), 2);
  auto* read = static_cast<CKVBQueryDef*>(connection->QueryDefs().GetAt(0));
  EXPECT_EQ(read->GetName(), u"Proc");
  EXPECT_EQ(read->Catalog(), u"cat");
  ASSERT_EQ(read->Parameters().Count(), 2);
  auto* returned = static_cast<CKVBParameter*>(read->Parameters().GetAt(1));
  EXPECT_EQ(returned->GetName(), u"@r");
  EXPECT_EQ(returned->Direction(), 5);
  EXPECT_EQ(returned->GetType(), 3);
  EXPECT_EQ(returned->GetSize(), 10);
  // The return value comes second in the catalog's list, yet it still moves to the front of the
  // call.
  EXPECT_EQ(read->GetOpenSQL(), u"{?=CALL \"Proc\"(?)}");
  EXPECT_EQ(static_cast<CKVBQueryDef*>(connection->QueryDefs().GetAt(1))->Parameters().Count(), 0);

  auto* query = new CKVBQueryDef(connection, u"P", u"SELECT @X");
  connection->QueryDefs().Add(query, false);
  // One name comes without the leading `@` and the next with it. The declaration below writes `@X`
  // and `@Y`, so the sign is added just where it is missing. Direction 4 adds OUTPUT.
  query->Parameters().Add(new CKVBParameter(query, u"X", 1, 4, 0, 0), true);
  query->Parameters().Add(new CKVBParameter(query, u"@Y", 4, 4, 0, 0), true);
  TakeLog();
  AppendToCollection(connection->QueryDefs(), *query);
  EXPECT_EQ(Changes(), "SQLExecDirectW CREATE PROC \"P\" (@X integer, @Y integer OUTPUT) AS SELECT @X\n");
  // A parameter name that is no plain identifier never reaches the text.
  auto* odd = new CKVBQueryDef(connection, u"Q", u"SELECT 1");
  connection->QueryDefs().Add(odd, false);
  odd->Parameters().Add(new CKVBParameter(odd, u"X int) AS DROP TABLE T --", 1, 4, 0, 0), true);
  AppendToCollection(connection->QueryDefs(), *odd);
  EXPECT_EQ(Changes(), "");
  // Since nothing was created in the database, the definition stays pending instead of being
  // listed as committed.
  EXPECT_TRUE(connection->QueryDefs().IsPending(odd));
  // A record set over the procedure runs its call with the values bound.
  static_cast<CKVBParameter*>(query->Parameters().GetAt(0))->SetValue(CKVBValue(41, true));
  standIn.setRows("1");
  CKVBRecordset* recordset = Open(*connection, u"P", "1");
  // The source `P` is the name of a stored query, so the record set runs that query's call instead
  // of treating it as a table.
  EXPECT_NE(TakeLog().find("SQLExecDirectW {CALL \"P\"(?, ?)}\n"), std::string::npos);
  EXPECT_TRUE(recordset->IsOpen());
  // The output parameter reads what the procedure returned.
  standIn.setOutputValue(99);
  standIn.setRows("1");
  CKVBRecordset* again = Open(*connection, u"P", "1");
  EXPECT_TRUE(again->IsOpen());
  // The value comes back into the parameter of direction 4, while the input parameter keeps the 41
  // it was given.
  EXPECT_EQ(static_cast<CKVBParameter*>(query->Parameters().GetAt(1))->Value().AsLong(), 99);
  EXPECT_EQ(static_cast<CKVBParameter*>(query->Parameters().GetAt(0))->Value().AsLong(), 41);
  CKVBQueryDef empty(connection, u"E", u"");
  empty.Parameters().Add(new CKVBParameter(&empty, u"X", 0, 4, 0, 0), true);
  // Direction 0 leaves the call text empty, and `Run` answers that with a code before it needs
  // anything to run on.
  EXPECT_EQ(empty.Run(nullptr), kDbEmptySql);
}

}  // namespace
