/*
 * Declares the script classes for database access from constant tables, so that scripts naming
 * them find the members with their argument and result types. BuildDatabaseScriptClasses walks the
 * class rows and turns each property and method row into a registered member whose handler raises
 * the database error. The exception is DBENGINE's three settings, which are bound to real
 * accessors on a CKVBUnavailableEngine object that the class's factory makes. Collections carry
 * only an element class and two flags in their row; their common members are generated from these.
 */
#include "scriptmodel/database_script_classes.h"

#include <array>
#include <cstdint>
#include <new>
#include <span>
#include <string_view>

#include "script/class_registry.h"
#include "script/native_member.h"
#include "scriptmodel/database_engine.h"

namespace {

// Every member that needs a database: with no engine built in, each answers the database error.
void RaiseNoDatabaseEngine() { throw CBException(90, kNoDatabaseEngineText); }

// Returns null instead of throwing when memory runs out. The pointer travels as void*, so the
// destroyer must cast back to exactly this type.
void* NewScriptDbEngine() { return new (std::nothrow) CKVBUnavailableEngine(); }
void DeleteScriptDbEngine(void* object) { delete static_cast<CKVBUnavailableEngine*>(object); }

// The view refers to the engine's own string and holds only until the setting is changed or the
// engine is deleted.
std::u16string_view EngineDriverManager(CKVBUnavailableEngine& engine) { return engine.driverManager; }
void SetEngineDriverManager(CKVBUnavailableEngine& engine, std::u16string_view manager) {
  // Copies the characters, so the engine does not depend on the script's text afterwards.
  engine.driverManager = manager;
}
int16_t EngineDriverType(CKVBUnavailableEngine& engine) { return engine.driverType; }
// Any 16-bit value is stored as given; there is no check against the known driver types.
void SetEngineDriverType(CKVBUnavailableEngine& engine, int16_t type) { engine.driverType = type; }
bool EngineUnicodeSupport(CKVBUnavailableEngine& engine) { return engine.unicodeSupport; }
void SetEngineUnicodeSupport(CKVBUnavailableEngine& engine, bool on) { engine.unicodeSupport = on; }

// Short names for the type codes, stored as bytes so that the rows below stay compact.
constexpr uint8_t kText = kVtText;
constexpr uint8_t kBool = kVtBoolean;
constexpr uint8_t kInt = kVtInteger;
constexpr uint8_t kLong = kVtLong;
constexpr uint8_t kDouble = kVtDouble;
constexpr uint8_t kObject = kVtTypedObject;
constexpr uint8_t kNone = kVtNoResult;

// One property: its type serves as the getter's result and, unless the row is read-only, as the
// setter's single argument.
struct DatabasePropertyRow {
  std::string_view name;
  uint8_t type;
  bool readOnly;
};

// One method. `count` says how many entries of `arguments` are in use, the rest being zero; it is
// written by hand, so it must match the list beside it. Five places are enough for the longest
// signature, QUERYDEF's CREATEPARAMETER, and a row with a longer list would not compile.
struct DatabaseMethodRow {
  std::string_view name;
  uint8_t result;
  std::string_view resultClass;  // the class of an object result
  uint8_t count;
  std::array<uint8_t, 5> arguments;
};

// One script class. The names and spans refer to constants with static storage, so a row owns
// nothing and may be copied freely. A row with a non-empty elementClass is a collection; `append`
// and `refresh` have an effect only there.
struct DatabaseClassRow {
  std::string_view name;
  std::span<const DatabasePropertyRow> properties;
  std::span<const DatabaseMethodRow> methods;
  // Collections: the element class and whether APPEND and REFRESH are offered.
  std::string_view elementClass;
  bool append;
  bool refresh;
  // CREATEPROPERTY and PROPERTIES, which every object class but PROPERTY has.
  bool propertyMembers;
};

constexpr DatabasePropertyRow kEngineProperties[] = {
    {"DRIVERMANAGER", kText, false}, {"DRIVERTYPE", kInt, false}, {"UNICODESUPPORT", kBool, false}};
// WORKSPACES is declared as a method without arguments that returns the collection object; the
// other classes offer their collections in the same way.
constexpr DatabaseMethodRow kEngineMethods[] = {
    {"CREATEWORKSPACE", kObject, "WORKSPACE", 3, {kText, kText, kText}},
    {"WORKSPACES", kObject, "WORKSPACES", 0, {}}};

constexpr DatabasePropertyRow kWorkspaceProperties[] = {
    {"NAME", kText, false},         {"USERNAME", kText, false},     {"PASSWORD", kText, false},
    {"LOGINTIMEOUT", kLong, false}, {"QUERYTIMEOUT", kLong, false}};
// The transaction methods give no result here, whereas on CONNECTION and DATABASE they return a
// Boolean and BEGINTRANS takes a Long. The rows are therefore not shared.
constexpr DatabaseMethodRow kWorkspaceMethods[] = {
    {"OPENCONNECTION", kObject, "CONNECTION", 4, {kText, kBool, kBool, kText}},
    {"OPENDATABASE", kObject, "DATABASE", 4, {kText, kBool, kBool, kText}},
    {"CONNECTIONS", kObject, "CONNECTIONS", 0, {}},
    {"DATABASES", kObject, "DATABASES", 0, {}},
    {"BEGINTRANS", kNone, {}, 0, {}},
    {"COMMITTRANS", kNone, {}, 0, {}},
    {"ROLLBACKTRANS", kNone, {}, 0, {}},
    {"CLOSE", kNone, {}, 0, {}}};

// Connections and databases describe their driver alike.
constexpr DatabasePropertyRow kSourceProperties[] = {
    {"NAME", kText, false},           {"DRIVERVERSION", kDouble, true},
    {"CONFORMANCELEVEL", kInt, true}, {"TRANSACTIONS", kBool, true},
    {"ISOLATIONLEVELS", kLong, true}, {"CURSORTYPES", kLong, true}};
// CONNECTION has the members of DATABASE except those for table definitions and relations; a
// member added to both classes has to be entered in both tables.
constexpr DatabaseMethodRow kConnectionMethods[] = {
    {"CREATEQUERYDEF", kObject, "QUERYDEF", 2, {kText, kText}},
    {"OPENRECORDSET", kObject, "RECORDSET", 2, {kText, kLong}},
    {"QUERYDEFS", kObject, "QUERYDEFS", 0, {}},
    {"RECORDSETS", kObject, "RECORDSETS", 0, {}},
    {"BEGINTRANS", kBool, {}, 1, {kLong}},
    {"COMMITTRANS", kBool, {}, 0, {}},
    {"ROLLBACKTRANS", kBool, {}, 0, {}},
    {"CLOSE", kNone, {}, 0, {}}};
constexpr DatabaseMethodRow kDatabaseMethods[] = {
    {"CREATETABLEDEF", kObject, "TABLEDEF", 1, {kText}},
    {"CREATEQUERYDEF", kObject, "QUERYDEF", 2, {kText, kText}},
    {"CREATERELATION", kObject, "RELATION", 3, {kText, kText, kText}},
    {"OPENRECORDSET", kObject, "RECORDSET", 2, {kText, kLong}},
    {"TABLEDEFS", kObject, "TABLEDEFS", 0, {}},
    {"RELATIONS", kObject, "RELATIONS", 0, {}},
    {"QUERYDEFS", kObject, "QUERYDEFS", 0, {}},
    {"RECORDSETS", kObject, "RECORDSETS", 0, {}},
    {"BEGINTRANS", kBool, {}, 1, {kLong}},
    {"COMMITTRANS", kBool, {}, 0, {}},
    {"ROLLBACKTRANS", kBool, {}, 0, {}},
    {"CLOSE", kNone, {}, 0, {}}};

constexpr DatabasePropertyRow kNameProperty[] = {{"NAME", kText, false}};
// CREATEFIELD takes four arguments here but only the name in kFieldListMethods, so the two lists
// cannot be merged.
constexpr DatabaseMethodRow kTableDefMethods[] = {
    {"CREATEFIELD", kObject, "FIELD", 4, {kText, kInt, kLong, kInt}},
    {"CREATEINDEX", kObject, "INDEX", 1, {kText}},
    {"OPENRECORDSET", kObject, "RECORDSET", 1, {kLong}},
    {"FIELDS", kObject, "FIELDS", 0, {}},
    {"INDEXES", kObject, "INDEXES", 0, {}}};

constexpr DatabasePropertyRow kQueryDefProperties[] = {{"NAME", kText, false}, {"SQL", kText, false}};
// CREATEPARAMETER fills all five argument places of a row; a sixth argument anywhere needs a
// larger array in DatabaseMethodRow.
constexpr DatabaseMethodRow kQueryDefMethods[] = {
    {"CREATEPARAMETER", kObject, "PARAMETER", 5, {kText, kInt, kInt, kLong, kInt}},
    {"PARAMETERS", kObject, "PARAMETERS", 0, {}},
    {"CLOSE", kNone, {}, 0, {}}};

// The value appears under four names, one for each type: ASSTRING, ASLONG, ASDOUBLE and ASBOOLEAN.
// FIELD and PROPERTY repeat the same four.
constexpr DatabasePropertyRow kParameterProperties[] = {
    {"NAME", kText, false},      {"DESCRIPTION", kInt, false}, {"TYPE", kInt, false},
    {"SIZE", kLong, false},      {"SCALE", kInt, false},       {"ASSTRING", kText, false},
    {"ASLONG", kLong, false},    {"ASDOUBLE", kDouble, false}, {"ASBOOLEAN", kBool, false}};

constexpr DatabasePropertyRow kRelationProperties[] = {
    {"NAME", kText, false}, {"TABLE", kText, false}, {"FOREIGNTABLE", kText, false}};
// Relations and indexes are made of fields.
constexpr DatabaseMethodRow kFieldListMethods[] = {
    {"CREATEFIELD", kObject, "FIELD", 1, {kText}}, {"FIELDS", kObject, "FIELDS", 0, {}}};

constexpr DatabasePropertyRow kIndexProperties[] = {
    {"NAME", kText, false}, {"FOREIGN", kBool, false}, {"PRIMARY", kBool, false}, {"UNIQUE", kBool, false}};

// BOF and EOF are marked read-only and so get no setter, while NAME gets both handlers.
constexpr DatabasePropertyRow kRecordsetProperties[] = {
    {"NAME", kText, false}, {"BOF", kBool, true}, {"EOF", kBool, true}};
// Moving and editing return a Boolean and the two row counts a Long; FIELDS is the one member here
// that returns an object and so names a class.
constexpr DatabaseMethodRow kRecordsetMethods[] = {
    {"GETROWS", kLong, {}, 0, {}},        {"ROWSAFFECTED", kLong, {}, 0, {}},
    {"ADDNEW", kBool, {}, 0, {}},         {"DELETE", kBool, {}, 0, {}},
    {"UPDATE", kBool, {}, 0, {}},         {"CANMOVE", kBool, {}, 1, {kLong}},
    {"MOVE", kBool, {}, 2, {kLong, kLong}}, {"MOVEFIRST", kBool, {}, 0, {}},
    {"MOVELAST", kBool, {}, 0, {}},       {"MOVEPREVIOUS", kBool, {}, 0, {}},
    {"MOVENEXT", kBool, {}, 0, {}},       {"MORERESULTS", kBool, {}, 0, {}},
    {"FIELDS", kObject, "FIELDS", 0, {}}, {"CLOSE", kNone, {}, 0, {}}};

// Declares every property writable, so each of the twelve gets a getter and a setter, and both
// raise the database error.
constexpr DatabasePropertyRow kFieldProperties[] = {
    {"NAME", kText, false},        {"TYPE", kInt, false},        {"SIZE", kLong, false},
    {"SCALE", kInt, false},        {"FOREIGNNAME", kText, false}, {"ASSTRING", kText, false},
    {"ASLONG", kLong, false},      {"ASDOUBLE", kDouble, false}, {"ASBOOLEAN", kBool, false},
    {"REQUIRED", kBool, false},    {"SOURCETABLE", kText, false}, {"SOURCEFIELD", kText, false}};
constexpr DatabaseMethodRow kFieldMethods[] = {{"GETMOREDATA", kBool, {}, 0, {}}};

constexpr DatabasePropertyRow kPropertyProperties[] = {
    {"NAME", kText, false},   {"ASSTRING", kText, false},  {"ASLONG", kLong, false},
    {"ASDOUBLE", kDouble, false}, {"ASBOOLEAN", kBool, false}};

// In registration order. DBENGINE's own settings are bound apart (BuildEngineSettings).
constexpr DatabaseClassRow kDatabaseClasses[] = {
    {"DBENGINE", {}, kEngineMethods, {}, false, false, true},
    {"WORKSPACES", {}, {}, "WORKSPACE", false, false, false},
    {"WORKSPACE", kWorkspaceProperties, kWorkspaceMethods, {}, false, false, true},
    {"CONNECTIONS", {}, {}, "CONNECTION", false, false, false},
    {"CONNECTION", kSourceProperties, kConnectionMethods, {}, false, false, true},
    {"DATABASES", {}, {}, "DATABASE", false, false, false},
    {"DATABASE", kSourceProperties, kDatabaseMethods, {}, false, false, true},
    {"TABLEDEFS", {}, {}, "TABLEDEF", true, true, false},
    {"TABLEDEF", kNameProperty, kTableDefMethods, {}, false, false, true},
    {"QUERYDEFS", {}, {}, "QUERYDEF", true, false, false},
    {"QUERYDEF", kQueryDefProperties, kQueryDefMethods, {}, false, false, true},
    {"PARAMETERS", {}, {}, "PARAMETER", true, true, false},
    {"PARAMETER", kParameterProperties, {}, {}, false, false, true},
    {"RELATIONS", {}, {}, "RELATION", true, true, false},
    {"RELATION", kRelationProperties, kFieldListMethods, {}, false, false, true},
    {"INDEXES", {}, {}, "INDEX", true, true, false},
    {"INDEX", kIndexProperties, kFieldListMethods, {}, false, false, true},
    {"RECORDSETS", {}, {}, "RECORDSET", false, false, false},
    {"RECORDSET", kRecordsetProperties, kRecordsetMethods, {}, false, false, true},
    {"FIELDS", {}, {}, "FIELD", true, true, false},
    {"FIELD", kFieldProperties, kFieldMethods, {}, false, false, true},
    {"PROPERTIES", {}, {}, "PROPERTY", true, false, false},
    {"PROPERTY", kPropertyProperties, {}, {}, false, false, false},
};

// Registers one method that always fails when called. Its signature is still declared in full,
// result and arguments included. A null from AddMethod skips the row and leaves the rest of the
// class to be built.
void AddUnavailableMethod(CClassItem& item, const DatabaseMethodRow& row) {
  CMethodItem* method = item.AddMethod(row.name, row.result, row.count);
  if (method == nullptr) return;
  method->SetHandler(&RaiseNoDatabaseEngine);
  // Reads only the first `count` types: for CREATERELATION that is three texts, and the two zero
  // entries after them are not touched. Static and dynamic type are set alike.
  for (int32_t i = 0; i < row.count; ++i) {
    Variant prototype;
    prototype.staticType = row.arguments[static_cast<size_t>(i)];
    prototype.dynamicType = prototype.staticType;
    method->SetArgType(i, prototype);
  }
  // Only object results name a class: OPENDATABASE yields a DATABASE, while MOVE with its Boolean
  // leaves this unset.
  if (!row.resultClass.empty()) method->SetResultClass(row.resultClass);
}

// Registers a property whose reading fails like its writing. DRIVERVERSION, for instance, gets a
// getter of type Double and stops there, whereas SQL also gets a setter taking one text.
void AddUnavailableProperty(CClassItem& item, const DatabasePropertyRow& row) {
  CPropertyItem* property = item.AddProperty(row.name);
  if (property == nullptr) return;
  property->SetGetter(row.name, row.type)->SetHandler(&RaiseNoDatabaseEngine);
  // Must come before SetSetter, since a read-only property is one for which no setter is ever
  // made.
  if (row.readOnly) return;
  CMethodItem* setter = property->SetSetter(row.name);
  setter->SetHandler(&RaiseNoDatabaseEngine);
  setter->SetArgTypes({row.type});
}

void BuildCollectionMembers(CClassItem& item, const DatabaseClassRow& row) {
  // Built for each call because the two lookup methods return the collection's own element class:
  // for FIELDS both yield a FIELD. The array is local, but its strings are literals or come from
  // the constant class rows, so they outlive it.
  const DatabaseMethodRow members[] = {
      {"COUNT", kLong, {}, 0, {}},
      {"GETBYNAME", kObject, row.elementClass, 1, {kText}},
      {"GETBYNUMBER", kObject, row.elementClass, 1, {kLong}},
      {"DELETEBYNAME", kNone, {}, 1, {kText}},
      {"DELETEBYNUM", kNone, {}, 1, {kLong}},
  };
  for (const DatabaseMethodRow& member : members) AddUnavailableMethod(item, member);
  // The flags vary by collection: TABLEDEFS gets both methods and ends with seven members,
  // QUERYDEFS only APPEND and ends with six, CONNECTIONS neither and keeps the five common ones.
  if (row.append) AddUnavailableMethod(item, {"APPEND", kNone, {}, 1, {kObject}});
  if (row.refresh) AddUnavailableMethod(item, {"REFRESH", kNone, {}, 0, {}});
}

// Makes DBENGINE the one class here whose objects these functions create. Factory and destroyer
// belong together, as one allocates what the other deletes. The settings work without a database
// because their accessors only touch the fields of that object.
void BuildEngineSettings(CClassItem& item) {
  item.SetFactory(&NewScriptDbEngine);
  item.SetDestroyer(&DeleteScriptDbEngine);
  AddNativeProperty<&EngineDriverManager, &SetEngineDriverManager>(item, "DRIVERMANAGER");
  AddNativeProperty<&EngineDriverType, &SetEngineDriverType>(item, "DRIVERTYPE");
  AddNativeProperty<&EngineUnicodeSupport, &SetEngineUnicodeSupport>(item, "UNICODESUPPORT");
}

}  // namespace

// Runs the same steps for each row, and empty spans simply add nothing. FIELD, for example,
// receives twelve properties, GETMOREDATA and the two property members. A class for which
// ScriptClassToFill returns null is passed over without stopping the rest.
void BuildDatabaseScriptClasses() {
  for (const DatabaseClassRow& row : kDatabaseClasses) {
    CClassItem* item = ScriptClassToFill(row.name);
    if (item == nullptr) continue;
    // Picked out by name because its settings need typed accessors; its methods still come from
    // the row below and raise the error.
    if (row.name == "DBENGINE") BuildEngineSettings(*item);
    for (const DatabasePropertyRow& property : row.properties) AddUnavailableProperty(*item, property);
    for (const DatabaseMethodRow& method : row.methods) AddUnavailableMethod(*item, method);
    if (!row.elementClass.empty()) BuildCollectionMembers(*item, row);
    // Adds these two from one place instead of repeating them in every method table. The flag is
    // off for the collections and for PROPERTY itself.
    if (row.propertyMembers) {
      AddUnavailableMethod(*item, {"CREATEPROPERTY", kObject, "PROPERTY", 3, {kText, kText, kBool}});
      AddUnavailableMethod(*item, {"PROPERTIES", kObject, "PROPERTIES", 0, {}});
    }
  }
}
