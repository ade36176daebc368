/*
 * Holds the state a compile shares between its steps and puts it back to the start. BeginCompile
 * clears what belongs to one compile but leaves staticCounter and the module pointers; Reset
 * clears those too. CloseProcedureCode joins a finished procedure to the main code.
 */
#include "script/compile_context.h"

#include "script/instruction.h"

ScriptCompileContext::ScriptCompileContext() = default;

ScriptCompileContext::~ScriptCompileContext() = default;

void ScriptCompileContext::BeginCompile(CBProgram* compiled) {
  localSymbols.DeleteAll();
  programUndefRefs.DeleteAll();
  procedureUndefRefs.DeleteAll();
  namePool.Rewind();
  textPool.Empty();
  scanner = ScannerState();
  parser = ParserState();
  program = compiled;
  procedure = nullptr;
  procedureWasDeclared = false;
  inProcedure = false;
  inLocalArea = false;
  depth = 0;
  statementBaseDepth = 0;
  prologueGrowth = 0;
  statementNumber = 1;
  nameBuffer[0] = '\0';
  pending = PendingName();
  ifCounter = forDepth = doDepth = whileDepth = selectDepth = fileCounter = 0;
  selectVariable = nullptr;
  caseFlag = false;
  fileNumberVariable = nullptr;
  currentLine = 1;
  includeDepth = 0;
  staticScope = StaticScope();
  programPrologue.clear();
  mainCode.clear();
  procedurePrologue.clear();
  procedureBody.clear();
  entries.clear();
}

void ScriptCompileContext::CloseProcedureCode() {
  // The prologue goes in front of the body, which relies on the slots the prologue has pushed.
  // Both lists are then emptied for the next procedure.
  for (auto& instruction : procedurePrologue) mainCode.push_back(std::move(instruction));
  for (auto& instruction : procedureBody) mainCode.push_back(std::move(instruction));
  procedurePrologue.clear();
  procedureBody.clear();
  inLocalArea = false;
}

void ScriptCompileContext::Reset() {
  BeginCompile(nullptr);
  namePool.Empty();
  staticCounter = 0;
  currentModule = nullptr;
  lastModule = nullptr;
}
