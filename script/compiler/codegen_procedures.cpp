// Procedure bodies, parameters, declarations of external procedures, calls, members and the
// assignment mechanism.
#include <algorithm>

#include "platform/text_encoding.h"
#include "script/class_registry.h"
#include "script/compiler/codegen_support.h"
#include "script/function_table.h"
#include "script/instruction.h"
#include "script/program.h"
#include "script/compiler/symbol_table.h"

using namespace codegen;

namespace {

// A warning goes to the output window and leaves the compile going.
void WriteWarning(std::string_view text) {
  GetScriptError().WriteOutput(kvplatform::Utf8ToUtf16String(
      "Warning (at line " + std::to_string(Context().currentLine) + "): " + std::string(text) + "\n"));
}

}  // namespace

// ---------------------------------------------------------------- local areas

void CBProgram::BeginLocalArea() {
  ScriptCompileContext& context = Context();
  EmitJump(kOpGoTo, "4end_localarea");  // the top-level code jumps over the body
  CBInstruction* entry = Emit(kOpLabel);
  if (context.procedure != nullptr) {
    context.procedure->SetEntryIndex(1);  // defined; the real index is set when laid out
    context.entries.emplace_back(context.procedure, entry);
  }
  context.depth = 0;
  context.statementBaseDepth = 0;
  context.prologueGrowth = 0;
  context.localSymbols.DeleteAll();
  context.inProcedure = true;
  context.inLocalArea = true;
  ReportHeldError();
}

void CBProgram::EndLocalArea() {
  ScriptCompileContext& context = Context();
  context.localSymbols.DeleteAll();
  context.procedureUndefRefs.ReportUnresolved();
  // Declarations made after an instruction was emitted put values below its operands: the
  // instruction's stack offsets and depth grow by what the prologue gained since.
  // With the offsets final, each slot also gets its place from the frame's start: the depth an
  // instruction records is counted from there, and its slot lies `value` below that depth's top.
  size_t emitted = 0;
  int32_t frameSlots = context.prologueGrowth;
  context.procedureBody.ForEach([this, &context, &emitted, &frameSlots](int32_t position) {
    CBInstruction& instruction = m_code[position];
    const int32_t growth = context.prologueGrowth - context.procedureBodyGrowth[emitted++];
    instruction.depth += growth;
    CBOperand* operand = instruction.operand.get();
    if (operand != nullptr && operand->kind == CBOperand::kStackSlot && instruction.opcode != kOpNew &&
        instruction.opcode != kOpPrintItem) {
      operand->value += growth;
      const int32_t place = instruction.depth - 1 - operand->value;
      operand->SetFrameSlot(place);
      frameSlots = std::max(frameSlots, place + 1);
    }
  });
  if (context.procedure != nullptr) context.procedure->SetFrameSlots(frameSlots);
  context.CloseProcedureCode();
  context.inProcedure = false;
  context.procedure = nullptr;
  context.prologueGrowth = 0;
  Emit(kOpLabel);
  ResolveHere("4end_localarea", true);
  context.depth = 0;
  ReportHeldError();
}

// ---------------------------------------------------------------- Sub and Function

bool CBProgram::BeginProcedure(std::string_view name, int32_t parameters, uint8_t resultType,
                               CClassItem* resultClass, const char* what) {
  ScriptCompileContext& context = Context();
  if (context.inProcedure) {
    Raise(32, what);
    return false;
  }
  const std::string key = Key(name);
  CFunctionItem* procedure = FindProcedure(key);
  bool declared = false;
  if (procedure == nullptr) {
    auto item = std::make_unique<CFunctionItem>(key, CFunctionItem::kScript, resultType, parameters, std::nullopt);
    if (resultClass != nullptr) item->SetResultClassName(resultClass->GetKey());
    procedure = item.get();
    if (!m_functions->AddItem(std::move(item))) return false;
  } else if (procedure->GetKind() == CFunctionItem::kScript && procedure->GetEntryIndex() == 0 &&
             procedure->GetResultType() == resultType && procedure->GetParameterCount() == parameters) {
    declared = true;  // completes its declaration
  } else {
    Raise(10, key);
    return false;
  }
  context.procedure = procedure;
  context.procedureWasDeclared = declared;
  BeginLocalArea();
  return true;
}

bool CBProgram::BeginSub(std::string_view name, int32_t parameters) {
  return BeginProcedure(name, parameters, kVtNoResult, nullptr, "Sub");
}

bool CBProgram::BeginFunction(std::string_view name, int32_t parameters, uint8_t resultType,
                              CClassItem* resultClass) {
  if (!BeginProcedure(name, parameters, resultType, resultClass, "Function")) return false;
  if (resultType == kVtNoResult) {
    WriteWarning("must be defined as procedure");
  } else {
    DeclareVariable(name, resultType, resultClass, false, 0);
  }
  return true;
}

void CBProgram::DeclareParameter(std::string_view name, const Variant& type, int32_t index, CClassItem* item) {
  ScriptCompileContext& context = Context();
  CFunctionItem* procedure = context.procedure;
  if (!context.inProcedure || procedure == nullptr) return Raise(33, Key(name));
  const int32_t count = procedure->GetParameterCount();
  if (index < 0 || index >= count) return Raise(51, std::nullopt);
  Variant& prototype = procedure->Prototype(index);
  if (context.procedureWasDeclared && prototype.GetEffectiveType() != type.GetEffectiveType()) {
    return Raise(69, Key(name));
  }
  prototype.CopyFrom(type);
  if (CSymbolItem* existing = FindSymbol(name, true)) return Raise(10, existing->GetKey());
  uint8_t declared = type.Deref().staticType;
  if (declared >= kVtByRefFirst && declared <= kVtByRefLast) declared = static_cast<uint8_t>(declared - kVtByRefOffset);
  auto symbol = std::make_unique<CSymbolItem>(context.nameBuffer, kSymStackVariable, false);
  symbol->classItem = item != nullptr ? item : prototype.classItem;
  symbol->variable.SetType(declared, true);
  // The caller pushes the arguments in order and the return index above them; a Function's
  // result variable is the first local, above that.
  symbol->value = count - index + (procedure->GetResultType() != kVtNoResult ? 1 : 0);
  context.localSymbols.AddItem(std::move(symbol));
}

void CBProgram::EmitProcedureReturn() {
  Emit(kOpProcReturn)->Operand().SetProcedure(Context().procedure);
}

void CBProgram::EmitEndSub() {
  ScriptCompileContext& context = Context();
  if (context.procedure == nullptr || !context.inLocalArea) return;
  Emit(kOpLabel);
  ResolveHere("4end_sub", false);
  while (context.depth > 0) EmitFixed(kOpPop, 1);  // the locals
  EmitProcedureReturn();
  EndLocalArea();
}

void CBProgram::EmitEndFunction() {
  ScriptCompileContext& context = Context();
  if (context.procedure == nullptr || !context.inLocalArea) return;
  Emit(kOpLabel);
  ResolveHere("4end_function", false);
  if (context.procedure->GetResultType() != kVtNoResult) PopDepth(1);  // the result stays for ProcReturn
  while (context.depth > 0) EmitFixed(kOpPop, 1);
  EmitProcedureReturn();
  EndLocalArea();
}

void CBProgram::EmitExitSub() {
  if (!Context().inProcedure) return Raise(27, "Exit Sub");
  EmitJump(kOpGoTo, "4end_sub");
}

void CBProgram::EmitExitFunction() {
  if (!Context().inProcedure) return Raise(36, "Exit Function");
  EmitJump(kOpGoTo, "4end_function");
}

// ---------------------------------------------------------------- Declare

CFunctionItem* CBProgram::DeclareProcedure(std::string_view name, const std::optional<std::u16string>& library,
                                           int32_t parameters, uint8_t resultType, CClassItem* resultClass,
                                           const std::optional<std::u16string>& alias) {
  ScriptCompileContext& context = Context();
  const std::string key = Key(name);
  if (CFunctionItem* existing = FindProcedure(key)) {
    context.procedureWasDeclared = true;
    const bool same = existing->GetEntryIndex() == 0 && existing->GetResultType() == resultType &&
                      existing->GetParameterCount() == parameters && existing->Library() == library;
    if (!same) Raise(10, key);
    return existing;
  }
  context.procedureWasDeclared = false;
  const uint8_t kind = library ? CFunctionItem::kExternal : CFunctionItem::kScript;
  auto item = std::make_unique<CFunctionItem>(key, kind, resultType, parameters, library);
  if (library) {
    item->SetAlias(alias ? kvplatform::Utf16ToUtf8String(*alias) : std::string(name));
  }
  if (resultClass != nullptr) item->SetResultClassName(resultClass->GetKey());
  CFunctionItem* raw = item.get();
  return m_functions->AddItem(std::move(item)) ? raw : nullptr;
}

CFunctionItem* CBProgram::DeclareSub(std::string_view name, const std::optional<std::u16string>& library,
                                     int32_t parameters, const std::optional<std::u16string>& alias) {
  return DeclareProcedure(name, library, parameters, kVtNoResult, nullptr, alias);
}

CFunctionItem* CBProgram::DeclareFunction(std::string_view name, const std::optional<std::u16string>& library,
                                          int32_t parameters, uint8_t resultType, CClassItem* resultClass,
                                          const std::optional<std::u16string>& alias) {
  if (resultType == kVtNoResult) {
    WriteWarning("must be declarated as procedure");
  }
  return DeclareProcedure(name, library, parameters, resultType, resultClass, alias);
}

void SetDeclaredArgType(CMethodItem* procedure, const Variant& type, int32_t index) {
  ScriptCompileContext& context = Context();
  if (procedure == nullptr) return;
  if (index < 0 || index >= procedure->GetParameterCount()) return Raise(51, std::string(context.nameBuffer));
  Variant& prototype = procedure->Prototype(index);
  if (context.procedureWasDeclared && prototype.GetEffectiveType() != type.GetEffectiveType()) {
    return Raise(69, procedure->GetKey());
  }
  procedure->SetArgType(index, type);
}

// ---------------------------------------------------------------- calls and members

void CBProgram::EmitCall(CMethodItem* procedure, int32_t arguments, bool asStatement) {
  ScriptCompileContext& context = Context();
  if (!context.pending.retracting) context.pending = PendingName();
  const int32_t parameters = procedure->GetParameterCount();
  if (arguments > parameters) return Raise(4, procedure->GetKey());
  for (int32_t i = arguments; i < parameters; ++i) EmitPushConstant(procedure->Prototype(i), false, false);
  CBOperand& operand = Emit(kOpCall)->Operand();
  operand.SetProcedure(procedure);
  operand.count = static_cast<int16_t>(parameters);
  if (procedure->GetResultType() != kVtNoResult) {
    PushDepth(1);
  } else if (!asStatement && context.pending.retracting) {
    Raise(12, procedure->GetKey());
  }
  PopDepth(parameters);
  ReportHeldError();
}

void CBProgram::EmitCallName(std::string_view name, int32_t arguments) {
  if (CFunctionItem* procedure = FindProcedure(name)) return EmitCall(procedure, arguments, false);
  if (CSymbolItem* symbol = FindSymbol(name, false)) return EmitPushVariable(symbol, arguments, false);
  // Held like an undefined name: as the target of an assignment it is reported as error 9.
  const std::string key = Key(name);
  HoldUnknownName(key, arguments, 35, key);
}

void CBProgram::AdjustArgument(CMethodItem* procedure, int32_t index) {
  if (procedure == nullptr || index < 0 || index >= procedure->GetParameterCount()) return;
  CBInstruction* last = LastInstruction();
  if (last == nullptr) return;
  const Variant& prototype = procedure->Prototype(index);
  const uint8_t declared = prototype.staticType;
  CBOperand* operand = last->operand.get();
  if (last->opcode == kOpPush && operand != nullptr) {
    if (declared >= kVtReference && declared <= kVtByRefLast &&
        (operand->kind == CBOperand::kStackSlot || operand->kind == CBOperand::kSymbol)) {
      operand->declaredType = kVtReference;  // pass the variable itself
      return;
    }
    if (operand->kind == CBOperand::kConstant && operand->Constant() && !operand->Constant()->HasValue()) {
      operand->SetConstant(PooledConstant(prototype));  // an omitted argument takes the default
      return;
    }
  }
  const bool subCall = last->opcode == kOpCall && operand != nullptr && operand->Procedure() != nullptr &&
                        operand->Procedure()->GetResultType() == kVtNoResult;
  if (subCall || (last->opcode == kOpPush && operand == nullptr)) Raise(5, procedure->GetKey());
}

void CBProgram::EndCallStatement(CMethodItem* procedure) {
  if (procedure == nullptr) return Raise(5, std::nullopt);
  if (procedure->GetResultType() != kVtNoResult) EmitFixed(kOpPop, 1);  // the result is discarded
}

CMethodItem* CBProgram::EmitMemberCall(std::string_view name, CClassItem* item, int32_t arguments) {
  ScriptCompileContext& context = Context();
  const std::string key = Key(name);
  if (item == nullptr) {
    Raise(37, key);
    return nullptr;
  }
  if (CMethodItem* method = item->Methods().FindMethod(key)) {
    EmitCall(method, arguments, false);
    PopDepth(1);  // the object
    return method;
  }
  CPropertyItem* property = item->Properties().FindProperty(key);
  if (property == nullptr) {
    Raise(37, key);
    return nullptr;
  }
  CMethodItem* getter = property->GetGetter();
  CMethodItem* setter = property->GetSetter();
  if (getter != nullptr) {
    EmitCall(getter, arguments, false);
    PopDepth(1);
  } else {
    Emit(kOpLabel);
    PopDepth(arguments);
    Raise(38, key, context.pending.retracting);
  }
  // Noted also without a setter, so that an assignment to a read-only property reports error 39.
  if (!context.pending.retracting) {
    SetPendingName(key, item, (getter != nullptr ? getter->GetParameterCount() : arguments) + 1);
  }
  return getter != nullptr ? getter : setter;
}

void CBProgram::RetractPendingName() {
  ScriptCompileContext& context = Context();
  if (!context.pending.set) return Raise(51, std::nullopt);
  context.pending.retracting = true;
  GetScriptError().ClearCurrent();
  InstructionList& code = context.CurrentCode();
  if (code.IsEmpty()) return;
  const CBInstruction& last = m_code[code.LastPosition()];
  // Only a procedure's body notes the prologue's growth; outside procedures it stays 0.
  int32_t emittedGrowth = 0;
  if (context.inLocalArea && !context.procedureBodyGrowth.empty()) {
    emittedGrowth = context.procedureBodyGrowth.back();
    context.procedureBodyGrowth.pop_back();
  }
  const int32_t before = last.depth + (context.prologueGrowth - emittedGrowth);
  code.RemoveLast();
  if (before > context.depth) {
    PushDepth(before - context.depth);
  } else {
    PopDepth(context.depth - before);
  }
}

void CBProgram::EmitPendingAssignment() {
  ScriptCompileContext& context = Context();
  const PendingName pending = context.pending;
  if (pending.set && pending.classItem != nullptr) {
    CPropertyItem* property = pending.classItem->Properties().FindProperty(pending.name);
    if (property == nullptr) {
      Raise(40, pending.name);
    } else if (property->GetSetter() == nullptr) {
      Raise(39, pending.name);
    } else {
      EmitCall(property->GetSetter(), pending.count, true);
      PopDepth(1);  // the object
    }
  } else if (pending.set) {
    EmitStoreName(pending.name, pending.count);
  }
  context.pending = PendingName();
}
