// File and console statements. A statement with a file number keeps it in a hidden Integer
// variable while its items are compiled; every item instruction pushes it last.
#include "script/compiler/codegen_support.h"
#include "script/instruction.h"
#include "script/program.h"
#include "script/compiler/symbol_table.h"

using namespace codegen;

namespace {

// Mode 3 refuses access 2 and 3, mode 4 refuses 1 and 3, and mode 1 refuses 1. Other pairs pass.
bool BadFileMode(int32_t mode, int32_t access) {
  return (mode == 1 && access == 1) || (mode == 3 && (access == 2 || access == 3)) ||
         (mode == 4 && (access == 1 || access == 3));
}

}  // namespace

void CBProgram::EmitOpen(int32_t mode, int32_t access, int32_t lock) {
  if (mode == 0) mode = 5;
  // The defaults fit the check below: mode 3 gets access 1, mode 4 gets 2 and the others get 3.
  if (access == 0) access = mode == 3 ? 1 : (mode == 4 ? 2 : 3);
  if (BadFileMode(mode, access)) return Raise(54, std::nullopt);
  if (lock == 0) lock = 1;
  EmitPushConstant(Variant::FromLong(mode), false, false);
  EmitPushConstant(Variant::FromLong(access), false, false);
  EmitPushConstant(Variant::FromLong(lock), false, false);
  // Three of the six values are the constants pushed above; the caller must have pushed the other
  // three.
  EmitFixed(kOpOpen, 6);
}

// The number of files travels in the operand, as that many file numbers are on the stack. With 0
// nothing is popped.
void CBProgram::EmitClose(int32_t files) {
  Emit(kOpClose)->Operand().SetConstant(PooledConstant(Variant::FromLong(files)));
  PopDepth(files);
}

void CBProgram::EmitFlush(int32_t files) {
  Emit(kOpFlush)->Operand().SetConstant(PooledConstant(Variant::FromLong(files)));
  PopDepth(files);
}

void CBProgram::EmitSeek() { EmitFixed(kOpSeek, 2); }

void CBProgram::EmitWidth() { EmitFixed(kOpWidth, 2); }

// Expects the file number on top of the stack and moves it into the hidden variable. The counter
// gives each open statement its own, so a statement begun inside another uses "4INOUTfnum2" and
// leaves "4INOUTfnum1" alone.
void CBProgram::BeginFileStatement() {
  ScriptCompileContext& context = Context();
  CSymbolItem* number = FindOrCreateHidden(Generated("4INOUTfnum%d", ++context.fileCounter), kVtInteger);
  EmitStoreVariable(number, 0);
  context.fileNumberVariable = number;
}

void CBProgram::BeginConsoleStatement() {
  ScriptCompileContext& context = Context();
  EmitPushConstant(Variant::FromInteger(0), false, false);  // standard input and output
  // Console statements share the variable numbered 0 and do not raise the counter.
  CSymbolItem* number = FindOrCreateHidden(Generated("4INOUTfnum%d", 0), kVtInteger);
  EmitStoreVariable(number, 0);
  context.fileNumberVariable = number;
}

void CBProgram::EndFileStatement() {
  ScriptCompileContext& context = Context();
  if (context.fileCounter > 0) --context.fileCounter;
  context.fileNumberVariable = nullptr;
}

void CBProgram::ClearFileNumber() { Context().fileNumberVariable = nullptr; }

namespace {

// Adds one value to the stack, which the item instruction has to take off. Without a current
// variable the number is 0, the console.
void PushFileNumber(CBProgram& program) {
  ScriptCompileContext& context = Context();
  if (context.fileNumberVariable != nullptr) {
    program.EmitPushVariable(context.fileNumberVariable, 0, false);
  } else {
    program.EmitPushConstant(Variant::FromInteger(0), false, false);
  }
}

}  // namespace

void CBProgram::EmitPrintItem(int16_t functionKind, bool hasValue, bool hasSeparator) {
  PushFileNumber(*this);
  CBOperand& operand = Emit(kOpPrintItem)->Operand();
  // The kind shares this field with the flags 4 and 8, so it must leave those bits clear. Kind 1
  // with a value and a separator gives 1 + 4 + 8 = 13, and the line below then pops four values.
  operand.count = static_cast<int16_t>(functionKind | (hasValue ? 4 : 0) | (hasSeparator ? 8 : 0));
  PopDepth(1 + (functionKind != 0 ? 1 : 0) + (hasValue ? 1 : 0) + (hasSeparator ? 1 : 0));
}

void CBProgram::EmitPrintNewLine() {
  PushFileNumber(*this);
  EmitFixed(kOpPrintNewLine, 1);
  // The new line ends the statement, so no item may follow it without a new Begin call.
  EndFileStatement();
}

void CBProgram::EmitWriteItem() {
  PushFileNumber(*this);
  // The file number just pushed and two values the caller has left on the stack.
  EmitFixed(kOpWriteItem, 3);
}

void CBProgram::EmitFileItem(int16_t opcode, std::string_view name, int32_t subscripts, bool lineInput) {
  CSymbolItem* symbol = FindSymbol(name, false);
  if (symbol == nullptr) {
    if (subscripts > 0) return Raise(9, std::nullopt);
    // A name not seen before is declared by reading into it, as a String for Line Input. An array
    // has to be declared first, hence the error above.
    symbol = DeclareForStatement(name, lineInput ? kVtString : kVtEmpty);
    if (symbol == nullptr) return;
  }
  if (opcode == kOpGet || opcode == kOpPut) {
    // The variable is resolved with the file and record numbers still on the stack; both go.
    CBInstruction* instruction = Emit(opcode);
    FillSymbolOperand(instruction->Operand(), symbol);
    instruction->Operand().count = static_cast<int16_t>(subscripts);
    // The two numbers and the subscripts go together: with one subscript, three values.
    PopDepth(2 + subscripts);
    return;
  }
  // Input and Line Input pop the file number before they resolve the variable.
  PushFileNumber(*this);
  // Takes back the shift that pushing the file number gave the locals' offsets, so the operand
  // counts just the subscripts above the variable.
  PopDepth(1);
  CBInstruction* instruction = Emit(opcode);
  FillSymbolOperand(instruction->Operand(), symbol);
  instruction->Operand().count = static_cast<int16_t>(subscripts);
  PopDepth(subscripts);
}

void CBProgram::EmitInputName(std::string_view name, int32_t subscripts) {
  EmitFileItem(kOpInput, name, subscripts, false);
}

void CBProgram::EmitLineInputName(std::string_view name, int32_t subscripts) {
  EmitFileItem(kOpLineInput, name, subscripts, true);
}

void CBProgram::EmitGetName(std::string_view name, int32_t subscripts) {
  EmitFileItem(kOpGet, name, subscripts, false);
}

void CBProgram::EmitPutName(std::string_view name, int32_t subscripts) {
  EmitFileItem(kOpPut, name, subscripts, false);
}
