// Instructions of control flow, error handling and procedure calls, and the machine operations
// they use: operand resolution, calls from outside the machine and the message pump.
#include <cmath>

#include "platform/ui_host.h"
#include "script/builtins/builtins.h"
#include "script/class_registry.h"
#include "script/external/external_call.h"
#include "script/function_table.h"
#include "script/vm/run_time.h"
#include "script/values/script_array.h"
#include "script/builtins/script_files.h"
#include "script/compiler/symbol_table.h"
#include "script/vm/vm_handlers.h"
#include "script/vm/vm_numbers.h"
#include "script/vm/vm_support.h"

namespace vm {

int32_t ToLong(Variant& value) {
  Variant& v = value.Deref();
  if (v.GetEffectiveType() != kVtLong) v.ChangeType(kVtLong);
  return v.payload.longValue;
}

int16_t ToInteger(Variant& value) {
  Variant& v = value.Deref();
  if (v.GetEffectiveType() != kVtInteger) v.ChangeType(kVtInteger);
  return v.payload.integerValue;
}

bool ToBoolean(Variant& value) {
  Variant& v = value.Deref();
  switch (v.GetEffectiveType()) {
    case kVtBoolean:
    case kVtInteger: return v.payload.integerValue != 0;
    case kVtLong: return v.payload.longValue != 0;
    default: v.ChangeType(kVtBoolean); return v.payload.integerValue != 0;
  }
}

Variant* UnsubscriptedVariable(CBOperand* operand) {
  if (operand == nullptr) return nullptr;
  switch (operand->kind) {
    case CBOperand::kStackSlot:
      if (operand->value < 0 || operand->value >= Stack().GetDepth()) return nullptr;
      return &Stack().Peek(operand->value);
    case CBOperand::kConstant: return operand->Constant();
    case CBOperand::kSymbol: return operand->Symbol() == nullptr ? nullptr : &operand->Symbol()->variable;
    default: return nullptr;
  }
}

Variant* OperandVariable(CBInstruction& instruction) {
  Variant* variable = ResolveOperandVariant(instruction.operand.get());
  if (variable == nullptr) {
    Raise(instruction, 51);
  } else {
    PositionError(instruction);  // a subscript out of range
  }
  return variable;
}

}  // namespace vm

using namespace vm;

Variant* ResolveOperandVariant(CBOperand* operand) {
  Variant* variable = UnsubscriptedVariable(operand);
  if (variable == nullptr) return nullptr;
  const int n = operand->count;
  if (n <= 0) return variable;
  int32_t subscripts[CBArray::kMaxDimensions] = {};
  const int used = n > CBArray::kMaxDimensions ? CBArray::kMaxDimensions : n;
  for (int i = n - 1; i >= 0; --i) {
    Variant value = PopValue();
    const int32_t index = ToLong(value);
    if (i < used) subscripts[i] = index;
  }
  Variant& target = variable->Deref();
  if (target.GetEffectiveType() == kVtArray && target.payload.array != nullptr) {
    if (n > CBArray::kMaxDimensions) {
      RaiseScriptError(9);
      return &target.payload.array->ElementAt(-1);
    }
    return &target.payload.array->Element(subscripts, used);
  }
  if (operand->declaredType == kVtText && n == 1) {
    // The text takes the given length: cut, or filled out with zero characters.
    const uint32_t length = std::min(static_cast<uint32_t>(std::max(0, subscripts[0])), kMaxTextLength);
    std::u16string text(target.TextView());
    text.resize(length, u'\0');
    target.SetFixedString(length == 0 ? nullptr : text.data(), length);
  }
  return &target;
}

namespace {

// ---------------------------------------------------------------- jumps

void OpGoSub(CBInstruction& instruction) {
  ScriptMachine& machine = Machine();
  if (machine.gosubStack.size() >= ScriptMachine::kMaxGoSubDepth) return Raise(instruction, 28);
  machine.gosubStack.push_back(machine.programCounter);
  machine.programCounter = LabelTarget(instruction);
}

void OpReturn(CBInstruction& instruction) {
  ScriptMachine& machine = Machine();
  if (machine.gosubStack.empty()) {
    Raise(instruction, 3);
    machine.programCounter = 0;
    return;
  }
  machine.programCounter = machine.gosubStack.back();
  machine.gosubStack.pop_back();
}

void OpGoTo(CBInstruction& instruction) { Machine().programCounter = LabelTarget(instruction); }

// Computed GoSub: the list is a jump to its end, then (GoSub, jump to the end) pairs, then the end
// marker.
void OpOnGoSub(CBInstruction& instruction) {
  Variant value = PopValue();
  const int32_t n = ToInteger(value);
  if (n < 1 || n > 255) return;
  const CBCode& code = RunningProgram()->Instructions();
  const int32_t size = code.Count();
  const int32_t index = IndexOf(instruction);
  int32_t at = index;
  for (int32_t step = 0; step < n; ++step) {
    if (at + 1 < size && code[at + 1].opcode == kOpLabel) {
      ++at;
      break;
    }
    at += 2;
  }
  if (at > index + 1 && at < size) Machine().programCounter = at;
}

// Computed GoTo: a jump to the end, one jump per target, the end marker.
void OpOnGoTo(CBInstruction& instruction) {
  Variant value = PopValue();
  const int32_t n = ToInteger(value);
  if (n < 1 || n > 255) return;
  const CBCode& code = RunningProgram()->Instructions();
  const int32_t size = code.Count();
  int32_t at = IndexOf(instruction) + 1;
  for (int32_t step = 0; step < n && at < size; ++step) {
    if (code[at].opcode == kOpLabel) break;
    ++at;
  }
  if (at < size) Machine().programCounter = at;
}

template <bool when>
void OpJumpIf(CBInstruction& instruction) {
  Variant& top = Stack().Pop();
  const bool truth = ToBoolean(top);
  top.Clear();
  if (truth == when) Machine().programCounter = LabelTarget(instruction);
}

bool IsIntegral(uint8_t type) { return type >= kVtByte && type <= kVtLong; }

// The For test: step on top, then the counter, then the limit.
void OpForTest(CBInstruction& instruction) {
  bool leaveNow = false;
  if (LabelTarget(instruction) != 0 && ForTestOnLongs(Stack(), leaveNow)) {
    if (leaveNow) Machine().programCounter = LabelTarget(instruction);
    return;
  }
  Variant step = PopValue();
  Variant counter = PopValue();
  Variant limit = PopValue();
  if (!step.Deref().HasValue() || !counter.Deref().HasValue() || !limit.Deref().HasValue()) {
    Raise(instruction, 92);
    return;
  }
  const int32_t target = LabelTarget(instruction);
  if (target == 0) {
    Raise(instruction, 51);
    return;
  }
  bool leave;
  if (IsIntegral(counter.GetEffectiveType())) {
    const int32_t s = ToLong(step);
    const int32_t c = ToLong(counter);
    const int32_t l = ToLong(limit);
    leave = s >= 0 ? l < c : c < l;
  } else {
    step.ChangeType(kVtDouble);
    counter.ChangeType(kVtDouble);
    limit.ChangeType(kVtDouble);
    const double s = step.Deref().payload.doubleValue;
    const double c = counter.Deref().payload.doubleValue;
    const double l = limit.Deref().payload.doubleValue;
    leave = s >= 0 ? l < c : !(c >= l);
  }
  if (leave) Machine().programCounter = target;
}

void OpStop(CBInstruction&) { Machine().programCounter = 0; }

void OpEnd(CBInstruction&) {
  RunningProgram()->SetRunning(false);
  CloseAllScriptFiles();
  Machine().programCounter = 0;
}

// ---------------------------------------------------------------- error statements

void OpOnErrorGoTo(CBInstruction& instruction) {
  CBErrorHandler& node = Error().Innermost();
  if (node.inHandler != 0) return;
  node.handlerTarget = LabelTarget(instruction);
  if (node.handlerTarget != 0) node.resumeNext = 0;
  node.program = RunningProgram();
}

void OpOnErrorResumeNext(CBInstruction&) {
  CBErrorHandler& node = Error().Innermost();
  if (node.inHandler != 0) return;
  node.resumeNext = 1;
  node.handlerTarget = 0;
  node.program = RunningProgram();
}

void OpOnErrorGoToZero(CBInstruction&) {
  CBError& error = Error();
  error.ClearCurrent();
  CBErrorHandler& node = error.Innermost();
  node.resumeNext = 0;
  node.handlerTarget = 0;
  node.inHandler = 0;
}

void OpRaiseError(CBInstruction& instruction) {
  Variant value = PopValue();
  Raise(instruction, ToLong(value));
}

CBErrorHandler* NearestHandlingNode() {
  for (CBErrorHandler* node = &Error().Innermost(); node != nullptr; node = node->outer) {
    if (node->resumeNext != 0 || node->handlerTarget != 0) return node;
  }
  return nullptr;
}

void OpResumeNext(CBInstruction& instruction) {
  CBErrorHandler* node = NearestHandlingNode();
  if (node == nullptr || node->errorPosition == 0) {
    Raise(instruction, 20);
    Machine().programCounter = 0;
    return;
  }
  const int32_t next = node->NextStatementIndex();
  node->errorPosition = 0;
  node->inHandler = 0;
  Error().ClearCurrent();
  Machine().programCounter = next;
}

void OpResume(CBInstruction& instruction) {
  CBErrorHandler* node = NearestHandlingNode();
  if (node == nullptr || node->errorPosition == 0) {
    if (node != nullptr) node->inHandler = 0;
    Raise(instruction, 20);
    Machine().programCounter = 0;
    return;
  }
  node->inHandler = 0;
  const int32_t failed = node->errorPosition;
  node->errorPosition = 0;
  Error().ClearCurrent();
  const int32_t label = LabelTarget(instruction);
  Machine().programCounter = label != 0 ? label : failed;
}

// ---------------------------------------------------------------- calls

// Matches each argument slot (the last one on top) with its parameter's prototype.
void ConvertArguments(const CMethodItem& procedure) {
  CBStack& stack = Stack();
  const int32_t count = procedure.GetParameterCount();
  for (int32_t i = 0; i < count && i < stack.GetDepth(); ++i) {
    const Variant& prototype = procedure.Prototype(count - 1 - i);
    Variant& slot = stack.Peek(i);
    const uint8_t type = prototype.staticType;
    if (type >= kVtByte && type <= kVtObject) {
      slot.ChangeType(type);
      // A typed parameter stays bound to its type, like a typed variable.
      if (slot.staticType != kVtReference) {
        slot.staticType = type;
        slot.dynamicType = type;
      }
    } else if (type == kVtEmpty) {
      slot.ChangeType(kVtEmpty);
    }
    Variant& value = slot.Deref();
    if (value.GetEffectiveType() == kVtTypedObject && prototype.classItem != nullptr) {
      // An object of another class keeps its own: the procedure's members would take it for one
      // of the parameter's class.
      if (value.classItem != nullptr && value.classItem != prototype.classItem && value.payload.object != nullptr) {
        Error().Raise(13, nullptr, 0, std::nullopt);
        return;
      }
      value.classItem = prototype.classItem;
    }
  }
}

// Runs a procedure of `owner` in the owner's loop on the machine's stacks, from a call frame for
// the caller's instruction: what the procedure does not handle itself ends the call and stays
// raised for the caller. Answers the number of frames before the call.
int32_t RunInOwnLoop(CBProgram& owner, CBProgram* caller, int32_t callIndex, CFunctionItem& procedure) {
  ScriptMachine& machine = Machine();
  const int32_t frames = Error().FrameCount();
  Error().PushHandler(caller, callIndex);
  machine.callBase = &Error().Innermost();
  ConvertArguments(procedure);
  Stack().Push().SetLong(0);
  machine.programCounter = procedure.GetEntryIndex();
  owner.Execute();
  return frames;
}

// Leaves exactly the call's result (Empty after a failure) above the values below its arguments.
void LeaveOnlyTheResult(CBStack& stack, int32_t base, bool hasResult) {
  const int32_t expected = base + (hasResult ? 1 : 0);
  if (stack.GetDepth() == expected) return;
  stack.PopTo(base);
  while (stack.GetDepth() < expected) stack.Push().Clear();
}

// A call instruction notes that its procedure belongs to its own program (the function tables do
// not change without a recompile, which makes new instructions).
void CallScriptProcedure(CBInstruction& instruction, CFunctionItem& procedure) {
  CBProgram* program = RunningProgram();
  CBProgram* owner = instruction.callsOwnProcedure ? program : program->FindProgramOfProcedure(&procedure);
  if (owner == program) instruction.callsOwnProcedure = true;
  if (owner == nullptr || procedure.GetEntryIndex() <= 0) {
    Raise(instruction, 51);
    return;
  }
  ScriptMachine& machine = Machine();
  CBStack& stack = Stack();
  // The return index and the procedure's frame must fit: its instructions find their slots from
  // the frame's start without checking them again.
  if (!stack.HasRoomFor(procedure.GetCallRoom())) {
    Raise(instruction, 28);
    return;
  }
  if (owner != program) {
    // The owner's loop runs the procedure on the same stacks; the caller's error handling stays
    // in force and receives the errors the procedure does not handle itself.
    const int32_t counter = machine.programCounter;
    const int32_t base = stack.GetDepth() - procedure.GetParameterCount();
    const int32_t frames = RunInOwnLoop(*owner, program, IndexOf(instruction), procedure);
    machine.programCounter = counter;
    if (Error().errorFlag != 0) return;
    // A run stopped before the return: the call's frames and values go, an Empty stands for the
    // result of a Function.
    Error().PopFramesTo(frames);
    LeaveOnlyTheResult(stack, base, procedure.GetResultType() != kVtNoResult);
    return;
  }
  Error().PushHandler(program, IndexOf(instruction));
  ConvertArguments(procedure);
  stack.Push().SetLong(machine.programCounter);
  machine.programCounter = procedure.GetEntryIndex();
}

void OpProcReturn(CBInstruction& instruction) {
  const CBOperand* operand = instruction.operand.get();
  const CMethodItem* procedure = operand == nullptr ? nullptr : operand->Procedure();
  if (procedure == nullptr) {
    Raise(instruction, 51);
    return;
  }
  CBStack& stack = Stack();
  const uint8_t resultType = procedure->GetResultType();
  Variant result;
  const bool hasResult = resultType != kVtNoResult;
  if (hasResult) {
    result = PopValue();
    result.ChangeType(resultType);
  }
  Variant address = PopValue();
  Machine().programCounter = address.payload.longValue;
  stack.PopTo(stack.GetDepth() - procedure->GetParameterCount());
  if (hasResult) {
    // A Variant result never assigned stays Empty; the value-set mark on it would read as Null.
    if (result.GetEffectiveType() != kVtEmpty) result.flags |= kVariantValueSet;
    if (stack.IsFull()) {
      Raise(instruction, 28);
    } else {
      stack.Push() = std::move(result);
    }
  }
  Error().PopHandler();
}

void OpCall(CBInstruction& instruction) { ExecuteCallInstruction(instruction); }

}  // namespace

void ExecuteCallInstruction(CBInstruction& instruction) {
  CBOperand* operand = instruction.operand.get();
  CMethodItem* item = operand == nullptr ? nullptr : operand->Procedure();
  if (item == nullptr) {
    Raise(instruction, 51);
    return;
  }
  ScriptMachine& machine = Machine();
  const int32_t counter = machine.programCounter;
  switch (item->GetKind()) {
    case CFunctionItem::kBuiltin: {
      ScriptHandler handler = item->GetHandler();
      if (handler == nullptr) {
        handler = GetBuiltinHandler(item->GetKey());
        item->SetHandler(handler);
      }
      if (handler == nullptr) {
        Raise(instruction, 5, item->GetKey());
        return;
      }
      handler();
      break;
    }
    case CFunctionItem::kScript:
      CallScriptProcedure(instruction, static_cast<CFunctionItem&>(*item));
      return;
    case CFunctionItem::kExternal:
      CallExternalFunction(static_cast<CFunctionItem&>(*item), RunningProgram());
      break;
    default:
      item->Invoke();
      break;
  }
  machine.programCounter = counter;
  PositionError(instruction);
}

void CBProgram::CallProcedure(CFunctionItem* procedure) {
  if (procedure == nullptr) return;
  ScriptMachine& machine = GetScriptMachine();
  CBError& error = GetScriptError();
  CBStack& stack = GetScriptValueStack();
  const bool hasResult = procedure->GetResultType() != kVtNoResult;
  const int32_t base = stack.GetDepth() - procedure->GetParameterCount();

  CBInstruction call(kOpCall, 0);
  call.Operand().SetProcedure(procedure);
  call.Operand().count = static_cast<int16_t>(procedure->GetParameterCount());

  const int32_t saved = machine.programCounter;
  machine.programCounter = 0;
  // A call that interrupts a run (made while its messages are pumped) leaves that run's error and
  // handlers as it found them; the call's own frame keeps the run's handlers out of the call.
  const bool interrupts = !machine.frames.empty();
  const CBErrItem interruptedError = error.Current();
  const uint8_t interruptedFlag = error.errorFlag;
  error.ClearCurrent();
  if (!interrupts) {
    CBErrorHandler& node = error.Innermost();
    node.resumeNext = 0;
    node.handlerTarget = 0;
    node.inHandler = 0;
  }

  if (procedure->GetKind() == CFunctionItem::kScript && procedure->GetEntryIndex() > 0 &&
      FindProgramOfProcedure(procedure) == this) {
    if (stack.HasRoomFor(procedure->GetCallRoom())) {
      // The handlers of a run that this call interrupts (a call made while messages are pumped)
      // are not this call's: what the procedure does not handle is reported here.
      error.PopFramesTo(RunInOwnLoop(*this, this, 0, *procedure));
    } else {
      error.Raise(28, nullptr, 0, std::nullopt);
    }
  } else {
    CBProgram* const outer = machine.handlerProgram;
    machine.handlerProgram = this;
    ExecuteCallInstruction(call);
    machine.handlerProgram = outer;
  }
  // Nobody outside the call handles its errors: what it leaves raised is reported here and stops
  // the program, as an unhandled error of a run does.
  if (error.errorFlag != 0) {
    error.ReportRuntimeError();
    m_running = false;
    CloseAllScriptFiles();
  }
  // A run ended by an error leaves what the call had on the stack.
  LeaveOnlyTheResult(stack, base, hasResult);
  machine.programCounter = saved;
  if (interrupts) error.RestoreCurrent(interruptedError, interruptedFlag);
}

void CBProgram::PumpMessages() {
  kvplatform::UiHost& host = kvplatform::GetUiHost();
  if (host.PumpMessages() == kvplatform::PumpResult::kQuit) {
    m_running = false;
    CloseAllScriptFiles();
    host.PostQuit();
  }
}

void InstallFlowHandlers(InstructionHandler* table) {
  table[kOpGoSub] = OpGoSub;
  table[kOpReturn] = OpReturn;
  table[kOpGoTo] = OpGoTo;
  table[kOpOnGoSub] = PlacingErrors<OpOnGoSub>;
  table[kOpOnGoTo] = PlacingErrors<OpOnGoTo>;
  table[kOpOnErrorGoTo] = OpOnErrorGoTo;
  table[kOpOnErrorResumeNext] = OpOnErrorResumeNext;
  table[kOpOnErrorGoToZero] = OpOnErrorGoToZero;
  table[kOpRaiseError] = PlacingErrors<OpRaiseError>;
  table[kOpJumpIfTrue] = PlacingErrors<OpJumpIf<true>>;
  table[kOpJumpIfFalse] = PlacingErrors<OpJumpIf<false>>;
  table[kOpForTest] = PlacingErrors<OpForTest>;
  table[kOpStop] = OpStop;
  table[kOpResumeNext] = OpResumeNext;
  table[kOpResume] = OpResume;
  table[kOpEnd] = OpEnd;
  table[kOpCall] = OpCall;
  table[kOpProcReturn] = OpProcReturn;
  table[kOpStopToo] = OpStop;
}
