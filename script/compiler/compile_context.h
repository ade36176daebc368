// Everything the compiler keeps once per process while it compiles: the tables of the procedure
// being compiled and of forward references, the literal pools, the scanner's and the parser's
// state and the code generator's bookkeeping. One compile runs at a time; tests reset it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "script/compiler/literal_pools.h"
#include "script/script_names.h"
#include "script/compiler/script_tokens.h"
#include "script/compiler/source_places.h"
#include "script/compiler/symbol_table.h"

class CBInstruction;
class CBProgram;
class CBSrcModule;
class CClassItem;
class CFunctionItem;
class CMethodItem;
struct ScriptSourceStream;

// The name a designator compiled as a value, which an assignment turns into its target.
struct PendingName {
  std::string name;
  CClassItem* classItem = nullptr;  // set for a member of an object
  int32_t count = 0;                // subscripts, or the setter's argument count
  bool set = false;
  bool retracting = false;
};

enum class ScanState { kInitial, kComment, kString, kMemberName, kFileList, kCondition, kSkip };

struct ScannerState {
  ScriptSourceStream* input = nullptr;
  ScanState state = ScanState::kInitial;
  bool beginningOfLine = true;
  std::string tokenText;        // the last token as written, for the messages that name it
  std::string unclosedString;   // the start of a string the text ended inside, as written
};

struct ParameterNode {
  std::string name;
  Variant type;  // declared type (+14 for ByRef), class and default value
};

struct CallContext {
  CMethodItem* item = nullptr;
  int32_t argumentIndex = 0;
};

// The class of the value a designator has reached so far.
struct ClassContext {
  CClassItem* classItem = nullptr;
};

struct ParserState {
  bool abort = false;
  bool includePending = false;
  std::u16string includeName;
  bool inDeclaration = false;
  std::vector<ParameterNode> parameters;
  std::vector<CallContext> calls;
  std::vector<ClassContext> classes;
  CMethodItem* lastCallItem = nullptr;
  int32_t nesting = 0;  // bounds the depth of nested constructs like the parser stack did
};

// A segment of emitted code: the positions of its instructions in the program's code (see
// CBCode), kept as runs of consecutive positions, since a segment mostly grows by the instruction
// emitted last.
class InstructionList {
 public:
  void Append(int32_t position);
  void AppendAll(const InstructionList& other);
  // Forgets the last position (its instruction stays in the code, in no segment).
  void RemoveLast();
  bool IsEmpty() const { return m_runs.empty(); }
  int32_t LastPosition() const { return m_runs.back().first + m_runs.back().count - 1; }
  // Calls visit(first, count) for each run of consecutive positions, in order.
  template <typename Visit>
  void ForEachRun(Visit visit) const {
    for (const Run& run : m_runs) visit(run.first, run.count);
  }
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const Run& run : m_runs) {
      for (int32_t position = run.first; position < run.first + run.count; ++position) visit(position);
    }
  }
  // Empty, with the memory given back.
  void Clear() { std::vector<Run>().swap(m_runs); }

 private:
  struct Run {
    int32_t first;
    int32_t count;
  };
  std::vector<Run> m_runs;
};

class ScriptCompileContext {
 public:
  ScriptCompileContext();
  ~ScriptCompileContext();
  // Back to the state before any compile (tests use it between cases).
  void Reset();
  // The per-compile part of Reset: tables, counters, pending name, segments.
  void BeginCompile(CBProgram* program);

  CSymbolsTable localSymbols{64};
  CBUndefRefTable programUndefRefs{32};
  CBUndefRefTable procedureUndefRefs{32};
  StringVector namePool;
  CStringVector textPool;
  ScannerState scanner;
  ParserState parser;

  CBProgram* program = nullptr;  // being compiled
  CFunctionItem* procedure = nullptr;
  bool procedureWasDeclared = false;  // its parameter types must match the declaration
  bool inProcedure = false;
  bool inLocalArea = false;  // a procedure body is open (also during a Static scope)
  int32_t depth = 0;
  int32_t statementBaseDepth = 0;  // depth when the current statement began (procedure bodies)
  int32_t prologueGrowth = 0;      // net values the current procedure's prologue pushes
  int32_t statementNumber = 1;
  char nameBuffer[kScriptNameBufferSize] = {};
  PendingName pending;
  int32_t ifCounter = 0;
  int32_t forDepth = 0;
  int32_t doDepth = 0;
  int32_t whileDepth = 0;
  int32_t selectDepth = 0;
  int32_t staticCounter = 0;
  int32_t fileCounter = 0;
  CSymbolItem* selectVariable = nullptr;
  bool caseFlag = false;
  CSymbolItem* fileNumberVariable = nullptr;
  CBSrcModule* currentModule = nullptr;
  CBSrcModule* lastModule = nullptr;
  int32_t currentLine = 1;
  int32_t includeDepth = 0;

  // A Static declaration inside a procedure switches to the program level for a while.
  struct StaticScope {
    bool active = false;
    bool savedInProcedure = false;
    int32_t savedDepth = 0;
  } staticScope;

  // Instructions are emitted into the program's code and collected in segments, which are laid
  // out when the compile ends: the program's entry, its declarations, its top-level code with
  // the finished procedures, and the open procedure's declarations and body.
  InstructionList programPrologue;
  InstructionList mainCode;
  InstructionList procedurePrologue;
  InstructionList procedureBody;
  std::vector<std::pair<CFunctionItem*, CBInstruction*>> entries;
  // The source line, module and statement of each emitted instruction.
  EmittedPlaces emittedPlaces;
  // For each instruction of the open procedure's body, in order: the net growth of the
  // procedure's prologue when it was emitted.
  std::vector<int32_t> procedureBodyGrowth;

  // Where emitted code goes: the open procedure's body or the top level.
  InstructionList& CurrentCode() { return inLocalArea ? procedureBody : mainCode; }
  // Appends the open procedure's declarations and body to the top-level code and leaves the
  // procedure's local area.
  void CloseProcedureCode();
};

ScriptCompileContext& GetScriptCompileContext();
