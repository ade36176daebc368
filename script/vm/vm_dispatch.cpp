// The machine's loop. Instructions run in the forms the program was prepared with (run_forms.h):
// the commonest forms on plain numbers (pushes, stores, operators, jumps, calls and returns, array
// elements, short sequences such as a For loop's step) run inline; everything else, and every
// form whose values are not plain numbers, goes to the instruction's handler. The inline forms
// raise no errors and change neither the running state nor the program, so the checks for those
// follow the handlers only. Each form jumps straight to the next one through a table of label
// addresses (a GNU extension of GCC and Clang).
#include <array>
#include <new>
#include <type_traits>

#include "script/class_registry.h"
#include "script/function_table.h"
#include "script/program.h"
#include "script/vm/operand_access.h"
#include "script/vm/run_forms.h"
#include "script/script_error.h"
#include "script/builtins/script_files.h"
#include "script/vm/script_machine.h"
#include "script/compiler/symbol_table.h"
#include "script/vm/value_stack.h"
#include "script/vm/vm_handlers.h"
#include "script/vm/vm_numbers.h"
#include "script/vm/vm_support.h"
#include "script/vm/whole_loops.h"

using namespace vm;

namespace {

// Runs one instruction's handler. Memory running out inside it is the script's error 7 at that
// instruction, handled or reported like any other, instead of the end of the process.
[[gnu::noinline]] void RunHandler(InstructionHandler handler, CBProgram& program, CBInstruction& instruction) {
  try {
    handler(instruction);
  } catch (const std::bad_alloc&) {
    try {
      Raise(instruction, 7);
    } catch (const std::bad_alloc&) {
      program.SetRunning(false);  // too little memory left even to report it
    }
  }
}

// The value stack as the loop sees it while inline forms run: the slots and the depth in locals,
// so a store into a value does not make the depth be read again. Given back (Store) before
// anything else uses the stack and taken again (Load) after.
//
// It also keeps the running procedure's frame: where its parameters and locals are found (see
// CBOperand::SetFrameSlot), from the innermost error frame's start. A call checks that the frame
// fits in the stack as it enters, so a slot is the frame plus its place, with no look-up below
// the top.
class StackCursor {
 public:
  StackCursor(CBStack& stack, CBError& error) : m_stack(stack), m_error(error) { Load(); }
  // Inlined like the rest: a call would take the cursor's address, and the compiler would then
  // keep its pointers in memory throughout the loop.
  [[gnu::always_inline]] void Load() {
    m_base = m_stack.Slots();
    m_top = m_base + m_stack.GetDepth();
    m_end = m_base + m_stack.GetSlotCount();
    LoadFrame();
  }
  // After the error frames changed (a return): the activation's frame again.
  [[gnu::always_inline]] void LoadFrame() { m_frame = m_base + m_error.Innermost().frameStart; }
  // A call's frame starts at the top, above the return index it has pushed.
  [[gnu::always_inline]] void EnterFrame() { m_frame = m_top; }
  Variant* Frame() const { return m_frame; }
  [[gnu::always_inline]] void Store() const { m_stack.SetDepth(GetDepth()); }
  CBStack& Whole() { return m_stack; }

  int32_t GetDepth() const { return static_cast<int32_t>(m_top - m_base); }
  bool HasAtLeast(int32_t n) const { return m_top - m_base >= n; }
  bool IsFull() const { return m_top >= m_end; }
  bool HasRoomFor(int32_t n) const { return m_end - m_top >= n; }
  Variant& Peek(int32_t n) { return m_top[-1 - n]; }
  // The callers check IsFull and the depth first.
  Variant& Push() { return *m_top++; }
  Variant& Pop() { return *--m_top; }
  // Gives up the n top slots, which the caller has reset.
  void Drop(int32_t n) { m_top -= n; }

 private:
  CBStack& m_stack;
  CBError& m_error;
  Variant* m_base = nullptr;
  Variant* m_frame = nullptr;  // the running procedure's frame start
  Variant* m_top = nullptr;  // one past the top value
  Variant* m_end = nullptr;  // one past the last slot
};

// The helpers of the inline forms are always inlined: they are the loop's own code, kept apart
// for reading.

// The loop runs its inline forms only while the handlers of those instructions are the run
// time's own (a host or a test may install others).
bool RunsOwnHandlers(const InstructionHandler* table) {
  static const std::array<InstructionHandler, kOpcodeCount> own = [] {
    std::array<InstructionHandler, kOpcodeCount> handlers{};
    InstallFlowHandlers(handlers.data());
    InstallValueHandlers(handlers.data());
    InstallSystemHandlers(handlers.data());
    InstallFileHandlers(handlers.data());
    return handlers;
  }();
  static constexpr int16_t kInline[] = {
      kOpEntry,   kOpLabel,   kOpPush,        kOpStore,    kOpAdd,         kOpSubtract,     kOpMultiply,
      kOpLess,    kOpGreater, kOpLessEqual,   kOpGreaterEqual, kOpEqual,   kOpNotEqual,     kOpJoinText,
      kOpJumpIfTrue, kOpJumpIfFalse, kOpGoTo, kOpForTest,  kOpCall,        kOpProcReturn};
  for (int16_t opcode : kInline) {
    if (table[opcode] != own[static_cast<size_t>(opcode)]) return false;
  }
  return true;
}

// The program's code as the loop reads it: an instruction is its block's (from the block table)
// at its place in the block. The table is read on every look-up rather than the last block kept
// beside it: the check that the block is still the same cost more instructions, and two
// registers of the loop, than the read, which stays in the first-level cache.
class CodeCursor {
 public:
  // After the code has changed (it has at least its end record).
  void Load(const CBCode& code) { m_blocks = code.Blocks(); }
  // The index is never negative: taken unsigned, it needs no widening with its sign.
  [[gnu::always_inline]] CBInstruction* At(int32_t index) const {
    const auto place = static_cast<uint32_t>(index);
    return m_blocks[place >> CBCode::kBlockShift] + (place & (CBCode::kBlockSize - 1));
  }

 private:
  CBInstruction* const* m_blocks = nullptr;
};

// x = x op y (op + - *) on a Long or a Double variable; `first` is the first of its four
// instructions, at index `at`.
[[gnu::always_inline]] inline bool RunUpdate(const CBInstruction* first, int32_t at, int32_t& counter) {
  Variant& target = SymbolVariable(first[0])->Deref();
  const Variant& value = Direct(first[1])->Deref();
  const int16_t op = first[2].opcode;
  if (!target.HasValue() || !value.HasValue()) return false;
  const uint8_t type = Held(target);
  int64_t b = 0;
  const bool valueLong = LongLikeValue(value, b);
  if (type == kVtLong && valueLong) {
    const int64_t a = target.payload.longValue;
    const int64_t r = op == kOpAdd ? a + b : op == kOpSubtract ? a - b : a * b;
    if (r < INT32_MIN || r > INT32_MAX) return false;
    target.payload.longValue = static_cast<int32_t>(r);
  } else if (type == kVtDouble && (valueLong || Held(value) == kVtDouble)) {
    const double a = target.payload.doubleValue;
    const double d = valueLong ? static_cast<double>(b) : value.payload.doubleValue;
    const double r = op == kOpAdd ? a + d : op == kOpSubtract ? a - d : a * d;
    if (!std::isfinite(r)) return false;
    target.payload.doubleValue = r;
  } else {
    return false;
  }
  counter = at + 4;
  return true;
}

// A For loop's step on a Long counter, step and limit: the counter moves and the test jumps.
// `first` is the first of its eight instructions, at index `at`.
[[gnu::always_inline]] inline bool RunForStep(const CBInstruction* first, int32_t at, int32_t& counter) {
  Variant& loopCounter = SymbolVariable(first[0])->Deref();
  const Variant& step = Direct(first[1])->Deref();
  int64_t c = 0;
  int64_t s = 0;
  int64_t l = 0;
  if (!PlainLongValue(loopCounter, c) || !step.HasValue() || !LongLikeValue(step, s) ||
      !PlainLongValue(Direct(first[4])->Deref(), l)) {
    return false;
  }
  const int64_t next = c + s;
  if (next < INT32_MIN || next > INT32_MAX) return false;
  loopCounter.payload.longValue = static_cast<int32_t>(next);
  counter = (s >= 0 ? l < next : next < l) ? first[7].operand->value : at + 8;
  return true;
}

// The turns of the loop on locals. Only the loop's statement and step run meanwhile, so nothing
// else reads or writes the two variables until they are written back here; the pump counts down
// once a turn, as the loop's jump back does.
template <int16_t op, bool onDouble, bool byCounter>
[[gnu::noinline]] LoopHandOver TurnUpdateLoop(Variant& target, const LoopStep& loopStep, int64_t fixedLong,
                                              double fixedDouble, int32_t& untilPump) {
  using Number = std::conditional_t<onDouble, double, int64_t>;
  Number x{};
  Number fixed{};
  if constexpr (onDouble) {
    x = target.payload.doubleValue;
    fixed = fixedDouble;
  } else {
    x = target.payload.longValue;
    fixed = fixedLong;
  }
  Variant& loopCounter = *loopStep.counter;
  // A copy in locals: the counts the turns write through references might otherwise be taken
  // for the step's and the limit's fields, which would then be read again on every turn.
  const LoopStep turns = loopStep;
  int64_t c = turns.from;
  LoopHandOver end;
  for (;;) {
    const Number r = LoopOperation<op>(x, byCounter ? static_cast<Number>(c) : fixed);
    if (!LoopResultFits<onDouble>(r)) {
      end = LoopHandOver::kUpdateFails;
      break;
    }
    x = r;
    if (!turns.TurnOn(c, untilPump, end)) break;
  }
  if constexpr (onDouble) {
    target.payload.doubleValue = x;
  } else {
    target.payload.longValue = static_cast<int32_t>(x);
  }
  loopCounter.payload.longValue = static_cast<int32_t>(c);
  return end;
}

template <bool onDouble, bool byCounter>
LoopHandOver TurnUpdateLoopBy(int16_t op, Variant& target, const LoopStep& loopStep, int64_t fixedLong,
                              double fixedDouble, int32_t& untilPump) {
  if (op == kOpAdd) return TurnUpdateLoop<kOpAdd, onDouble, byCounter>(target, loopStep, fixedLong, fixedDouble, untilPump);
  if (op == kOpSubtract) {
    return TurnUpdateLoop<kOpSubtract, onDouble, byCounter>(target, loopStep, fixedLong, fixedDouble, untilPump);
  }
  return TurnUpdateLoop<kOpMultiply, onDouble, byCounter>(target, loopStep, fixedLong, fixedDouble, untilPump);
}

// A loop whose only statement is x = x op y: `first` is the statement's first instruction,
// `stepFirst` the step's. The checks RunUpdate and RunForStep make on every turn are made once
// here; the value, the step and the limit do not change while the loop turns (the step and limit
// are the loop's own, and the value is neither variable, also through references).
[[gnu::noinline]] LoopHandOver RunUpdateLoop(const CBInstruction* first, const CBInstruction* stepFirst,
                                             int32_t& untilPump) {
  Variant& target = SymbolVariable(first[0])->Deref();
  const Variant& value = Direct(first[1])->Deref();
  LoopStep loopStep;
  if (!target.HasValue() || !value.HasValue() || !loopStep.Read(stepFirst)) return LoopHandOver::kNotHere;
  if (&target == loopStep.counter || &target == &value || &target == loopStep.stepValue ||
      &target == loopStep.limitValue) {
    return LoopHandOver::kNotHere;
  }
  const int16_t op = first[2].opcode;
  const bool byCounter = &value == loopStep.counter;
  int64_t b = 0;
  const bool valueLong = LongLikeValue(value, b);
  const uint8_t type = Held(target);
  if (type == kVtLong && valueLong) {
    return byCounter ? TurnUpdateLoopBy<false, true>(op, target, loopStep, b, 0, untilPump)
                     : TurnUpdateLoopBy<false, false>(op, target, loopStep, b, 0, untilPump);
  }
  if (type == kVtDouble && (valueLong || Held(value) == kVtDouble)) {
    const double d = valueLong ? static_cast<double>(b) : value.payload.doubleValue;
    return byCounter ? TurnUpdateLoopBy<true, true>(op, target, loopStep, b, d, untilPump)
                     : TurnUpdateLoopBy<true, false>(op, target, loopStep, b, d, untilPump);
  }
  return LoopHandOver::kNotHere;
}

// The For test (step on top, then the counter, then the limit) on plain Longs.
[[gnu::always_inline]] inline bool RunForTest(StackCursor& stack, int32_t target, int32_t& counter) {
  bool leave = false;
  if (!ForTestOnLongs(stack, leave)) return false;
  if (leave) counter = target;
  return true;
}

// The variable of a push or store: its own, or a slot of the procedure's frame (the forms run
// stack slots only with their frame places).
[[gnu::always_inline]] inline Variant* Designated(const CBInstruction& instruction, StackCursor& stack) {
  const CBOperand& operand = *instruction.operand;
  if (operand.kind != CBOperand::kStackSlot) return Direct(instruction);
  return FrameSlotOf(operand, stack.Frame());
}

// The element a kPushElement instruction pushes when it is a number (the subscript is on top; a
// stack slot's offset counts it): one whose operand is declared with the element's own type, or
// with the array's (the usual case: the operand names the array variable).
[[gnu::always_inline]] inline Variant* PushedElement(const CBInstruction& push, StackCursor& stack) {
  if (!stack.HasAtLeast(1)) return nullptr;
  Variant* array = Designated(push, stack);
  Variant* element = array == nullptr ? nullptr : ElementOf(*array, stack.Peek(0));
  if (element == nullptr) return nullptr;
  const Variant& value = element->Deref();
  const uint8_t declared = push.operand->declaredType;
  if (Held(value) > kVtDate || (declared != kVtArray && declared != value.staticType)) return nullptr;
  return &element->Deref();
}

// The pushed element in the subscript's slot. Pushed through the array's type, the slot is bound
// to the type the element holds, as the handler's assignment into a slot of that type leaves it.
[[gnu::always_inline]] inline void PutElement(Variant& slot, const Variant& element, uint8_t declared) {
  // The slot holds the subscript, a plain Long (see ElementOf): it owns nothing to clear.
  slot.payload = element.payload;
  slot.staticType = element.staticType;
  slot.dynamicType = element.dynamicType;
  slot.classItem = element.classItem;
  slot.flags = element.flags;
  if (declared == kVtArray) {
    slot.staticType = Held(element);
    slot.dynamicType = slot.staticType;
  }
}

// Store into an array element: the value on top, the subscript below it.
[[gnu::always_inline]] inline bool RunStoreElement(const CBInstruction& store, StackCursor& stack) {
  if (!stack.HasAtLeast(2)) return false;
  Variant* array = Designated(store, stack);
  Variant* element = array == nullptr ? nullptr : ElementOf(*array, stack.Peek(1));
  if (element == nullptr || !AssignNumber(*element, stack.Peek(0))) return false;
  ForgetNumber(stack.Pop());
  ForgetNumber(stack.Pop());
  return true;
}

// A variable or constant as a push of it would copy it (null when the push would not run inline).
[[gnu::always_inline]] inline const Variant* AsPushed(const CBInstruction& push) {
  return PushedAsItStands(*Direct(push), push.operand->declaredType);
}

// a(i) = b op c on variables and constants (none a stack slot), without the stack: the checks
// the pushes, the operation and the store make one by one, then the result straight into the
// element. The result is held in a local meanwhile, which the compiler keeps in registers (the
// slot above the top, where the pushes would have put it, stays as it is: empty); the three
// slots the pushes need must exist, or the pushes report the full stack. False, with nothing
// changed, when any step would not run inline.
[[gnu::always_inline]] inline bool RunStoreOperatedElementDirectly(const CBInstruction* first, StackCursor& stack) {
  if (!stack.HasRoomFor(3)) return false;
  const Variant* subscript = AsPushed(first[0]);
  const Variant* left = AsPushed(first[1]);
  const Variant* right = AsPushed(first[2]);
  if (subscript == nullptr || left == nullptr || right == nullptr) return false;
  Variant* element = ElementOf(*SymbolVariable(first[4]), *subscript);
  if (element == nullptr) return false;
  Variant result;
  CopyNumber(result, *left);
  const bool stored = OperateBy(first[3].opcode, result, *right) && AssignNumber(*element, result);
  ForgetNumber(result);
  return stored;
}

// x = x op a(i) on variables and constants, without the stack, as above.
[[gnu::always_inline]] inline bool RunUpdateByElementDirectly(const CBInstruction* first, StackCursor& stack) {
  if (!stack.HasRoomFor(3)) return false;
  const Variant* left = AsPushed(first[0]);
  const Variant* subscript = AsPushed(first[1]);
  if (left == nullptr || subscript == nullptr) return false;
  const Variant* element = ElementOf(*SymbolVariable(first[2]), *subscript);
  if (element == nullptr) return false;
  const Variant& right = element->Deref();
  const uint8_t declared = first[2].operand->declaredType;
  if (Held(right) > kVtDate || (declared != kVtArray && declared != right.staticType)) return false;
  Variant result;
  CopyNumber(result, *left);
  const bool stored = OperateBy(first[3].opcode, result, right) && AssignNumber(*SymbolVariable(first[4]), result);
  ForgetNumber(result);
  return stored;
}

// The second push and the operation of a kPushOperate sequence starting at `first`, whose first
// value is on top: the operation's result takes its place.
[[gnu::always_inline]] inline bool RunPushedOperation(const CBInstruction* first, StackCursor& stack) {
  const CBInstruction& second = first[1];
  Variant* variable = Designated(second, stack);
  if (variable == nullptr || stack.IsFull()) return false;
  const Variant* value = PushedAsItStands(*variable, second.operand->declaredType);
  return value != nullptr && OperateBy(first[2].opcode, stack.Peek(0), *value);
}

// RunPushedOperation when the second push is of a number constant (see RunForm).
[[gnu::always_inline]] inline bool RunPushedConstantOperation(const CBInstruction* first, StackCursor& stack) {
  return !stack.IsFull() && OperateBy(first[2].opcode, stack.Peek(0), *Direct(first[1]));
}

// A conditional jump on a Boolean.
[[gnu::always_inline]] inline bool RunJump(StackCursor& stack, bool when, int32_t target, int32_t& counter) {
  if (!stack.HasAtLeast(1) || !IsPlain(stack.Peek(0), kVtBoolean)) return false;
  Variant& top = stack.Pop();
  const bool truth = top.payload.integerValue != 0;
  ForgetNumber(top);
  if (truth == when) counter = target;
  return true;
}

// An argument's slot holds a number of its parameter's type, bound to it.
[[gnu::always_inline]] inline bool ArgumentHasItsType(const Variant& slot, uint8_t type) {
  return type >= kVtByte && type <= kVtDate && slot.staticType == type && slot.dynamicType == type;
}

// Each argument on the stack (the last on top) already holds a number of its parameter's type,
// so a call has nothing to convert.
[[gnu::always_inline]] inline bool ArgumentsHaveTheirTypes(StackCursor& stack, const CMethodItem& procedure) {
  const int32_t count = procedure.GetParameterCount();
  if (!stack.HasAtLeast(count)) return false;
  // One argument is the commonest call: without the loop's set-up.
  if (count == 1) return ArgumentHasItsType(stack.Peek(0), procedure.Prototype(0).staticType);
  for (int32_t i = 0; i < count; ++i) {
    if (!ArgumentHasItsType(stack.Peek(count - 1 - i), procedure.Prototype(i).staticType)) return false;
  }
  return true;
}

// The return index of a call, as a Long on top of the stack.
[[gnu::always_inline]] inline void PushReturnIndex(StackCursor& stack, int32_t index) {
  Variant& slot = stack.Push();
  if (slot.staticType != kVtEmpty || slot.dynamicType != kVtEmpty) slot.Clear();
  slot.payload.raw = 0;
  slot.payload.longValue = index;
  slot.dynamicType = kVtLong;
  slot.flags = kVariantValueSet;
}

// The return of a Sub, or of a Function whose result is a number of its result type (any number
// for a Variant result, which gives up its bound type): the result replaces the return index and
// the arguments. The caller pops the procedure's error frame.
[[gnu::always_inline]] inline bool RunProcReturnGenerally(StackCursor& stack, const CMethodItem& procedure,
                                                          int32_t& counter) {
  const uint8_t type = procedure.GetResultType();
  const bool hasResult = type != kVtNoResult;
  const int32_t parameters = procedure.GetParameterCount();
  if (!stack.HasAtLeast(parameters + (hasResult ? 2 : 1))) return false;
  Variant::Payload payload{.raw = 0};
  uint8_t staticType = kVtEmpty;
  uint8_t dynamicType = kVtEmpty;
  uint16_t flags = 0;
  CClassItem* classItem = nullptr;
  if (hasResult) {
    Variant& top = stack.Peek(0);
    const uint8_t held = Held(top);
    if (top.dynamicType == kVtReference || held < kVtByte || held > kVtDate || (type != kVtEmpty && held != type)) {
      return false;
    }
    payload = top.payload;
    staticType = type == kVtEmpty ? kVtEmpty : top.staticType;
    dynamicType = type == kVtEmpty ? held : top.dynamicType;
    classItem = top.classItem;
    flags = static_cast<uint16_t>(top.flags | kVariantValueSet);
    ForgetNumber(stack.Pop());
  }
  Variant& address = stack.Pop();
  counter = address.payload.longValue;
  ForgetNumber(address);
  int32_t left = parameters;
  for (; left > 0 && Held(stack.Peek(0)) <= kVtDate; --left) ForgetNumber(stack.Pop());
  if (left > 0) {
    // Arguments that own texts, arrays or objects are released by the stack itself.
    stack.Store();
    stack.Whole().PopTo(stack.GetDepth() - left);
    stack.Load();
  }
  if (hasResult) {
    Variant& slot = stack.Push();
    slot.payload = payload;
    slot.staticType = staticType;
    slot.dynamicType = dynamicType;
    slot.classItem = classItem;
    slot.flags = flags;
  }
  return true;
}

// RunProcReturn on the commonest values: a Function's result already of its own number type
// (not Variant), every argument a number. The result goes straight into the slot of the first
// argument (or of the return index), the slots above are reset in place.
[[gnu::always_inline]] inline bool RunProcReturn(StackCursor& stack, const CMethodItem& procedure, int32_t& counter) {
  const uint8_t type = procedure.GetResultType();
  const int32_t parameters = procedure.GetParameterCount();
  // The first argument's slot (or the return index's), below the return index and the result,
  // which is the frame's first slot.
  Variant* const first = type < kVtByte || type > kVtDate ? nullptr : stack.Frame() - 1 - parameters;
  if (first == nullptr) return RunProcReturnGenerally(stack, procedure, counter);
  Variant* const top = first + 1 + parameters;
  if (parameters == 1) {
    if (Held(*first) > kVtDate) return RunProcReturnGenerally(stack, procedure, counter);
  } else {
    for (const Variant* argument = first; argument < top - 1; ++argument) {
      if (Held(*argument) > kVtDate) return RunProcReturnGenerally(stack, procedure, counter);
    }
  }
  if (top->dynamicType == kVtReference || !IsPlain(*top, type)) return RunProcReturnGenerally(stack, procedure, counter);
  counter = top[-1].payload.longValue;
  first->payload = top->payload;
  first->staticType = top->staticType;
  first->dynamicType = top->dynamicType;
  first->classItem = top->classItem;
  first->flags = static_cast<uint16_t>(top->flags | kVariantValueSet);
  ForgetNumber(*top);
  // The return index's slot holds the result when there are no arguments. With one argument
  // only the return index lies between: without the loop.
  if (parameters == 1) {
    ForgetNumber(first[1]);
  } else {
    for (Variant* slot = first + 1; slot < top; ++slot) ForgetNumber(*slot);
  }
  stack.Drop(parameters + 1);
  return true;
}

// After an error: the frame that handles it, giving up the procedure calls that cannot, answers
// where to go on. Without one the error is reported and the program stops (0). In a call from
// another program's loop (`call_base`) an error that no frame of the call handles ends the call
// (0) and stays raised for the caller's loop.
[[gnu::noinline, gnu::cold]] int32_t RecoverFromError(CBProgram& program, CBError& error) {
  const CBErrorHandler* const callBase = GetScriptMachine().frames.back().callBase;
  if (callBase != nullptr && !error.IsHandledWithin(callBase)) {
    error.LeaveCall(callBase);
    return 0;
  }
  error.UnwindToHandler();
  error.errorFlag = 0;
  CBErrorHandler* frame = &error.Innermost();
  while (!frame->TakesErrors()) {
    if (!frame->outer) {
      frame = nullptr;
      break;
    }
    error.PopHandler();
    frame = &error.Innermost();
  }
  int32_t next = 0;
  if (frame != nullptr) {
    if (frame->resumeNext != 0) {
      next = frame->NextStatementIndex();
    } else {
      next = frame->handlerTarget;
      frame->inHandler = 1;
    }
  }
  if (next == 0) {
    error.ReportRuntimeError();
    program.SetRunning(false);
    CloseAllScriptFiles();
  }
  return next;
}

}  // namespace

void CBProgram::Execute() {
  ScriptMachine& machine = GetScriptMachine();
  CBError& error = GetScriptError();
  machine.BeginRun(this);
  CBProgram* const outerProgram = machine.handlerProgram;
  machine.handlerProgram = this;
  const bool inlineForms = RunsOwnHandlers(machine.handlers);
  const auto stillRunning = [this] { return m_parent == nullptr ? m_running : IsRunning(); };
  // A handler may have compiled the program again: the loop follows its instructions.
  CodeCursor code;
  int32_t size = 0;
  // (The cursor is not captured: held in registers, it costs the loop nothing to read.)
  const auto prepare = [this, inlineForms] {
    if (!m_prepared || m_preparedInline != inlineForms) {
      m_prepared = false;
      PrepareRun(*this, m_code, inlineForms);
      m_prepared = true;
      m_preparedInline = inlineForms;
    }
    return m_code.Count();
  };
#define KV_REFRESH()     \
  do {                   \
    size = prepare();    \
    code.Load(m_code);   \
  } while (false)
  KV_REFRESH();
  int32_t counter = machine.programCounter;
  int32_t untilPump = ScriptMachine::kPumpInterval;
  StackCursor stack(GetScriptValueStack(), error);
  // Each form's code ends with its own jump to the next instruction's form, which keeps each jump
  // easy to predict. The table follows the order of RunForm.
  static const void* const kForms[] = {
      &&run_handler,      &&run_nothing,       &&run_push,          &&run_push_element,
      &&run_store,        &&run_store_element, &&run_push_store,    &&run_push_operate,
      &&run_compare_jump, &&run_update,        &&run_for_step,      &&run_append,
      &&run_operate_store, &&run_update_by_element, &&run_store_operated_element,
      &&run_update_by_element_directly, &&run_store_operated_element_directly, &&run_add,          &&run_subtract,      &&run_multiply,
      &&run_less,         &&run_greater,       &&run_less_equal,    &&run_greater_equal,
      &&run_equal,        &&run_not_equal,     &&run_jump_if_true,  &&run_jump_if_false,
      &&run_go_to,        &&run_go_to_for_step, &&run_update_for_step,
      &&run_update_by_element_for_step, &&run_store_operated_element_for_step, &&run_for_test,     &&run_call,
      &&run_return,       &&run_operate_store_return, &&run_push_constant_compare_jump,
      &&run_push_constant_operate, &&run_push_store_return, &&run_update_loop, &&run_element_store_loop,
      &&run_element_update_loop,
#if defined(__clang__)
      &&run_push_constant_operate_call,
#else
      &&run_handler,  // never prepared with gcc (see run_forms.cpp)
#endif
      &&stop};
  static_assert(sizeof(kForms) / sizeof(kForms[0]) == static_cast<size_t>(RunForm::kEnd) + 1);
  CBInstruction* step = nullptr;
// The end of every inline form: straight to the next instruction's form (the inline forms leave
// the counter on an instruction that exists, or on the end record). Forms that may go back
// (jumps, calls, returns) count towards the message pump first: every loop and every recursion
// passes them.
#define KV_GO_ON()                                      \
  do {                                                  \
    step = code.At(counter++);                       \
    goto* kForms[static_cast<size_t>(step->runForm)];   \
  } while (false)
#define KV_JUMPED()                                  \
  do {                                               \
    if (--untilPump == 0) goto pump;                \
    KV_GO_ON();                                      \
  } while (false)
// After a jump back to `at`, the instruction of the form `label` that jumped: that form again.
#define KV_LOOPED(at, label)                      \
  do {                                            \
    if (--untilPump == 0) goto pump;              \
    if (counter == (at)) {                        \
      ++counter;                                  \
      goto label;                                 \
    }                                             \
    KV_GO_ON();                                   \
  } while (false)
// Where a loop run in one go (at `at`, its step at `stepAt` and `stepFirst`) handed over: on at
// the point the forms one by one would have reached, `one_by_one` the form of its statement.
#define KV_HAND_OVER(handOver, one_by_one)            \
  do {                                                \
    switch (handOver) {                               \
      case LoopHandOver::kNotHere:                    \
      case LoopHandOver::kUpdateFails: goto one_by_one; \
      case LoopHandOver::kLeft:                       \
        counter = stepFirst[7].operand->value;        \
        KV_GO_ON();                                   \
      case LoopHandOver::kPump:                       \
        counter = at;                                 \
        goto pump;                                    \
      case LoopHandOver::kPumpLeaving:                \
        counter = stepFirst[7].operand->value;        \
        goto pump;                                    \
      case LoopHandOver::kStepFails:                  \
        counter = stepAt;                             \
        KV_JUMPED();                                  \
    }                                                 \
    goto one_by_one;                                  \
  } while (false)
// A call of the program's own Sub or Function at `step`; its operand's value is the first
// instruction of the call's statement (see PrepareRun). A Function's first instruction pushes the
// place of its result.
#define KV_RUN_CALL() \
  do { \
    const CBOperand& operand = *step->operand; \
    const auto& procedure = static_cast<const CFunctionItem&>(*CalledProcedure(operand)); \
    /* The return index and the frame must fit (see StackCursor). */ \
    if (!stack.HasRoomFor(procedure.GetCallRoom()) || !ArgumentsHaveTheirTypes(stack, procedure)) { \
      goto run_handler; \
    } \
    int32_t statementGrowth = step->lineStep; \
    if (statementGrowth == CBInstruction::kCallGrowthUnnoted) [[unlikely]] { \
      statementGrowth = step->depth - code.At(operand.value)->depth; \
    } \
    const int32_t callDepth = stack.GetDepth(); \
    error.PushCallFrame(this, operand.value, callDepth - statementGrowth, callDepth + 1); \
    PushReturnIndex(stack, counter); \
    stack.EnterFrame(); \
    counter = procedure.GetEntryIndex(); /* past the labels there (see PrepareRun) */ \
    if (const Variant* start = procedure.GetResultStart(); start != nullptr && !stack.IsFull()) { \
      /* The body's first instruction was kept when the program was prepared: no look-up in */ \
      /* the block table. */ \
      CopyNumber(stack.Push(), *start); \
      ++counter; \
      if (--untilPump == 0) goto pump; \
      step = procedure.GetBodyStep(); \
      ++counter; \
      goto* kForms[static_cast<size_t>(step->runForm)]; \
    } else if (const CBInstruction& first = *code.At(counter); \
               first.runForm == RunForm::kPush && first.operand->kind != CBOperand::kStackSlot && \
               PushNumber(stack, *Direct(first), first.operand->declaredType)) { \
      ++counter; \
    } \
    KV_JUMPED(); \
  } while (false)
  if (!stillRunning()) goto stop;

next:
  if (counter <= 0 || counter >= size) goto stop;
  KV_GO_ON();

run_nothing:
  // A run of labels (where blocks end) is passed in one go: a label's operand value keeps where
  // the run ends (see PrepareRun).
  if (step->opcode == kOpLabel && !step->operand) {
    counter = step->operand->value;
  } else {
    while (code.At(counter)->runForm == RunForm::kNothing) ++counter;
  }
  KV_GO_ON();
run_push:
  if (Variant* variable = Designated(*step, stack);
      variable != nullptr && PushNumber(stack, *variable, step->operand->declaredType)) {
    KV_GO_ON();
  }
  goto run_handler;
run_push_element:
  if (Variant* element = PushedElement(*step, stack)) {
    PutElement(stack.Peek(0), *element, step->operand->declaredType);
    KV_GO_ON();
  }
  goto run_handler;
run_store:
  if (Variant* variable = Designated(*step, stack); variable != nullptr && StoreNumber(stack, *variable)) {
    KV_GO_ON();
  }
  goto run_handler;
run_store_element:
  if (RunStoreElement(*step, stack)) KV_GO_ON();
  goto run_handler;
run_push_store: {
  // The value goes straight to the variable when neither needs converting.
  Variant* source = Designated(*step, stack);
  if (source == nullptr) goto run_handler;
  const uint8_t declaredType = step->operand->declaredType;
  Variant* target = Designated(step[1], stack);
  if (const Variant* value = PushedAsItStands(*source, declaredType);
      target != nullptr && !stack.IsFull() && value != nullptr && AssignNumber(*target, *value)) {
    ++counter;
    KV_GO_ON();
  }
  if (!PushNumber(stack, *source, declaredType)) goto run_handler;
  KV_GO_ON();  // the store runs as its own instruction
}
run_push_store_return: {
  Variant* source = Designated(*step, stack);
  Variant* target = source == nullptr ? nullptr : Designated(step[1], stack);
  const Variant* value = target == nullptr ? nullptr : PushedAsItStands(*source, step->operand->declaredType);
  if (value != nullptr && !stack.IsFull() && AssignNumber(*target, *value)) {
    // The label or jump after the store leads to the return: straight there.
    counter = step[2].operand->value;
    KV_GO_ON();
  }
  goto run_push_store;
}
run_push_operate: {
  Variant* variable = Designated(*step, stack);
  if (variable == nullptr || !PushNumber(stack, *variable, step->operand->declaredType)) goto run_handler;
  // The first value is pushed: the rest runs here or one by one.
  if (RunPushedOperation(step, stack)) counter += 2;
  KV_GO_ON();
}
run_push_constant_operate: {
  Variant* variable = Designated(*step, stack);
  if (variable == nullptr || !PushNumber(stack, *variable, step->operand->declaredType)) goto run_handler;
  if (RunPushedConstantOperation(step, stack)) counter += 2;
  KV_GO_ON();
}
#if defined(__clang__)
run_push_constant_operate_call: {
  Variant* variable = Designated(*step, stack);
  if (variable == nullptr || !PushNumber(stack, *variable, step->operand->declaredType)) goto run_handler;
  if (!RunPushedConstantOperation(step, stack)) KV_GO_ON();
  // The argument is on top: straight into the call, as the table would have led there.
  step += 3;
  counter += 3;
  KV_RUN_CALL();
}
#endif
run_push_constant_compare_jump: {
  const Variant* first = Designated(*step, stack);
  if (first != nullptr) first = PushedAsItStands(*first, step->operand->declaredType);
  bool result = false;
  if (first == nullptr || !stack.HasRoomFor(2) || !CompareBy(step[2].opcode, *first, *Direct(step[1]), result)) {
    goto run_handler;
  }
  const CBInstruction& jump = step[3];
  counter = result == (jump.opcode == kOpJumpIfTrue) ? jump.operand->value : counter + 3;
  KV_JUMPED();
}
run_compare_jump: {
  // The two values are compared where they lie: neither needs pushing.
  const CBInstruction& second = step[1];
  const CBOperand& secondOperand = *second.operand;
  Variant* first = Designated(*step, stack);
  // The second push's stack slot is counted with the first value on the stack (0 is that value).
  Variant* other = secondOperand.kind != CBOperand::kStackSlot ? Direct(second)
                   : secondOperand.value == 0               ? first
                                                             : FrameSlotOf(secondOperand, stack.Frame());
  bool result = false;
  const Variant* left = first == nullptr ? nullptr : PushedAsItStands(*first, step->operand->declaredType);
  const Variant* right = other == nullptr ? nullptr : PushedAsItStands(*other, secondOperand.declaredType);
  if (left == nullptr || right == nullptr || !stack.HasRoomFor(2) || !CompareBy(step[2].opcode, *left, *right, result)) {
    goto run_handler;
  }
  const CBInstruction& jump = step[3];
  counter = result == (jump.opcode == kOpJumpIfTrue) ? jump.operand->value : counter + 3;
  KV_JUMPED();
}
run_update:
  if (RunUpdate(step, counter - 1, counter)) KV_GO_ON();
  // s = s + x on strings appends as & does.
  if (step[2].opcode == kOpAdd) goto run_append;
  goto run_handler;
run_append: {
  machine.programCounter = counter;
  stack.Store();
  const bool appended = AppendInPlace(step, step[2].opcode == kOpAdd);
  stack.Load();
  if (!appended) goto run_handler;
  // Past the store; after an error the handling decides where to go on.
  counter += 3;
  goto handled;
}
run_operate_store:
  if (!OperateBy(step->opcode, stack.Peek(1), stack.Peek(0))) goto run_handler;
  ForgetNumber(stack.Pop());
  // The result is stored here or by the store's own instruction.
  if (Variant* target = Designated(step[1], stack); target != nullptr && StoreNumber(stack, *target)) {
    ++counter;
  }
  KV_GO_ON();
run_operate_store_return:
  if (!OperateBy(step->opcode, stack.Peek(1), stack.Peek(0))) goto run_handler;
  ForgetNumber(stack.Pop());
  if (Variant* target = Designated(step[1], stack); target != nullptr && StoreNumber(stack, *target)) {
    // The labels after the store do nothing: straight to the return.
    counter = step->operand->value;
  }
  KV_GO_ON();
// The two sequences on array elements run their instructions one after another without going
// through the table between them. Each instruction leaves the stack as its own form would; where
// one cannot run here, the sequence goes on from that instruction by its own form.
run_update_by_element_directly:
  if (RunUpdateByElementDirectly(step, stack)) {
    counter += 4;
    KV_GO_ON();
  }
  goto run_update_by_element;
run_store_operated_element_directly:
  if (RunStoreOperatedElementDirectly(step, stack)) {
    counter += 4;
    KV_GO_ON();
  }
  goto run_store_operated_element;
run_update_by_element: {
  if (!PushNumber(stack, *Direct(*step), step->operand->declaredType)) goto run_handler;
  Variant* subscript = Designated(step[1], stack);
  if (subscript == nullptr || !PushNumber(stack, *subscript, step[1].operand->declaredType)) KV_GO_ON();
  ++counter;
  Variant* element = PushedElement(step[2], stack);
  if (element == nullptr) KV_GO_ON();
  PutElement(stack.Peek(0), *element, step[2].operand->declaredType);
  ++counter;
  if (!OperateBy(step[3].opcode, stack.Peek(1), stack.Peek(0))) KV_GO_ON();
  ForgetNumber(stack.Pop());
  ++counter;
  if (StoreNumber(stack, *Direct(step[4]))) ++counter;
  KV_GO_ON();
}
run_store_operated_element: {
  Variant* subscript = Designated(*step, stack);
  if (subscript == nullptr || !PushNumber(stack, *subscript, step->operand->declaredType)) goto run_handler;
  Variant* first = Designated(step[1], stack);
  if (first == nullptr || !PushNumber(stack, *first, step[1].operand->declaredType)) KV_GO_ON();
  ++counter;
  if (!RunPushedOperation(step + 1, stack)) KV_GO_ON();
  counter += 2;
  if (RunStoreElement(step[4], stack)) ++counter;
  KV_GO_ON();
}
run_add:
  if (NumberBinary<kOpAdd>(stack)) KV_GO_ON();
  goto run_handler;
run_subtract:
  if (NumberBinary<kOpSubtract>(stack)) KV_GO_ON();
  goto run_handler;
run_multiply:
  if (NumberBinary<kOpMultiply>(stack)) KV_GO_ON();
  goto run_handler;
run_less:
  if (NumberBinary<kOpLess>(stack)) KV_GO_ON();
  goto run_handler;
run_greater:
  if (NumberBinary<kOpGreater>(stack)) KV_GO_ON();
  goto run_handler;
run_less_equal:
  if (NumberBinary<kOpLessEqual>(stack)) KV_GO_ON();
  goto run_handler;
run_greater_equal:
  if (NumberBinary<kOpGreaterEqual>(stack)) KV_GO_ON();
  goto run_handler;
run_equal:
  if (NumberBinary<kOpEqual>(stack)) KV_GO_ON();
  goto run_handler;
run_not_equal:
  if (NumberBinary<kOpNotEqual>(stack)) KV_GO_ON();
  goto run_handler;
run_jump_if_true:
  if (RunJump(stack, true, step->operand->value, counter)) KV_JUMPED();
  goto run_handler;
run_jump_if_false:
  if (RunJump(stack, false, step->operand->value, counter)) KV_JUMPED();
  goto run_handler;
run_go_to:
  counter = step->operand->value;
  KV_JUMPED();
run_go_to_for_step:
  // When the step cannot run as one, the jump is done and its instructions run one by one.
  counter = step->operand->value;
  RunForStep(code.At(counter), counter, counter);
  KV_JUMPED();
// The loop's last statement, then the jump back and the loop's step without going through the
// table between; a loop whose body is that one statement goes round again without the table too.
run_update_for_step: {
  const int32_t at = counter - 1;
  if (!RunUpdate(step, at, counter)) goto run_handler;
  counter = step[4].operand->value;
  RunForStep(code.At(counter), counter, counter);
  KV_LOOPED(at, run_update_for_step);
}
run_update_loop: {
  // Where the loop hands over, everything is as the forms above would have left it at that point.
  const int32_t at = counter - 1;
  const int32_t stepAt = step[4].operand->value;
  const CBInstruction* stepFirst = code.At(stepAt);
  // The count goes through a copy: the loop's own count, its address never taken, may stay in a
  // register.
  int32_t pumpCount = untilPump;
  const LoopHandOver handOver = RunUpdateLoop(step, stepFirst, pumpCount);
  untilPump = pumpCount;
  KV_HAND_OVER(handOver, run_update_for_step);
}
run_element_store_loop: {
  const int32_t at = counter - 1;
  const int32_t stepAt = step[5].operand->value;
  const CBInstruction* stepFirst = code.At(stepAt);
  // The pushes of the statement run one by one would need three free slots.
  int32_t pumpCount = untilPump;
  const LoopHandOver handOver =
      stack.HasRoomFor(3) ? RunElementStoreLoop(step, stepFirst, pumpCount) : LoopHandOver::kNotHere;
  untilPump = pumpCount;
  KV_HAND_OVER(handOver, run_store_operated_element_for_step);
}
run_element_update_loop: {
  const int32_t at = counter - 1;
  const int32_t stepAt = step[5].operand->value;
  const CBInstruction* stepFirst = code.At(stepAt);
  int32_t pumpCount = untilPump;
  const LoopHandOver handOver =
      stack.HasRoomFor(3) ? RunElementUpdateLoop(step, stepFirst, pumpCount) : LoopHandOver::kNotHere;
  untilPump = pumpCount;
  KV_HAND_OVER(handOver, run_update_by_element_for_step);
}
run_update_by_element_for_step: {
  const int32_t at = counter - 1;
  if (!RunUpdateByElementDirectly(step, stack)) goto run_update_by_element;
  counter = step[5].operand->value;
  RunForStep(code.At(counter), counter, counter);
  KV_LOOPED(at, run_update_by_element_for_step);
}
run_store_operated_element_for_step: {
  const int32_t at = counter - 1;
  if (!RunStoreOperatedElementDirectly(step, stack)) goto run_store_operated_element;
  counter = step[5].operand->value;
  RunForStep(code.At(counter), counter, counter);
  KV_LOOPED(at, run_store_operated_element_for_step);
}
run_for_step:
  if (RunForStep(step, counter - 1, counter)) KV_JUMPED();
  goto run_handler;
run_for_test:
  if (RunForTest(stack, step->operand->value, counter)) KV_JUMPED();
  goto run_handler;
run_call:
  KV_RUN_CALL();
run_return:
  if (!RunProcReturn(stack, *CalledProcedure(*step->operand), counter)) goto run_handler;
  error.PopHandler();
  stack.LoadFrame();
  // One unsigned test: a counter of 0 or below wraps past the size.
  if (static_cast<uint32_t>(counter) - 1U >= static_cast<uint32_t>(size)) goto stop;
  KV_JUMPED();

run_handler:
  machine.programCounter = counter;
  stack.Store();
  if (InstructionHandler handler = machine.handlers[step->opcode]) RunHandler(handler, *this, *step);
  counter = machine.programCounter;
  stack.Load();
handled:
  KV_REFRESH();
  if (error.errorFlag != 0) {
    counter = RecoverFromError(*this, error);
    stack.Load();
    if (!stillRunning()) goto stop;
    goto next;
  }
  if (!stillRunning() || counter <= 0 || counter > size) goto stop;
  KV_JUMPED();
pump:
  untilPump = ScriptMachine::kPumpInterval;
  if (machine.pumpMessages != nullptr) {
    machine.programCounter = counter;
    stack.Store();
    machine.pumpMessages(*this);
    counter = machine.programCounter;
    stack.Load();
    KV_REFRESH();
    if (!stillRunning()) goto stop;
  }
  goto next;
#undef KV_HAND_OVER
#undef KV_RUN_CALL
#undef KV_LOOPED
#undef KV_JUMPED
#undef KV_GO_ON
#undef KV_REFRESH

stop:
  stack.Store();
  machine.programCounter = counter;
  machine.handlerProgram = outerProgram;
  machine.EndRun();
}
