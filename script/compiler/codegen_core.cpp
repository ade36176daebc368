// Instruction records, depth accounting, values and variables.
#include <cstdio>

#include "script/class_registry.h"
#include "script/compiler/codegen_support.h"
#include "script/function_table.h"
#include "script/instruction.h"
#include "script/program.h"
#include "script/script_names.h"
#include "script/compiler/symbol_table.h"

namespace codegen {

std::string Key(std::string_view name) {
  char buffer[kScriptNameBufferSize];
  return UpperCaseName32(buffer, name);
}

// The format must take exactly one int: "4static%d" with 3 gives "4static3". A longer result is
// cut to the buffer.
std::string Generated(const char* format, int32_t number) {
  char buffer[kScriptNameBufferSize + 16];
  std::snprintf(buffer, sizeof buffer, format, number);
  return buffer;
}

// Looks at the segment being written, not at the end of the program's code, where a prologue
// instruction may have been emitted last. Null means the segment has no instruction yet.
CBInstruction* LastInstruction() {
  ScriptCompileContext& context = Context();
  const InstructionList& code = context.CurrentCode();
  return code.IsEmpty() ? nullptr : &context.program->Instructions()[code.LastPosition()];
}

// Prologue values lie beneath those of the running statement, so the statement's base rises with
// them. With depth 5 and base 3 the statement has two values; after a prologue push both are one
// higher (6 and 4) and the difference is still two. PushDepth or PopDepth must account for the
// depth itself.
void NotePrologueEffect(int32_t n) {
  ScriptCompileContext& context = Context();
  if (!context.inProcedure) return;
  context.prologueGrowth += n;
  context.statementBaseDepth += n;
}

// Follows a procedure's Static name to the program-wide symbol that holds the value. Other
// symbols, null among them, come back unchanged.
CSymbolItem* Storage(CSymbolItem* symbol) {
  if (symbol != nullptr && symbol->Kind() == kSymStaticAlias && symbol->aliasTarget != nullptr) {
    return symbol->aliasTarget;
  }
  return symbol;
}

bool IsArray(CSymbolItem* symbol) {
  CSymbolItem* storage = Storage(symbol);
  return storage != nullptr && storage->variable.GetEffectiveType() == kVtArray;
}

// Turns a symbol into an operand according to its kind. A null symbol, or an alias without a
// target, leaves the operand untouched.
void FillSymbolOperand(CBOperand& operand, CSymbolItem* symbol) {
  if (symbol == nullptr) return;
  switch (symbol->Kind()) {
    case kSymStackVariable:
      operand.Clear();
      // For a local this is the number of values above its slot at this moment. PushDepth and
      // PopDepth shift it, so callers must pop what the instruction takes off before resolving the
      // variable first, and pop the rest after this call.
      operand.value = symbol->value;
      operand.declaredType = symbol->variable.Deref().staticType;
      break;
    case kSymProgramVariable:
    case kSymStaticStorage:
      operand.SetSymbol(symbol);
      break;
    case kSymStaticAlias:
      if (symbol->aliasTarget != nullptr) operand.SetSymbol(symbol->aliasTarget);
      break;
    case kSymLocalConstant:
    case kSymProgramConstant:
      // A named constant leaves no trace of its symbol in the code: the operand gets the pooled
      // value, as for a literal.
      operand.SetConstant(Context().program->PooledConstant(symbol->variable));
      break;
    case kSymLabel:
      operand.Clear();
      operand.SetLabel(symbol->labelInstruction);
      break;
    default:
      break;
  }
}

}  // namespace codegen

using namespace codegen;

// ---------------------------------------------------------------- records and depth

namespace {

// A record stamped with the current statement, depth and source place, emitted into the
// program's code and appended to the segment `list`.
CBInstruction* AppendInstruction(CBCode& code, InstructionList& list, int16_t opcode) {
  ScriptCompileContext& context = Context();
  // Read before Append raises the count, so it is the index of the new instruction.
  const int32_t position = code.Count();
  // The depth recorded is the one at this moment; callers that pop before emitting record the
  // lower one.
  CBInstruction& instruction = code.Append(opcode, context.depth);
  context.emittedPlaces.Note(instruction, position, context.currentLine, context.currentModule, context.statementNumber);
  list.Append(position);
  return &instruction;
}

}  // namespace

CBInstruction* CBProgram::Emit(int16_t opcode) {
  ScriptCompileContext& context = Context();
  CBInstruction* instruction = AppendInstruction(m_code, context.CurrentCode(), opcode);
  // Noted for each body instruction, since the prologue can still grow. If it stood at 2 here and
  // ends at 5, three slots came in beneath this instruction later.
  if (context.inLocalArea) context.procedureBodyGrowth.push_back(context.prologueGrowth);
  return instruction;
}

CBInstruction* CBProgram::EmitInPrologue(int16_t opcode, bool) {
  // Every prologue instruction's stack effect is accounted when the procedure ends (see
  // EndLocalArea), so pushes and dimensioning are renumbered alike.
  ScriptCompileContext& context = Context();
  // The instruction is stored in the order of emission like the others, but its position is listed
  // in the prologue's segment, so it can be emitted in the middle of a statement.
  return AppendInstruction(m_code, context.inProcedure ? context.procedurePrologue : context.programPrologue, opcode);
}

// The count may be zero or negative: a value with three subscripts passes 1 - 3 = -2. In a
// procedure the locals' offsets move by the same amount, as they are counted from the top of the
// stack.
void CBProgram::PushDepth(int32_t n) {
  ScriptCompileContext& context = Context();
  context.depth += n;
  if (context.inProcedure && n != 0) context.localSymbols.AddToStackOffsets(n);
}

void CBProgram::PopDepth(int32_t n) {
  ScriptCompileContext& context = Context();
  context.depth -= n;
  if (context.inProcedure && n != 0) context.localSymbols.SubtractFromStackOffsets(n);
}

// Emits first, so the record carries the depth with its operands still on the stack.
void CBProgram::EmitFixed(int16_t opcode, int32_t pops) {
  Emit(opcode);
  PopDepth(pops);
}

void CBProgram::ReportHeldError() { GetScriptError().ReportCompileError(); }

// There is one pending name, and each call replaces the one before.
void CBProgram::SetPendingName(std::string_view name, CClassItem* item, int32_t count) {
  PendingName& pending = Context().pending;
  pending.name.assign(name);
  pending.classItem = item;
  pending.count = count;
  pending.set = true;
}

// ---------------------------------------------------------------- values and variables

CBInstruction* CBProgram::EmitPushConstant(const Variant& value, bool intoPrologue, bool renumberLocals) {
  CBInstruction* instruction = intoPrologue ? EmitInPrologue(kOpPush, renumberLocals) : Emit(kOpPush);
  instruction->Operand().SetConstant(PooledConstant(value));
  // Both calls are needed: this one lifts the statement's base, the next one lifts the depth and
  // the offsets of the locals already declared.
  if (intoPrologue) NotePrologueEffect(1);
  PushDepth(1);
  return instruction;
}

void CBProgram::EmitPushVariable(CSymbolItem* symbol, int32_t subscripts, bool intoPrologue) {
  ScriptCompileContext& context = Context();
  CBInstruction* instruction = intoPrologue ? EmitInPrologue(kOpPush, false) : Emit(kOpPush);
  // Done before the subscripts are popped, so a local's offset counts them as still on the stack.
  FillSymbolOperand(instruction->Operand(), symbol);
  // While a name is being retracted the pending one must stay as it is, so it is not replaced
  // here.
  if (!context.pending.retracting) SetPendingName(symbol->GetKey(), nullptr, subscripts);
  if (subscripts > 0) {
    instruction->Operand().count = static_cast<int16_t>(subscripts);
    PopDepth(subscripts);
  } else if (IsArray(symbol)) {
    // An array without subscripts is no value. The push has been emitted all the same, and the
    // depth still rises by one below.
    Raise(9, symbol->GetKey());
  }
  ReportHeldError();
  if (intoPrologue) NotePrologueEffect(1 - subscripts);
  PushDepth(1);
}

// A symbol wins over a procedure of the same name. A procedure without a result cannot give a
// value, so it ends up with the unknown names.
void CBProgram::EmitPushName(std::string_view name, int32_t subscripts, bool declaration) {
  if (CSymbolItem* symbol = FindSymbol(name, false)) {
    // Pushes for a declaration go into the prologue, which takes constants only. After the error
    // nothing is pushed.
    if (declaration && !symbol->IsConstant()) {
      Raise(8, symbol->GetKey());
      return;
    }
    EmitPushVariable(symbol, subscripts, declaration);
    return;
  }
  const std::string key = Key(name);
  if (CFunctionItem* function = FindProcedure(key); function != nullptr && function->GetResultType() != kVtNoResult) {
    EmitCall(function, subscripts, false);
    return;
  }
  HoldUnknownName(key, subscripts, 25, key);
}

void CBProgram::HoldUnknownName(std::string_view key, int32_t count, int32_t code,
                                std::optional<std::string_view> text) {
  // A placeholder stands for the value; the error waits, for an assignment that follows makes the
  // name its target instead.
  ScriptCompileContext& context = Context();
  if (!context.pending.retracting) SetPendingName(key, nullptr, count);
  Emit(kOpLabel);
  // The depth moves as it would for a real value: with a count of 2, two values go and one comes,
  // a change of -1.
  PushDepth(1 - count);
  Raise(code, text, context.pending.retracting);
}

void CBProgram::EmitStoreVariable(CSymbolItem* symbol, int32_t subscripts) {
  if (symbol == nullptr) return;
  // Compares by the order of the kinds: kSymLocalConstant and all after it are refused, so a new
  // kind that can be stored to must come before it.
  if (symbol->Kind() >= kSymLocalConstant) {
    Raise(24, std::nullopt);
    return;
  }
  if (subscripts == 0 && IsArray(symbol)) {
    Raise(9, symbol->GetKey());
    return;
  }
  // The value leaves before the variable is resolved, the subscripts after. For a local with
  // nothing above it, one subscript and the value make its offset 2; this pop makes it 1, which
  // the operand gets, and the last pop brings it back to 0.
  PopDepth(1);
  CBInstruction* instruction = Emit(kOpStore);
  FillSymbolOperand(instruction->Operand(), symbol);
  if (subscripts > 0) {
    instruction->Operand().count = static_cast<int16_t>(subscripts);
    PopDepth(subscripts);
  }
}

void CBProgram::EmitStoreName(std::string_view name, int32_t subscripts) {
  if (CSymbolItem* symbol = FindSymbol(name, false)) {
    EmitStoreVariable(symbol, subscripts);
  } else if (subscripts == 0) {
    // An unknown name is declared by assigning to it, though not with subscripts. If that fails,
    // the error has been raised there and the null symbol is passed over.
    EmitStoreVariable(DeclareForStatement(name, kVtEmpty), 0);
  } else {
    Raise(9, Key(name));
  }
}

// The key is used as it stands, without the upper-casing that names go through.
void CBProgram::StoreToKey(std::string_view key, int32_t subscripts) {
  EmitStoreVariable(FindOrCreateHidden(key, kVtEmpty), subscripts);
}

// Null comes back only after an error has been raised, so callers simply emit nothing.
CSymbolItem* CBProgram::FindOrDeclareTarget(std::string_view name) {
  CSymbolItem* symbol = FindSymbol(name, false);
  if (symbol == nullptr) symbol = DeclareForStatement(name, kVtEmpty);
  if (symbol == nullptr) Raise(9, Key(name));
  return symbol;
}

void CBProgram::EmitLSetName(std::string_view name, int32_t subscripts) {
  if (CSymbolItem* symbol = FindOrDeclareTarget(name)) EmitLSet(symbol, subscripts);
}

void CBProgram::EmitRSetName(std::string_view name, int32_t subscripts) {
  if (CSymbolItem* symbol = FindOrDeclareTarget(name)) EmitRSet(symbol, subscripts);
}

void CBProgram::EmitLSet(CSymbolItem* symbol, int32_t subscripts) { EmitPaddedStore(kOpLSet, symbol, subscripts); }

void CBProgram::EmitRSet(CSymbolItem* symbol, int32_t subscripts) { EmitPaddedStore(kOpRSet, symbol, subscripts); }

// Keeps the order of EmitStoreVariable: value off, variable resolved, subscripts off.
void CBProgram::EmitPaddedStore(int16_t opcode, CSymbolItem* symbol, int32_t subscripts) {
  PopDepth(1);
  CBInstruction* instruction = Emit(opcode);
  FillSymbolOperand(instruction->Operand(), symbol);
  instruction->Operand().count = static_cast<int16_t>(subscripts);
  PopDepth(subscripts);
}

void CBProgram::EmitMidStatementName(std::string_view name) {
  if (CSymbolItem* symbol = FindOrDeclareTarget(name)) EmitMidStatement(symbol);
}

void CBProgram::EmitMidStatement(CSymbolItem* symbol) {
  // All three values go before the variable is resolved, so its offset is counted from the stack
  // beneath them.
  PopDepth(3);
  FillSymbolOperand(Emit(kOpMidAssign)->Operand(), symbol);
}

void CBProgram::EmitAddressOf(std::string_view name, int32_t subscripts) {
  CSymbolItem* symbol = FindSymbol(name, false);
  if (symbol == nullptr) return Raise(25, Key(name));
  CBInstruction* instruction = Emit(kOpAddressOf);
  FillSymbolOperand(instruction->Operand(), symbol);
  instruction->Operand().count = static_cast<int16_t>(subscripts);
  // The subscripts are replaced by one result. The operand was filled before this, with the
  // subscripts still counted.
  PushDepth(1 - subscripts);
}

void CBProgram::EmitErase(std::string_view name) {
  CSymbolItem* symbol = FindSymbol(name, false);
  if (symbol == nullptr) return Raise(25, Key(name));
  // IsArray looks through a Static alias, so a procedure's Static arrays pass as well.
  if (!IsArray(symbol)) return Raise(34, symbol->GetKey());
  FillSymbolOperand(Emit(kOpErase)->Operand(), symbol);
}

// Leaves the depth alone, as the object goes into a slot that already exists. False means the
// class is unknown or has no factory, and the error has been raised.
bool CBProgram::EmitCreateObject(CSymbolItem* symbol, bool intoPrologue) {
  CClassItem* item = Storage(symbol)->classItem;
  if (item == nullptr || item->GetFactory() == nullptr) {
    Raise(26, item != nullptr ? item->GetKey() : symbol->GetKey());
    return false;
  }
  CBInstruction* instruction = intoPrologue ? EmitInPrologue(kOpNew, false) : Emit(kOpNew);
  FillSymbolOperand(instruction->Operand(), symbol);
  m_code.SetClassOf(*instruction, item);
  return true;
}

// False means that no class has this name and nothing was emitted. True also covers a class
// without a factory: the error is raised, but the temporary stays pushed and counted.
bool CBProgram::EmitSetNew(std::string_view className) {
  CClassItem* item = FindClassItemByName(className);
  if (item == nullptr) return false;
  // A temporary object slot on top of the stack that New fills.
  Variant temporary;
  temporary.SetType(kVtTypedObject, true);
  temporary.classItem = item;
  EmitPushConstant(temporary, false, false);
  if (item->GetFactory() == nullptr) {
    Raise(26, item->GetKey());
    return true;
  }
  CBInstruction* instruction = Emit(kOpNew);
  CBOperand& operand = instruction->Operand();
  operand.Clear();
  // Offset 0 is the top of the stack, where the temporary has just been pushed.
  operand.value = 0;
  operand.declaredType = kVtTypedObject;
  m_code.SetClassOf(*instruction, item);
  return true;
}

// With a class given, the name is looked up as its member and nowhere else. Without one, a
// procedure's result class comes first; if it names no known class, the variable's own class is
// tried.
CClassItem* CBProgram::GetResultClass(std::string_view name, CClassItem* item) {
  if (item != nullptr) {
    CMethodItem* member = FindClassMember(name, item);
    return member == nullptr ? nullptr : FindClassItemByName(member->GetResultClassName());
  }
  if (CFunctionItem* procedure = FindProcedure(name)) {
    if (CClassItem* result = FindClassItemByName(procedure->GetResultClassName())) return result;
  }
  CSymbolItem* symbol = Storage(FindSymbol(name, false));
  return symbol == nullptr ? nullptr : symbol->classItem;
}
