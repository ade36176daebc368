// Registers a plain native operation `R Operation(T& object, A... arguments)` as a member of a
// script class: the argument and result types are read off the signature, and the handler takes
// the arguments as the invocation left them (already converted to their declared types), so a
// member call costs one conversion check per argument and one function call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "script/class_registry.h"
#include "script/vm/value_stack.h"
#include "script/values/variant.h"

namespace kvnative {

// A native value type and its script type code, with how it is read from an adjusted argument and
// stored as a result.
template <class V>
struct ScriptValue;

template <>
struct ScriptValue<uint8_t> {
  static constexpr uint8_t kType = kVtByte;
  static uint8_t Read(const Variant& value) { return value.payload.byteValue; }
  static void Write(Variant& target, uint8_t value) { target.SetByte(value); }
};
template <>
struct ScriptValue<bool> {
  static constexpr uint8_t kType = kVtBoolean;
  static bool Read(const Variant& value) { return value.payload.integerValue != 0; }
  static void Write(Variant& target, bool value) { target.SetBoolean(value ? 1 : 0); }
};
template <>
struct ScriptValue<int16_t> {
  static constexpr uint8_t kType = kVtInteger;
  static int16_t Read(const Variant& value) { return value.payload.integerValue; }
  static void Write(Variant& target, int16_t value) { target.SetInteger(value); }
};
template <>
struct ScriptValue<int32_t> {
  static constexpr uint8_t kType = kVtLong;
  static int32_t Read(const Variant& value) { return value.payload.longValue; }
  static void Write(Variant& target, int32_t value) { target.SetLong(value); }
};
template <>
struct ScriptValue<float> {
  static constexpr uint8_t kType = kVtSingle;
  static float Read(const Variant& value) { return value.payload.singleValue; }
  static void Write(Variant& target, float value) { target.SetSingle(value); }
};
template <>
struct ScriptValue<double> {
  static constexpr uint8_t kType = kVtDouble;
  static double Read(const Variant& value) { return value.payload.doubleValue; }
  static void Write(Variant& target, double value) { target.SetDouble(value); }
};
// Text arguments point into the argument's own buffer, valid during the call only.
template <>
struct ScriptValue<std::u16string_view> {
  static constexpr uint8_t kType = kVtText;
  static std::u16string_view Read(const Variant& value) { return value.TextView(); }
  static void Write(Variant& target, std::u16string_view value) { target = Variant::FromText(value); }
};
template <>
struct ScriptValue<std::u16string> {
  static constexpr uint8_t kType = kVtText;
  static void Write(Variant& target, const std::u16string& value) {
    target = Variant::FromText(value);
  }
};
// Object arguments and results: the native object as the script value holds it.
template <>
struct ScriptValue<void*> {
  static constexpr uint8_t kType = kVtTypedObject;
  static void* Read(const Variant& value) { return value.payload.object; }
};

template <auto kOperation>
struct NativeMember;

template <class T, class R, class... A, R (*kOperation)(T&, A...)>
struct NativeMember<kOperation> {
  static constexpr int32_t kCount = static_cast<int32_t>(sizeof...(A));
  static constexpr uint8_t ResultType() {
    if constexpr (std::is_void_v<R>) {
      return kVtNoResult;
    } else {
      return ScriptValue<std::remove_cvref_t<R>>::kType;
    }
  }

  // The stack handler: the object lies below the arguments, the last argument on top. The
  // result goes on top; the invocation clears the call's slots.
  static void Handler() {
    CBStack& stack = GetScriptValueStack();
    T& object = *static_cast<T*>(stack.Peek(kCount).Deref().payload.object);
    Call(object, stack, std::index_sequence_for<A...>{});
  }

  template <size_t... kIndex>
  static void Call(T& object, CBStack& stack, std::index_sequence<kIndex...>) {
    if constexpr (std::is_void_v<R>) {
      kOperation(object, ScriptValue<std::remove_cvref_t<A>>::Read(
                             stack.Peek(kCount - 1 - static_cast<int32_t>(kIndex)).Deref())...);
    } else {
      Variant result;
      ScriptValue<std::remove_cvref_t<R>>::Write(
          result, kOperation(object, ScriptValue<std::remove_cvref_t<A>>::Read(
                                         stack.Peek(kCount - 1 - static_cast<int32_t>(kIndex)).Deref())...));
      stack.Push() = std::move(result);
    }
  }

  static void Declare(CMethodItem& method) {
    method.SetArgTypes({ScriptValue<std::remove_cvref_t<A>>::kType...});
    method.SetHandler(&Handler);
  }
};

}  // namespace kvnative

// A method whose handler is the native operation; `resultClass` names the class of an object
// result. Null when the class holds a member of that name already.
template <auto kOperation>
CMethodItem* AddNativeMethod(CClassItem& item, std::string_view name,
                             std::string_view resultClass = {}) {
  using Member = kvnative::NativeMember<kOperation>;
  CMethodItem* method = item.AddMethod(name, Member::ResultType(), Member::kCount);
  if (method == nullptr) return nullptr;
  Member::Declare(*method);
  if (!resultClass.empty()) method->SetResultClass(resultClass);
  return method;
}

// A property read by `kGetter` (T& object, no arguments) and, unless `kSetter` is null, written by
// `kSetter` (T& object, one argument of the property's type).
template <auto kGetter, auto kSetter = nullptr>
CPropertyItem* AddNativeProperty(CClassItem& item, std::string_view name,
                                 std::string_view resultClass = {}) {
  using Getter = kvnative::NativeMember<kGetter>;
  CPropertyItem* property = item.AddProperty(name);
  if (property == nullptr) return nullptr;
  CMethodItem* getter = property->SetGetter(name, Getter::ResultType());
  Getter::Declare(*getter);
  if (!resultClass.empty()) getter->SetResultClass(resultClass);
  if constexpr (kSetter != nullptr) {
    using Setter = kvnative::NativeMember<kSetter>;
    static_assert(Setter::kCount == 1, "a setter takes the new value only");
    Setter::Declare(*property->SetSetter(name));
  }
  return property;
}
