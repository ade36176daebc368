/*
 * Binds the script's database classes, from DBENGINE down to PROPERTY, to the native database
 * objects. InstallDatabaseScriptClasses puts the classes in the class table, lets the object model
 * register their members, then attaches destroyers and the handlers listed by DbMemberRows. Each
 * handler is a DbHandler instance that wraps the value stack in a DbScriptCall and runs one body,
 * which checks self, reads its arguments by index and pushes any result. A collection has no
 * object of its own in a script: it is the owner's pointer under a plural class name, and DbListOf
 * finds the list again from the owner's kind. Bodies report failure through RaiseDbError and count
 * on it not returning.
 */
#include "database/db_script_classes.h"

#include <new>
#include <string>
#include <string_view>

#include "database/db_connection.h"
#include "database/db_engine.h"
#include "database/db_index.h"
#include "database/db_querydef.h"
#include "database/db_recordset.h"
#include "database/db_script_call.h"
#include "database/db_tabledef.h"
#include "script/class_registry.h"
#include "scriptmodel/database_script_classes.h"
#include "scriptmodel/object_model.h"

namespace kvdb {

void AppendPropertyToObject(CKVBBase& object, const CKVBProperty& property);

namespace {

// ---------------------------------------------------------------- objects and their lifetime

void* NewDbEngineObject() {
  // The nothrow form yields null when memory runs out, and the cast below keeps a null pointer
  // null.
  CKVBEngine* engine = new (std::nothrow) CKVBEngine();
  // The handlers cast the script's void pointer back to CKVBBase, so it has to be converted to
  // CKVBBase before it loses its type. A void pointer made straight from CKVBEngine could have a
  // different address if the base is not at offset zero.
  return static_cast<CKVBBase*>(engine);
}
// Every class of the database objects but PROPERTY shares one destroyer, since a collection's
// variable holds its owner's pointer: the references are counted by pointer, and the last one
// may be of either class. The engine belongs to the script; any other object to its collection.
void ReleaseDbObjectHold(void* object) {
  // This cast is the counterpart of the one in ReturnBase and NewDbEngineObject: both store the
  // CKVBBase address.
  auto* base = static_cast<CKVBBase*>(object);
  // The kind is asked of the object because the class of the last variable tells nothing. If a
  // script drops its DBENGINE variable and keeps a WORKSPACES one, the last release comes from the
  // collection class, yet the pointer is still the engine and must be deleted.
  if (base->Kind() == kObjEngine) {
    delete base;
    return;
  }
  // Any other kind only loses the script's hold here; deleting it would leave its collection with
  // a dangling pointer.
  ReleaseScriptHold(base);
}
// PROPERTY needs its own destroyer because its void pointer was made from a CKVBProperty, so the
// cast to CKVBBase in ReleaseDbObjectHold would be wrong for it.
void ReleaseDbPropertyHold(void* object) { ReleaseScriptHold(static_cast<CKVBProperty*>(object)); }

// The class name a script sees for an object kind.
std::string_view DbClassOfKind(int32_t kind) {
  // ReturnObject looks these names up in the class table and hands the script Nothing when no
  // class is found, even for a live object. A new kind therefore needs a case here and a class of
  // exactly that name.
  switch (kind) {
    case kObjEngine: return "DBENGINE";
    case kObjWorkspace: return "WORKSPACE";
    case kObjConnection: return "CONNECTION";
    case kObjDatabase: return "DATABASE";
    case kObjTableDef: return "TABLEDEF";
    case kObjQueryDef: return "QUERYDEF";
    case kObjRecordset: return "RECORDSET";
    case kObjIndex: return "INDEX";
    case kObjField: return "FIELD";
    case kObjRelation: return "RELATION";
    case kObjParameter: return "PARAMETER";
    default: return {};
  }
}

// The collection class of an element kind.
std::string_view DbCollectionClassOfKind(int32_t kind) {
  // Each collection name ends in S and none of the element names in DbClassOfKind does. DbAppend
  // relies on that to tell a collection from an element. The engine has no case because it is an
  // element of no collection.
  switch (kind) {
    case kObjWorkspace: return "WORKSPACES";
    case kObjConnection: return "CONNECTIONS";
    case kObjDatabase: return "DATABASES";
    case kObjTableDef: return "TABLEDEFS";
    case kObjQueryDef: return "QUERYDEFS";
    case kObjRecordset: return "RECORDSETS";
    case kObjIndex: return "INDEXES";
    case kObjField: return "FIELDS";
    case kObjRelation: return "RELATIONS";
    case kObjParameter: return "PARAMETERS";
    default: return {};
  }
}

// The collection a collection class's handler runs on: its owner's list of that element kind.
// A collection object is its owner's list itself; the script holds the owner's pointer with the
// collection class, so the owner's life decides the collection's.
struct DbCollectionRef {
  // The same object the script variable holds; borrowed, not owned.
  CKVBBase* owner;
  // Belongs to the owner and is not null when it comes from DbSelfList.
  CKVBCollection* list;
};

// Both the element kind and the owner's kind must fit: the kind test is what makes each downcast
// valid. A pair that does not fit, such as fields asked of a database, falls through to null, and
// the callers turn that into kDbNotApplicable.
CKVBCollection* DbListOf(CKVBBase& owner, int32_t elementKind) {
  switch (elementKind) {
    case kObjWorkspace:
      if (owner.Kind() == kObjEngine) return &static_cast<CKVBEngine&>(owner).Workspaces();
      break;
    case kObjConnection:
      if (owner.Kind() == kObjWorkspace) return &static_cast<CKVBWorkspace&>(owner).Connections();
      break;
    case kObjDatabase:
      if (owner.Kind() == kObjWorkspace) return &static_cast<CKVBWorkspace&>(owner).Databases();
      break;
    case kObjTableDef:
      if (owner.Kind() == kObjDatabase) return &static_cast<CKVBDatabase&>(owner).TableDefs();
      break;
    case kObjRelation:
      if (owner.Kind() == kObjDatabase) return &static_cast<CKVBDatabase&>(owner).Relations();
      break;
    case kObjQueryDef:
      // Database and connection share the base CKVBBaseConnect, which holds query definitions and
      // record sets, so one cast serves both kinds.
      if (owner.Kind() == kObjDatabase || owner.Kind() == kObjConnection) {
        return &static_cast<CKVBBaseConnect&>(owner).QueryDefs();
      }
      break;
    case kObjRecordset:
      if (owner.Kind() == kObjDatabase || owner.Kind() == kObjConnection) {
        return &static_cast<CKVBBaseConnect&>(owner).Recordsets();
      }
      break;
    case kObjField:
      // Four kinds of owner have fields. The script class FIELDS is the same for all of them, so
      // only the owner's kind tells which list is meant.
      if (owner.Kind() == kObjTableDef) return &static_cast<CKVBTableDef&>(owner).Fields();
      if (owner.Kind() == kObjRecordset) return &static_cast<CKVBRecordset&>(owner).Fields();
      // IndexFieldsOf already gives a pointer, and a null from it passes on to the callers like a
      // pair that does not fit.
      if (owner.Kind() == kObjIndex || owner.Kind() == kObjRelation) return IndexFieldsOf(owner);
      break;
    case kObjIndex:
      if (owner.Kind() == kObjTableDef) return &static_cast<CKVBTableDef&>(owner).Indexes();
      break;
    case kObjParameter:
      if (owner.Kind() == kObjQueryDef) return &static_cast<CKVBQueryDef&>(owner).Parameters();
      break;
    default:
      break;
  }
  return nullptr;
}

// Turns the script's collection variable back into a list. Self raises first if the owner is
// closed, then a null list raises, so the callers may use the list without testing it.
template <int32_t kElementKind>
DbCollectionRef DbSelfList(DbScriptCall& call) {
  CKVBBase& owner = call.Self();
  CKVBCollection* list = DbListOf(owner, kElementKind);
  if (list == nullptr) RaiseDbError(kDbNotApplicable);
  return {&owner, list};
}

// Bridges the methods that answer with a code and the handlers, which report by raising. Nothing
// after a failing call runs.
void DbRaiseIf(int32_t code) {
  if (code != kDbOk) RaiseDbError(code);
}

// Makes one plain function without parameters for each pair of body and argument count, the shape
// the member table stores. The count must match the member: with 3, Arg(0) is at depth 2, Arg(2)
// at depth 0 and self at depth 3, so a wrong count reads the wrong slots. A body must read self
// and its arguments before it pushes a result, since the push shifts those depths.
template <void (*kBody)(DbScriptCall&), int32_t kCount>
void DbHandler() {
  DbScriptCall call(kCount);
  kBody(call);
}

// ---------------------------------------------------------------- members every object has

void DbGetName(DbScriptCall& call) { call.ReturnText(call.Self().GetName()); }
// As in the other property setters, the new value is argument 0 and nothing is pushed.
void DbSetName(DbScriptCall& call) { call.Self().SetName(call.Text(0)); }

// Creates the property on the object; joining the PROPERTIES list is a separate step, done by
// DbPropertiesAppend.
void DbCreateProperty(DbScriptCall& call) {
  CKVBBase& self = call.Self();
  int32_t code = kDbOk;
  // The arguments are fetched by index, so the order in which the compiler evaluates them has no
  // effect.
  CKVBProperty* property = self.CreateProperty(call.Text(0), call.Text(1), call.Boolean(2), &code);
  // A null result is an error even when the code was left at kDbOk; kDbCantCreate stands in then,
  // so the script does not get Nothing from a failed creation.
  if (property == nullptr) RaiseDbError(code == kDbOk ? kDbCantCreate : code);
  // The pointer goes in twice: once as the object to mark as held, once as the void pointer that
  // references are counted by and that ReleaseDbPropertyHold casts back.
  call.ReturnObject(property, property, "PROPERTY");
}

// PROPERTIES is the object's own list: the script holds the object with the class PROPERTIES.
void DbProperties(DbScriptCall& call) { call.ReturnBase(&call.Self(), "PROPERTIES"); }

// ---------------------------------------------------------------- collections

template <int32_t kKind>
void DbCollectionHandle(DbScriptCall& call) {
  // Hands out the owner itself under the collection's class name. A database and its TABLEDEFS
  // variable thus share one pointer and one reference count.
  CKVBBase& self = call.Self();
  // Tested here so that a script does not get a collection variable whose owner has no such list.
  // The list is not loaded yet; that waits until a member such as COUNT needs it.
  if (DbListOf(self, kKind) == nullptr) RaiseDbError(kDbNotApplicable);
  call.ReturnBase(&self, DbCollectionClassOfKind(kKind));
}

// The list is loaded before it is counted, otherwise the answer would cover only what is already
// in memory. A load that fails raises its code, and no count is pushed.
template <int32_t kKind>
void DbCount(DbScriptCall& call) {
  DbCollectionRef ref = DbSelfList<kKind>(call);
  DbRaiseIf(ref.list->EnsureLoaded());
  call.ReturnLong(ref.list->Count());
}

// Looks an element up by name in the loaded list. A null from the lookup reaches the script as
// Nothing rather than as an error, because ReturnObject leaves the payload empty for it.
template <int32_t kKind>
void DbGetByName(DbScriptCall& call) {
  DbCollectionRef ref = DbSelfList<kKind>(call);
  DbRaiseIf(ref.list->EnsureLoaded());
  call.ReturnBase(ref.list->FindByName(call.Text(0)), DbClassOfKind(kKind));
}

// The script's number goes to GetAt as it is, with no shift of base and no range test here. A null
// answer becomes Nothing, as with a lookup by name.
template <int32_t kKind>
void DbGetByNumber(DbScriptCall& call) {
  DbCollectionRef ref = DbSelfList<kKind>(call);
  DbRaiseIf(ref.list->EnsureLoaded());
  call.ReturnBase(ref.list->GetAt(call.Long(0)), DbClassOfKind(kKind));
}

// The name is turned into a position first, so both delete members end in the same
// DeleteFromCollection call. Whatever IndexOfName answers for an unknown name is passed on
// unchanged.
template <int32_t kKind>
void DbDeleteByName(DbScriptCall& call) {
  DbCollectionRef ref = DbSelfList<kKind>(call);
  DbRaiseIf(ref.list->EnsureLoaded());
  DeleteFromCollection(*ref.list, ref.list->IndexOfName(call.Text(0)));
}

template <int32_t kKind>
void DbDeleteByNumber(DbScriptCall& call) {
  DbCollectionRef ref = DbSelfList<kKind>(call);
  DeleteFromCollection(*ref.list, call.Long(0));
}

// Adds an object the script created earlier to this collection. All tests on the argument come
// before the list is touched.
template <int32_t kKind>
void DbAppend(DbScriptCall& call) {
  DbCollectionRef ref = DbSelfList<kKind>(call);
  std::string_view className;
  void* pointer = call.Object(0, &className);
  // Object gives null for Nothing and for an argument that is no object; either way the call ends
  // quietly and changes nothing.
  if (pointer == nullptr) return;
  // Only the class name can tell these apart, and it must be tested before the cast. A PROPERTY
  // pointer is no CKVBBase, and a collection variable carries its owner's pointer: appending a
  // TABLEDEFS variable would otherwise append the database itself.
  if (className == "PROPERTY" || className == "DBENGINE" || className.ends_with('S')) RaiseDbError(kDbWrongKind);
  auto* element = static_cast<CKVBBase*>(pointer);
  // Self has tested only the owner; the element is a second object and may have been closed on its
  // own.
  if (element->IsClosedForScript()) RaiseDbError(kDbClosed);
  AppendToCollection(*ref.list, *element);
}

// Calls Refresh directly, without EnsureLoaded before it.
template <int32_t kKind>
void DbRefresh(DbScriptCall& call) {
  DbCollectionRef ref = DbSelfList<kKind>(call);
  DbRaiseIf(ref.list->Refresh());
}

// PROPERTIES: the object's own property list.
void DbPropertiesCount(DbScriptCall& call) { call.ReturnLong(call.Self().Properties().Count()); }
// The property list hangs on CKVBBase itself, so the PROPERTIES members need no kind test and no
// DbListOf. Only self being closed can stop them before the lookup.
void DbPropertiesByName(DbScriptCall& call) {
  CKVBProperty* property = call.Self().Properties().FindByName(call.Text(0));
  call.ReturnObject(property, property, "PROPERTY");
}
// The number is passed on as the script gave it; a null property becomes Nothing.
void DbPropertiesByNumber(DbScriptCall& call) {
  CKVBProperty* property = call.Self().Properties().GetAt(call.Long(0));
  call.ReturnObject(property, property, "PROPERTY");
}
// The reference to the list is kept because it is used twice: to find the position of the name and
// to remove at that position.
void DbPropertiesDeleteByName(DbScriptCall& call) {
  CKVBProperties& properties = call.Self().Properties();
  properties.RemoveAt(properties.IndexOfName(call.Text(0)), true);
}
void DbPropertiesDeleteByNumber(DbScriptCall& call) { call.Self().Properties().RemoveAt(call.Long(0), true); }
// The counterpart of DbAppend for properties. Here PROPERTY is the only class accepted, since the
// pointer is cast to CKVBProperty.
void DbPropertiesAppend(DbScriptCall& call) {
  CKVBBase& owner = call.Self();
  std::string_view className;
  void* pointer = call.Object(0, &className);
  if (pointer == nullptr) return;
  if (className != "PROPERTY") RaiseDbError(kDbWrongKind);
  auto* property = static_cast<CKVBProperty*>(pointer);
  if (property->IsClosedForScript()) RaiseDbError(kDbClosed);
  // Add comes before the owner is told: if the list refuses the property, the raise ends the call
  // and OnPropertyAppended does not run for it.
  DbRaiseIf(owner.Properties().Add(property, true));
  // Only a property marked as inherited is reported to the owner; for any other the append ends
  // with the list.
  if (property->Inherit()) owner.OnPropertyAppended(*property);
}

// ---------------------------------------------------------------- PROPERTY

void DbPropertyGetName(DbScriptCall& call) { call.ReturnText(call.SelfProperty().GetName()); }
void DbPropertySetName(DbScriptCall& call) { call.SelfProperty().SetName(call.Text(0)); }
// The one way in for the four typed setters of PROPERTY. The test comes first, so a read-only
// property keeps its old value when the error is raised.
void DbPropertyAssign(CKVBProperty& property, const CKVBValue& value) {
  if (!property.Writable()) RaiseDbError(kDbReadOnlyProperty);
  property.Value() = CKVBValue();  // the property takes the new value's kind
  // The value must not be a reference to the property's own value, because the reset above would
  // have emptied it by now. The setters below all pass a fresh temporary.
  property.Value().Assign(value);
}
// Each getter converts the stored value on the way out, whatever kind was stored, and leaves the
// property unchanged; only the setters change its kind.
void DbPropertyGetString(DbScriptCall& call) { call.ReturnText(call.SelfProperty().Value().AsString()); }
void DbPropertySetString(DbScriptCall& call) { DbPropertyAssign(call.SelfProperty(), CKVBValue(call.Text(0))); }
void DbPropertyGetLong(DbScriptCall& call) { call.ReturnLong(call.SelfProperty().Value().AsLong()); }
void DbPropertySetLong(DbScriptCall& call) { DbPropertyAssign(call.SelfProperty(), CKVBValue(call.Long(0), true)); }
void DbPropertyGetDouble(DbScriptCall& call) { call.ReturnDouble(call.SelfProperty().Value().AsDouble()); }
void DbPropertySetDouble(DbScriptCall& call) { DbPropertyAssign(call.SelfProperty(), CKVBValue(call.Double(0))); }
void DbPropertyGetBoolean(DbScriptCall& call) { call.ReturnBoolean(call.SelfProperty().Value().AsBool()); }
void DbPropertySetBoolean(DbScriptCall& call) { DbPropertyAssign(call.SelfProperty(), CKVBValue(call.Boolean(0))); }

// ---------------------------------------------------------------- DBENGINE

void DbEngineGetManager(DbScriptCall& call) { call.ReturnText(call.SelfAs<CKVBEngine>().DriverManagerName()); }
// The getter asks the engine's own method, while the setter writes the property by its key, so the
// key's spelling matters here.
void DbEngineSetManager(DbScriptCall& call) {
  call.SelfAs<CKVBEngine>().SetProperty(u"DriverManager", CKVBValue(call.Text(0)));
}
void DbEngineGetType(DbScriptCall& call) { call.ReturnInteger(static_cast<int16_t>(call.Self().GetDriverType())); }
// The script sees a 16-bit Integer, but the property is written as a 32-bit value: 2 arrives as
// int16_t and is widened before it is stored. The getter narrows it again.
void DbEngineSetType(DbScriptCall& call) {
  call.Self().SetProperty(u"DriverType", CKVBValue(static_cast<int32_t>(call.Integer(0)), true));
}
void DbEngineGetUnicode(DbScriptCall& call) { call.ReturnBoolean(call.Self().IsUnicode()); }
void DbEngineSetUnicode(DbScriptCall& call) { call.Self().SetProperty(u"UnicodeSupport", CKVBValue(call.Boolean(0))); }
void DbEngineCreateWorkspace(DbScriptCall& call) {
  // The call is made and its arguments are read before ReturnBase pushes; a null workspace would
  // reach the script as Nothing.
  call.ReturnBase(call.SelfAs<CKVBEngine>().CreateWorkspace(call.Text(0), call.Text(1), call.Text(2)), "WORKSPACE");
}

// ---------------------------------------------------------------- WORKSPACE

template <const char16_t* kName>
void DbGetTextProperty(DbScriptCall& call) {
  // Works on any database object, since the value is found by key through CKVBBase. That is why
  // workspace, field, query and relation members can all be built from this one body.
  call.ReturnText(call.Self().PropertyValue(kName).AsString());
}
template <const char16_t* kName>
void DbSetTextProperty(DbScriptCall& call) {
  call.Self().SetProperty(kName, CKVBValue(call.Text(0)));
}
template <const char16_t* kName>
void DbGetLongProperty(DbScriptCall& call) {
  call.ReturnLong(call.Self().PropertyValue(kName).AsLong());
}
template <const char16_t* kName>
void DbSetLongProperty(DbScriptCall& call) {
  // Long values are passed with a second argument of true, as in the other Long setters here,
  // while the Short setter passes its value alone.
  call.Self().SetProperty(kName, CKVBValue(call.Long(0), true));
}

// The keys are named arrays because a template cannot take a string literal as its argument; an
// array with static storage can be passed by address. The text is what the property is looked up
// by, so it must match the property's name.
constexpr char16_t kDbUserNameKey[] = u"UserName";
constexpr char16_t kDbPasswordKey[] = u"Password";
constexpr char16_t kDbLoginTimeoutKey[] = u"LoginTimeout";
constexpr char16_t kDbQueryTimeoutKey[] = u"QueryTimeout";

// Self is resolved first, so a closed workspace raises before the arguments are read or a
// connection is tried. The arguments are text, two Booleans and text, the same layout as for
// DbWsOpenDatabase.
void DbWsOpenConnection(DbScriptCall& call) {
  auto& workspace = call.SelfAs<CKVBWorkspace>();
  call.ReturnBase(workspace.OpenConnection(call.Text(0), call.Boolean(1), call.Boolean(2), call.Text(3)), "CONNECTION");
}
void DbWsOpenDatabase(DbScriptCall& call) {
  auto& workspace = call.SelfAs<CKVBWorkspace>();
  call.ReturnBase(workspace.OpenDatabase(call.Text(0), call.Boolean(1), call.Boolean(2), call.Text(3)), "DATABASE");
}
// The workspace's transaction members push no result, unlike those of CONNECTION and DATABASE
// below, which push a Boolean. The two sets are therefore not interchangeable in the member table.
void DbWsBegin(DbScriptCall& call) { call.SelfAs<CKVBWorkspace>().BeginTrans(); }
void DbWsCommit(DbScriptCall& call) { call.SelfAs<CKVBWorkspace>().CommitTrans(); }
void DbWsRollback(DbScriptCall& call) { call.SelfAs<CKVBWorkspace>().RollbackTrans(); }
void DbWsClose(DbScriptCall& call) { call.SelfAs<CKVBWorkspace>().Close(); }

// ---------------------------------------------------------------- CONNECTION and DATABASE

void DbSourceVersion(DbScriptCall& call) { call.ReturnDouble(call.Self().PropertyValue(u"DriverVersion").AsDouble()); }
// Read through AsShort because the member answers a 16-bit Integer.
void DbSourceConformance(DbScriptCall& call) {
  call.ReturnInteger(call.Self().PropertyValue(u"ConformanceLevel").AsShort());
}
void DbSourceTransactions(DbScriptCall& call) {
  // The property is a number and the script gets a Boolean: 0 gives False, any other value, such
  // as 2, gives True.
  call.ReturnBoolean(call.Self().PropertyValue(u"Transactions").AsLong() != 0);
}
// Asks the object's own method where the neighbouring members read a property by key.
void DbSourceIsolation(DbScriptCall& call) { call.ReturnLong(call.SelfAs<CKVBBaseConnect>().GetIsolationLevels()); }
void DbSourceCursors(DbScriptCall& call) { call.ReturnLong(call.Self().PropertyValue(u"CursorTypes").AsLong()); }
void DbSourceBegin(DbScriptCall& call) { call.ReturnBoolean(call.SelfAs<CKVBBaseConnect>().BeginTrans(call.Long(0))); }
void DbSourceCommit(DbScriptCall& call) { call.ReturnBoolean(call.SelfAs<CKVBBaseConnect>().CommitTrans()); }
void DbSourceRollback(DbScriptCall& call) { call.ReturnBoolean(call.SelfAs<CKVBBaseConnect>().RollbackTrans()); }
// CLOSE only disconnects. The object is not deleted here, since its collection owns it and the
// script still refers to it.
void DbSourceClose(DbScriptCall& call) { call.SelfAs<CKVBBaseConnect>().Disconnect(); }
// Builds the table, puts it in the database's list and only then gives it to the script.
// DbCreateQueryDef and DbCreateRelation follow the same steps.
void DbCreateTableDef(DbScriptCall& call) {
  auto& database = call.SelfAs<CKVBDatabase>();
  auto* table = new CKVBTableDef(&database, call.Text(0));
  const int32_t code = database.TableDefs().Add(table, false);
  // Until Add succeeds nobody else owns the table, so it is deleted here, and before the raise, as
  // nothing after that runs. Once Add has succeeded the list owns it and it must not be deleted
  // here.
  if (code != kDbOk) {
    delete table;
    RaiseDbError(code);
  }
  call.ReturnBase(table, "TABLEDEF");
}

// ---------------------------------------------------------------- TABLEDEF and FIELD

void DbTableCreateField(DbScriptCall& call) {
  // Integer and Long read different fields of the payload and convert nothing, so the sequence
  // text, Integer, Long, Integer must agree with the declared parameter types. Reading a Long
  // argument as an Integer would not give its value.
  call.ReturnBase(call.SelfAs<CKVBTableDef>().CreateField(call.Text(0), call.Integer(1), call.Long(2), call.Integer(3)),
                  "FIELD");
}

template <const char16_t* kName>
void DbGetShortProperty(DbScriptCall& call) {
  // The 16-bit counterpart of DbGetLongProperty. Choose between them by the member's declared
  // type: SIZE is read as a Long, TYPE and SCALE as Integers.
  call.ReturnInteger(call.Self().PropertyValue(kName).AsShort());
}
template <const char16_t* kName>
void DbSetShortProperty(DbScriptCall& call) {
  call.Self().SetProperty(kName, CKVBValue(call.Integer(0)));
}
template <const char16_t* kName>
void DbGetBoolProperty(DbScriptCall& call) {
  call.ReturnBoolean(call.Self().PropertyValue(kName).AsBool());
}
template <const char16_t* kName>
void DbSetBoolProperty(DbScriptCall& call) {
  call.Self().SetProperty(kName, CKVBValue(call.Boolean(0)));
}
// The source names stay read-only to PROPERTY, though a script may set them here.
template <const char16_t* kName>
void DbSetReadOnlyText(DbScriptCall& call) {
  // The third argument, true, is the only difference from DbSetTextProperty and is what lets the
  // write past the read-only mark. DbPropertyAssign has no such way round, so the same property
  // still raises when it is set through PROPERTY.
  call.Self().SetProperty(kName, CKVBValue(call.Text(0)), true);
}

// Type, Size and Scale serve both FIELD and PARAMETER; the object a handler runs on decides whose
// property is meant.
constexpr char16_t kDbTypeKey[] = u"Type";
constexpr char16_t kDbSizeKey[] = u"Size";
constexpr char16_t kDbScaleKey[] = u"Scale";
constexpr char16_t kDbForeignNameKey[] = u"ForeignName";
constexpr char16_t kDbRequiredKey[] = u"Required";
constexpr char16_t kDbSourceTableKey[] = u"SourceTable";
constexpr char16_t kDbSourceFieldKey[] = u"SourceField";
// Key at the end of these names means a lookup key: this one holds the text Foreign, a Boolean
// property of INDEX, just as kDbPrimaryKey holds Primary.
constexpr char16_t kDbForeignKey[] = u"Foreign";
constexpr char16_t kDbSqlKey[] = u"SQL";
constexpr char16_t kDbDescriptionKey[] = u"Description";
constexpr char16_t kDbPrimaryKey[] = u"Primary";
constexpr char16_t kDbUniqueKey[] = u"Unique";
constexpr char16_t kDbTableKey[] = u"Table";
constexpr char16_t kDbForeignTableKey[] = u"ForeignTable";

// Writes the number in decimal and widens it character by character. Digits and the minus sign
// have the same codes in char and char16_t, so 12 becomes u"12" without any conversion table.
std::u16string DbAsciiNumber(int32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// The value members: a record set's field reaches the current row; any other raises 10.
void DbFieldGetString(DbScriptCall& call) { call.ReturnText(call.SelfAs<CKVBField>().GetText()); }
// These setters call the field's typed methods and not SetProperty, because they change data in a
// row and not a property of the field.
void DbFieldSetString(DbScriptCall& call) { call.SelfAs<CKVBField>().SetText(call.Text(0)); }
void DbFieldGetLong(DbScriptCall& call) { call.ReturnLong(call.SelfAs<CKVBField>().GetLong()); }
void DbFieldSetLong(DbScriptCall& call) { call.SelfAs<CKVBField>().SetLong(call.Long(0)); }
void DbFieldGetDouble(DbScriptCall& call) { call.ReturnDouble(call.SelfAs<CKVBField>().GetDouble()); }
void DbFieldSetDouble(DbScriptCall& call) { call.SelfAs<CKVBField>().SetDouble(call.Double(0)); }
void DbFieldGetBool(DbScriptCall& call) { call.ReturnBoolean(call.SelfAs<CKVBField>().GetBool()); }
void DbFieldSetBool(DbScriptCall& call) { call.SelfAs<CKVBField>().SetBool(call.Boolean(0)); }
void DbFieldMoreData(DbScriptCall& call) { call.ReturnBoolean(call.SelfAs<CKVBField>().GetMoreData()); }

// ---------------------------------------------------------------- RECORDSET

// The cursor type of OPENRECORDSET's options.
int32_t DbCursorTypeFromOptions(int32_t options) {
  // The order of the tests decides when several bits are set, and the results are not the bit
  // values. 18 (16 + 2) gives 3, 6 (4 + 2) gives 1, and 5 (4 + 1) gives 0 because bit 1 wins over
  // all others. With none of the four bits set, as in 0 or 8, the answer is 0 too.
  if ((options & 1) != 0) return 0;
  if ((options & 16) != 0) return 3;
  if ((options & 2) != 0) return 1;
  if ((options & 4) != 0) return 2;
  return 0;
}

// Shared by the OPENRECORDSET members of sources and tables. It returns an open record set that is
// already in the owner's list, or raises; it does not return null.
CKVBRecordset* DbOpenRecordset(CKVBBaseConnect& owner, std::u16string_view source, int32_t options) {
  CKVBCollection& list = owner.Recordsets();
  // The count is taken before the new record set is added, so the first one in an empty list is
  // Recordset_0 and one added to a list of two is Recordset_2.
  const std::u16string name = u"Recordset_" + DbAsciiNumber(list.Count());
  auto* recordset = new CKVBRecordset(&owner, name, source, DbCursorTypeFromOptions(options));
  int32_t code = list.Add(recordset, true);
  // The list did not take the record set, so it is still owned here and has to be deleted
  // directly.
  if (code != kDbOk) {
    delete recordset;
    RaiseDbError(code);
  }
  code = recordset->Open();
  // By now the list has the record set, so a failed Open is undone through the list's Remove; a
  // plain delete would leave its pointer in the list. The code is kept in a local, so it outlives
  // the removal.
  if (code != kDbOk) {
    list.Remove(recordset, true);
    RaiseDbError(code);
  }
  return recordset;
}

// Expects two arguments: the source text and the options.
void DbSourceOpenRecordset(DbScriptCall& call) {
  auto& owner = call.SelfAs<CKVBBaseConnect>();
  // A database that is not connected is connected on demand, while a CONNECTION in that state
  // raises kDbNotConnected.
  if (!owner.IsConnected(false)) {
    if (owner.Kind() != kObjDatabase) RaiseDbError(kDbNotConnected);
    owner.Connect();
  }
  call.ReturnBase(DbOpenRecordset(owner, call.Text(0), call.Long(1)), "RECORDSET");
}

void DbTableOpenRecordset(DbScriptCall& call) {
  auto& table = call.SelfAs<CKVBTableDef>();
  // The record set belongs to the table's database and not to the table, so the parent is looked
  // up first.
  CKVBBase* owner = table.GetParent(true);
  // A table with no database above it gives Nothing, not an error. The kind test also makes the
  // cast to CKVBBaseConnect below valid.
  if (owner == nullptr || owner->Kind() != kObjDatabase) {
    call.ReturnBase(nullptr, "RECORDSET");
    return;
  }
  // Unlike OPENRECORDSET on a database, this one does not connect on demand.
  if (!owner->IsConnected(false)) RaiseDbError(kDbNotConnected);
  // The table's own name serves as the source, which is why the options are argument 0 here and
  // argument 1 in DbSourceOpenRecordset.
  call.ReturnBase(DbOpenRecordset(*static_cast<CKVBBaseConnect*>(owner), table.GetName(), call.Long(0)), "RECORDSET");
}

// A move raises what the write of the pending change before it failed with.
template <bool (CKVBRecordset::*kMove)(int32_t*)>
void DbRecordsetMove(DbScriptCall& call) {
  // The code starts at kDbOk, so a method that does not touch it counts as having succeeded. Any
  // method of this signature fits the template, which is how DELETE, UPDATE and MORERESULTS come
  // to share it with the moves.
  int32_t code = kDbOk;
  const bool moved = (call.SelfAs<CKVBRecordset>().*kMove)(&code);
  // Raised before a result is pushed. False with kDbOk is no error: the script simply gets False
  // and carries on.
  DbRaiseIf(code);
  call.ReturnBoolean(moved);
}
// MOVE takes two Long arguments, so its method does not fit the template above; the handling of
// the code is the same.
void DbRecordsetMoveBy(DbScriptCall& call) {
  int32_t code = kDbOk;
  const bool moved = call.SelfAs<CKVBRecordset>().Move(call.Long(0), call.Long(1), &code);
  DbRaiseIf(code);
  call.ReturnBoolean(moved);
}
void DbRecordsetBof(DbScriptCall& call) { call.ReturnBoolean(call.SelfAs<CKVBRecordset>().IsBOF()); }
void DbRecordsetEof(DbScriptCall& call) { call.ReturnBoolean(call.SelfAs<CKVBRecordset>().IsEOF()); }
void DbRecordsetRows(DbScriptCall& call) { call.ReturnLong(call.SelfAs<CKVBRecordset>().GetRows()); }
void DbRecordsetAffected(DbScriptCall& call) { call.ReturnLong(call.SelfAs<CKVBRecordset>().RowsAffected()); }
void DbRecordsetAddNew(DbScriptCall& call) { call.ReturnBoolean(call.SelfAs<CKVBRecordset>().AddNew()); }
void DbRecordsetCanMove(DbScriptCall& call) { call.ReturnBoolean(call.SelfAs<CKVBRecordset>().CanMove(call.Long(0))); }
void DbRecordsetClose(DbScriptCall& call) {
  auto& recordset = call.SelfAs<CKVBRecordset>();
  // A second test after the one in Self: that one raises kDbClosed for an object closed to
  // scripts, this one raises kDbRecordsetNotOpen for an object still within reach that has no open
  // set. Closing twice is thus an error and not a quiet no-op.
  if (!recordset.IsOpen()) RaiseDbError(kDbRecordsetNotOpen);
  recordset.Close();
  // Comes after Close, so the record set is no longer open when it is handed over.
  ReturnToPending(recordset);
}

// ---------------------------------------------------------------- QUERYDEF and PARAMETER

void DbCreateQueryDef(DbScriptCall& call) {
  // The common base is enough here, because CONNECTION and DATABASE both have this member and both
  // keep a list of queries.
  auto& owner = call.SelfAs<CKVBBaseConnect>();
  auto* query = new CKVBQueryDef(&owner, call.Text(0), call.Text(1));
  const int32_t code = owner.QueryDefs().Add(query, false);
  // Same ownership rule as in DbCreateTableDef: deleted here only when the list refused it.
  if (code != kDbOk) {
    delete query;
    RaiseDbError(code);
  }
  call.ReturnBase(query, "QUERYDEF");
}
void DbQueryCreateParameter(DbScriptCall& call) {
  // The five arguments are read as text, Integer, Integer, Long and Integer, which has to match
  // the declared types.
  call.ReturnBase(call.SelfAs<CKVBQueryDef>().CreateParameter(call.Text(0), call.Integer(1), call.Integer(2),
                                                              call.Long(3), call.Integer(4)),
                  "PARAMETER");
}
void DbQueryClose(DbScriptCall& call) {
  // Called only for its test: a closed object raises kDbClosed here, and any other goes on to
  // kDbQueryNotOpen. The member has no path that succeeds.
  call.Self();
  RaiseDbError(kDbQueryNotOpen);
}
void DbParamGetString(DbScriptCall& call) { call.ReturnText(call.SelfAs<CKVBParameter>().Value().AsString()); }
// A parameter's value is set through SetValue with a fresh CKVBValue of the member's type; the
// read-only test of DbPropertyAssign plays no part here.
void DbParamSetString(DbScriptCall& call) { call.SelfAs<CKVBParameter>().SetValue(CKVBValue(call.Text(0))); }
void DbParamGetLong(DbScriptCall& call) { call.ReturnLong(call.SelfAs<CKVBParameter>().Value().AsLong()); }
void DbParamSetLong(DbScriptCall& call) { call.SelfAs<CKVBParameter>().SetValue(CKVBValue(call.Long(0), true)); }
void DbParamGetDouble(DbScriptCall& call) { call.ReturnDouble(call.SelfAs<CKVBParameter>().Value().AsDouble()); }
void DbParamSetDouble(DbScriptCall& call) { call.SelfAs<CKVBParameter>().SetValue(CKVBValue(call.Double(0))); }
void DbParamGetBool(DbScriptCall& call) { call.ReturnBoolean(call.SelfAs<CKVBParameter>().Value().AsBool()); }
void DbParamSetBool(DbScriptCall& call) { call.SelfAs<CKVBParameter>().SetValue(CKVBValue(call.Boolean(0))); }

// ---------------------------------------------------------------- INDEX and RELATION

void DbTableCreateIndex(DbScriptCall& call) {
  call.ReturnBase(call.SelfAs<CKVBTableDef>().CreateIndex(call.Text(0)), "INDEX");
}
void DbIndexCreateField(DbScriptCall& call) {
  CKVBBase& self = call.Self();
  // INDEX and RELATION share this body. Anything that is not an index is taken to be a relation,
  // which holds because the member table uses the handler for these two classes only; adding it to
  // a third would make the cast wrong.
  CKVBField* field = self.Kind() == kObjIndex ? static_cast<CKVBIndex&>(self).CreateField(call.Text(0))
                                               : static_cast<CKVBRelation&>(self).CreateField(call.Text(0));
  call.ReturnBase(field, "FIELD");
}
// Takes three texts and passes them to the relation in the same order, then follows the steps of
// DbCreateTableDef.
void DbCreateRelation(DbScriptCall& call) {
  auto& database = call.SelfAs<CKVBDatabase>();
  auto* relation = new CKVBRelation(&database, call.Text(0), call.Text(1), call.Text(2));
  const int32_t code = database.Relations().Add(relation, false);
  if (code != kDbOk) {
    delete relation;
    RaiseDbError(code);
  }
  call.ReturnBase(relation, "RELATION");
}

// ---------------------------------------------------------------- the member table

struct DbMemberHandlers {
  // Both views point at string literals, so rows can be copied and returned without keeping any
  // text alive. The spelling must match the class table exactly.
  std::string_view className;
  std::string_view member;
  ScriptHandler handler;  // the method, or the property's getter
  // Stays null for a method and for a property without a native setter; SetDbMemberHandler then
  // leaves the setter alone.
  ScriptHandler setter = nullptr;
};

// The count is not checked against the body by the compiler, so each use must give the number of
// arguments the body reads. A body with two template arguments would not work here, since the
// preprocessor would split it at the comma.
#define KV_DB(body, count) &DbHandler<&body, count>

// Adds the members collections have in common. The two flags are for those that only some have:
// WORKSPACES gets neither, QUERYDEFS gets APPEND alone, and TABLEDEFS gets both.
template <int32_t kKind>
void AddDbCollectionRows(std::vector<DbMemberHandlers>& rows, std::string_view className, bool append, bool refresh) {
  rows.push_back({className, "COUNT", KV_DB(DbCount<kKind>, 0)});
  rows.push_back({className, "GETBYNAME", KV_DB(DbGetByName<kKind>, 1)});
  rows.push_back({className, "GETBYNUMBER", KV_DB(DbGetByNumber<kKind>, 1)});
  rows.push_back({className, "DELETEBYNAME", KV_DB(DbDeleteByName<kKind>, 1)});
  // The model's short spelling, unlike GETBYNUMBER. Rows are matched by the exact name and one
  // that matches nothing is skipped without an error, so it must not be made uniform here alone.
  rows.push_back({className, "DELETEBYNUM", KV_DB(DbDeleteByNumber<kKind>, 1)});
  if (append) rows.push_back({className, "APPEND", KV_DB(DbAppend<kKind>, 1)});
  if (refresh) rows.push_back({className, "REFRESH", KV_DB(DbRefresh<kKind>, 0)});
}

// Used for the classes whose pointer is an element or the engine. PROPERTY does not use it,
// because these bodies cast self to CKVBBase.
void AddDbObjectRows(std::vector<DbMemberHandlers>& rows, std::string_view className) {
  rows.push_back({className, "NAME", KV_DB(DbGetName, 0), KV_DB(DbSetName, 1)});
  rows.push_back({className, "CREATEPROPERTY", KV_DB(DbCreateProperty, 3)});
  rows.push_back({className, "PROPERTIES", KV_DB(DbProperties, 0)});
}

// The members CONNECTION and DATABASE share, including the common object members, so neither
// caller adds those again.
void AddDbSourceRows(std::vector<DbMemberHandlers>& rows, std::string_view className) {
  AddDbObjectRows(rows, className);
  rows.push_back({className, "DRIVERVERSION", KV_DB(DbSourceVersion, 0)});
  rows.push_back({className, "CONFORMANCELEVEL", KV_DB(DbSourceConformance, 0)});
  rows.push_back({className, "TRANSACTIONS", KV_DB(DbSourceTransactions, 0)});
  rows.push_back({className, "ISOLATIONLEVELS", KV_DB(DbSourceIsolation, 0)});
  rows.push_back({className, "CURSORTYPES", KV_DB(DbSourceCursors, 0)});
  rows.push_back({className, "QUERYDEFS", KV_DB(DbCollectionHandle<kObjQueryDef>, 0)});
  rows.push_back({className, "RECORDSETS", KV_DB(DbCollectionHandle<kObjRecordset>, 0)});
  rows.push_back({className, "BEGINTRANS", KV_DB(DbSourceBegin, 1)});
  rows.push_back({className, "COMMITTRANS", KV_DB(DbSourceCommit, 0)});
  rows.push_back({className, "ROLLBACKTRANS", KV_DB(DbSourceRollback, 0)});
  rows.push_back({className, "CLOSE", KV_DB(DbSourceClose, 0)});
}

// Builds the whole table anew on each call. Rows are applied in order, so if a class and member
// came twice the later row would win; otherwise their order does not matter.
std::vector<DbMemberHandlers> DbMemberRows() {
  std::vector<DbMemberHandlers> rows;
  AddDbObjectRows(rows, "DBENGINE");
  rows.push_back({"DBENGINE", "DRIVERMANAGER", KV_DB(DbEngineGetManager, 0), KV_DB(DbEngineSetManager, 1)});
  rows.push_back({"DBENGINE", "DRIVERTYPE", KV_DB(DbEngineGetType, 0), KV_DB(DbEngineSetType, 1)});
  rows.push_back({"DBENGINE", "UNICODESUPPORT", KV_DB(DbEngineGetUnicode, 0), KV_DB(DbEngineSetUnicode, 1)});
  rows.push_back({"DBENGINE", "CREATEWORKSPACE", KV_DB(DbEngineCreateWorkspace, 3)});
  rows.push_back({"DBENGINE", "WORKSPACES", KV_DB(DbCollectionHandle<kObjWorkspace>, 0)});
  AddDbCollectionRows<kObjWorkspace>(rows, "WORKSPACES", false, false);

  AddDbObjectRows(rows, "WORKSPACE");
  rows.push_back({"WORKSPACE", "USERNAME", KV_DB(DbGetTextProperty<kDbUserNameKey>, 0),
                  KV_DB(DbSetTextProperty<kDbUserNameKey>, 1)});
  rows.push_back({"WORKSPACE", "PASSWORD", KV_DB(DbGetTextProperty<kDbPasswordKey>, 0),
                  KV_DB(DbSetTextProperty<kDbPasswordKey>, 1)});
  rows.push_back({"WORKSPACE", "LOGINTIMEOUT", KV_DB(DbGetLongProperty<kDbLoginTimeoutKey>, 0),
                  KV_DB(DbSetLongProperty<kDbLoginTimeoutKey>, 1)});
  rows.push_back({"WORKSPACE", "QUERYTIMEOUT", KV_DB(DbGetLongProperty<kDbQueryTimeoutKey>, 0),
                  KV_DB(DbSetLongProperty<kDbQueryTimeoutKey>, 1)});
  rows.push_back({"WORKSPACE", "OPENCONNECTION", KV_DB(DbWsOpenConnection, 4)});
  rows.push_back({"WORKSPACE", "OPENDATABASE", KV_DB(DbWsOpenDatabase, 4)});
  rows.push_back({"WORKSPACE", "CONNECTIONS", KV_DB(DbCollectionHandle<kObjConnection>, 0)});
  rows.push_back({"WORKSPACE", "DATABASES", KV_DB(DbCollectionHandle<kObjDatabase>, 0)});
  rows.push_back({"WORKSPACE", "BEGINTRANS", KV_DB(DbWsBegin, 0)});
  rows.push_back({"WORKSPACE", "COMMITTRANS", KV_DB(DbWsCommit, 0)});
  rows.push_back({"WORKSPACE", "ROLLBACKTRANS", KV_DB(DbWsRollback, 0)});
  rows.push_back({"WORKSPACE", "CLOSE", KV_DB(DbWsClose, 0)});
  AddDbCollectionRows<kObjConnection>(rows, "CONNECTIONS", false, false);
  AddDbCollectionRows<kObjDatabase>(rows, "DATABASES", false, false);

  AddDbSourceRows(rows, "CONNECTION");
  AddDbSourceRows(rows, "DATABASE");
  rows.push_back({"DATABASE", "CREATETABLEDEF", KV_DB(DbCreateTableDef, 1)});
  rows.push_back({"DATABASE", "TABLEDEFS", KV_DB(DbCollectionHandle<kObjTableDef>, 0)});
  rows.push_back({"DATABASE", "RELATIONS", KV_DB(DbCollectionHandle<kObjRelation>, 0)});
  AddDbCollectionRows<kObjTableDef>(rows, "TABLEDEFS", true, true);

  AddDbObjectRows(rows, "TABLEDEF");
  rows.push_back({"TABLEDEF", "CREATEFIELD", KV_DB(DbTableCreateField, 4)});
  rows.push_back({"TABLEDEF", "FIELDS", KV_DB(DbCollectionHandle<kObjField>, 0)});
  rows.push_back({"TABLEDEF", "INDEXES", KV_DB(DbCollectionHandle<kObjIndex>, 0)});
  // Added once, although tables, record sets, indexes and relations all hand out FIELDS: the
  // handlers find the right list from the owner's kind.
  AddDbCollectionRows<kObjField>(rows, "FIELDS", true, true);

  AddDbObjectRows(rows, "FIELD");
  rows.push_back({"FIELD", "TYPE", KV_DB(DbGetShortProperty<kDbTypeKey>, 0), KV_DB(DbSetShortProperty<kDbTypeKey>, 1)});
  rows.push_back({"FIELD", "SIZE", KV_DB(DbGetLongProperty<kDbSizeKey>, 0), KV_DB(DbSetLongProperty<kDbSizeKey>, 1)});
  rows.push_back(
      {"FIELD", "SCALE", KV_DB(DbGetShortProperty<kDbScaleKey>, 0), KV_DB(DbSetShortProperty<kDbScaleKey>, 1)});
  rows.push_back({"FIELD", "FOREIGNNAME", KV_DB(DbGetTextProperty<kDbForeignNameKey>, 0),
                  KV_DB(DbSetTextProperty<kDbForeignNameKey>, 1)});
  rows.push_back({"FIELD", "REQUIRED", KV_DB(DbGetBoolProperty<kDbRequiredKey>, 0),
                  KV_DB(DbSetBoolProperty<kDbRequiredKey>, 1)});
  // The getter is the ordinary text one; only the setter differs, so that a script can write a
  // property that is otherwise read-only.
  rows.push_back({"FIELD", "SOURCETABLE", KV_DB(DbGetTextProperty<kDbSourceTableKey>, 0),
                  KV_DB(DbSetReadOnlyText<kDbSourceTableKey>, 1)});
  rows.push_back({"FIELD", "SOURCEFIELD", KV_DB(DbGetTextProperty<kDbSourceFieldKey>, 0),
                  KV_DB(DbSetReadOnlyText<kDbSourceFieldKey>, 1)});
  rows.push_back({"FIELD", "ASSTRING", KV_DB(DbFieldGetString, 0), KV_DB(DbFieldSetString, 1)});
  rows.push_back({"FIELD", "ASLONG", KV_DB(DbFieldGetLong, 0), KV_DB(DbFieldSetLong, 1)});
  rows.push_back({"FIELD", "ASDOUBLE", KV_DB(DbFieldGetDouble, 0), KV_DB(DbFieldSetDouble, 1)});
  rows.push_back({"FIELD", "ASBOOLEAN", KV_DB(DbFieldGetBool, 0), KV_DB(DbFieldSetBool, 1)});
  rows.push_back({"FIELD", "GETMOREDATA", KV_DB(DbFieldMoreData, 0)});

  for (std::string_view source : {"CONNECTION", "DATABASE"}) {
    rows.push_back({source, "OPENRECORDSET", KV_DB(DbSourceOpenRecordset, 2)});
  }
  rows.push_back({"DATABASE", "CREATERELATION", KV_DB(DbCreateRelation, 3)});
  for (std::string_view source : {"CONNECTION", "DATABASE"}) {
    rows.push_back({source, "CREATEQUERYDEF", KV_DB(DbCreateQueryDef, 2)});
  }
  // One set of rows covers the queries of connections and of databases alike.
  AddDbCollectionRows<kObjQueryDef>(rows, "QUERYDEFS", true, false);
  AddDbObjectRows(rows, "QUERYDEF");
  rows.push_back({"QUERYDEF", "SQL", KV_DB(DbGetTextProperty<kDbSqlKey>, 0), KV_DB(DbSetTextProperty<kDbSqlKey>, 1)});
  rows.push_back({"QUERYDEF", "CREATEPARAMETER", KV_DB(DbQueryCreateParameter, 5)});
  rows.push_back({"QUERYDEF", "PARAMETERS", KV_DB(DbCollectionHandle<kObjParameter>, 0)});
  rows.push_back({"QUERYDEF", "CLOSE", KV_DB(DbQueryClose, 0)});
  AddDbCollectionRows<kObjParameter>(rows, "PARAMETERS", true, true);
  AddDbObjectRows(rows, "PARAMETER");
  // DESCRIPTION of a parameter is a 16-bit number, not a text, hence the Short handlers.
  rows.push_back({"PARAMETER", "DESCRIPTION", KV_DB(DbGetShortProperty<kDbDescriptionKey>, 0),
                  KV_DB(DbSetShortProperty<kDbDescriptionKey>, 1)});
  rows.push_back(
      {"PARAMETER", "TYPE", KV_DB(DbGetShortProperty<kDbTypeKey>, 0), KV_DB(DbSetShortProperty<kDbTypeKey>, 1)});
  rows.push_back(
      {"PARAMETER", "SIZE", KV_DB(DbGetLongProperty<kDbSizeKey>, 0), KV_DB(DbSetLongProperty<kDbSizeKey>, 1)});
  rows.push_back(
      {"PARAMETER", "SCALE", KV_DB(DbGetShortProperty<kDbScaleKey>, 0), KV_DB(DbSetShortProperty<kDbScaleKey>, 1)});
  rows.push_back({"PARAMETER", "ASSTRING", KV_DB(DbParamGetString, 0), KV_DB(DbParamSetString, 1)});
  rows.push_back({"PARAMETER", "ASLONG", KV_DB(DbParamGetLong, 0), KV_DB(DbParamSetLong, 1)});
  rows.push_back({"PARAMETER", "ASDOUBLE", KV_DB(DbParamGetDouble, 0), KV_DB(DbParamSetDouble, 1)});
  rows.push_back({"PARAMETER", "ASBOOLEAN", KV_DB(DbParamGetBool, 0), KV_DB(DbParamSetBool, 1)});
  rows.push_back({"TABLEDEF", "OPENRECORDSET", KV_DB(DbTableOpenRecordset, 1)});
  rows.push_back({"TABLEDEF", "CREATEINDEX", KV_DB(DbTableCreateIndex, 1)});
  AddDbCollectionRows<kObjRecordset>(rows, "RECORDSETS", false, false);
  AddDbObjectRows(rows, "RECORDSET");
  rows.push_back({"RECORDSET", "BOF", KV_DB(DbRecordsetBof, 0)});
  rows.push_back({"RECORDSET", "EOF", KV_DB(DbRecordsetEof, 0)});
  rows.push_back({"RECORDSET", "GETROWS", KV_DB(DbRecordsetRows, 0)});
  rows.push_back({"RECORDSET", "ROWSAFFECTED", KV_DB(DbRecordsetAffected, 0)});
  rows.push_back({"RECORDSET", "ADDNEW", KV_DB(DbRecordsetAddNew, 0)});
  // DELETE and UPDATE go through the same template as the moves, so they too push a Boolean and
  // raise the code they fail with.
  rows.push_back({"RECORDSET", "DELETE", KV_DB(DbRecordsetMove<&CKVBRecordset::Delete>, 0)});
  rows.push_back({"RECORDSET", "UPDATE", KV_DB(DbRecordsetMove<&CKVBRecordset::Update>, 0)});
  rows.push_back({"RECORDSET", "CANMOVE", KV_DB(DbRecordsetCanMove, 1)});
  rows.push_back({"RECORDSET", "MOVE", KV_DB(DbRecordsetMoveBy, 2)});
  rows.push_back({"RECORDSET", "MOVEFIRST", KV_DB(DbRecordsetMove<&CKVBRecordset::MoveFirst>, 0)});
  rows.push_back({"RECORDSET", "MOVELAST", KV_DB(DbRecordsetMove<&CKVBRecordset::MoveLast>, 0)});
  rows.push_back({"RECORDSET", "MOVEPREVIOUS", KV_DB(DbRecordsetMove<&CKVBRecordset::MovePrevious>, 0)});
  rows.push_back({"RECORDSET", "MOVENEXT", KV_DB(DbRecordsetMove<&CKVBRecordset::MoveNext>, 0)});
  rows.push_back({"RECORDSET", "MORERESULTS", KV_DB(DbRecordsetMove<&CKVBRecordset::MoreResults>, 0)});
  rows.push_back({"RECORDSET", "FIELDS", KV_DB(DbCollectionHandle<kObjField>, 0)});
  rows.push_back({"RECORDSET", "CLOSE", KV_DB(DbRecordsetClose, 0)});

  AddDbObjectRows(rows, "INDEX");
  rows.push_back({"INDEX", "FOREIGN", KV_DB(DbGetBoolProperty<kDbForeignKey>, 0),
                  KV_DB(DbSetBoolProperty<kDbForeignKey>, 1)});
  rows.push_back({"INDEX", "PRIMARY", KV_DB(DbGetBoolProperty<kDbPrimaryKey>, 0),
                  KV_DB(DbSetBoolProperty<kDbPrimaryKey>, 1)});
  rows.push_back({"INDEX", "UNIQUE", KV_DB(DbGetBoolProperty<kDbUniqueKey>, 0),
                  KV_DB(DbSetBoolProperty<kDbUniqueKey>, 1)});
  rows.push_back({"INDEX", "CREATEFIELD", KV_DB(DbIndexCreateField, 1)});
  rows.push_back({"INDEX", "FIELDS", KV_DB(DbCollectionHandle<kObjField>, 0)});
  AddDbCollectionRows<kObjIndex>(rows, "INDEXES", true, true);
  AddDbObjectRows(rows, "RELATION");
  rows.push_back({"RELATION", "TABLE", KV_DB(DbGetTextProperty<kDbTableKey>, 0),
                  KV_DB(DbSetTextProperty<kDbTableKey>, 1)});
  rows.push_back({"RELATION", "FOREIGNTABLE", KV_DB(DbGetTextProperty<kDbForeignTableKey>, 0),
                  KV_DB(DbSetTextProperty<kDbForeignTableKey>, 1)});
  rows.push_back({"RELATION", "CREATEFIELD", KV_DB(DbIndexCreateField, 1)});
  rows.push_back({"RELATION", "FIELDS", KV_DB(DbCollectionHandle<kObjField>, 0)});
  AddDbCollectionRows<kObjRelation>(rows, "RELATIONS", true, true);

  // Written out by hand because the elements are CKVBProperty objects, which the bodies behind
  // AddDbCollectionRows cannot handle.
  rows.push_back({"PROPERTIES", "COUNT", KV_DB(DbPropertiesCount, 0)});
  rows.push_back({"PROPERTIES", "APPEND", KV_DB(DbPropertiesAppend, 1)});
  rows.push_back({"PROPERTIES", "GETBYNAME", KV_DB(DbPropertiesByName, 1)});
  rows.push_back({"PROPERTIES", "GETBYNUMBER", KV_DB(DbPropertiesByNumber, 1)});
  rows.push_back({"PROPERTIES", "DELETEBYNAME", KV_DB(DbPropertiesDeleteByName, 1)});
  rows.push_back({"PROPERTIES", "DELETEBYNUM", KV_DB(DbPropertiesDeleteByNumber, 1)});
  // NAME has its own bodies here: self is a CKVBProperty and has to be reached through
  // SelfProperty.
  rows.push_back({"PROPERTY", "NAME", KV_DB(DbPropertyGetName, 0), KV_DB(DbPropertySetName, 1)});
  rows.push_back({"PROPERTY", "ASSTRING", KV_DB(DbPropertyGetString, 0), KV_DB(DbPropertySetString, 1)});
  rows.push_back({"PROPERTY", "ASLONG", KV_DB(DbPropertyGetLong, 0), KV_DB(DbPropertySetLong, 1)});
  rows.push_back({"PROPERTY", "ASDOUBLE", KV_DB(DbPropertyGetDouble, 0), KV_DB(DbPropertySetDouble, 1)});
  rows.push_back({"PROPERTY", "ASBOOLEAN", KV_DB(DbPropertyGetBoolean, 0), KV_DB(DbPropertySetBoolean, 1)});
  return rows;
}

#undef KV_DB

// The object model's database classes, in its order, with the table sizes it gives them.
constexpr std::string_view kDbScriptClassNames[] = {
    "DBENGINE",  "WORKSPACES", "WORKSPACE",  "CONNECTIONS", "CONNECTION", "DATABASES", "DATABASE", "TABLEDEFS",
    "TABLEDEF",  "QUERYDEFS",  "QUERYDEF",   "PARAMETERS",  "PARAMETER",  "RELATIONS", "RELATION", "INDEXES",
    "INDEX",     "RECORDSETS", "RECORDSET",  "FIELDS",      "FIELD",      "PROPERTIES", "PROPERTY"};

// Attaches one row to the member the object model registered. Methods are searched first, and for
// a method the row's setter is not used.
void SetDbMemberHandler(CClassItem& item, const DbMemberHandlers& row) {
  const std::string member(row.member);
  if (CMethodItem* method = item.FindMethod(member)) {
    method->SetHandler(row.handler);
    return;
  }
  CPropertyItem* property = item.FindProperty(member);
  // A row whose member the model does not register is dropped without an error, so a misspelt name
  // shows only as a member that has no handler from here.
  if (property == nullptr) return;
  if (CMethodItem* getter = property->GetGetter()) getter->SetHandler(row.handler);
  // Both sides must exist: the model may register no setter, and the row may carry none. In either
  // case the setter stays as the model left it.
  if (CMethodItem* setter = property->GetSetter(); setter != nullptr && row.setter != nullptr) {
    setter->SetHandler(row.setter);
  }
}

}  // namespace

// The steps depend on their order: classes first, then the members from the object model, then
// destroyers and handlers. Handlers attached before the members exist would find nothing and be
// dropped silently.
void InstallDatabaseScriptClasses() {
  CClassTable& table = GetClassTable();
  for (const KVScriptClassEntry& entry : GetScriptClassEntries()) {
    for (std::string_view name : kDbScriptClassNames) {
      // The outer loop runs over the model's entries, so classes are added in its order, and the
      // inner one only filters for database classes. A class already in the table is left as it
      // is, so a repeated call adds no duplicate.
      if (name == entry.name && table.FindClass(entry.name) == nullptr) {
        table.AddClass(entry.name, entry.propertyBuckets, entry.methodBuckets);
      }
    }
  }
  // The members and their types as the object model registers them; the handlers are ours.
  BuildDatabaseScriptClasses();
  // The names are gone through again because a class that was already in the table also needs its
  // destroyer; a name with no class is passed over.
  for (std::string_view name : kDbScriptClassNames) {
    CClassItem* item = table.FindClass(std::string(name));
    if (item == nullptr) continue;
    // Collections get the same destroyer as elements, since their variables hold a CKVBBase
    // pointer too; PROPERTY alone differs.
    item->SetDestroyer(name == "PROPERTY" ? &ReleaseDbPropertyHold : &ReleaseDbObjectHold);
    // Of these classes only the engine is given a factory here. The others reach a script through
    // members of an object it already has, such as CREATEWORKSPACE on the engine.
    if (name == "DBENGINE") item->SetFactory(&NewDbEngineObject);
  }
  // Comes last, when every member the model registers can be found.
  for (const DbMemberHandlers& row : DbMemberRows()) {
    if (CClassItem* item = table.FindClass(std::string(row.className))) SetDbMemberHandler(*item, row);
  }
}

}  // namespace kvdb
