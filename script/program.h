// One compiled Kalvenstrom Basic program: the script of the application, a document, a page or a
// shape. It holds its source module, the instruction vector the compiler fills and the virtual
// machine runs, its function table and its symbol table. Programs chain to their parent (the
// program of the enclosing script level); name lookup falls back along the chain.
//
// The compiler's emitters are operations of the program being compiled; they are called by the
// parser's rule actions (one pass, no syntax tree).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/code_blocks.h"
#include "script/script_error.h"
#include "script/script_permission.h"
#include "script/compiler/script_tokens.h"
#include "script/compiler/source_module.h"
#include "script/compiler/source_places.h"

class CBConstantPool;
class CBInstruction;
class CClassItem;
class CFunctionItem;
class CFunctionTable;
class CKVScriptLevel;
class CMethodItem;
class CSymbolItem;
class CSymbolsTable;
class Variant;

class CBProgram {
 public:
  // Compile results.
  enum : int {
    kCompiled = 0,
    kCompileErrors = 1,
    kParserGaveUp = 2,
    kNoSource = 3,
    kParentFailed = -1,
  };

  CBProgram(CKVScriptLevel* owner, CBProgram* parent, uint32_t functionBuckets, uint32_t symbolBuckets);
  CBProgram(const CBProgram&) = delete;
  CBProgram& operator=(const CBProgram&) = delete;
  virtual ~CBProgram();

  // --- life cycle
  void Reset(uint32_t functionBuckets, uint32_t symbolBuckets);
  void Clear();
  uint32_t GetFunctionBuckets() const;
  uint32_t GetSymbolBuckets() const;
  int Compile(const ScriptErrorCallback& callback);
  // 0 after the run, -1 when the parent had to run and failed, -2 when not compiled, -3 when the
  // caller refused the run (scripts that arrive inside documents run only while the setting that
  // lets scripts run automatically allows it).
  int Run(ScriptPermission permission);
  // The running flag, after stopping the program when its parent no longer runs.
  bool IsRunning();
  void SetRunning(bool running) { m_running = running; }
  bool IsCompiled() const { return m_compiled; }
  void SetCompiled(bool compiled) { m_compiled = compiled; }
  // The virtual machine's loop from the current program counter.
  void Execute();
  // Calls one procedure of this program from outside the machine: the caller pushes the
  // arguments (first deepest) before and pops the result (a Function's) after.
  void CallProcedure(CFunctionItem* procedure);
  // Lets the host process what is pending; a quit request stops the program.
  void PumpMessages();

  CKVScriptLevel* OwnerLevel() const { return m_owner; }
  CBProgram* Parent() const { return m_parent; }
  // The owner moved (a drawable to another page): its program hangs under the new place's.
  void SetParent(CBProgram* parent) { m_parent = parent; }
  CBSrcModule& MainModule() { return m_mainModule; }
  // The instructions in run order once compiled (instruction i has index i).
  const CBCode& Instructions() const { return m_code; }
  // The source line and module of instruction `index`.
  int32_t LineOf(int32_t index) const { return m_places.LineAt(index); }
  CBSrcModule* ModuleOf(int32_t index) const { return m_places.ModuleAt(index); }
  // The copy of a constant that operands share (see CBConstantPool); it lives as long as the code.
  Variant* PooledConstant(const Variant& value);
  CFunctionTable* Functions() const { return m_functions.get(); }
  CSymbolsTable* Symbols() const { return m_symbols.get(); }
  // The first instruction of the statement `index` belongs to (not below 1).
  int32_t StatementStart(int32_t index) const;

  // --- names
  CSymbolItem* FindSymbol(std::string_view name, bool localOnly);
  CFunctionItem* FindProcedure(std::string_view name) const;
  CMethodItem* FindClassMember(std::string_view name, CClassItem* item) const;
  CBProgram* FindProgramOfProcedure(const CMethodItem* item);
  // Refuses (null) a name visible anywhere along the chain.
  CSymbolItem* DefineSymbol(std::string_view name, const Variant& value, bool permanent, bool constant);
  // The scanner's hook for identifiers: a literal token for a constant, else TK_IDENTIFIER.
  int ConstantToToken(std::string_view name, ScriptTokenValue& value);
  bool ResolvePath(const std::u16string& name, std::u16string& result, bool directoriesAllowed);
  // Starts an included file; the stream to read, or null (error 41 reported, reading goes on in
  // the including module after the #INCLUDE line).
  ScriptSourceStream* BeginInclude(const std::u16string& fileName);
  void RegisterBuiltins();

  // --- instruction records and depth
  CBInstruction* Emit(int16_t opcode);
  CBInstruction* EmitInPrologue(int16_t opcode, bool renumberLocals);
  void PushDepth(int32_t n);
  void PopDepth(int32_t n);
  // One instruction of a fixed opcode that consumes `pops` values.
  void EmitFixed(int16_t opcode, int32_t pops);

  // --- values and variables
  CBInstruction* EmitPushConstant(const Variant& value, bool intoPrologue, bool renumberLocals);
  void EmitPushVariable(CSymbolItem* symbol, int32_t subscripts, bool intoPrologue);
  void EmitPushName(std::string_view name, int32_t subscripts, bool declaration);
  void EmitStoreVariable(CSymbolItem* symbol, int32_t subscripts);
  void EmitStoreName(std::string_view name, int32_t subscripts);
  void EmitLSetName(std::string_view name, int32_t subscripts);
  void EmitRSetName(std::string_view name, int32_t subscripts);
  void EmitLSet(CSymbolItem* symbol, int32_t subscripts);
  void EmitRSet(CSymbolItem* symbol, int32_t subscripts);
  void EmitMidStatementName(std::string_view name);
  void EmitMidStatement(CSymbolItem* symbol);
  void EmitAddressOf(std::string_view name, int32_t subscripts);
  void EmitErase(std::string_view name);
  bool EmitCreateObject(CSymbolItem* symbol, bool intoPrologue);
  bool EmitSetNew(std::string_view className);
  CClassItem* GetResultClass(std::string_view name, CClassItem* item);

  // --- declarations
  void DeclareVariable(std::string_view name, uint8_t type, CClassItem* item, bool asNew, int32_t subscripts);
  // For the name in the name buffer.
  CSymbolItem* CreateVariable(uint8_t type, CClassItem* item, bool asNew, int32_t subscripts);
  void DefineConstant(std::string_view name, const Variant& value);
  void DeclareStatic(std::string_view name, uint8_t type, CClassItem* item, bool asNew, int32_t subscripts);
  void EmitReDim(std::string_view name, uint8_t type, CClassItem* item, bool preserve, int32_t subscripts);
  void DefineLabel(std::string_view name);
  void RemoveSymbol(std::string_view name);

  // --- procedures
  bool BeginSub(std::string_view name, int32_t parameters);
  bool BeginFunction(std::string_view name, int32_t parameters, uint8_t resultType, CClassItem* resultClass);
  void DeclareParameter(std::string_view name, const Variant& type, int32_t index, CClassItem* item);
  void EmitEndSub();
  void EmitEndFunction();
  void EmitExitSub();
  void EmitExitFunction();
  CFunctionItem* DeclareSub(std::string_view name, const std::optional<std::u16string>& library,
                            int32_t parameters, const std::optional<std::u16string>& alias);
  CFunctionItem* DeclareFunction(std::string_view name, const std::optional<std::u16string>& library,
                                 int32_t parameters, uint8_t resultType, CClassItem* resultClass,
                                 const std::optional<std::u16string>& alias);

  // --- calls and members
  void EmitCall(CMethodItem* procedure, int32_t arguments, bool asStatement);
  void EmitCallName(std::string_view name, int32_t arguments);
  void AdjustArgument(CMethodItem* procedure, int32_t index);
  void EndCallStatement(CMethodItem* procedure);
  CMethodItem* EmitMemberCall(std::string_view name, CClassItem* item, int32_t arguments);
  void RetractPendingName();
  void EmitPendingAssignment();

  // --- control flow
  void EmitGoTo(std::string_view label);
  void EmitGoSub(std::string_view label);
  void EmitIf();
  void EmitElse();
  void EmitElseIf();
  void EmitEndIf();
  void EmitFor(std::string_view counter);
  void EmitNext();
  void EmitExitFor();
  void EmitDo();
  void EmitDoCondition(int kind);  // 1 While, 2 Until
  void EmitLoop(int kind);         // 0 plain, 1 While, 2 Until
  void EmitExitDo();
  void EmitWhile();
  void EmitWhileCondition();
  void EmitWend();
  void EmitSelectCase();
  void EmitCase();
  void EmitCaseTest(bool rangeStart);
  void EmitPushSelectValue();
  void EmitCaseJump();
  void ClearCaseFlag();
  void EmitEndSelect();
  void EmitOnGoSub();
  void EmitOnGoSubTarget(std::string_view label);
  void EndOnGoSub();
  void EmitOnGoTo();
  void EmitOnGoToTarget(std::string_view label);
  void EndOnGoTo();
  void EmitOnErrorGoTo(std::string_view label);
  void EmitResume(std::optional<std::string_view> label);
  void EmitRaiseError();

  // --- files
  void EmitOpen(int32_t mode, int32_t access, int32_t lock);
  void EmitClose(int32_t files);
  void EmitFlush(int32_t files);
  void EmitSeek();
  void EmitWidth();
  void BeginFileStatement();
  void BeginConsoleStatement();
  void EndFileStatement();
  void ClearFileNumber();
  void EmitPrintItem(int16_t functionKind, bool hasValue, bool hasSeparator);
  void EmitPrintNewLine();
  void EmitWriteItem();
  void EmitInputName(std::string_view name, int32_t subscripts);
  void EmitLineInputName(std::string_view name, int32_t subscripts);
  void EmitGetName(std::string_view name, int32_t subscripts);
  void EmitPutName(std::string_view name, int32_t subscripts);

  // --- the compiler's own steps (also used by the parser)
  void BeginLocalArea();
  void EndLocalArea();
  void BeginStaticScope();
  void EndStaticScope();
  void ReportHeldError();

 private:
  friend class ScriptCompileSession;

  // Lookups and emitters on names already normalised (user names) or generated.
  CSymbolItem* FindSymbolKey(std::string_view key, bool localOnly);
  void EmitJump(int16_t opcode, std::string_view key);
  void SetLabelOperand(CBInstruction* instruction, std::string_view key);
  void ResolveHere(std::string_view key, bool programLevel);
  void DefineLabelKey(std::string_view key);
  void RemoveSymbolKey(std::string_view key);
  void StoreToKey(std::string_view key, int32_t subscripts);
  // A hidden variable of the compiler (loop limits, Select values, file numbers), declared on
  // first use in the procedure or at program level.
  CSymbolItem* FindOrCreateHidden(std::string_view key, uint8_t type);
  CSymbolItem* DeclareForStatement(std::string_view name, uint8_t type);
  // The variable a statement stores into, declared when new; null after error 9.
  CSymbolItem* FindOrDeclareTarget(std::string_view name);
  // LSet and RSet: the value pops, then the variable's subscripts.
  void EmitPaddedStore(int16_t opcode, CSymbolItem* symbol, int32_t subscripts);
  void EmitDimArray(int32_t subscripts, uint8_t elementType, CSymbolItem* symbol);
  void EmitDimFixedString(CSymbolItem* symbol);
  void EmitProcedureReturn();
  void SetPendingName(std::string_view name, CClassItem* item, int32_t count);
  // A name that is neither variable nor procedure, with `count` subscripts or arguments pushed:
  // the error `code` is held back in case an assignment makes the name its target.
  void HoldUnknownName(std::string_view key, int32_t count, int32_t code, std::optional<std::string_view> text);
  bool BeginProcedure(std::string_view name, int32_t parameters, uint8_t resultType,
                      CClassItem* resultClass, const char* what);
  CFunctionItem* DeclareProcedure(std::string_view name, const std::optional<std::u16string>& library,
                                  int32_t parameters, uint8_t resultType, CClassItem* resultClass,
                                  const std::optional<std::u16string>& alias);
  void EmitFileItem(int16_t opcode, std::string_view name, int32_t subscripts, bool lineInput);
  int CompileSource(const ScriptErrorCallback& callback);
  void LayOutInstructions();
  // Drops the instructions with their source places and constants; the instructions' blocks stay
  // for a compile about to begin.
  void DropCode(bool keepBlocks = false);
  void DropIncludeModules();

  CKVScriptLevel* m_owner;
  CBProgram* m_parent;
  CBSrcModule m_mainModule;
  std::vector<std::unique_ptr<CBSrcModule>> m_includeModules;
  bool m_running = false;
  bool m_compiled = false;
  CBCode m_code;
  SourcePlaces m_places;
  std::unique_ptr<CBConstantPool> m_constants;
  // The instructions are prepared for a run (PrepareRun) on the first run after compiling, with or
  // without the inline forms as the handler table allowed then.
  bool m_prepared = false;
  bool m_preparedInline = false;
  std::unique_ptr<CFunctionTable> m_functions;
  std::unique_ptr<CSymbolsTable> m_symbols;
};

// Asks the programs of the active-program stack, most recent first, to resolve a file name.
bool ResolveScriptFilePath(const std::u16string& name, std::u16string& result, bool directoriesAllowed);
// True when the program is the parent of an active program that is not itself active before it.
bool IsParentOfActiveProgram(const CBProgram* program);

// Sets a declared procedure's parameter type (Declare and Event statements); error 69 when a
// redeclaration gives another type.
void SetDeclaredArgType(CMethodItem* procedure, const Variant& type, int32_t index);
// Ends an included module: reading resumes in the including module after the #INCLUDE line.
// The stream to read, or null after the main module.
ScriptSourceStream* EndInclude();
