// The least the model needs to put its script classes into the script class registry: a call's
// object and arguments read from the value stack, converted to the types the member declares,
// and its result left in the object's place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "script/class_registry.h"
#include "script/vm/value_stack.h"
#include "script/values/variant.h"

class KVScriptCall {
 public:
  // A member taking `count` arguments.
  explicit KVScriptCall(int32_t count) : m_count(count), m_stack(GetScriptValueStack()) {}

  template <class T>
  T& Self() {
    return *static_cast<T*>(Arg(-1).payload.object);
  }
  int32_t Long(int32_t index) { return Converted(index, kVtLong).payload.longValue; }
  double Double(int32_t index) { return Converted(index, kVtDouble).payload.doubleValue; }
  bool Boolean(int32_t index) { return Converted(index, kVtLong).payload.longValue != 0; }
  std::u16string Text(int32_t index) {
    Variant value = Converted(index, kVtString);
    return std::u16string(value.TextView());
  }
  // The native object of an object argument, null for Nothing or a value of another class.
  template <class T>
  T* Object(int32_t index, std::string_view className) {
    Variant& value = Arg(index);
    if (value.GetEffectiveType() != kVtTypedObject && value.GetEffectiveType() != kVtObject) {
      return nullptr;
    }
    if (value.classItem == nullptr || value.classItem != FindClassItemByName(className)) {
      return nullptr;
    }
    return static_cast<T*>(value.payload.object);
  }

  // The native object of an object argument of the class. Nothing or an object of another class
  // is the script's type mismatch, reported with the member's name.
  template <class T>
  T& RequiredObject(int32_t index, std::string_view className, std::string_view member) {
    T* object = Object<T>(index, className);
    if (object == nullptr) throw CBException(13, std::string(member));
    return *object;
  }

  void ReturnByte(uint8_t value) {
    Variant result;
    result.SetByte(value);
    Return(std::move(result));
  }
  void ReturnInteger(int16_t value) { Return(Variant::FromInteger(value)); }
  void ReturnSingle(float value) { Return(Variant::FromSingle(value)); }
  void ReturnLong(int32_t value) { Return(Variant::FromLong(value)); }
  void ReturnDouble(double value) { Return(Variant::FromDouble(value)); }
  void ReturnBoolean(bool value) { Return(Variant::FromBoolean(value)); }
  void ReturnText(std::u16string_view text) { Return(Variant::FromText(text)); }
  // An object of the class, or Nothing for null.
  void ReturnObject(void* object, std::string_view className) {
    Variant value;
    CClassItem* item = FindClassItemByName(className);
    value.staticType = item != nullptr ? kVtTypedObject : kVtObject;
    value.dynamicType = value.staticType;
    value.classItem = item;
    value.payload.object = object;
    value.flags = kVariantValueSet;
    Return(std::move(value));
  }

 private:
  // -1 is the object.
  Variant& Arg(int32_t index) { return m_stack.Peek(m_count - 1 - index).Deref(); }
  // A converted copy: an argument passed by reference keeps its variable's type.
  Variant Converted(int32_t index, uint8_t type) {
    Variant value;
    value.CopyFrom(Arg(index));
    if (value.GetEffectiveType() != type) value.ChangeType(type);
    return value;
  }
  void Return(Variant value) {
    m_stack.PopTo(m_stack.GetDepth() - m_count - 1);
    m_stack.Push() = std::move(value);
  }

  int32_t m_count;
  CBStack& m_stack;  // the process's value stack, fetched once a call
};

// Members of a class item; the handlers read their call through KVScriptCall. Each answers the
// new item (null when the class holds the name already), on which the argument types and defaults
// are declared (`SetArgTypes`, `SetArgType`).
inline CMethodItem* AddScriptMethod(CClassItem& item, std::string_view name, uint8_t resultType,
                                    int32_t parameterCount, ScriptHandler handler,
                                    std::string_view resultClass = {}) {
  CMethodItem* method = item.AddMethod(name, resultType, parameterCount);
  if (method == nullptr) return nullptr;
  method->SetHandler(handler);
  if (!resultClass.empty()) method->SetResultClass(resultClass);
  return method;
}

// A property read by `getter` and, unless it is null, written by `setter` (one argument, declared
// with the property's type).
inline CPropertyItem* AddScriptProperty(CClassItem& item, std::string_view name, uint8_t type,
                                        ScriptHandler getter, ScriptHandler setter,
                                        std::string_view resultClass = {}) {
  CPropertyItem* property = item.AddProperty(name);
  if (property == nullptr) return nullptr;
  if (getter != nullptr) {
    CMethodItem* get = property->SetGetter(name, type);
    get->SetHandler(getter);
    if (!resultClass.empty()) get->SetResultClass(resultClass);
  }
  if (setter != nullptr) {
    CMethodItem* set = property->SetSetter(name);
    set->SetHandler(setter);
    set->SetArgTypes({type});
  }
  return property;
}
