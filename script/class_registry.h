// The registry of script classes: class items with their method, property and event tables, the
// registration operations the object model fills it with, and the one invocation that runs a
// member for the call instruction. The compiler only looks classes and members up and hands their
// items to the emitters.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/hash_table.h"
#include "script/values/variant.h"

class CBError;
class CBStack;
class CClassItem;

// Handlers take their arguments from the value stack and leave their result there.
using ScriptHandler = void (*)();
// New makes an object of a class through its factory; the destroyer frees one.
using ScriptObjectFactory = void* (*)();
using ScriptObjectDestroyer = void (*)(void* object);

// A script error that an object-model handler throws: its number and the text for the message's
// "%s". The member invocation turns it into the current run-time error.
class CBException {
 public:
  CBException(int32_t number, std::string text) : number(number), text(std::move(text)) {}
  int32_t number;
  std::string text;
};

// One method or property accessor of a script class (the base of procedure items too).
class CMethodItem : public CHashItem {
 public:
  static constexpr uint8_t kKindMethod = 3;

  CMethodItem(std::string_view name, uint8_t resultType, int32_t parameterCount);
  // The same with the prototypes copied from `prototypes` (one per parameter) when given.
  CMethodItem(std::string_view name, uint8_t resultType, int32_t parameterCount,
              const Variant* prototypes);

  virtual uint8_t GetKind() const { return kKindMethod; }
  // Runs the member for the call instruction. The object lies on the value stack below the
  // arguments (the first argument deepest); afterwards the stack holds, in the object's place,
  // the result when the result type is not 50 and nothing otherwise, whatever happened. The
  // object model's registry gives the native calling of its handlers; this base calls the
  // stack handler, which takes the object and arguments and leaves the result. A CBException
  // becomes the run-time error of its number and text; any other exception error 51.
  virtual void Invoke();
  // Adjusts one argument slot to its prototype before the handler sees it: a slot that holds no
  // value takes the prototype (its default, or the empty value of its type), and a value of
  // another type is converted in place. Answers the type the argument is passed as; a prototype
  // without a type (0) leaves the slot as it is. A failed conversion leaves the error flag set.
  static uint8_t CheckArgument(Variant& slot, const Variant& prototype);

  uint8_t GetResultType() const { return m_resultType; }
  void SetResultType(uint8_t type) { m_resultType = type; }
  int32_t GetParameterCount() const { return m_parameterCount; }
  Variant& Prototype(int32_t index) { return m_prototypes[static_cast<size_t>(index)]; }
  const Variant& Prototype(int32_t index) const { return m_prototypes[static_cast<size_t>(index)]; }
  // Assigns the value to the prototype; a typed value sets both type bytes. 0 for a bad index.
  int SetArgType(int32_t index, const Variant& value);
  // Declares the parameters' types in order (no defaults); types beyond the count are ignored.
  void SetArgTypes(std::initializer_list<uint8_t> types);
  // The declared type of a parameter (0 when undeclared or out of range).
  uint8_t GetArgType(int32_t index) const;
  // Requires the argument to hold an object of the named class (or, when allowed, no object);
  // anything else stops the call before the handler with error 13 naming the member. False for
  // an index beyond the count.
  bool SetArgClass(int32_t index, std::string_view className, bool nothingAllowed = false);
  // The required class of an argument; empty when any value is taken.
  std::string_view GetArgClass(int32_t index) const;

  ScriptHandler GetHandler() const { return m_handler; }
  void SetHandler(ScriptHandler handler) { m_handler = handler; }
  // The class whose objects the handler takes; an object of any other class stops the call with
  // error 13 before the handler sees it. Null for a member of no class.
  const CClassItem* GetOwnerClass() const { return m_ownerClass; }
  void SetOwnerClass(const CClassItem* owner) { m_ownerClass = owner; }
  // Empty for none.
  const std::string& GetResultClassName() const { return m_resultClass; }
  void SetResultClassName(std::string_view name) { m_resultClass = name; }
  void SetResultClass(std::string_view name) { m_resultClass = name; }

 private:
  // CheckArgument for every argument on the stack, last first; false once one fails.
  bool CheckArguments(CBStack& stack, CBError& error);

  uint8_t m_resultType;
  int32_t m_parameterCount;
  std::unique_ptr<Variant[]> m_prototypes;
  ScriptHandler m_handler = nullptr;
  const CClassItem* m_ownerClass = nullptr;
  std::string m_resultClass;
  struct ArgumentClass {
    std::string name;
    bool nothingAllowed = false;
  };
  std::vector<ArgumentClass> m_argClasses;  // empty, or one per parameter
};

class CPropertyItem : public CHashItem {
 public:
  CPropertyItem(std::string_view name, std::unique_ptr<CMethodItem> getter,
                std::unique_ptr<CMethodItem> setter);
  explicit CPropertyItem(std::string_view name, const CClassItem* owner = nullptr) : CHashItem(name), m_owner(owner) {}
  CMethodItem* GetGetter() const { return m_getter.get(); }
  CMethodItem* GetSetter() const { return m_setter.get(); }
  // Create (or replace) the accessors, named like the property: the getter gives `type` and takes
  // no arguments, the setter gives nothing and takes one. Each answers the new item.
  CMethodItem* SetGetter(std::string_view name, uint8_t type, int32_t count = 0,
                         const Variant* prototypes = nullptr);
  CMethodItem* SetSetter(std::string_view name, int32_t count = 1,
                         const Variant* prototypes = nullptr);

 private:
  const CClassItem* m_owner = nullptr;  // given to the accessors
  std::unique_ptr<CMethodItem> m_getter;
  std::unique_ptr<CMethodItem> m_setter;
};

class CMethodsTable : public CHashTable {
 public:
  using CHashTable::CHashTable;
  CMethodItem* FindMethod(std::string_view key) const { return static_cast<CMethodItem*>(Find(key)); }
};

class CPropertiesTable : public CHashTable {
 public:
  using CHashTable::CHashTable;
  CPropertyItem* FindProperty(std::string_view key) const {
    return static_cast<CPropertyItem*>(Find(key));
  }
};

class CEventTable : public CHashTable {
 public:
  using CHashTable::CHashTable;
};

class CClassItem : public CHashItem {
 public:
  static constexpr uint32_t kDefaultBuckets = 16;

  CClassItem(std::string_view name, ScriptObjectFactory factory, ScriptObjectDestroyer destroyer,
             uint32_t propertyBuckets = kDefaultBuckets, uint32_t methodBuckets = kDefaultBuckets);

  CMethodsTable& Methods() { return m_methods; }
  const CMethodsTable& Methods() const { return m_methods; }
  CPropertiesTable& Properties() { return m_properties; }
  const CPropertiesTable& Properties() const { return m_properties; }
  CEventTable& Events() { return m_events; }

  ScriptObjectFactory GetFactory() const { return m_factory; }
  ScriptObjectDestroyer GetDestroyer() const { return m_destroyer; }
  void SetFactory(ScriptObjectFactory factory) { m_factory = factory; }
  void SetDestroyer(ScriptObjectDestroyer destroyer) { m_destroyer = destroyer; }

  // Lookups with an already upper-cased key.
  CMethodItem* FindMethod(std::string_view key) const { return m_methods.FindMethod(key); }
  CPropertyItem* FindProperty(std::string_view key) const { return m_properties.FindProperty(key); }
  // Registration: the new item, or null when the table refused it (a name already there, a table
  // without buckets); a refused item is deleted.
  CPropertyItem* AddProperty(std::string_view name);
  CMethodItem* AddMethod(std::string_view name, uint8_t resultType, int32_t count,
                         const Variant* prototypes = nullptr);
  bool HasMembers() const;

 private:
  CMethodsTable m_methods;
  CPropertiesTable m_properties;
  CEventTable m_events{4};
  ScriptObjectFactory m_factory;
  ScriptObjectDestroyer m_destroyer;
};

class CClassTable : public CHashTable {
 public:
  CClassTable() : CHashTable(64) {}
  CClassItem* FindClass(std::string_view key) const { return static_cast<CClassItem*>(Find(key)); }
  // The new class, or null when a class of that name is registered already.
  CClassItem* AddClass(std::string_view name, uint32_t propertyBuckets, uint32_t methodBuckets);
};

// The global class registry.
CClassTable& GetClassTable();
// The class of a name (upper-cased and cut to 32 characters first); null for an empty name or one
// the table does not hold.
CClassItem* FindClassItemByName(std::string_view name);
// The member a script reaches by name: the method, else the property's getter, else its setter;
// null without a class or such a member.
CMethodItem* FindClassMember(std::string_view name, const CClassItem* item);
// The registered class whose members are still to be registered, registering it with default
// table sizes when absent; null once it has members, so no class is ever filled twice.
CClassItem* ScriptClassToFill(std::string_view name);
