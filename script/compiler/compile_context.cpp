#include "script/compiler/compile_context.h"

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
  programPrologue.Clear();
  mainCode.Clear();
  procedurePrologue.Clear();
  procedureBody.Clear();
  entries.clear();
  emittedPlaces.Clear();
  procedureBodyGrowth.clear();
}

void ScriptCompileContext::CloseProcedureCode() {
  mainCode.AppendAll(procedurePrologue);
  mainCode.AppendAll(procedureBody);
  procedurePrologue.Clear();
  procedureBody.Clear();
  procedureBodyGrowth.clear();
  inLocalArea = false;
}

void InstructionList::Append(int32_t position) {
  if (!m_runs.empty() && LastPosition() + 1 == position) {
    ++m_runs.back().count;
  } else {
    m_runs.push_back({position, 1});
  }
}

void InstructionList::AppendAll(const InstructionList& other) {
  other.ForEach([this](int32_t position) { Append(position); });
}

void InstructionList::RemoveLast() {
  if (m_runs.empty()) return;
  if (--m_runs.back().count == 0) m_runs.pop_back();
}

void ScriptCompileContext::Reset() {
  BeginCompile(nullptr);
  namePool.Empty();
  staticCounter = 0;
  currentModule = nullptr;
  lastModule = nullptr;
}
