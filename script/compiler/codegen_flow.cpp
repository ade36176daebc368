// Jumps, labels resolved in place and the layout of every control structure.
#include "script/compiler/codegen_support.h"
#include "script/instruction.h"
#include "script/program.h"
#include "script/compiler/symbol_table.h"

using namespace codegen;

void CBProgram::SetLabelOperand(CBInstruction* instruction, std::string_view key) {
  ScriptCompileContext& context = Context();
  CBOperand& operand = instruction->Operand();
  CSymbolItem* label = FindSymbolKey(key, true);
  if (label != nullptr && label->Kind() == kSymLabel) {
    operand.SetLabel(label->labelInstruction);
    return;
  }
  operand.SetPendingLabel(key);
  (context.inProcedure ? context.procedureUndefRefs : context.programUndefRefs)
      .AddItem(std::make_unique<CBUndefRef>(key, &operand, context.currentLine));
}

void CBProgram::EmitJump(int16_t opcode, std::string_view key) { SetLabelOperand(Emit(opcode), key); }

void CBProgram::ResolveHere(std::string_view key, bool programLevel) {
  ScriptCompileContext& context = Context();
  CBUndefRefTable& table =
      (programLevel || !context.inProcedure) ? context.programUndefRefs : context.procedureUndefRefs;
  table.ResolveReferences(key, LastInstruction());
}

void CBProgram::EmitGoTo(std::string_view label) { EmitJump(kOpGoTo, Key(label)); }

void CBProgram::EmitGoSub(std::string_view label) { EmitJump(kOpGoSub, Key(label)); }

void CBProgram::EmitOnErrorGoTo(std::string_view label) { EmitJump(kOpOnErrorGoTo, Key(label)); }

void CBProgram::EmitResume(std::optional<std::string_view> label) {
  if (label) {
    EmitJump(kOpResume, Key(*label));
  } else {
    Emit(kOpResume);
  }
}

void CBProgram::EmitRaiseError() { EmitFixed(kOpRaiseError, 1); }

// ---------------------------------------------------------------- If

void CBProgram::EmitIf() {
  const int32_t n = ++Context().ifCounter;
  EmitJump(kOpJumpIfFalse, Generated("4else%d", n));
  PopDepth(1);
}

void CBProgram::EmitElse() {
  const int32_t n = Context().ifCounter;
  CBInstruction* jump = Emit(kOpGoTo);
  Emit(kOpLabel);
  ResolveHere(Generated("4else%d", n), false);
  SetLabelOperand(jump, Generated("4endif%d", n));
}

void CBProgram::EmitElseIf() {
  EmitElse();
  --Context().ifCounter;
}

void CBProgram::EmitEndIf() {
  ScriptCompileContext& context = Context();
  const int32_t n = context.ifCounter;
  Emit(kOpLabel);
  ResolveHere(Generated("4else%d", n), false);
  --context.ifCounter;
  ResolveHere(Generated("4endif%d", n), false);
}

// ---------------------------------------------------------------- For

void CBProgram::EmitFor(std::string_view counterName) {
  ScriptCompileContext& context = Context();
  const int32_t d = ++context.forDepth;
  CSymbolItem* counter = FindSymbol(counterName, false);
  CSymbolItem* step = FindOrCreateHidden(Generated("4for%d_step", d), kVtEmpty);
  CSymbolItem* limit = FindOrCreateHidden(Generated("4for%d_to", d), kVtEmpty);
  if (counter == nullptr || step == nullptr || limit == nullptr) return;
  EmitStoreVariable(step, 0);
  EmitStoreVariable(limit, 0);
  EmitJump(kOpGoTo, Generated("4for%d_test", d));
  EmitPushVariable(counter, 0, false);
  DefineLabelKey(Generated("4for%d_next", d));
  EmitPushVariable(step, 0, false);
  EmitFixed(kOpAdd, 1);
  EmitStoreVariable(counter, 0);
  EmitPushVariable(limit, 0, false);
  DefineLabelKey(Generated("4for%d_test", d));
  EmitPushVariable(counter, 0, false);
  EmitPushVariable(step, 0, false);
  EmitJump(kOpForTest, Generated("4for%d_endfor", d));
  PopDepth(3);
}

void CBProgram::EmitNext() {
  ScriptCompileContext& context = Context();
  if (context.forDepth == 0) return Raise(29, "Next");
  const int32_t d = context.forDepth;
  EmitJump(kOpGoTo, Generated("4for%d_next", d));
  Emit(kOpLabel);
  ResolveHere(Generated("4for%d_endfor", d), false);
  RemoveSymbolKey(Generated("4for%d_next", d));
  RemoveSymbolKey(Generated("4for%d_test", d));
  --context.forDepth;
}

void CBProgram::EmitExitFor() {
  const int32_t d = Context().forDepth;
  if (d == 0) return Raise(29, "Exit For");
  EmitJump(kOpGoTo, Generated("4for%d_endfor", d));
}

// ---------------------------------------------------------------- Do and While

void CBProgram::EmitDo() {
  const int32_t d = ++Context().doDepth;
  Emit(kOpLabel);
  DefineLabelKey(Generated("4do%d_begin", d));
}

void CBProgram::EmitDoCondition(int kind) {
  EmitJump(kind == 1 ? kOpJumpIfFalse : kOpJumpIfTrue, Generated("4do%d_end", Context().doDepth));
  PopDepth(1);
}

void CBProgram::EmitLoop(int kind) {
  ScriptCompileContext& context = Context();
  const int32_t d = context.doDepth;
  if (d == 0) return Raise(30, "Loop");
  const std::string begin = Generated("4do%d_begin", d);
  if (kind == 1) {
    EmitJump(kOpJumpIfTrue, begin);
    PopDepth(1);
  } else if (kind == 2) {
    EmitJump(kOpJumpIfFalse, begin);
    PopDepth(1);
  } else {
    EmitJump(kOpGoTo, begin);
  }
  Emit(kOpLabel);
  RemoveSymbolKey(begin);
  ResolveHere(Generated("4do%d_end", d), false);
  --context.doDepth;
}

void CBProgram::EmitExitDo() {
  const int32_t d = Context().doDepth;
  if (d == 0) return Raise(30, "Exit Do");
  EmitJump(kOpGoTo, Generated("4do%d_end", d));
}

void CBProgram::EmitWhile() {
  const int32_t d = ++Context().whileDepth;
  Emit(kOpLabel);
  DefineLabelKey(Generated("4while%d_begin", d));
}

void CBProgram::EmitWhileCondition() {
  EmitJump(kOpJumpIfFalse, Generated("4while%d_end", Context().whileDepth));
  PopDepth(1);
}

void CBProgram::EmitWend() {
  ScriptCompileContext& context = Context();
  const int32_t d = context.whileDepth;
  if (d == 0) return Raise(31, "Wend");
  const std::string begin = Generated("4while%d_begin", d);
  EmitJump(kOpGoTo, begin);
  Emit(kOpLabel);
  RemoveSymbolKey(begin);
  ResolveHere(Generated("4while%d_end", d), false);
  --context.whileDepth;
}

// ---------------------------------------------------------------- Select Case

void CBProgram::EmitSelectCase() {
  ScriptCompileContext& context = Context();
  const int32_t d = ++context.selectDepth;
  const std::string variable = Generated("4selectcase%d", d);
  StoreToKey(variable, 0);
  context.selectVariable = FindSymbolKey(variable, true);
  context.caseFlag = false;
  EmitJump(kOpGoTo, Generated("4begincases%d", d));
  // An error in the tested expression resumed at the next statement skips the whole block.
  ++context.statementNumber;
  EmitJump(kOpGoTo, Generated("4selectend%d", d));
  Emit(kOpLabel);
  ResolveHere(Generated("4begincases%d", d), false);
}

void CBProgram::EmitCase() {
  ScriptCompileContext& context = Context();
  const int32_t d = context.selectDepth;
  EmitJump(kOpGoTo, Generated("4selectend%d", d));
  Emit(kOpLabel);
  ResolveHere(Generated("4case%d", d), false);
  context.caseFlag = false;
}

void CBProgram::EmitCaseTest(bool rangeStart) {
  ScriptCompileContext& context = Context();
  EmitPushSelectValue();
  if (rangeStart) {
    EmitFixed(kOpLessEqual, 1);  // lower bound <= value
  } else {
    if (context.caseFlag) {
      EmitFixed(kOpGreaterEqual, 1);  // upper bound >= value
      EmitFixed(kOpAnd, 1);
    } else {
      EmitFixed(kOpEqual, 1);
    }
    EmitFixed(kOpOr, 1);  // into the clause's accumulated test
  }
  context.caseFlag = rangeStart;
}

void CBProgram::EmitPushSelectValue() {
  ScriptCompileContext& context = Context();
  if (context.selectVariable != nullptr) {
    EmitPushVariable(context.selectVariable, 0, false);
  } else {
    EmitPushConstant(Variant(), false, false);
  }
}

void CBProgram::EmitCaseJump() {
  ScriptCompileContext& context = Context();
  context.caseFlag = false;
  EmitJump(kOpJumpIfFalse, Generated("4case%d", context.selectDepth));
  PopDepth(1);
  ++context.statementNumber;
}

void CBProgram::ClearCaseFlag() { Context().caseFlag = false; }

void CBProgram::EmitEndSelect() {
  ScriptCompileContext& context = Context();
  Emit(kOpLabel);
  ResolveHere(Generated("4selectend%d", context.selectDepth), false);
  --context.selectDepth;
  context.selectVariable =
      context.selectDepth > 0 ? FindSymbolKey(Generated("4selectcase%d", context.selectDepth), true) : nullptr;
}

// ---------------------------------------------------------------- On ... GoSub / GoTo

void CBProgram::EmitOnGoSub() { EmitFixed(kOpOnGoSub, 1); }

void CBProgram::EmitOnGoSubTarget(std::string_view label) {
  EmitJump(kOpGoTo, "4end_ongosub");
  EmitGoSub(label);
}

void CBProgram::EndOnGoSub() {
  Emit(kOpLabel);
  ResolveHere("4end_ongosub", false);
}

void CBProgram::EmitOnGoTo() {
  EmitFixed(kOpOnGoTo, 1);
  EmitJump(kOpGoTo, "4end_ongoto");
}

void CBProgram::EmitOnGoToTarget(std::string_view label) { EmitGoTo(label); }

void CBProgram::EndOnGoTo() {
  Emit(kOpLabel);
  ResolveHere("4end_ongoto", false);
}
