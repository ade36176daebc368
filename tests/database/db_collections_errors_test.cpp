// Database messages and their raising, and the committed and pending lists of the collections.
#include <gtest/gtest.h>

#include <string>

#include "database/db_base.h"
#include "database/db_engine.h"
#include "database/db_errors.h"
#include "script/class_registry.h"

namespace {

using namespace kvdb;

// Checks how a database error code becomes a script exception, how collections keep pending and
// committed objects apart, and what properties and a new engine start with. `RaisedText` raises a
// code and hands back the text it caught, or a marker if nothing was thrown. `DbKindObject` serves
// both as an item and as the owner a collection asks to fill it, counting those requests. An
// object usually enters a list as pending and is committed by a second `Add`. No driver library is
// loaded by these tests.
std::string RaisedText(int32_t code) {
  try {
    RaiseDbError(code);
  } catch (const CBException& exception) {
    // The exception's number is 90 whichever code was raised, so the code can be told from the
    // text alone.
    EXPECT_EQ(exception.number, 90);
    return exception.text;
  }
  return "(nothing raised)";
}

TEST(DbErrors, CodesRaiseTheirMessagesAsErrorNinety) {
  const struct {
    int32_t code;
    const char* text;
  } cases[] = {
      {1, "Unknown error"},
      {4, "Can't initialize driver library"},
      {6, "The object has already been closed"},
      {10, "The method or property\tcan't be applied to the object"},
      {24, "The object contains no fields"},
      {31, "Can't rollback transaction"},
      // Codes without a message of their own read as code 1.
      {0, "Unknown error"},
      {32, "Unknown error"},
      {33, "Unknown error"},
      {36, "Unknown error"},
      {-1, "Unknown error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(RaisedText(c.code), c.text);
  }
  // The lookup itself answers null for a code without a message; the fall-back to "Unknown error"
  // seen above for 36 belongs to the raising.
  EXPECT_EQ(GetDbMessage(36), nullptr);
  // The lookup returns the pattern with its `%s` unfilled, so putting the name in is left to the
  // code that raises it.
  EXPECT_STREQ(GetDbMessage(7), "The item \"%s\" is not found in the collection");
}

// A plain object of a chosen kind, to fill collections with.
class DbKindObject : public CKVBBase {
 public:
  DbKindObject(std::u16string_view name, int32_t kind) : CKVBBase(nullptr, name), m_kind(kind) {}
  int32_t Kind() const override { return m_kind; }
  // Records the request and adds nothing, so a list owned by this object holds just what the test
  // put there, and `fills` tells how often it was asked.
  int32_t FillCollection(int32_t kind) override {
    ++fills;
    filledKind = kind;
    return kDbOk;
  }
  int fills = 0;
  int32_t filledKind = 0;

 private:
  int32_t m_kind;
};

TEST(DbCollections, AddSortsIntoCommittedAndPending) {
  // Declared before the list, so it is destroyed after it and the list's owner outlives the list.
  DbKindObject owner(u"owner", kObjDatabase);
  CKVBCollection list(&owner, kObjTableDef, false);
  // The two objects that are added come from `new` and are not deleted here, since the list takes
  // them over. `wrongKind` can live on the stack because the list refuses it.
  auto* first = new DbKindObject(u"Alpha", kObjTableDef);
  auto* second = new DbKindObject(u"beta", kObjTableDef);
  DbKindObject wrongKind(u"x", kObjField);

  EXPECT_EQ(list.Add(nullptr, true), kDbItemNotFound);
  EXPECT_EQ(list.Add(&wrongKind, true), kDbWrongKind);
  EXPECT_EQ(list.Add(first, false), kDbOk);
  // A pending object is not counted, though it already names the list as its holder.
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.IsPending(first));
  EXPECT_EQ(first->Holder(), &list);
  // Adding the same object again as committed moves it out of the pending list. A third `Add` is
  // refused, because it is then committed already.
  EXPECT_EQ(list.Add(first, true), kDbOk);
  EXPECT_FALSE(list.IsPending(first));
  EXPECT_EQ(list.Add(first, true), kDbAlreadyInCollection);
  EXPECT_EQ(list.Add(second, true), kDbOk);

  // Names are compared without regard to case, and the index follows the order of committing:
  // Alpha 0, beta 1.
  EXPECT_EQ(list.IndexOfName(u"ALPHA"), 0);
  EXPECT_EQ(list.IndexOfName(u"Beta"), 1);
  EXPECT_EQ(list.IndexOfName(u"gamma"), -1);
  EXPECT_EQ(list.GetAt(-1), nullptr);
  // Two objects are committed, so index 2 is the first one past the end; it answers null, as -1
  // does.
  EXPECT_EQ(list.GetAt(list.Count()), nullptr);
  EXPECT_EQ(list.FindByName(u"BETA"), second);
  EXPECT_EQ(list.Remove(&wrongKind, false), -1);
}

TEST(DbCollections, RefreshAsksTheOwnerAndKeepsPendingEntries) {
  DbKindObject owner(u"owner", kObjDatabase);
  CKVBCollection list(&owner, kObjTableDef, false);
  auto* pending = new DbKindObject(u"New", kObjTableDef);
  auto* committed = new DbKindObject(u"Old", kObjTableDef);
  list.Add(pending, false);
  list.Add(committed, true);
  EXPECT_EQ(list.EnsureLoaded(), kDbOk);
  EXPECT_EQ(owner.fills, 1);
  // The owner is asked for the kind one above that of the items: `kObjTableDef` names a single
  // table, the next number its collection.
  EXPECT_EQ(owner.filledKind, kObjTableDef + 1);
  // A loaded list does not ask again, so the owner's count stays at 1 even though the fill added
  // nothing.
  EXPECT_EQ(list.EnsureLoaded(), kDbOk);
  EXPECT_EQ(owner.fills, 1);
  // A reader's fresh list replaces the committed entries only: the object a script is about
  // to append survives the load its APPEND starts with.
  list.ClearCommitted();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.IsPending(pending));
  EXPECT_EQ(list.Add(pending, true), kDbOk);
  // The count is 1 and not 2: the old committed entry went with the clearing, and the pending one
  // took its place.
  EXPECT_EQ(list.Count(), 1);

  // Without an owner there is nobody to ask, and the refresh answers with a code.
  CKVBCollection orphanList(nullptr, kObjTableDef, false);
  EXPECT_EQ(orphanList.Refresh(), kDbNoDriverLibrary);
}

TEST(DbCollections, AnObjectAScriptHoldsOnlyClosesWhenItsListLetsGo) {
  // Declared outside the block because it has to outlive both its list and its owner.
  auto* held = new DbKindObject(u"Held", kObjTableDef);
  {
    DbKindObject owner(u"owner", kObjDatabase);
    CKVBCollection list(&owner, kObjTableDef, false);
    list.Add(held, true);
    // The hold is set before the removal. It makes `RemoveAt` close the object and detach it from
    // its parent instead of freeing it, so the two checks below can still read it.
    held->SetScriptHeld(true);
    list.RemoveAt(0, true);
    EXPECT_TRUE(held->IsClosedForScript());
    EXPECT_EQ(held->Parent(), nullptr);
  }
  // The script's last reference frees it.
  ReleaseScriptHold(held);
}

TEST(DbProperties, SetPropertyCreatePropertyAndReadOnlyFlags) {
  DbKindObject object(u"obj", kObjTableDef);
  EXPECT_EQ(object.GetName(), u"obj");
  EXPECT_EQ(object.SetProperty(u"Level", CKVBValue(int16_t{3}), true), kDbOk);
  ASSERT_NE(object.FindProperty(u"level"), nullptr);
  // The third argument of `SetProperty` marked the property read-only when it was created.
  EXPECT_FALSE(object.FindProperty(u"LEVEL")->Writable());
  // A committed property takes a new value whatever its flag.
  object.SetProperty(u"Level", CKVBValue(u"x"));
  EXPECT_EQ(object.PropertyValue(u"Level").AsString(), u"x");
  const int32_t before = object.Properties().Count();
  // Starts at a value other than `kDbOk`, so the check below proves that `CreateProperty` filled
  // it in.
  int32_t code = -1;
  CKVBProperty* made = object.CreateProperty(u"Extra", u"1", true, &code);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(code, kDbOk);
  // Creating a property does not put it in the list; that takes the separate `Add`.
  EXPECT_EQ(object.Properties().Count(), before);
  EXPECT_EQ(object.Properties().Add(made, true), kDbOk);
  EXPECT_EQ(object.Properties().Count(), before + 1);
  EXPECT_EQ(object.Properties().Add(made, true), kDbAlreadyInCollection);
}

TEST(DbEngine, NewEngineAndWorkspaceDefaults) {
  CKVBEngine engine;
  EXPECT_EQ(engine.DriverManagerName(), u"odbc32.dll");
  EXPECT_EQ(engine.GetDriverType(), 0);
  EXPECT_TRUE(engine.IsUnicode());
  CKVBWorkspace* workspace = engine.CreateWorkspace(u"w", u"me", u"secret");
  EXPECT_EQ(workspace->GetLoginTimeout(), 15);
  EXPECT_EQ(workspace->GetQueryTimeout(), 15);
  EXPECT_EQ(workspace->GetUserName(), u"me");
  // Creating the workspace also entered it in the engine's collection, without a separate `Add`.
  EXPECT_EQ(engine.Workspaces().Count(), 1);
  // No library loaded yet: the back end is absent, not an error.
  EXPECT_EQ(engine.GetOdbcApi(), nullptr);
  // A workspace without children stays where it is when closed.
  workspace->Close();
  EXPECT_EQ(engine.Workspaces().Count(), 1);
}

TEST(DbEngine, UnknownDriverTypesMakeNoBackEnd) {
  for (int32_t type : {1, 2, -1}) {
    SCOPED_TRACE(type);
    // A new engine for each type, so that no attempt can leave state behind for the next.
    CKVBEngine engine;
    engine.SetProperty(u"DriverType", CKVBValue(type, true));
    EXPECT_EQ(engine.InitDriverLibrary(), kDbCantCreate);
    EXPECT_FALSE(engine.IsDriverLoaded());
  }
  CKVBEngine missing;
  missing.SetProperty(u"DriverManager", CKVBValue(u"/nonexistent/libodbc-missing.so"));
  // The code differs from that of an unknown driver type: here the type is acceptable, but the
  // library file cannot be loaded.
  EXPECT_EQ(missing.InitDriverLibrary(), kDbNoDriverLibrary);
  EXPECT_FALSE(missing.IsDriverLoaded());
}

}  // namespace
