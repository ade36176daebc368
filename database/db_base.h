// The base of every database object a script sees: its parent, its named properties, the way up
// to the engine, workspace and connection, and the routines that name and run SQL.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "database/db_collection.h"
#include "database/db_lifetime.h"
#include "database/db_value.h"
#include "database/odbc/odbc_types.h"

namespace kvdb {

class CKVBEngine;
class CKVBWorkspace;
class CKVBBaseConnect;
class CKVBOdbcApi;
class CKVBError;

// Object kinds; a collection's own kind is its element kind + 1.
enum DbObjectKind : int32_t {
  kObjEngine = 1,
  kObjConnectBase = 2,
  kObjWorkspace = 3,
  kObjDatabase = 5,
  kObjConnection = 7,
  kObjTableDef = 9,
  kObjQueryDef = 11,
  kObjRecordset = 13,
  kObjIndex = 15,
  kObjField = 17,
  kObjRelation = 19,
  kObjParameter = 21,
};

// Flag bits of an object.
inline constexpr int32_t kFlagReadOnly = 0x1;
inline constexpr int32_t kFlagSearchable = 0x4;
inline constexpr int32_t kFlagBound = 0x8;
inline constexpr int32_t kFlagNamesUnquoted = 0x100;
inline constexpr int32_t kFlagNamesKeepCase = 0x200;
inline constexpr int32_t kFlagNamesNoCatalog = 0x400;
inline constexpr int32_t kFlagNamesNoSchema = 0x800;

class CKVBProperty : public CKVBScriptHeld {
 public:
  CKVBProperty(std::u16string_view name, const CKVBValue& value, bool inherit, bool writable)
      : m_name(name), m_value(value), m_inherit(inherit), m_writable(writable) {}

  const std::u16string& GetName() const { return m_name; }
  void SetName(std::u16string_view name) { m_name = name; }
  CKVBValue& Value() { return m_value; }
  const CKVBValue& Value() const { return m_value; }
  bool Inherit() const { return m_inherit; }
  bool Writable() const { return m_writable; }
  // A property is no database object: it has no engine.
  CKVBEngine* GetEngine() const { return nullptr; }

 private:
  std::u16string m_name;
  CKVBValue m_value;
  bool m_inherit;
  bool m_writable;
};

class CKVBProperties : public CKVBBaseCollection<CKVBProperty> {};

class CKVBCollection;

class CKVBBase : public CKVBScriptHeld {
 public:
  explicit CKVBBase(CKVBBase* parent, std::u16string_view name = {});
  ~CKVBBase() override;
  CKVBBase(const CKVBBase&) = delete;
  CKVBBase& operator=(const CKVBBase&) = delete;

  // Going up the tree.
  virtual CKVBEngine* GetEngine();
  virtual CKVBWorkspace* GetWorkspace();
  virtual CKVBBaseConnect* GetConnection();
  // The ODBC back end, null when there is no loaded one.
  virtual CKVBOdbcApi* GetOdbcApi();
  virtual int32_t GetDriverType();
  virtual int32_t GetDriverKind();
  virtual bool IsUnicode();
  virtual std::u16string GetUserName();
  virtual SqlHandle GetEnvironmentHandle();
  virtual SqlHandle GetConnectionHandle();
  virtual void AddError(CKVBError* error);
  virtual int32_t ErrorCount();
  virtual CKVBError* ErrorAt(int32_t index);
  virtual bool IsConnected(bool viaHolder);
  virtual int32_t CreateInDatabase() { return kDbOk; }
  virtual void DropFromDatabase() {}
  virtual int32_t BeforeExecute(SqlHandle) { return kDbOk; }
  virtual void AfterExecute(SqlHandle, int16_t) {}
  virtual int32_t Kind() const { return kObjEngine; }
  virtual int32_t FillCollection(int32_t) { return kDbOk; }
  virtual void OnPropertyAppended(const CKVBProperty&) {}
  virtual std::optional<std::u16string> QuoteIdentifier(std::u16string_view name);
  virtual std::optional<std::u16string> QualifiedNameForUsage(std::u16string_view name, std::u16string_view catalog,
                                                              uint32_t catalogUsage, std::u16string_view schema,
                                                              uint32_t schemaUsage);
  virtual std::optional<std::u16string> QualifiedName(std::u16string_view name, std::u16string_view catalog,
                                                      std::u16string_view schema);
  virtual std::optional<std::u16string> TypeDeclaration(int16_t sqlType, int32_t size, int16_t scale);

  // Closing for a script that still holds the object: its own objects go, it leaves the tree.
  void CloseForScript() override;

  CKVBBase* GetParent(bool viaHolder) const;
  CKVBBase* Parent() const { return m_parent; }
  CKVBCollection* Holder() const { return m_holder; }
  void SetHolder(CKVBCollection* holder) { m_holder = holder; }
  CKVBProperties& Properties() { return m_properties; }
  int32_t Flags() const { return m_flags; }
  void SetFlags(int32_t flags) { m_flags = flags; }
  bool IsReadOnlyObject() const { return (m_flags & kFlagReadOnly) != 0; }

  // A committed property takes the value (its writable flag is not consulted); otherwise a new
  // one is committed. Answers 0 or the collection's code.
  int32_t SetProperty(std::u16string_view name, const CKVBValue& value, bool readOnly = false);
  // The committed property of that name, or null.
  CKVBProperty* FindProperty(std::u16string_view name) const;
  CKVBValue PropertyValue(std::u16string_view name) const;
  void SetName(std::u16string_view name);
  std::u16string GetName() const;
  // A pending property of the object (script CREATEPROPERTY).
  CKVBProperty* CreateProperty(std::u16string_view name, std::u16string_view value, bool inherit, int32_t* code);

  // A statement of the connection (with the workspace's query time-out), or null.
  SqlHandle AllocStatement();
  void FreeStatement(SqlHandle statement, bool drop);
  // Runs an SQL text; 0 or a database code. rowsOut, when given, gets the statement's row count.
  int32_t ExecuteSQL(SqlHandle statement, std::u16string_view text, int64_t* rowsOut);
  bool SupportsFunction(uint16_t id);

 protected:
  // Gives up what the object holds below itself (its collections, its back-end handles) before
  // it closes or is deleted; subclasses override and call it.
  virtual void ReleaseChildren() {}
  void SetParentPointer(CKVBBase* parent) { m_parent = parent; }

 private:
  CKVBBase* m_parent;
  CKVBCollection* m_holder = nullptr;
  CKVBProperties m_properties;
  int32_t m_flags = 0;
};

// The collection of database objects of one kind, loaded from the database on first use.
class CKVBCollection : public CKVBBaseCollection<CKVBBase> {
 public:
  CKVBCollection(CKVBBase* owner, int32_t elementKind, bool neverReadOnly)
      : m_elementKind(elementKind), m_neverReadOnly(neverReadOnly) {
    SetOwner(owner);
  }
  ~CKVBCollection() override { Clear(); }

  int32_t Add(CKVBBase* element, bool committed) override;
  bool Accepts(const CKVBBase* element) const { return element != nullptr && element->Kind() == m_elementKind; }
  int32_t Kind() const { return m_elementKind + 1; }
  bool IsReadOnly() const;
  bool IsLoaded() const { return m_loaded; }
  // Loads the collection through its owner (4 without one).
  int32_t Refresh();
  int32_t EnsureLoaded() { return m_loaded ? kDbOk : Refresh(); }

 private:
  int32_t m_elementKind;
  bool m_neverReadOnly;
  bool m_loaded = false;
};

// Script APPEND: the element enters the committed list and is made in the database; when that
// fails it goes back to the pending list. Raises what refuses the element, and a table without
// columns.
void AppendToCollection(CKVBCollection& list, CKVBBase& element);
// Script DELETEBYNUM: the element leaves the list and the database; nothing for a bad index.
void DeleteFromCollection(CKVBCollection& list, int32_t index);

}  // namespace kvdb
