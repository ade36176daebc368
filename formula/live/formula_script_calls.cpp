/*
 * Calls a procedure in the script of a paint from a formula and turns what it returns into a
 * formula value. CallThis drives the work: the lookup pushes the paint as the first parameter, the
 * operands follow, converted to the types of the prototypes, and the call fills up the rest with
 * empty slots. These steps share the script value stack, so they must run in that order, and
 * `remaining` carries the number of parameters still due from one to the next. CallThis brings the
 * stack back to its starting depth, also after a failed lookup or a caught exception.
 */
#include "formula/live/formula_script_calls.h"

#include <exception>
#include <memory>

#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/objects/si_owner.h"
#include "model/text/text_conversion.h"
#include "script/class_registry.h"
#include "script/function_table.h"
#include "script/program.h"
#include "script/vm/value_stack.h"
#include "script/values/variant.h"

namespace {

using Value = KVFormulaValue;

// A prototype's or result's type: its current type, through a reference, else its declared one.
uint8_t EffectiveArgumentType(const Variant& v) {
  if (v.dynamicType == kVtReference) return v.Deref().GetEffectiveType();
  return v.dynamicType != kVtEmpty ? v.dynamicType : v.staticType;
}

// Pushes a as the procedure's next parameter while it has one left.
void PushWhileRoom(Value& argument, CFunctionItem* procedure, int32_t& remaining) {
  // Operands beyond the parameter count are dropped: a procedure that takes just the object
  // receives none of them.
  if (remaining <= 0) return;
  // Counts from the front: with three parameters and the object already pushed, `remaining` is 2
  // and gives index 1, then 1 gives index 2.
  int32_t index = procedure->GetParameterCount() - remaining;
  PushFormulaArgument(argument, EffectiveArgumentType(procedure->Prototype(index)));
  --remaining;
}

// The type and the payload are both read through a reference, so a result returned by reference is
// stored as the value it refers to. A date is stored as its text, and a type without a case of its
// own is changed to a long first.
void StoreResult(Variant& popped, Value& result) {
  Variant& v = popped.Deref();
  switch (EffectiveArgumentType(popped)) {
    case kVtByte: result.SetByte(v.payload.byteValue); break;
    case kVtBoolean: result.SetBool(v.payload.integerValue != 0); break;
    case kVtInteger: result.SetShort(v.payload.integerValue); break;
    case kVtLong: result.SetInt(v.payload.longValue); break;
    case kVtSingle: result.SetFloat(v.payload.singleValue); break;
    case kVtDouble: result.SetDouble(v.payload.doubleValue); break;
    case kVtDate:
      v.ChangeType(kVtString);
      result.SetText(v.TextView());
      break;
    case kVtString:
    case kVtText: result.SetText(v.TextView()); break;
    default:
      v.ChangeType(kVtLong);
      result.SetInt(v.payload.longValue);
      break;
  }
}

// name; arguments...; object. `arguments` of them lie between the name and the object.
void CallThis(Value* a, int32_t arguments, Value& r) {
  // The object comes after the arguments, at a[1] when there are none and at a[3] when there are
  // two.
  CKVSIOwner* object = a[arguments + 1].GetObject();
  a[0].ConvertTo(kTagText);
  CBStack& stack = GetScriptValueStack();
  // Taken before the lookup, because a successful lookup may already have pushed the object.
  int32_t depth = stack.GetDepth();
  CBProgram* program = nullptr;
  CFunctionItem* procedure = nullptr;
  int32_t remaining = 0;
  Value value;
  bool called = false;
  try {
    if (ResolveFormulaScriptCall(object, a[0].GetText(), program, procedure, remaining)) {
      for (int32_t i = 1; i <= arguments; ++i) PushWhileRoom(a[i], procedure, remaining);
      called = CallScriptFromFormula(program, procedure, remaining, value);
    }
  } catch (const std::exception&) {
    called = false;
  }
  // A procedure without a result also ends here, after it has run: the error is set and `r`
  // receives the untouched default value.
  if (!called) FormulaError() = kFormulaErrorFunction;
  stack.PopTo(depth);
  r = std::move(value);
}

}  // namespace

// Callers must go by the return value, not by the outputs: a program that is not running is still
// left in `program` when this returns false.
bool ResolveFormulaScriptCall(CKVSIOwner* object, const std::u16string* name, CBProgram*& program,
                              CFunctionItem*& procedure, int32_t& remaining) {
  program = nullptr;
  procedure = nullptr;
  remaining = 0;
  if (object == nullptr || name == nullptr || object->AsCommonObj() == nullptr) return false;
  CKVPaint* paint = object->AsPaint();
  program = paint != nullptr ? paint->GetScriptProgram() : nullptr;
  // A program its caller did not let run is not running.
  if (program == nullptr || !program->IsRunning()) return false;
  std::unique_ptr<char[]> ansi =
      Utf16ToAnsiAlloc(name->data(), static_cast<int32_t>(name->size()));
  procedure = ansi != nullptr ? program->FindProcedure(ansi.get()) : nullptr;
  if (procedure == nullptr) return false;
  if (procedure->GetParameterCount() > 0) {
    // The calling object, not owned by the script.
    Variant& self = GetScriptValueStack().Push();
    self.Clear();
    CClassItem* shapeClass = FindClassItemByName("SHAPE");
    self.staticType = shapeClass != nullptr ? kVtTypedObject : kVtObject;
    self.dynamicType = self.staticType;
    self.classItem = shapeClass;
    self.payload.object = paint;
    self.flags = kVariantValueSet;
    // The object has used up one parameter, so three leave 2 to push. A procedure without
    // parameters skips this block and keeps 0, and its operands are then ignored.
    remaining = procedure->GetParameterCount() - 1;
  }
  return true;
}

bool CallScriptFromFormula(CBProgram* program, CFunctionItem* procedure, int32_t remaining,
                           Value& result) {
  if (program == nullptr || procedure == nullptr) return false;
  CBStack& stack = GetScriptValueStack();
  // A procedure with three parameters called without arguments gets the object and two empty slots
  // here.
  for (int32_t i = 0; i < remaining; ++i) stack.Push().Clear();
  program->CallProcedure(procedure);
  // Tested before the Pop, so that no stack slot is taken for a result the procedure does not
  // have.
  if (procedure->GetResultType() == kVtNoResult) return false;
  // This is a reference to the popped slot, not a copy, so the result is stored before the slot is
  // cleared.
  Variant& popped = stack.Pop();
  StoreResult(popped, result);
  popped.Clear();
  return true;
}

// Converts `value` itself, so the caller's operand has the new type afterwards. The slot is pushed
// before the conversion; if that throws, the slot stays on the stack until CallThis cuts it back.
void PushFormulaArgument(Value& value, uint8_t type) {
  if (type == kVtEmpty || type > kVtText) type = kVtLong;
  Variant& slot = GetScriptValueStack().Push();
  slot.Clear();
  slot.SetType(type, true);
  switch (type) {
    case kVtByte: value.ConvertTo(kTagByte); slot.SetByte(value.GetByteValue()); break;
    case kVtBoolean:
      value.ConvertTo(kTagBool);
      slot.SetBoolean(value.GetBoolValue() ? 1 : 0);
      break;
    case kVtInteger: value.ConvertTo(kTagShort); slot.SetInteger(value.GetShortValue()); break;
    case kVtLong: value.ConvertTo(kTagInt); slot.SetLong(value.GetIntValue()); break;
    case kVtSingle: value.ConvertTo(kTagFloat); slot.SetSingle(value.GetFloatValue()); break;
    case kVtDouble: value.ConvertTo(kTagDouble); slot.SetDouble(value.GetDoubleValue()); break;
    case kVtDate: value.ConvertTo(kTagText); break;  // a date parameter receives no value
    case kVtString: {
      value.ConvertTo(kTagText);
      const std::u16string* text = value.GetText();
      slot.SetStringValue(text != nullptr ? *text : std::u16string());
      break;
    }
    default: {
      value.ConvertTo(kTagText);
      // Without a text the slot stays as SetType left it, whereas the string case above stores an
      // empty string.
      if (const std::u16string* text = value.GetText()) slot = Variant::FromText(*text);
      break;
    }
  }
}

void FormulaCallThis(Value* a, Value& r) { CallThis(a, 0, r); }
void FormulaCallThis1Arg(Value* a, Value& r) { CallThis(a, 1, r); }
void FormulaCallThis2Args(Value* a, Value& r) { CallThis(a, 2, r); }
