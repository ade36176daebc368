// The members of the error object and the database classes, checked against their published
// tables in one pass: table sizes, property types and access, method arguments and results, and
// nothing registered beyond the tables.
#include <sstream>

#include "script/class_registry.h"
#include "scriptmodel/object_model.h"
#include "tests/script/script_test_support.h"

namespace {

// Properties: "NAME Type" (read-write) or "NAME Type ro", separated by ';'. Methods:
// "NAME(Type,...) Result" with "-" for no result; a result in capitals other than the type names
// is an object of that class.
struct ErrorDatabaseClassTable {
  // The bucket counts are the sizes of the class's hash tables, not the number of its members.
  // `createdByNew` stands for two things at once: the class must have a factory and a destroyer,
  // or neither.
  const char* name;
  uint32_t propertyBuckets;
  uint32_t methodBuckets;
  bool createdByNew;
  std::string properties;
  std::string methods;
};

// What every database object class but PROPERTY has besides its own rows.
const std::string kDatabasePropertyMembers = ";CREATEPROPERTY(Text,Text,Boolean) PROPERTY;PROPERTIES() PROPERTIES";

// The collection rows: always the first five, APPEND and REFRESH where the collection offers them.
std::string CollectionMembers(const std::string& element, bool append, bool refresh) {
  // For the element FIELD this gives, among others, GETBYNAME(Text) FIELD. The capitals make the
  // result an object of that class, whereas the Object argument of APPEND names no class. Further
  // rows start with ';' so that they can be joined on.
  std::string rows = "COUNT() Long;GETBYNAME(Text) " + element + ";GETBYNUMBER(Long) " + element +
                     ";DELETEBYNAME(Text) -;DELETEBYNUM(Long) -";
  if (append) rows += ";APPEND(Object) -";
  if (refresh) rows += ";REFRESH() -";
  return rows;
}

// Shared by CONNECTION and DATABASE, which must offer the same properties.
const std::string kSourceProperties =
    "NAME Text;DRIVERVERSION Double ro;CONFORMANCELEVEL Integer ro;TRANSACTIONS Boolean ro;"
    "ISOLATIONLEVELS Long ro;CURSORTYPES Long ro";

std::vector<ErrorDatabaseClassTable> ErrorDatabaseTables() {
  // Classes without members of a kind have an empty string, which splits into no rows, so any
  // registered member would then be one too many. The common database rows begin with ';' to
  // follow a class's own methods; PARAMETER has no methods of its own and drops that first
  // character. CBERROR and DBENGINE are the only classes here that a script creates with New.
  return {
      {"CBERROR", 1, 4, true, "", "COMPILETIMEERROR() -;RUNTIMEERROR() -"},
      {"DBENGINE", 4, 4, true, "DRIVERMANAGER Text;DRIVERTYPE Integer;UNICODESUPPORT Boolean",
       "CREATEWORKSPACE(Text,Text,Text) WORKSPACE;WORKSPACES() WORKSPACES" + kDatabasePropertyMembers},
      {"WORKSPACES", 0, 8, false, "", CollectionMembers("WORKSPACE", false, false)},
      {"WORKSPACE", 8, 16, false,
       "NAME Text;USERNAME Text;PASSWORD Text;LOGINTIMEOUT Long;QUERYTIMEOUT Long",
       "OPENCONNECTION(Text,Boolean,Boolean,Text) CONNECTION;OPENDATABASE(Text,Boolean,Boolean,Text) DATABASE;"
       "CONNECTIONS() CONNECTIONS;DATABASES() DATABASES;BEGINTRANS() -;COMMITTRANS() -;ROLLBACKTRANS() -;"
       "CLOSE() -" + kDatabasePropertyMembers},
      {"CONNECTIONS", 0, 8, false, "", CollectionMembers("CONNECTION", false, false)},
      {"CONNECTION", 8, 16, false, kSourceProperties,
       "CREATEQUERYDEF(Text,Text) QUERYDEF;OPENRECORDSET(Text,Long) RECORDSET;QUERYDEFS() QUERYDEFS;"
       "RECORDSETS() RECORDSETS;BEGINTRANS(Long) Boolean;COMMITTRANS() Boolean;ROLLBACKTRANS() Boolean;"
       "CLOSE() -" + kDatabasePropertyMembers},
      {"DATABASES", 0, 8, false, "", CollectionMembers("DATABASE", false, false)},
      {"DATABASE", 8, 16, false, kSourceProperties,
       "CREATETABLEDEF(Text) TABLEDEF;CREATEQUERYDEF(Text,Text) QUERYDEF;"
       "CREATERELATION(Text,Text,Text) RELATION;OPENRECORDSET(Text,Long) RECORDSET;TABLEDEFS() TABLEDEFS;"
       "RELATIONS() RELATIONS;QUERYDEFS() QUERYDEFS;RECORDSETS() RECORDSETS;BEGINTRANS(Long) Boolean;"
       "COMMITTRANS() Boolean;ROLLBACKTRANS() Boolean;CLOSE() -" + kDatabasePropertyMembers},
      {"TABLEDEFS", 0, 8, false, "", CollectionMembers("TABLEDEF", true, true)},
      {"TABLEDEF", 2, 8, false, "NAME Text",
       "CREATEFIELD(Text,Integer,Long,Integer) FIELD;CREATEINDEX(Text) INDEX;OPENRECORDSET(Long) RECORDSET;"
       "FIELDS() FIELDS;INDEXES() INDEXES" + kDatabasePropertyMembers},
      {"QUERYDEFS", 0, 8, false, "", CollectionMembers("QUERYDEF", true, false)},
      {"QUERYDEF", 2, 8, false, "NAME Text;SQL Text",
       "CREATEPARAMETER(Text,Integer,Integer,Long,Integer) PARAMETER;PARAMETERS() PARAMETERS;CLOSE() -" +
           kDatabasePropertyMembers},
      {"PARAMETERS", 0, 8, false, "", CollectionMembers("PARAMETER", true, true)},
      {"PARAMETER", 16, 2, false,
       "NAME Text;DESCRIPTION Integer;TYPE Integer;SIZE Long;SCALE Integer;ASSTRING Text;ASLONG Long;"
       "ASDOUBLE Double;ASBOOLEAN Boolean",
       kDatabasePropertyMembers.substr(1)},
      {"RELATIONS", 0, 8, false, "", CollectionMembers("RELATION", true, true)},
      {"RELATION", 4, 4, false, "NAME Text;TABLE Text;FOREIGNTABLE Text",
       "CREATEFIELD(Text) FIELD;FIELDS() FIELDS" + kDatabasePropertyMembers},
      {"INDEXES", 0, 8, false, "", CollectionMembers("INDEX", true, true)},
      {"INDEX", 4, 4, false, "NAME Text;FOREIGN Boolean;PRIMARY Boolean;UNIQUE Boolean",
       "CREATEFIELD(Text) FIELD;FIELDS() FIELDS" + kDatabasePropertyMembers},
      {"RECORDSETS", 0, 8, false, "", CollectionMembers("RECORDSET", false, false)},
      {"RECORDSET", 4, 16, false, "NAME Text;BOF Boolean ro;EOF Boolean ro",
       "GETROWS() Long;ROWSAFFECTED() Long;ADDNEW() Boolean;DELETE() Boolean;UPDATE() Boolean;"
       "CANMOVE(Long) Boolean;MOVE(Long,Long) Boolean;MOVEFIRST() Boolean;MOVELAST() Boolean;"
       "MOVEPREVIOUS() Boolean;MOVENEXT() Boolean;MORERESULTS() Boolean;FIELDS() FIELDS;CLOSE() -" +
           kDatabasePropertyMembers},
      {"FIELDS", 0, 8, false, "", CollectionMembers("FIELD", true, true)},
      {"FIELD", 16, 4, false,
       "NAME Text;TYPE Integer;SIZE Long;SCALE Integer;FOREIGNNAME Text;ASSTRING Text;ASLONG Long;"
       "ASDOUBLE Double;ASBOOLEAN Boolean;REQUIRED Boolean;SOURCETABLE Text;SOURCEFIELD Text",
       "GETMOREDATA() Boolean" + kDatabasePropertyMembers},
      {"PROPERTIES", 0, 8, false, "", CollectionMembers("PROPERTY", true, false)},
      {"PROPERTY", 8, 0, false, "NAME Text;ASSTRING Text;ASLONG Long;ASDOUBLE Double;ASBOOLEAN Boolean", ""},
  };
}

// Splits at the separator and leaves empty pieces out. "Text,Long" gives two rows and "" gives
// none, which is how a method written with "()" ends up with no arguments.
std::vector<std::string> SplitRows(const std::string& text, char separator) {
  std::vector<std::string> rows;
  std::stringstream stream(text);
  for (std::string row; std::getline(stream, row, separator);) {
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

// A type name's code and, for a class name, the class.
std::pair<uint8_t, std::string> ExpectedScriptType(const std::string& name) {
  // Object maps to the typed object code with an empty class name, because an argument declared
  // that way names no class.
  const std::pair<const char*, uint8_t> names[] = {
      {"Byte", kVtByte},     {"Boolean", kVtBoolean}, {"Integer", kVtInteger}, {"Long", kVtLong},
      {"Single", kVtSingle}, {"Double", kVtDouble},   {"Text", kVtText},       {"Object", kVtTypedObject},
      {"-", kVtNoResult}};
  for (const auto& [typeName, code] : names) {
    if (name == typeName) return {code, ""};
  }
  // Whatever is not in the list counts as a class name. A misspelt type in a table therefore fails
  // the comparison of codes or class names instead of being passed over.
  return {kVtTypedObject, name};
}

// Walks the whole table to count its members, because GetBucketCount gives the size of the table
// and not how full it is.
size_t CountEntries(const CHashTable& table) {
  size_t count = 0;
  table.ForEach([&count](const CHashItem&) { ++count; });
  return count;
}

class ErrorDatabaseMembersTest : public ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    // Registers the object model after the base set-up, so that the class lookups in the test find
    // it.
    RegisterObjectModel();
  }
};

// For each class it looks up every listed member and compares it, then compares the number of
// registered members with the number of rows. The two steps together show that the lists are
// equal: nothing is missing and nothing is extra.
TEST_F(ErrorDatabaseMembersTest, EveryMemberIsRegisteredAsItsTableSays) {
  for (const ErrorDatabaseClassTable& expected : ErrorDatabaseTables()) {
    SCOPED_TRACE(expected.name);
    const CClassItem* item = FindClassItemByName(expected.name);
    // Stops the test here, because everything below goes through this pointer.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Properties().GetBucketCount(), expected.propertyBuckets);
    EXPECT_EQ(item->Methods().GetBucketCount(), expected.methodBuckets);
    EXPECT_EQ(item->GetFactory() != nullptr, expected.createdByNew);
    EXPECT_EQ(item->GetDestroyer() != nullptr, expected.createdByNew);

    const std::vector<std::string> properties = SplitRows(expected.properties, ';');
    for (const std::string& row : properties) {
      SCOPED_TRACE(row);
      // "BOF Boolean ro" gives three words and "NAME Text" two, so the third word exists only for
      // read-only properties.
      const std::vector<std::string> words = SplitRows(row, ' ');
      const CPropertyItem* property = item->FindProperty(words[0]);
      ASSERT_NE(property, nullptr);
      const auto [type, className] = ExpectedScriptType(words[1]);
      ASSERT_NE(property->GetGetter(), nullptr);
      EXPECT_EQ(property->GetGetter()->GetResultType(), type);
      EXPECT_EQ(property->GetGetter()->GetParameterCount(), 0);
      EXPECT_EQ(property->GetGetter()->GetResultClassName(), className);
      EXPECT_NE(property->GetGetter()->GetHandler(), nullptr);
      const bool readOnly = words.size() > 2 && words[2] == "ro";
      // A setter has to be absent for a read-only row and present for the others. It is an
      // assertion because the lines after it use the setter.
      ASSERT_EQ(property->GetSetter() == nullptr, readOnly);
      if (readOnly) continue;
      EXPECT_EQ(property->GetSetter()->GetResultType(), kVtNoResult);
      ASSERT_EQ(property->GetSetter()->GetParameterCount(), 1);
      // The setter takes the same type as the getter returns for every property here. The
      // document-side tables, in contrast, can name a separate type for writing.
      EXPECT_EQ(property->GetSetter()->GetArgType(0), type);
      EXPECT_NE(property->GetSetter()->GetHandler(), nullptr);
    }
    // Catches a property that was registered but is not in the table. This holds as long as a
    // table lists no name twice.
    EXPECT_EQ(CountEntries(item->Properties()), properties.size());

    const std::vector<std::string> methods = SplitRows(expected.methods, ';');
    for (const std::string& row : methods) {
      SCOPED_TRACE(row);
      // For "MOVE(Long,Long) Boolean" the brackets are at 4 and 14. The name is the first 4
      // characters, the arguments are the 9 characters from 5, and the result starts at 16, after
      // the bracket and the space.
      const size_t open = row.find('(');
      const size_t close = row.find(')');
      const CMethodItem* method = item->FindMethod(row.substr(0, open));
      ASSERT_NE(method, nullptr);
      const std::vector<std::string> arguments = SplitRows(row.substr(open + 1, close - open - 1), ',');
      // An equal count is needed before the loop, which asks for the type at each listed position.
      ASSERT_EQ(method->GetParameterCount(), static_cast<int32_t>(arguments.size()));
      for (size_t i = 0; i < arguments.size(); ++i) {
        // Only the code is compared, since the tables name no class for an argument.
        EXPECT_EQ(method->GetArgType(static_cast<int32_t>(i)), ExpectedScriptType(arguments[i]).first) << i;
      }
      // "-" becomes the code for no result with an empty class name, so methods without a result
      // go through the same comparisons as the others.
      const auto [type, className] = ExpectedScriptType(row.substr(close + 2));
      EXPECT_EQ(method->GetResultType(), type);
      EXPECT_EQ(method->GetResultClassName(), className);
      EXPECT_NE(method->GetHandler(), nullptr);
    }
    EXPECT_EQ(CountEntries(item->Methods()), methods.size());
  }
}

}  // namespace
