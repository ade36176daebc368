/*
 * Compiles the source of one script program into instructions, runs it after its parent, and
 * resolves names, files and includes along the chain of parents. Compile wraps CompileSource,
 * which parses the main module, lays the emitted instructions out in run order, and keeps the code
 * only when no error was listed. The compile context, the error object and the machine are reached
 * through global accessors and shared by the programs, so a parent must finish compiling or
 * starting before its child begins. While parsing, BeginInclude and EndInclude switch the module
 * being read, and the name lookups serve both the scanner and the emitters.
 */
#include "script/program.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "platform/text_encoding.h"
#include "script/class_registry.h"
#include "script/compiler/compile_context.h"
#include "script/constant_pool.h"
#include "script/function_table.h"
#include "script/instruction.h"
#include "script/builtins/script_files.h"
#include "script/script_level.h"
#include "script/vm/script_machine.h"
#include "script/script_names.h"
#include "script/compiler/script_parser.h"
#include "script/compiler/script_scanner.h"
#include "script/compiler/symbol_table.h"
#include "script/vm/value_stack.h"

namespace {

// Include files nest at most this deep; a file that includes itself (directly or not) is refused.
constexpr int32_t kMaxIncludeDepth = 32;

// Reading goes on in `module` on the line after its #INCLUDE line.
ScriptSourceStream* ResumeAfterInclude(CBSrcModule* module) {
  GetScriptCompileContext().currentLine = module->savedLine + 1;
  ScriptSourceStream* stream = module->Open();
  if (stream != nullptr) module->SkipToSavedLine();
  return stream;
}

// Where each emitted instruction goes in run order, as spans of consecutive positions that keep
// their order: the code's segments mostly grow by the instruction emitted last.
class RunOrder {
 public:
  // The `count` positions from `first` come next in run order. Spans that continue the last one
  // join it: a program whose order is already its run order has one span, and stays in place.
  void Append(int32_t first, int32_t count) {
    // Append(0, 1) and Append(1, 4) give one span of five positions; Append(8, 2) then starts a
    // second span, whose index is 5.
    if (!m_spans.empty() && m_spans.back().first + m_spans.back().count == first) {
      m_spans.back().count += count;
    } else {
      m_spans.push_back({first, count, m_next});
    }
    m_next += count;
  }
  // The spans appended, as (first position, count) in run order (before Complete).
  std::vector<std::pair<int32_t, int32_t>> Spans() const {
    // Must be called before Complete, which sorts the spans by position and adds those that are
    // not part of the run.
    std::vector<std::pair<int32_t, int32_t>> spans;
    spans.reserve(m_spans.size());
    for (const Span& span : m_spans) spans.emplace_back(span.first, span.count);
    return spans;
  }
  // Gives the positions below `emitted` that were not appended the indexes after them, in
  // order, and readies IndexOf.
  void Complete(int32_t emitted) {
    // Each span got its index when it was appended, so sorting by position loses nothing and lets
    // one sweep find the gaps.
    std::sort(m_spans.begin(), m_spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
    std::vector<Span> gaps;
    int32_t covered = 0;
    for (const Span& span : m_spans) {
      if (span.first > covered) gaps.push_back({covered, span.first - covered, 0});
      covered = std::max(covered, span.first + span.count);
    }
    if (emitted > covered) gaps.push_back({covered, emitted - covered, 0});
    // With spans 0-4 and 8-9 appended and 12 emitted, seven indexes are taken: the gap 5-7 gets 7
    // to 9 and the gap 10-11 gets 10 and 11.
    for (Span& gap : gaps) {
      gap.index = m_next;
      m_next += gap.count;
    }
    m_spans.insert(m_spans.end(), gaps.begin(), gaps.end());
    // The gaps were added at the end; IndexOf's binary search needs the whole list in position
    // order again.
    std::sort(m_spans.begin(), m_spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
  }
  // The run-order index of a position (after Complete).
  int32_t IndexOf(int32_t position) const {
    // Finds the first span that starts after the position, so the one before it holds the
    // position. After Complete the spans cover everything from 0 without holes, so that earlier
    // span exists for any emitted position. With spans 0-4 at index 0 and 8-9 at index 5, position
    // 9 gives 5 + 1 = 6.
    const auto after = std::upper_bound(m_spans.begin(), m_spans.end(), position,
                                        [](int32_t wanted, const Span& span) { return wanted < span.first; });
    const Span& span = *(after - 1);
    return span.index + (position - span.first);
  }

 private:
  struct Span {
    int32_t first;
    int32_t count;
    // Run-order index of the span's first position; the others follow by their distance from it.
    int32_t index;
  };
  std::vector<Span> m_spans;
  // The next free index, which is also the number of positions given one so far.
  int32_t m_next = 0;
};

// Errors keep pointers to modules; a module that goes away leaves its errors without one.
void DetachErrors(const CBSrcModule* module) {
  for (const auto& item : GetScriptError().Errors()) {
    if (item->module == module) item->module = nullptr;
  }
}

}  // namespace

// The constant pool is made before the body runs, so DropCode and PooledConstant can use it
// without a null test; the two tables come from Reset.
CBProgram::CBProgram(CKVScriptLevel* owner, CBProgram* parent, uint32_t functionBuckets,
                     uint32_t symbolBuckets)
    : m_owner(owner), m_parent(parent), m_mainModule(this), m_constants(std::make_unique<CBConstantPool>()) {
  Reset(functionBuckets, symbolBuckets);
}

CBProgram::~CBProgram() {
  Clear();
  // Clear has detached the errors of the include modules, but the main module is a member that
  // dies after this body, so its errors are detached here.
  DetachErrors(&m_mainModule);
  ScriptCompileContext& context = GetScriptCompileContext();
  // The context outlives the program and must not keep a pointer to it.
  if (context.program == this) context.program = nullptr;
}

// Empties a table when its bucket count already fits and replaces it otherwise. Only the low 16
// bits of the request are compared: 65637 matches a table of 101 buckets. Old instructions stay
// until CompileSource or Clear drops them; with m_compiled false, Run answers -2 meanwhile.
void CBProgram::Reset(uint32_t functionBuckets, uint32_t symbolBuckets) {
  m_running = false;
  m_prepared = false;
  CloseAllScriptFiles();
  m_compiled = false;
  if (m_functions && m_functions->GetBucketCount() == static_cast<uint16_t>(functionBuckets & 0xFFFF)) {
    m_functions->DeleteAll();
  } else {
    m_functions = std::make_unique<CFunctionTable>(functionBuckets);
  }
  if (m_symbols && m_symbols->GetBucketCount() == static_cast<uint16_t>(symbolBuckets & 0xFFFF)) {
    m_symbols->DeleteAll();
  } else {
    m_symbols = std::make_unique<CSymbolsTable>(symbolBuckets);
  }
  // Comes last because both branches above leave the tables empty.
  RegisterBuiltins();
}

// Goes further than Reset: the tables themselves are released, so the lookups test them for null,
// and the program needs a Reset before it can hold names again.
void CBProgram::Clear() {
  m_running = false;
  m_compiled = false;
  CloseAllScriptFiles();
  DropCode();
  DropIncludeModules();
  m_mainModule.Close();
  m_mainModule.SetText(nullptr, 0);
  m_functions.reset();
  m_symbols.reset();
}

// 1 here and 2 for the symbols are the answers while no table exists, as after Clear.
uint32_t CBProgram::GetFunctionBuckets() const { return m_functions ? m_functions->GetBucketCount() : 1; }

uint32_t CBProgram::GetSymbolBuckets() const { return m_symbols ? m_symbols->GetBucketCount() : 2; }

void CBProgram::DropCode(bool keepBlocks) {
  m_prepared = false;
  if (keepBlocks) {
    m_code.Empty();
  } else {
    m_code.Clear();
  }
  // Operands share the pooled constants, so the instructions go first and the pool last. The
  // places are looked up by instruction index and mean nothing without the code.
  m_places.Clear();
  m_constants->Clear();
}

Variant* CBProgram::PooledConstant(const Variant& value) { return m_constants->Pooled(value); }

void CBProgram::DropIncludeModules() {
  // Errors are detached while the modules still exist. The main module's nextModule pointed into
  // the list just cleared, so it is reset as well.
  for (const auto& module : m_includeModules) DetachErrors(module.get());
  m_includeModules.clear();
  m_mainModule.nextModule = nullptr;
}

// Walks back to the nearest instruction flagged as a statement start: with flags on 1 and 4, index
// 6 gives 4. Index 0 is the entry instruction, so the walk ends at 1 even without a flag.
int32_t CBProgram::StatementStart(int32_t index) const {
  while (index > 1 && !m_code[index].startsStatement) --index;
  return index;
}

// ---------------------------------------------------------------- compile and run

int CBProgram::Compile(const ScriptErrorCallback& callback) {
  // The parent comes first because names are looked up in its tables and both compiles use the
  // same context. If it fails, this program's own code and flags stay as they were. A parent
  // without source counts as compiled.
  if (m_parent != nullptr && !m_parent->IsCompiled()) {
    m_parent->Compile(callback);
    if (!m_parent->IsCompiled()) return kParentFailed;
  }
  ScriptCompileContext& context = GetScriptCompileContext();
  CBError& errors = GetScriptError();
  int result = kCompileErrors;
  try {
    result = CompileSource(callback);
  } catch (const std::bad_alloc&) {
    // Running out of memory fails the compile with its own error instead of ending the process.
    const int32_t line = context.currentLine;
    context.BeginCompile(nullptr);  // drops the reference tables and the parser's state
    DropCode();
    if (m_symbols) m_symbols->PurgeTemporary();  // labels of the lost instructions
    m_compiled = false;
    try {
      // Memory may have run out before CompileSource set the callback, so it is set again for this
      // one report.
      errors.SetCallback(callback);
      errors.RaiseCompileError(7, line, context.currentModule, std::nullopt, true);
    } catch (const std::bad_alloc&) {
      // Nothing more can be reported; the compile has failed all the same.
    }
    errors.SetCallback(nullptr);
    m_mainModule.Close();
    result = kCompileErrors;
  }
  // Both outcomes pass here. The main module's stream is closed by now, so the scanner must not
  // keep it as input, nor the context this program.
  context.program = nullptr;
  context.statementNumber = 0;
  context.scanner.input = nullptr;
  return result;
}

int CBProgram::CompileSource(const ScriptErrorCallback& callback) {
  m_running = false;
  CloseAllScriptFiles();
  m_compiled = false;
  // The source places refer to modules, so they are dropped with the code before the include
  // modules are destroyed.
  DropCode(true);
  DropIncludeModules();

  ScriptCompileContext& context = GetScriptCompileContext();
  CBError& errors = GetScriptError();
  if (m_functions) {
    // A program with a parent can empty its function table outright, since FindProcedure goes on
    // to the parent for whatever is not found here.
    if (m_parent != nullptr) {
      m_functions->DeleteAll();
    } else {
      m_functions->PurgeScriptProcedures();
    }
  }
  if (m_symbols) m_symbols->PurgeTemporary();
  context.BeginCompile(this);
  context.currentModule = &m_mainModule;
  // BeginInclude links each new module behind lastModule, so the chain has to start at the main
  // module.
  context.lastModule = &m_mainModule;
  errors.ClearErrorList();
  errors.ClearCurrent();
  errors.ResetFrames();
  errors.SetCallback(callback);

  // The entry instruction takes position 0 and keeps index 0 in the layout; this is why Run starts
  // at 1 and StatementStart stops there.
  context.emittedPlaces.Note(m_code.Append(kOpEntry, 0), 0, 0, &m_mainModule, context.statementNumber);

  int result = kCompiled;
  if (ScriptSourceStream* stream = m_mainModule.Open()) {
    ResetScanner(stream);
    ResetParserState(this);
    if (ScriptParse() != 0) {
      ReleaseParserState();
      result = kParserGaveUp;
    }
    // Needed after a failed parse too: it clears the context's segments and entries and turns
    // label pointers into indexes before DropCode destroys the instructions they refer to.
    LayOutInstructions();
  } else {
    // A program without source is a valid, empty one: it counts as compiled, so its children can
    // still compile.
    m_compiled = true;
    result = kNoSource;
  }

  // String tokens carry an index into this pool, so it can be emptied only once parsing is over.
  context.textPool.Empty();
  // Unresolved references are reported before HasErrors is asked, so that they can still fail the
  // compile.
  context.procedureUndefRefs.ReportUnresolved();
  context.programUndefRefs.ReportUnresolved();
  m_mainModule.Close();
  errors.ReportCompileError();
  errors.SetCallback(nullptr);
  // Listed errors outrank the earlier result, so kParserGaveUp and kNoSource reach the caller only
  // when the list is empty. After a give-up without errors m_compiled is still false, and the code
  // is dropped all the same.
  if (errors.HasErrors()) {
    m_compiled = false;
    result = kCompileErrors;
  } else if (result == kCompiled) {
    m_compiled = true;
  }
  if (!m_compiled) DropCode();
  return result;
}

// Turns emission order into run order and pointers to instructions into indexes. Say position 0 is
// the entry, 1-3 and 5 are main code and 4 is a declaration: the run order is 0, 4, 1, 2, 3, 5, so
// a jump to the instruction at position 1 gets index 2.
void CBProgram::LayOutInstructions() {
  ScriptCompileContext& context = GetScriptCompileContext();
  if (context.inLocalArea) context.CloseProcedureCode();  // a procedure left open by a failed parse
  m_constants->EndLookups();
  // The run order: the entry, the program's declarations, then its code. Instructions in no
  // segment (taken back while compiling) go after them, to be dropped.
  RunOrder order;
  order.Append(0, 1);
  context.programPrologue.ForEachRun([&order](int32_t first, int32_t count) { order.Append(first, count); });
  context.mainCode.ForEachRun([&order](int32_t first, int32_t count) { order.Append(first, count); });
  // Copied before Complete, so that Arrange receives only the instructions that run.
  const std::vector<std::pair<int32_t, int32_t>> runOrder = order.Spans();
  context.emittedPlaces.LayOut(m_code, runOrder, m_places);
  // Gives every emitted position an index, so IndexOf also has an answer for a label whose
  // instruction was taken back; that index lies past the kept code.
  order.Complete(m_code.Count());
  context.programPrologue.Clear();
  context.mainCode.Clear();
  context.emittedPlaces.Clear();
  // Labels name instructions until now: they take the indexes before the instructions move.
  const auto indexOf = [&](const CBInstruction* instruction) { return order.IndexOf(m_code.PositionOf(*instruction)); };
  for (int32_t position = 0; position < m_code.Count(); ++position) {
    CBOperand* operand = m_code[position].operand.get();
    if (operand != nullptr && operand->LabelTarget() != nullptr) operand->SetLabelIndex(indexOf(operand->LabelTarget()));
  }
  m_symbols->ForEach([&](CHashItem& item) {
    auto& symbol = static_cast<CSymbolItem&>(item);
    if (symbol.Kind() == kSymLabel && symbol.labelInstruction != nullptr) {
      symbol.value = indexOf(symbol.labelInstruction);
      // The instruction is about to move, so the pointer would go stale; from here on the label is
      // known by its index in `value`.
      symbol.labelInstruction = nullptr;
    }
  });
  for (const auto& [procedure, entry] : context.entries) procedure->SetEntryIndex(indexOf(entry));
  context.entries.clear();
  // Has to be last: PositionOf and the spans above refer to emission order, which ends here.
  m_code.Arrange(runOrder);
}

int CBProgram::Run(ScriptPermission permission) {
  if (permission != ScriptPermission::kAllowed) return -3;
  // A parent that is on the machine's stack or still flagged as running is not started again. Any
  // failure of its run, even its own -2 or -3, becomes -1 here.
  if (m_parent != nullptr && !GetScriptMachine().IsProgramActive(m_parent) && !m_parent->IsRunning()) {
    if (m_parent->Run(permission) != 0) return -1;
  }
  // Checked after the parent's run, so -2 can come back with the parent already started.
  if (!m_compiled) return -2;
  ScriptMachine& machine = GetScriptMachine();
  CBError& error = GetScriptError();
  // Set after the parent's run, which uses the same counter.
  machine.programCounter = 1;
  error.ClearCurrent();
  // Handler state left by an earlier run would refer to instructions of other code, so the
  // innermost frame starts without any.
  error.Innermost().resumeNext = 0;
  error.Innermost().handlerTarget = 0;
  error.Innermost().inHandler = 0;
  m_running = true;
  // How the script ended is not passed on; 0 says only that the loop was entered and left.
  Execute();
  return 0;
}

bool CBProgram::IsRunning() {
  // The question climbs the chain, so a stopped grandparent first stops the parent and then this
  // program. The flag is therefore brought up to date only when someone asks.
  if (m_running && m_parent != nullptr && !m_parent->IsRunning()) {
    m_running = false;
    CloseAllScriptFiles();
  }
  return m_running;
}

// ---------------------------------------------------------------- names

CSymbolItem* CBProgram::FindSymbolKey(std::string_view key, bool localOnly) {
  ScriptCompileContext& context = GetScriptCompileContext();
  // A static scope opened inside a procedure still sees that procedure's locals, though
  // inProcedure may be off meanwhile.
  const bool localScope = context.inProcedure || (context.staticScope.active && context.staticScope.savedInProcedure);
  CSymbolItem* found = nullptr;
  if (localScope) found = context.localSymbols.FindSymbol(key);
  // In a local scope, localOnly confines the search to the procedure's symbols; at program level
  // it confines it to this program's table. Without it the order is locals, own table, then the
  // parents from the nearest up, so inner names hide outer ones.
  if (found == nullptr && (!localOnly || !localScope) && m_symbols) found = m_symbols->FindSymbol(key);
  if (found == nullptr && !localOnly) {
    for (CBProgram* program = m_parent; program != nullptr && found == nullptr; program = program->m_parent) {
      if (program->m_symbols) found = program->m_symbols->FindSymbol(key);
    }
  }
  return found;
}

CSymbolItem* CBProgram::FindSymbol(std::string_view name, bool localOnly) {
  char* buffer = GetScriptCompileContext().nameBuffer;
  // A name that already is the shared buffer is taken as normalised. Any other name overwrites the
  // buffer, so the key of the last lookup stays there for code that works on the name buffer.
  if (name.data() != buffer) UpperCaseName32(buffer, name);
  return FindSymbolKey(buffer, localOnly);
}

CFunctionItem* CBProgram::FindProcedure(std::string_view name) const {
  // A local key leaves the shared name buffer as FindSymbol left it.
  char key[kScriptNameBufferSize];
  UpperCaseName32(key, name);
  for (const CBProgram* program = this; program != nullptr; program = program->m_parent) {
    if (program->m_functions) {
      if (CFunctionItem* item = program->m_functions->FindProcedure(key)) return item;
    }
  }
  return nullptr;
}

CMethodItem* CBProgram::FindClassMember(std::string_view name, CClassItem* item) const {
  // The :: selects the free function; without it this method would call itself without end.
  return ::FindClassMember(name, item);
}

CBProgram* CBProgram::FindProgramOfProcedure(const CMethodItem* item) {
  if (item == nullptr) return nullptr;
  for (CBProgram* program = this; program != nullptr; program = program->m_parent) {
    // Compares the item itself, not just its key, because a nearer program may have a procedure of
    // the same name.
    if (program->m_functions && program->m_functions->Find(item->GetKey()) == item) return program;
  }
  return nullptr;
}

CSymbolItem* CBProgram::DefineSymbol(std::string_view name, const Variant& value, bool permanent, bool constant) {
  char key[kScriptNameBufferSize];
  UpperCaseName32(key, name);
  // Looks only at the program tables, so a procedure's local symbols do not block a definition.
  for (CBProgram* program = this; program != nullptr; program = program->m_parent) {
    if (program->m_symbols && program->m_symbols->Find(key) != nullptr) return nullptr;
  }
  if (!m_symbols) return nullptr;
  auto symbol = std::make_unique<CSymbolItem>(key, constant ? kSymProgramConstant : kSymProgramVariable, permanent);
  symbol->variable.CopyFrom(value);
  symbol->classItem = value.Deref().classItem;
  // Taken before the move, as the table owns the symbol afterwards; null comes back when the table
  // refuses it.
  CSymbolItem* raw = symbol.get();
  return m_symbols->AddItem(std::move(symbol)) ? raw : nullptr;
}

int CBProgram::ConstantToToken(std::string_view name, ScriptTokenValue& value) {
  ScriptCompileContext& context = GetScriptCompileContext();
  CSymbolItem* symbol = FindSymbol(name, false);
  if (symbol != nullptr && symbol->IsConstant()) {
    const Variant& constant = symbol->variable.Deref();
    value = ScriptTokenValue();
    const uint8_t type = constant.GetEffectiveType();
    // The token keeps the constant's own type while the payload is widened: an Integer constant 5
    // yields type kVtInteger, longValue 5 and TK_LONG_LITERAL.
    value.type = type;
    switch (type) {
      case kVtByte: value.payload.longValue = constant.payload.byteValue; return TK_LONG_LITERAL;
      case kVtBoolean: value.payload.boolean = constant.payload.integerValue; return TK_BOOLEAN_LITERAL;
      case kVtInteger: value.payload.longValue = constant.payload.integerValue; return TK_LONG_LITERAL;
      case kVtLong: value.payload.longValue = constant.payload.longValue; return TK_LONG_LITERAL;
      case kVtSingle: value.payload.doubleValue = constant.payload.singleValue; return TK_DOUBLE_LITERAL;
      case kVtDouble: value.payload.doubleValue = constant.payload.doubleValue; return TK_DOUBLE_LITERAL;
      case kVtDate: value.payload.doubleValue = constant.payload.doubleValue; return TK_DATE_LITERAL;
      case kVtString:
      case kVtText: value.payload.index = context.textPool.Append(std::u16string(constant.TextView())); return TK_STRING_LITERAL;
      default: break;
    }
  }
  // Reached for unknown names, variables and constants of other types. The value is reset again
  // because such a constant has already set its type. The pool gets `name` as passed, not the key
  // used for the lookup.
  value = ScriptTokenValue();
  value.type = kVtText;
  value.payload.index = context.namePool.Append(name.data(), name.size());
  return TK_IDENTIFIER;
}

bool CBProgram::ResolvePath(const std::u16string& name, std::u16string& result, bool directoriesAllowed) {
  namespace fs = std::filesystem;
  const fs::path path(kvplatform::Utf16ToUtf8String(name));
  // Without an owner, a relative name is tested against the process's current directory. The
  // error_code form of status does not throw, so a missing file simply gives false and leaves
  // `result` alone.
  if (path.is_absolute() || m_owner == nullptr) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_regular_file(status) || (directoriesAllowed && fs::is_directory(status))) {
      result = name;
      return true;
    }
    return false;
  }
  return m_owner->ResolveFilePath(name, result, nullptr, directoriesAllowed);
}

// ---------------------------------------------------------------- includes

ScriptSourceStream* CBProgram::BeginInclude(const std::u16string& fileName) {
  ScriptCompileContext& context = GetScriptCompileContext();
  CBError& errors = GetScriptError();
  // The including module's savedLine must hold the #INCLUDE line by now: errors are reported there
  // and reading resumes from it.
  CBSrcModule* current = context.currentModule;
  std::u16string resolved;
  bool usable = ResolvePath(fileName, resolved, false);
  if (usable) {
    // Refuse a file that is already being read: including it again would never end.
    const std::filesystem::path wanted = std::filesystem::weakly_canonical(kvplatform::Utf16ToUtf8String(resolved));
    // Only the chain of modules still open is searched, so a file may be included twice in a row,
    // but not from within itself. Canonical paths make different spellings of one file match.
    for (CBSrcModule* module = current; module != nullptr && usable; module = module->includingModule) {
      if (module->FileName()) {
        std::error_code error;
        const auto open = std::filesystem::weakly_canonical(kvplatform::Utf16ToUtf8String(*module->FileName()), error);
        if (!error && open == wanted) usable = false;
      }
    }
    // The main module has depth 0, so 32 nested includes pass and the next one is refused.
    if (context.includeDepth >= kMaxIncludeDepth) usable = false;
  }
  if (usable) {
    auto module = std::make_unique<CBSrcModule>(this);
    module->SetFileName(resolved.c_str(), static_cast<int32_t>(resolved.size()));
    module->includingModule = current;
    // The old last module is linked before lastModule moves on. The raw pointers stay valid when
    // the vector grows, since it holds the modules through unique_ptr.
    context.lastModule->nextModule = module.get();
    context.lastModule = module.get();
    context.currentModule = module.get();
    m_includeModules.push_back(std::move(module));
    ++context.includeDepth;
    context.currentLine = 0;
    bool tooLong = false;
    // From here the new module is current and counted in the depth, so a failed open has to go
    // through EndInclude to undo both.
    if (ScriptSourceStream* stream = context.currentModule->Open(&tooLong)) return stream;
    if (tooLong) {
      const std::string message = "Include '" + kvplatform::Utf16ToUtf8String(resolved) + "' is larger than the " +
                                  std::to_string(kMaxScriptSourceBytes >> 20) + " MB a source file may have";
      errors.RaiseCompileError(1, current->savedLine, current, message, true);
      return EndInclude();
    }
    errors.RaiseCompileError(41, current->savedLine, current, kvplatform::Utf16ToUtf8String(resolved), true);
    return EndInclude();
  }
  // No module was made on this path, so reading resumes directly. The name is reported as written
  // because it may not have been resolved.
  errors.RaiseCompileError(41, current->savedLine, current, kvplatform::Utf16ToUtf8String(fileName), true);
  return ResumeAfterInclude(current);
}

ScriptSourceStream* EndInclude() {
  ScriptCompileContext& context = GetScriptCompileContext();
  CBSrcModule* ended = context.currentModule;
  // Null after the main module has ended, so a further call is harmless.
  if (ended == nullptr) return nullptr;
  ended->savedLine = context.currentLine;
  ended->Close();
  CBSrcModule* including = ended->includingModule;
  ended->includingModule = nullptr;
  context.currentModule = including;
  // The main module ends with depth 0, which must not drop below zero.
  if (context.includeDepth > 0) --context.includeDepth;
  if (including == nullptr) return nullptr;
  return ResumeAfterInclude(including);
}

// ---------------------------------------------------------------- active programs

bool ResolveScriptFilePath(const std::u16string& name, std::u16string& result, bool directoriesAllowed) {
  const auto& frames = GetScriptMachine().frames;
  // The innermost active program that can resolve the name wins; frames without a program are
  // passed over, and with none active the answer is false.
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
    if (it->program != nullptr && it->program->ResolvePath(name, result, directoriesAllowed)) return true;
  }
  return false;
}

// Any ancestor counts, not just the direct parent. The frames are read from the oldest: with a
// document's frame before its page's, asking for the document gives false at once; with only the
// page active, it gives true.
bool IsParentOfActiveProgram(const CBProgram* program) {
  for (const ProgramFrame& frame : GetScriptMachine().frames) {
    if (frame.program == program) return false;
    for (const CBProgram* parent = frame.program == nullptr ? nullptr : frame.program->Parent(); parent != nullptr;
         parent = parent->Parent()) {
      if (parent == program) return true;
    }
  }
  return false;
}
