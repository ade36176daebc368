// The registry of script classes as far as the compiler needs it: class items with their method,
// property and event tables. The script object model fills it; the compiler only looks classes and
// members up and hands their items to the emitters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/hash_table.h"
#include "script/variant.h"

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

  virtual uint8_t GetKind() const { return kKindMethod; }
  // Runs the member for the call instruction. The object lies on the value stack below the
  // arguments (the first argument deepest); afterwards the stack holds, in the object's place,
  // the result when the result type is not 50 and nothing otherwise, whatever happened. The
  // object model's registry gives the native calling of its handlers; this base calls the
  // stack handler, which takes the object and arguments and leaves the result. A CBException
  // becomes the run-time error of its number and text; any other exception error 51.
  virtual void Invoke();

  uint8_t GetResultType() const { return m_resultType; }
  void SetResultType(uint8_t type) { m_resultType = type; }
  int32_t GetParameterCount() const { return m_parameterCount; }
  Variant& Prototype(int32_t index) { return m_prototypes[static_cast<size_t>(index)]; }
  const Variant& Prototype(int32_t index) const { return m_prototypes[static_cast<size_t>(index)]; }
  // Assigns the value to the prototype; a typed value sets both type bytes. 0 for a bad index.
  int SetArgType(int32_t index, const Variant& value);

  ScriptHandler GetHandler() const { return m_handler; }
  void SetHandler(ScriptHandler handler) { m_handler = handler; }
  // Empty for none.
  const std::string& GetResultClassName() const { return m_resultClass; }
  void SetResultClassName(std::string_view name) { m_resultClass = name; }

 private:
  uint8_t m_resultType;
  int32_t m_parameterCount;
  std::unique_ptr<Variant[]> m_prototypes;
  ScriptHandler m_handler = nullptr;
  std::string m_resultClass;
};

class CPropertyItem : public CHashItem {
 public:
  CPropertyItem(std::string_view name, std::unique_ptr<CMethodItem> getter,
                std::unique_ptr<CMethodItem> setter);
  CMethodItem* GetGetter() const { return m_getter.get(); }
  CMethodItem* GetSetter() const { return m_setter.get(); }

 private:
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
  CClassItem(std::string_view name, ScriptObjectFactory factory, ScriptObjectDestroyer destroyer);

  CMethodsTable& Methods() { return m_methods; }
  const CMethodsTable& Methods() const { return m_methods; }
  CPropertiesTable& Properties() { return m_properties; }
  const CPropertiesTable& Properties() const { return m_properties; }
  CEventTable& Events() { return m_events; }

  ScriptObjectFactory GetFactory() const { return m_factory; }
  ScriptObjectDestroyer GetDestroyer() const { return m_destroyer; }

 private:
  CMethodsTable m_methods{16};
  CPropertiesTable m_properties{16};
  CEventTable m_events{4};
  ScriptObjectFactory m_factory;
  ScriptObjectDestroyer m_destroyer;
};

class CClassTable : public CHashTable {
 public:
  CClassTable() : CHashTable(64) {}
  CClassItem* FindClass(std::string_view key) const { return static_cast<CClassItem*>(Find(key)); }
};

// The global class registry.
CClassTable& GetClassTable();
// The class of an upper-cased name; null for an empty name or one the table does not hold.
CClassItem* FindClassItemByName(std::string_view name);
