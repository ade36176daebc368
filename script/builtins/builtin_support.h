// The calling convention of built-in functions: the arguments lie on the value stack (the first
// deepest); a function pops all but the first and leaves its result in the first argument's slot
// (one without arguments pushes its result). Errors are raised without a position; the call
// instruction records it afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "script/builtins/builtins.h"
#include "script/script_error.h"
#include "script/vm/value_stack.h"
#include "script/values/variant.h"

namespace builtin {

// Argument i of n (0 is the first).
inline Variant& Arg(int i, int n) { return GetScriptValueStack().Peek(n - 1 - i).Deref(); }

// Pops the arguments after the first; the first's slot is the result.
inline Variant& Result(int n) {
  CBStack& stack = GetScriptValueStack();
  for (int i = 1; i < n; ++i) stack.Pop().Clear();
  Variant& result = stack.Peek(0);
  if (result.staticType == kVtReference) {
    Variant copy;
    copy.Assign(result.Deref());
    result = std::move(copy);
  }
  return result;
}

// A new slot for the result of a function without arguments.
inline Variant& PushResult() {
  Variant& slot = GetScriptValueStack().Push();
  slot.Clear();
  return slot;
}

inline void RaiseRunTimeError(int32_t code, std::optional<std::string_view> text = std::nullopt) {
  GetScriptError().Raise(code, nullptr, 0, text);
}

inline void Done(Variant& result) { result.flags |= kVariantValueSet; }

// Puts the text into the result slot as a Text (plain form) or String ("$" form).
inline void SetResultText(Variant& result, std::u16string_view text, bool stringForm) {
  if (stringForm) {
    result.SetStringValue(text);
  } else {
    result.SetTextValue(text);
  }
}

int32_t LongOf(Variant& value);
int16_t IntegerOf(Variant& value);
double DoubleOf(Variant& value);
// The characters of a value converted to Text; `present` is false for a null text.
std::u16string TextOf(Variant& value, bool* present = nullptr);
// True when the value was given (an omitted optional argument has no value).
inline bool Given(const Variant& value) { return value.HasValue(); }

}  // namespace builtin
