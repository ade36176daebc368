// One call of a database member from a script: the object and the arguments on the value stack,
// already converted to their declared types, and the result left on top.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "database/db_base.h"
#include "database/db_errors.h"
#include "script/class_registry.h"
#include "script/vm/object_references.h"
#include "script/vm/value_stack.h"
#include "script/values/variant.h"

namespace kvdb {

class DbScriptCall {
 public:
  explicit DbScriptCall(int32_t count) : m_count(count), m_stack(GetScriptValueStack()) {}

  Variant& Arg(int32_t index) { return m_stack.Peek(m_count - 1 - index).Deref(); }
  void* SelfPointer() { return m_stack.Peek(m_count).Deref().payload.object; }
  // The object the member runs on; a closed one answers code 6.
  CKVBBase& Self() {
    auto* object = static_cast<CKVBBase*>(SelfPointer());
    if (object->IsClosedForScript()) RaiseDbError(kDbClosed);
    return *object;
  }
  template <class T>
  T& SelfAs() {
    return static_cast<T&>(Self());
  }
  CKVBProperty& SelfProperty() {
    auto* property = static_cast<CKVBProperty*>(SelfPointer());
    if (property->IsClosedForScript()) RaiseDbError(kDbClosed);
    return *property;
  }

  std::u16string Text(int32_t index) { return std::u16string(Arg(index).TextView()); }
  bool Boolean(int32_t index) { return Arg(index).payload.integerValue != 0; }
  int16_t Integer(int32_t index) { return Arg(index).payload.integerValue; }
  int32_t Long(int32_t index) { return Arg(index).payload.longValue; }
  double Double(int32_t index) { return Arg(index).payload.doubleValue; }
  // The object of an object argument and the name of its class; null for Nothing.
  void* Object(int32_t index, std::string_view* className) {
    Variant& value = Arg(index);
    const uint8_t type = value.GetEffectiveType();
    if ((type != kVtTypedObject && type != kVtObject) || value.payload.object == nullptr) return nullptr;
    if (className != nullptr) *className = value.classItem != nullptr ? value.classItem->GetKey() : std::string_view();
    return value.payload.object;
  }

  void ReturnText(std::u16string_view text) { m_stack.Push() = Variant::FromText(text); }
  void ReturnBoolean(bool value) { m_stack.Push() = Variant::FromBoolean(value); }
  void ReturnInteger(int16_t value) { m_stack.Push() = Variant::FromInteger(value); }
  void ReturnLong(int32_t value) { m_stack.Push() = Variant::FromLong(value); }
  void ReturnDouble(double value) { m_stack.Push() = Variant::FromDouble(value); }
  // An object the script now refers to: it is never freed under the reference. Nothing for null.
  void ReturnObject(CKVBScriptHeld* held, void* object, std::string_view className) {
    Variant value;
    value.staticType = kVtTypedObject;
    value.dynamicType = kVtTypedObject;
    value.classItem = FindClassItemByName(className);
    value.flags = kVariantValueSet;
    if (object != nullptr && value.classItem != nullptr) {
      value.payload.object = object;
      value.flags |= kVariantOwnsObject;
      held->SetScriptHeld(true);
      GetScriptObjectReferences().AddReference(object);
    }
    m_stack.Push() = std::move(value);
  }
  void ReturnBase(CKVBBase* object, std::string_view className) {
    ReturnObject(object, static_cast<void*>(object), className);
  }

 private:
  int32_t m_count;
  CBStack& m_stack;
};

}  // namespace kvdb
