// The ODBC back end and the objects over it, driven against the recording stand-in driver
// manager: which form of each function is called, the SQL texts byte for byte, and what the
// objects make of scripted answers.
#include <gtest/gtest.h>

#include <string>

#include "database/db_connection.h"
#include "database/db_engine.h"
#include "database/db_tabledef.h"
#include "database/odbc/odbc_api.h"
#include "platform/dynamic_library.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "script/class_registry.h"
#include "tests/database/db_standin_fixture.h"

namespace {

using namespace kvdb;

// TakeLog empties the log as it returns it, so each test compares only the calls made since the
// last take. This one compares the whole text, so an extra, missing or reordered call fails it.
TEST_F(DbStandInTest, DataSourceConnectTakesItsKeysAndTheWorkspaceDefaults) {
  // The tab and space before ann must be stripped, since both the driver call and GetUserName see
  // plain "ann". LOGINTIMEOUT=7 becomes attribute 103 with value 7, set after the connection
  // handle exists and before SQLConnectW, because a login timeout can only act on a connect that
  // has not started.
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books;UID=\t ann;LOGINTIMEOUT=7");
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(TakeLog(),
            "SQLAllocHandle 1\n"
            "SQLSetEnvAttr 200 3\n"
            "SQLAllocHandle 2\n"
            "SQLSetConnectAttrW 103 7\n"
            "SQLConnectW Books ann\n");
  EXPECT_TRUE(engine.IsUnicode());
  EXPECT_DOUBLE_EQ(connection->PropertyValue(u"DriverVersion").AsDouble(), 3.0);
  EXPECT_EQ(connection->GetUserName(), u"ann");
  EXPECT_EQ(connection->GetDriverKind(), 3);
  EXPECT_EQ(workspace->Connections().Count(), 1);
}

TEST_F(DbStandInTest, DriverTextGoesWholeToTheDriverWithoutPrompting) {
  ASSERT_NE(workspace->OpenDatabase(u"d", false, false, u"DRIVER=SQLite3;DATABASE=/tmp/x.db"), nullptr);
  // The closing 0 is the driver-completion argument of SQLDriverConnect, which tells the driver
  // not to prompt. The connect text before it is passed on unsplit, keys and all.
  EXPECT_NE(TakeLog().find("SQLDriverConnectW DRIVER=SQLite3;DATABASE=/tmp/x.db 0\n"), std::string::npos);
}

TEST_F(DbStandInTest, RefusedConnectTextsFailWithThirteenAndLeaveNothing) {
  const std::u16string longName(32, u'D');
  const std::u16string longUser(256, u'u');
  // One text names no source at all, one has a source name of 32 characters, and one has a valid
  // source but a user name of 256 characters.
  const std::u16string cases[] = {u"UID=x", u"DSN=" + longName, u"DSN=ok;UID=" + longUser};
  for (const std::u16string& text : cases) {
    // Cut to 20 bytes so that the 256-character user name does not fill the failure message; the
    // texts are plain ASCII, so the cut cannot split a character.
    SCOPED_TRACE(kvplatform::Utf16ToUtf8String(text).substr(0, 20));
    EXPECT_EQ(RaisedBy([&] { workspace->OpenConnection(u"c", false, false, text); }),
              "Can't establish connection to database");
    EXPECT_EQ(workspace->Connections().Count(), 0);
    // The search text is also the start of SQLConnectW, so it rules out both forms: these texts
    // are refused before the driver is asked to connect.
    EXPECT_EQ(TakeLog().find("SQLConnect"), std::string::npos);
  }
  // Here the text is acceptable and the driver itself answers -1, an error. The caller sees the
  // same message as for a refused text, but the engine must also hold at least one error record.
  standIn.setResult("SQLConnectW", -1);
  EXPECT_EQ(RaisedBy([&] { workspace->OpenConnection(u"c", false, false, u"DSN=Books"); }),
            "Can't establish connection to database");
  EXPECT_GT(engine.ErrorCount(), 0);
}

// The program's dialog for an empty connect text: what it is offered and what it answers.
std::vector<std::u16string> gOfferedSources;
// No value stands for a cancelled dialog; a value is used as the connect text.
std::optional<std::u16string> gChosenText;
// The chooser is installed as a plain function pointer with no context argument, so its answer and
// what it was offered pass through the two globals.
std::optional<std::u16string> StandInChooser(const std::vector<std::u16string>& sources) {
  gOfferedSources = sources;
  return gChosenText;
}

TEST_F(DbStandInTest, EmptyConnectTextAsksTheDialogAndCancelGivesNothing) {
  standIn.addSource("First");
  standIn.addSource("Second");
  // The chooser is set through a static call and not on this workspace, so the test has to clear
  // it at the end or later tests with an empty connect text could reach it.
  CKVBBaseConnect::SetDataSourceChooser(&StandInChooser);
  gChosenText.reset();
  // Cancelling is not an error: the call returns null without raising and no connection stays in
  // the collection.
  EXPECT_EQ(workspace->OpenConnection(u"c", false, false, u""), nullptr);
  EXPECT_EQ(workspace->Connections().Count(), 0);
  EXPECT_EQ(gOfferedSources, (std::vector<std::u16string>{u"First", u"Second"}));
  gChosenText = u"DSN=Second";
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"");
  ASSERT_NE(connection, nullptr);
  // The dialog's answer replaces the empty text, so the connection reports it as if the caller had
  // passed it.
  EXPECT_EQ(connection->ConnectText(), u"DSN=Second");
  CKVBBaseConnect::SetDataSourceChooser(nullptr);
}

// A user-interface host whose input box and file dialog answer what the test says.
class DbAnsweringHost : public kvplatform::HeadlessUiHost {
 public:
  // An unset answer means the box was cancelled, while an empty string means it was confirmed with
  // nothing typed. The tests need the two kept apart.
  std::optional<std::u16string> InputBox(const kvplatform::InputBoxRequest& request) override {
    prompts.push_back(request.prompt);
    return typed;
  }
  std::optional<std::vector<std::u16string>> ShowFileDialog(const kvplatform::FileDialogRequest& request) override {
    ++fileDialogs;
    // Only the first file type's patterns are kept, and they are cleared when a request has no
    // types, so an earlier request's patterns cannot linger.
    patterns = request.types.empty() ? std::u16string() : request.types.front().patterns;
    // An empty path plays the cancelled dialog, which is how this host starts out.
    if (chosenFile.empty()) return std::nullopt;
    return std::vector<std::u16string>{chosenFile};
  }
  std::optional<std::u16string> typed;
  std::vector<std::u16string> prompts;
  std::u16string chosenFile;
  std::u16string patterns;
  int fileDialogs = 0;
};

TEST_F(DbStandInTest, TheHostsInputBoxAsksForTheDataSource) {
  standIn.addSource("Books");
  DbAnsweringHost host;
  // The host lives on this test's stack, so it must be unset before the test returns; otherwise
  // the global pointer would dangle.
  kvplatform::SetUiHost(&host);
  host.typed = u"Books";
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"");
  ASSERT_NE(connection, nullptr);
  // The user types only a source name, and the connection code turns "Books" into "DSN=Books".
  EXPECT_EQ(connection->ConnectText(), u"DSN=Books");
  ASSERT_EQ(host.prompts.size(), 1u);
  // The prompt itself has to name the available sources, since an input box offers no list to pick
  // from.
  EXPECT_NE(host.prompts[0].find(u"Books"), std::u16string::npos);
  // A cancelled box and an empty answer end alike: a null result, nothing raised, and the count
  // still at the one connection opened above.
  host.typed.reset();
  EXPECT_EQ(workspace->OpenConnection(u"c2", false, false, u""), nullptr);
  host.typed = u"";
  EXPECT_EQ(workspace->OpenConnection(u"c3", false, false, u""), nullptr);
  EXPECT_EQ(workspace->Connections().Count(), 1);
  kvplatform::SetUiHost(nullptr);
}

// Uses its own engine instead of the fixture's, because it needs one whose driver library has not
// been chosen or loaded.
TEST(DbStandInLibrary, AnEmptyDriverManagerIsChosenAndAskedAgainAfterCancel) {
  DbAnsweringHost host;
  kvplatform::SetUiHost(&host);
  CKVBEngine engine;
  engine.SetProperty(u"DriverManager", CKVBValue(u""));
  // The empty setting leads to the file dialog, and with no file chosen there the call reports
  // that there is no library.
  EXPECT_EQ(engine.InitDriverLibrary(), kDbNoDriverLibrary);
  EXPECT_EQ(host.patterns, u"*.so*");
  host.chosenFile = kvplatform::Utf8ToUtf16String(KV_ODBC_STANDIN_WIDE);
  // The earlier cancel is not remembered: the second call shows the dialog again, which makes two
  // in all, and the chosen path then becomes the driver manager's name.
  EXPECT_EQ(engine.InitDriverLibrary(), kDbOk);
  EXPECT_EQ(host.fileDialogs, 2);
  EXPECT_EQ(engine.DriverManagerName(), host.chosenFile);
  // Loaded once: later settings change nothing.
  engine.SetProperty(u"DriverManager", CKVBValue(u"/elsewhere.so"));
  EXPECT_EQ(engine.InitDriverLibrary(), kDbOk);
  EXPECT_TRUE(engine.IsDriverLoaded());
  kvplatform::SetUiHost(nullptr);
}

TEST_F(DbStandInTest, AWideFormThatFailsDecidesAndLeavesOneRecord) {
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
  ASSERT_NE(connection, nullptr);
  TakeLog();
  // Error records are indexed from zero, so the count taken before the failure is also the index
  // of the first record it adds.
  const int32_t before = engine.ErrorCount();
  standIn.setResult("SQLExecDirectW", -1);
  standIn.setDiag("42000", "near \"x\": syntax error", 1);
  EXPECT_EQ(connection->ExecuteSQL(nullptr, u"DELETE FROM x", nullptr), kDbOdbc);
  const std::string log = TakeLog();
  EXPECT_NE(log.find("SQLExecDirectW DELETE FROM x\n"), std::string::npos);
  // An error returned by the wide form is the statement's real answer. Trying the narrow form
  // afterwards would run the statement a second time and could add a second record.
  EXPECT_EQ(log.find("SQLExecDirectA"), std::string::npos);
  ASSERT_EQ(engine.ErrorCount(), before + 1);
  CKVBError* error = engine.ErrorAt(before);
  EXPECT_EQ(error->sqlState, u"42000");
  EXPECT_EQ(error->message, u"near \"x\": syntax error");
  EXPECT_EQ(error->nativeError, 1);
  // A failure is recorded with severity -2, whereas success with information is recorded with 0.
  EXPECT_EQ(error->severity, -2);
}

TEST_F(DbStandInTest, RecordsKeepTheFirstDiagnosticOfEachFailureOnly) {
  // Result 1 is success with information, so the connection must still be returned even though a
  // diagnostic is waiting.
  standIn.setResult("SQLConnectW", 1);
  standIn.setDiag("01000", "connected with a remark", 7);
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
  ASSERT_NE(connection, nullptr);
  bool warned = false;
  // Searches all the records, so the test does not depend on where the warning falls among any
  // others left by connecting.
  for (int32_t i = 0; i < engine.ErrorCount(); ++i) {
    warned = warned || (engine.ErrorAt(i)->message == u"connected with a remark" && engine.ErrorAt(i)->severity == 0);
  }
  EXPECT_TRUE(warned) << "success with information leaves a warning";
  CKVBOdbcApi* api = engine.GetOdbcApi();
  ASSERT_NE(api, nullptr);
  SqlHandle statement = connection->AllocStatement();
  ASSERT_NE(statement, nullptr);
  // The end of a result set is no failure worth a record.
  const int32_t before = engine.ErrorCount();
  EXPECT_EQ(api->Fetch(statement), kSqlNoData);
  EXPECT_EQ(engine.ErrorCount(), before);
  // A long message is cut to the record's 255 characters.
  standIn.setResult("SQLExecDirectW", -1);
  const std::string longMessage(300, 'm');
  standIn.setDiag("HY000", longMessage.c_str(), 0);
  EXPECT_EQ(api->ExecDirect(statement, u"SELECT 1"), kSqlError);
  ASSERT_EQ(engine.ErrorCount(), before + 1);
  EXPECT_EQ(engine.ErrorAt(before)->message, std::u16string(255, u'm'));
  connection->FreeStatement(statement, true);
  // Indexes just outside both ends give null, so callers can probe a position without checking the
  // count first.
  EXPECT_EQ(engine.ErrorAt(-1), nullptr);
  EXPECT_EQ(engine.ErrorAt(engine.ErrorCount()), nullptr);
}

TEST_F(DbStandInTest, AWideFormThatRaisesFallsToTheNarrowForm) {
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
  ASSERT_NE(connection, nullptr);
  TakeLog();
  // Raising differs from returning an error: the wide form gave no answer at all, so the narrow
  // form is tried and its success becomes the result.
  standIn.setRaises("SQLExecDirectW");
  EXPECT_EQ(connection->ExecuteSQL(nullptr, u"UPDATE T SET A = 'é'", nullptr), kDbOk);
  const std::string log = TakeLog();
  // The accented letter must reach the narrow form as the same bytes that this source file's
  // narrow literal holds.
  EXPECT_NE(log.find("SQLExecDirectA UPDATE T SET A = 'é'\n"), std::string::npos);
  // The space after the name matters: it matches only the plain form, not the A or W forms, and so
  // shows that the fallback stopped at the A form.
  EXPECT_EQ(log.find("SQLExecDirect UPDATE"), std::string::npos);
}

TEST_F(DbStandInTest, UnicodeSupportOffUsesThePlainFormsOnly) {
  // Set before the connection is opened, so that connecting as well as executing uses the plain
  // forms.
  engine.SetProperty(u"UnicodeSupport", CKVBValue(false));
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books;UID=bob");
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(connection->ExecuteSQL(nullptr, u"SELECT 1", nullptr), kDbOk);
  const std::string log = TakeLog();
  EXPECT_NE(log.find("SQLConnect Books bob\n"), std::string::npos);
  EXPECT_NE(log.find("SQLExecDirect SELECT 1\n"), std::string::npos);
  EXPECT_EQ(log.find("SQLExecDirectA"), std::string::npos);
  // A W followed by a space marks a wide form called with arguments, so this one search covers
  // connecting, attributes and statements together.
  EXPECT_EQ(log.find("W "), std::string::npos);
}

TEST_F(DbStandInTest, DisconnectRollsBackAnOpenTransaction) {
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
  ASSERT_NE(connection, nullptr);
  EXPECT_TRUE(connection->CommitTrans());  // auto-commit is still on: nothing to end
  EXPECT_FALSE(connection->BeginTrans(16));  // an isolation the driver does not offer
  // The refused isolation level must leave the connection able to start a transaction with another
  // one.
  EXPECT_TRUE(connection->BeginTrans(0));
  EXPECT_TRUE(connection->InTransaction());
  TakeLog();
  connection->Disconnect();
  const std::string log = TakeLog();
  // On handle type 2, a connection, the value 1 rolls back and 0 commits. Matching both lines as
  // one string shows that auto-commit (attribute 102) is turned back on directly after the
  // rollback. The transaction has to end first, because ODBC refuses SQLDisconnect while one is
  // open.
  EXPECT_NE(log.find("SQLEndTran 2 1\nSQLSetConnectAttrW 102 1\n"), std::string::npos);
  EXPECT_NE(log.find("SQLDisconnect\nSQLFreeHandle 2\n"), std::string::npos);
  EXPECT_EQ(log.find("SQLEndTran 2 0"), std::string::npos);
  connection->Disconnect();  // twice is harmless
  EXPECT_FALSE(connection->IsConnected(false));
}

TEST_F(DbStandInTest, AWorkspaceEndsTheTransactionsThatAreOpenAndRaisesAtTheFirstFailure) {
  CKVBDatabase* database = workspace->OpenDatabase(u"d", false, false, u"DSN=Books");
  ASSERT_NE(database, nullptr);
  TakeLog();
  workspace->CommitTrans();  // nothing open: nothing ends, nothing raised
  workspace->RollbackTrans();
  // With no transaction open in any of its databases, the workspace makes no driver call, so a
  // stray commit or rollback cannot raise.
  EXPECT_EQ(TakeLog().find("SQLEndTran"), std::string::npos);
  workspace->BeginTrans();
  EXPECT_TRUE(database->InTransaction());
  standIn.setResult("SQLEndTran", -1);
  EXPECT_EQ(RaisedBy([&] { workspace->CommitTrans(); }), "Can't commit transaction");
  // That the rollback raises too shows that the failed commit left the transaction open; had it
  // been marked as ended, the workspace would have skipped it. The commit then succeeds once the
  // driver accepts it.
  EXPECT_EQ(RaisedBy([&] { workspace->RollbackTrans(); }), "Can't rollback transaction");
  standIn.setResult("SQLEndTran", 0);
  workspace->CommitTrans();
  EXPECT_FALSE(database->InTransaction());
}

TEST_F(DbStandInTest, NamesAreQuotedWithTheirQuoteDoubledAndQualified) {
  standIn.setInfoText(41, ".");
  standIn.setInfoNumber(92, 4, 4);  // catalogs in table definitions
  standIn.setInfoNumber(91, 4, 4);
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
  ASSERT_NE(connection, nullptr);
  // The inner quote is doubled before the name is wrapped: a"b becomes "a""b". An empty name gives
  // no value instead of a pair of quotes.
  EXPECT_EQ(connection->QuoteIdentifier(u"a\"b"), u"\"a\"\"b\"");
  EXPECT_EQ(connection->QuoteIdentifier(u""), std::nullopt);
  EXPECT_EQ(connection->QualifiedName(u"T", u"C", u"S"), u"\"C\".\"S\".\"T\"");
  // A part is kept only if the source allows it for the given usage. The catalog mask 4 has no bit
  // in common with usage 1, so "C" is dropped; the schema mask 4 matches usage 4, so "S" stays.
  EXPECT_EQ(connection->QualifiedNameForUsage(u"T", u"C", 1, u"S", 4), u"\"S\".\"T\"");
  // NameOptions returns a reference, so the flags are assigned straight into the connection.
  // Together they remove the quotes and the catalog, leaving S.T.
  connection->NameOptions() = kFlagNamesUnquoted | kFlagNamesNoCatalog;
  EXPECT_EQ(connection->QualifiedName(u"T", u"C", u"S"), u"S.T");
  connection->NameOptions() = 0;
}

// TYPE_NAME, DATA_TYPE, COLUMN_SIZE, LITERAL_PREFIX, LITERAL_SUFFIX, CREATE_PARAMS, ... (15 columns).
constexpr char kVarcharTypeRow[] = "varchar|12|8000|'|'|max length|1|0|3|0|0|0|varchar|0|0";
// Unlike the varchar row, this one has no CREATE_PARAMS text, which goes with the column being
// written as a bare integer while varchar gets its length in brackets.
constexpr char kIntegerTypeRow[] = "integer|4|10|~|~|~|1|0|3|0|0|0|integer|0|0";

TEST_F(DbStandInTest, CreateTableSendsItsDefinitionByteForByte) {
  standIn.setTypeRows(12, kVarcharTypeRow);
  standIn.setTypeRows(4, kIntegerTypeRow);
  CKVBDatabase* database = workspace->OpenDatabase(u"d", false, false, u"DSN=Books");
  ASSERT_NE(database, nullptr);
  auto* table = new CKVBTableDef(database, u"Pe\"ople");
  // Passing false adds the table as pending: the collection holds it, but it does not exist in the
  // database until it is appended.
  ASSERT_EQ(database->TableDefs().Add(table, false), kDbOk);
  EXPECT_EQ(RaisedBy([&] { AppendToCollection(database->TableDefs(), *table); }), "The object contains no fields");
  // The refused append must not lose the table; it stays pending, so it can be given fields and
  // appended again.
  EXPECT_TRUE(database->TableDefs().IsPending(table));
  // Field type 10 with size 50 finds the row scripted for SQL type 12 and becomes varchar(50). The
  // field belongs to the table's definition only once it is appended to Fields.
  CKVBField* name = table->CreateField(u"Name", 10, 50, 0);
  CKVBField* age = table->CreateField(u"Age", 4, 0, 0);
  // Required is what adds NOT NULL to the column; Name leaves it unset and gets no such clause.
  age->SetProperty(u"Required", CKVBValue(true));
  TakeLog();
  // Fields appended to a table that is not in the database yet wait for its CREATE TABLE.
  AppendToCollection(table->Fields(), *name);
  AppendToCollection(table->Fields(), *age);
  EXPECT_EQ(TakeLog().find("ALTER TABLE"), std::string::npos);
  AppendToCollection(database->TableDefs(), *table);
  EXPECT_NE(TakeLog().find("SQLExecDirectW CREATE TABLE \"Pe\"\"ople\" (\"Name\" varchar(50), \"Age\" integer NOT NULL)\n"),
            std::string::npos);
  EXPECT_EQ(database->TableDefs().Count(), 1);
  // Once the table is there, a new field is added to it.
  CKVBField* city = table->CreateField(u"City", 10, 20, 0);
  AppendToCollection(table->Fields(), *city);
  EXPECT_NE(TakeLog().find("SQLExecDirectW ALTER TABLE \"Pe\"\"ople\" ADD \"City\" varchar(20)\n"),
            std::string::npos);
  // A type the source lacks is refused with its number.
  CKVBField* when = table->CreateField(u"When", 23, 0, 0);
  EXPECT_EQ(RaisedBy([&] { AppendToCollection(table->Fields(), *when); }),
            "The type 23 does not supported by data source");
  EXPECT_EQ(table->GetOpenSQL(), u"SELECT * FROM \"Pe\"\"ople\"");
  // Deleting by index also drops the table in the database, with the name quoted as it was when
  // created.
  DeleteFromCollection(database->TableDefs(), 0);
  EXPECT_NE(TakeLog().find("SQLExecDirectW DROP TABLE \"Pe\"\"ople\"\n"), std::string::npos);
}

TEST_F(DbStandInTest, ReadingTheCatalogKeepsTablesNotYetAppended) {
  CKVBDatabase* database = workspace->OpenDatabase(u"d", false, false, u"DSN=Books");
  ASSERT_NE(database, nullptr);
  auto* pending = new CKVBTableDef(database, u"Draft");
  database->TableDefs().Add(pending, false);
  standIn.setRows("main|~|People\nmain|~|Places");
  EXPECT_EQ(database->TableDefs().Refresh(), kDbOk);
  // The null arguments leave catalog, schema and name unrestricted; only the type is limited, to
  // TABLE.
  EXPECT_NE(TakeLog().find("SQLTables (null) (null) (null) TABLE\n"), std::string::npos);
  // Count covers only the tables known to be in the database, so the pending Draft is not among
  // the two.
  ASSERT_EQ(database->TableDefs().Count(), 2);
  EXPECT_EQ(database->TableDefs().GetAt(1)->GetName(), u"Places");
  EXPECT_EQ(static_cast<CKVBTableDef*>(database->TableDefs().GetAt(0))->Catalog(), u"main");
  EXPECT_TRUE(database->TableDefs().IsPending(pending));
  // The second answer lacks Places, and a refresh replaces the list instead of adding to it, so
  // the count falls to 1 while Draft is kept again.
  standIn.setRows("main|~|People");
  EXPECT_EQ(database->TableDefs().Refresh(), kDbOk);
  EXPECT_EQ(database->TableDefs().Count(), 1);
  EXPECT_TRUE(database->TableDefs().IsPending(pending));
}

TEST(DbStandInLifetime, HeldObjectsOutliveTheirEngineClosed) {
  StandInControl standIn(KV_ODBC_STANDIN_WIDE);
  standIn.reset();
  standIn.DriverFacts();
  // Created on the heap so that the test can delete it while script still holds the workspace and
  // one connection.
  auto* engine = new CKVBEngine();
  engine->SetProperty(u"DriverManager", CKVBValue(std::u16string_view(standIn.path)));
  CKVBWorkspace* workspace = engine->CreateWorkspace(u"w", u"", u"");
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books");
  ASSERT_NE(connection, nullptr);
  CKVBConnection* second = workspace->OpenConnection(u"c2", false, false, u"DSN=Books");
  ASSERT_NE(second, nullptr);
  // The second connection is deliberately not held, so its pointer must not be used once the
  // workspace has closed.
  workspace->SetScriptHeld(true);
  connection->SetScriptHeld(true);
  // Closing the workspace lets its connections go: the held one closes, the other is freed.
  workspace->Close();
  EXPECT_TRUE(connection->IsClosedForScript());
  EXPECT_FALSE(connection->IsConnected(false));
  EXPECT_EQ(workspace->Connections().Count(), 0);
  // Cleared so that the environment handle's release, SQLFreeHandle 1, can only come from deleting
  // the engine.
  standIn.clearLog();
  delete engine;
  EXPECT_TRUE(workspace->IsClosedForScript());
  EXPECT_NE(std::string(standIn.log()).find("SQLFreeHandle 1\n"), std::string::npos);
  // A held object stays readable after its engine is gone, until its hold is released; neither
  // pointer may be used after that.
  ReleaseScriptHold(connection);
  ReleaseScriptHold(workspace);
}

TEST_F(DbStandInTest, ATablesColumnsBecomeItsFieldsByTheirDescribedTypes) {
  CKVBDatabase* database = workspace->OpenDatabase(u"d", false, false, u"DSN=Books");
  ASSERT_NE(database, nullptr);
  auto* table = new CKVBTableDef(database, u"People");
  // Added with true, as a table that already exists, unlike the pending tables that are added with
  // false.
  database->TableDefs().Add(table, true);
  // The columns of SQLColumns' result: names as text, DATA_TYPE, BUFFER_LENGTH, DECIMAL_DIGITS
  // and NULLABLE as numbers.
  standIn.setColumnTypes("12,12,12,12,5,12,4,4,5,5,5");
  // For Name, SQL type 12 becomes field type 10, size 50 comes from BUFFER_LENGTH, and NULLABLE 1
  // means not required. For Age, BUFFER_LENGTH 4 gives the size rather than COLUMN_SIZE 10, and
  // NULLABLE 0 makes the field required.
  standIn.setRows("main|~|People|Name|12|varchar|50|50|~|~|1\nmain|~|People|Age|4|integer|10|4|0|10|0");
  TakeLog();
  ASSERT_EQ(table->Fields().Refresh(), kDbOk);
  EXPECT_NE(TakeLog().find("SQLColumns (null) (null) People (null)\n"), std::string::npos);
  ASSERT_EQ(table->Fields().Count(), 2);
  const auto* name = static_cast<CKVBField*>(table->Fields().GetAt(0));
  const auto* age = static_cast<CKVBField*>(table->Fields().GetAt(1));
  EXPECT_EQ(name->GetName(), u"Name");
  EXPECT_EQ(name->GetType(), 10);
  EXPECT_EQ(name->GetSize(), 50);
  EXPECT_FALSE(name->IsRequired());
  EXPECT_EQ(name->PropertyValue(u"SourceField").AsString(), u"\"People\".\"Name\"");
  EXPECT_EQ(age->GetType(), 3);
  EXPECT_EQ(age->GetSize(), 4);
  EXPECT_TRUE(age->IsRequired());
  // A name column the driver gives as a number ends the reading with what was read.
  standIn.setColumnTypes("12,12,12,4,5,12,4,4,5,5,5");
  standIn.setRows("main|~|People|7|12|varchar|50|50|~|~|1");
  ASSERT_EQ(table->Fields().Refresh(), kDbOk);
  EXPECT_EQ(table->Fields().Count(), 0);
}

// Runs the same fixture against a driver manager library that exports no wide forms.
class DbNarrowStandInTest : public DbStandInTest {
 protected:
  DbNarrowStandInTest() : DbStandInTest(KV_ODBC_STANDIN_NARROW) {}
};

TEST_F(DbNarrowStandInTest, ADriverManagerWithoutWideFormsTurnsUnicodeOff) {
  CKVBConnection* connection = workspace->OpenConnection(u"c", false, false, u"DSN=Books;UID=bob");
  ASSERT_NE(connection, nullptr);
  // Nothing turned UnicodeSupport off here; the engine finds the wide forms absent and switches by
  // itself.
  EXPECT_FALSE(engine.IsUnicode());
  const std::string log = TakeLog();
  EXPECT_NE(log.find("SQLConnect Books bob\n"), std::string::npos);
  // The connect text gives no LOGINTIMEOUT, so the default of 15 is sent.
  EXPECT_NE(log.find("SQLSetConnectAttr 103 15\n"), std::string::npos);
}

}  // namespace
