// The object model registered once, in its order, and what scripts meet in the error object and
// the database classes while no database engine is built in.
#include "model/document/containers/library_script.h"
#include "model/document/scripts/document_script.h"
#include "script/class_registry.h"
#include "scriptmodel/document_object_classes.h"
#include "scriptmodel/object_model.h"
#include "tests/script/script_test_support.h"

namespace {

// Compared position by position with the registered entries, so a new class has to be inserted
// here at the same place, not just appended.
constexpr const char* kRegistrationOrder[] = {
    "CBERROR",    "DBENGINE",   "WORKSPACES", "WORKSPACE",   "CONNECTIONS", "CONNECTION", "DATABASES",
    "DATABASE",   "TABLEDEFS",  "TABLEDEF",   "QUERYDEFS",   "QUERYDEF",    "PARAMETERS", "PARAMETER",
    "RELATIONS",  "RELATION",   "INDEXES",    "INDEX",       "RECORDSETS",  "RECORDSET",  "FIELDS",
    "FIELD",      "PROPERTIES", "PROPERTY",   "APPLICATION", "DOCUMENT",    "LIBRARY",    "MASTER",
    "PAGE",       "SERVOBJ",    "HYPERLINK",  "GEOMETRY",    "STYLE",       "SHAPE",      "DPOINT",
    "DRECT",      "COLOR",      "COLORENTRY", "PARAGRAPH",   "CHARACTER",   "TEXTBLOCK",  "TABSTOP",
    "CONNECTDOT", "CONTROLDOT", "ACTION",     "VARIABLE",    "LAYER",       "CUSTOMPROP", "WINDOW",
    "MENU",       "MENUITEM"};

// Two parallel lists: members[i] is the number of methods plus properties of classes[i]. The class
// pointers are borrowed from the class table and are valid only while it keeps those items.
struct ObjectModelSnapshot {
  std::vector<const CClassItem*> classes;
  std::vector<size_t> members;
};

ObjectModelSnapshot TakeObjectModelSnapshot() {
  ObjectModelSnapshot snapshot;
  GetClassTable().ForEach([&snapshot](const CHashItem& entry) {
    // The class table stores its entries as hash items; the downcast relies on each of them being
    // a class item.
    const auto& item = static_cast<const CClassItem&>(entry);
    size_t members = 0;
    item.Methods().ForEach([&members](const CHashItem&) { ++members; });
    item.Properties().ForEach([&members](const CHashItem&) { ++members; });
    snapshot.classes.push_back(&item);
    snapshot.members.push_back(members);
  });
  return snapshot;
}

class ObjectModelTest : public ScriptRunTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, and the object model is then registered on top of what it
    // prepared.
    ScriptRunTest::SetUp();
    RegisterObjectModel();
  }
};

TEST_F(ObjectModelTest, EveryClassIsRegisteredOnceInItsOrder) {
  const std::span<const KVScriptClassEntry> entries = GetScriptClassEntries();
  // Fatal because the loop indexes kRegistrationOrder with the entry's position and would read
  // past its end if there were more entries than names.
  ASSERT_EQ(entries.size(), std::size(kRegistrationOrder));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, kRegistrationOrder[i]);
    const CClassItem* item = FindClassItemByName(entries[i].name);
    ASSERT_NE(item, nullptr) << entries[i].name;
    // The bucket counts in the entry must reach the class's own hash tables, properties and
    // methods each with their own number.
    EXPECT_EQ(item->Properties().GetBucketCount(), entries[i].propertyBuckets) << entries[i].name;
    EXPECT_EQ(item->Methods().GetBucketCount(), entries[i].methodBuckets) << entries[i].name;
  }
  const ObjectModelSnapshot first = TakeObjectModelSnapshot();
  // Equal counts mean that the table holds no class beyond the listed entries, including any the
  // base fixture might have added.
  EXPECT_EQ(first.classes.size(), entries.size());

  // Registering again, or a class group registering itself afterwards, adds nothing.
  RegisterObjectModel();
  // The group functions are called on their own after the full registration, since each must
  // recognise classes that are already there.
  RegisterDocumentObjectClasses();
  RegisterDocumentScriptClass();
  RegisterLibraryScriptClasses();
  const ObjectModelSnapshot again = TakeObjectModelSnapshot();
  // Equal pointers in equal order show that no class was added, replaced or moved; the member
  // counts then show that none of them gained or lost a method or property.
  EXPECT_EQ(again.classes, first.classes);
  EXPECT_EQ(again.members, first.members);
}

// One script with its full expected result. The printed text must match exactly, newlines
// included, and an empty errors list means that nothing may be reported.
struct ObjectScriptCase {
  const char* what;
  const char* source;
  const char* output;
  std::vector<std::string> errors;
};

// Each case runs a whole script and compares both what it printed and what was reported. Under On
// Error Resume Next a runtime error shows up only through Err in the output; without it, the same
// error 90 lands in the errors list with its line. The cases with compile errors expect no output
// at all.
TEST_F(ObjectModelTest, ScriptsMeetTheErrorObjectAndTheDatabaseClasses) {
  // The two BEGINTRANS cases differ in where they stop. On a WORKSPACE the method has no result,
  // so using it in an assignment is compile error 12. On a CONNECTION it has one, so the script
  // compiles, and the call on the never assigned variable then fails while running, which prints
  // 45.
  const ObjectScriptCase cases[] = {
      {"a new engine keeps its settings",
       "Dim e As New DBENGINE\nPrint e.DRIVERMANAGER; \" \"; e.DRIVERTYPE; \" \"; e.UNICODESUPPORT\n"
       "e.DriverManager = \"libodbc.so.2\"\ne.DRIVERTYPE = 1\ne.UNICODESUPPORT = False\n"
       "Print e.DRIVERMANAGER; \" \"; e.DRIVERTYPE; \" \"; e.UNICODESUPPORT\n",
       "odbc32.dll 0 TRUE\nlibodbc.so.2 1 FALSE\n",
       {}},
      {"what needs a database answers the database error",
       "Dim e As New DBENGINE\nDim w As WORKSPACE\nOn Error Resume Next\n"
       "Set w = e.CREATEWORKSPACE(\"main\", \"user\", \"secret\")\nPrint Err; \" \"; Error$\n",
       "90 Database error: no database engine is available in this program\n",
       {}},
      {"unhandled, the database error is reported with its line",
       "Dim e As New DBENGINE\nPrint e.PROPERTIES.COUNT\n",
       "",
       {"Runtime error 90: Database error: no database engine is available in this program , line 2"}},
      {"an error object is created and reports its own error state",
       "Dim failure As New CBERROR\nfailure.COMPILETIMEERROR\nfailure.RUNTIMEERROR\nPrint \"after\"\n",
       "after\n",
       {"Runtime error 0: Undefined internal error"}},
      {"only the error object and the engine are made with New",
       "Dim w As New WORKSPACE\n", "", {"Compile error 26: Can't create object 'WORKSPACE' , line 1"}},
      {"a connection's driver description is read-only",
       "Dim c As CONNECTION\nc.TRANSACTIONS = True\n", "",
       {"Compile error 39: Property 'TRANSACTIONS' is read-only , line 2"}},
      {"the ends of a record set are read-only",
       "Dim r As RECORDSET\nr.EOF = 1\n", "", {"Compile error 39: Property 'EOF' is read-only , line 2"}},
      {"a workspace's transaction gives no value",
       "Dim w As WORKSPACE\nx = w.BEGINTRANS\n", "",
       {"Compile error 12: Expected function or variable at 'BEGINTRANS' , line 2"}},
      {"a connection's transaction gives a Boolean and reaches the engine",
       "Dim c As CONNECTION\nOn Error Resume Next\nx = c.BEGINTRANS\nPrint Err\n", "45\n", {}},
  };
  for (const ObjectScriptCase& c : cases) {
    // The scripts share one test body, so the trace adds the case's description to a failure
    // message, which would otherwise not tell which script it came from.
    SCOPED_TRACE(c.what);
    const RunOutcome outcome = Run(c.source);
    // Non-fatal checks let the remaining scripts run after a mismatch, and show wrong output and
    // wrong errors of one script together.
    EXPECT_EQ(outcome.output, c.output);
    EXPECT_EQ(outcome.errors, c.errors);
  }
}

}  // namespace
