/*
 * Gives a level its program and drives it: CreateProgram makes the CBProgram, CompileScript and
 * RunScript work on it, and StopScript, InvalidateScript and ClearScript wind it back. Until
 * CreateProgram succeeds m_program is null, and the methods that use it test for that first.
 * Symbols live in the program's tables, so a Reset of those tables is followed by RegisterSymbols,
 * which feeds the constant table through the Define methods into DefineSymbol. An event sender's
 * handler list is emptied here too, and the pointer to the application's level is kept here.
 */
#include "script/script_level.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "platform/text_encoding.h"
#include "script/class_registry.h"
#include "script/program.h"
#include "script/vm/run_time_state.h"
#include "script/builtins/script_files.h"
#include "script/vm/script_machine.h"
#include "script/values/variant.h"

CKVScriptLevel::CKVScriptLevel(int32_t levelKind) : m_levelKind(levelKind) {}

// Defaulted here rather than in the header because unique_ptr needs the complete CBProgram to
// delete it, and the header only declares that class.
CKVScriptLevel::~CKVScriptLevel() = default;

void CKVScriptLevel::RunScript(ScriptPermission permission) {
  // A program that is not compiled or is already running makes this a silent no-op; the permission
  // is handed on to Run without being tested here.
  if (m_program && m_program->IsCompiled() && !m_program->IsRunning()) m_program->Run(permission);
}

void CKVScriptLevel::StopScript() {
  if (!m_program) return;
  m_program->SetRunning(false);
  // The file table is shared by the process, so this closes files whichever script opened them.
  CloseAllScriptFiles();
}

int CKVScriptLevel::CompileScript(const ScriptErrorCallback& callback) {
  return m_program ? m_program->Compile(callback) : 0;
}

bool CKVScriptLevel::CompileAndRun(const ScriptErrorCallback& callback, ScriptPermission permission) {
  if (!m_program) return false;
  // Stopping comes first so that the compile does not start while the running flag is still set.
  if (m_program->IsRunning()) StopScript();
  const int result = CompileScript(callback);
  // kNoSource passes as well as kCompiled. The true returned below means the compile was accepted,
  // not that code ran, since RunScript reports nothing back.
  if (result != CBProgram::kCompiled && result != CBProgram::kNoSource) return false;
  RunScript(permission);
  return true;
}

// Asks the machine's frames, not the running flag: after StopScript a program still counts as
// active until its frame is popped.
bool CKVScriptLevel::IsScriptActive() { return m_program && GetScriptMachine().IsProgramActive(m_program.get()); }

void CKVScriptLevel::InvalidateScript() {
  if (!m_program) return;
  m_program->SetRunning(false);
  CloseAllScriptFiles();
  // With the flag cleared RunScript does nothing, so old instructions cannot start again before a
  // new compile.
  m_program->SetCompiled(false);
}

void CKVScriptLevel::ClearScript() {
  if (m_program) m_program->Clear();
}

void CKVScriptLevel::ResetTables(uint32_t functionBuckets, uint32_t symbolBuckets) {
  ResetProgram(functionBuckets, symbolBuckets);
}

std::u16string CKVScriptLevel::GetScriptTitle() { return std::u16string(); }

void CKVScriptLevel::WriteOutput(const std::u16string&) {}

bool CKVScriptLevel::ResolveFilePath(const std::u16string& name, std::u16string& result,
                                     const std::u16string* folder, bool directoriesAllowed) {
  namespace fs = std::filesystem;
  // A script's backslashes separate folders.
  const fs::path file = ScriptPathToNative(name);
  // Passing an error_code selects the overloads that report failure through it instead of
  // throwing; a missing file then simply fails the type test in accept.
  std::error_code error;
  auto accept = [&](const fs::path& candidate) {
    const fs::file_status status = fs::status(candidate, error);
    if (!(fs::is_regular_file(status) || (directoriesAllowed && fs::is_directory(status)))) return false;
    // The result is written only for an accepted candidate, as an absolute path with "." and ".."
    // folded away; after a failed lookup the caller's string is unchanged.
    result = kvplatform::Utf8ToUtf16String(fs::absolute(candidate, error).lexically_normal().string());
    return true;
  };
  // The folder wins over the working folder when both hold the name. If file is itself absolute,
  // operator/ discards the left side, so the folder has no effect.
  if (folder != nullptr && !folder->empty() &&
      accept(ScriptPathToNative(*folder) / file)) {
    return true;
  }
  // A successful current_path clears the error code, so a failure left by the folder lookup does
  // not spoil the test below.
  const fs::path current = fs::current_path(error);
  return !error && accept(current / file);
}

bool CKVScriptLevel::CreateProgram(CBProgram* parent, uint32_t functionBuckets, uint32_t symbolBuckets) {
  // The non-throwing new turns a failed allocation of the object into null. A program the level
  // already had is destroyed by reset, so pointers obtained earlier from GetProgram become
  // invalid.
  m_program.reset(new (std::nothrow) CBProgram(this, parent, functionBuckets, symbolBuckets));
  if (m_program == nullptr) return false;
  // A virtual call, so a derived level registers its own symbols here; its result is not passed
  // on.
  RegisterSymbols();
  return true;
}

void CKVScriptLevel::ResetProgram(uint32_t functionBuckets, uint32_t symbolBuckets) {
  // A running program is left as it is, without any sign to the caller, because its tables are in
  // use.
  if (!m_program || m_program->IsRunning()) return;
  m_program->Reset(functionBuckets, symbolBuckets);
  RegisterSymbols();
}

// Without a program in the source, this level's own program stays untouched and only the level
// kind is copied. If a new program cannot be made, not even the kind changes.
void CKVScriptLevel::CopyScript(const CKVScriptLevel& source) {
  CBProgram* from = source.m_program.get();
  if (from != nullptr) {
    if (m_program) {
      if (m_program->IsRunning()) StopScript();
      m_program->Clear();
      // Takes over the source's table sizes but keeps this program's own parent; the source's
      // parent is used only when CreateProgram has to make a program.
      m_program->Reset(from->GetFunctionBuckets(), from->GetSymbolBuckets());
      RegisterSymbols();
    } else if (!CreateProgram(from->Parent(), from->GetFunctionBuckets(), from->GetSymbolBuckets())) {
      return;
    }
    const auto& text = from->MainModule().Text();
    if (text) m_program->MainModule().SetText(text->data(), static_cast<int32_t>(text->size()));
    const auto& name = from->MainModule().FileName();
    if (name) m_program->MainModule().SetFileName(name->c_str(), static_cast<int32_t>(name->size()));
  }
  m_levelKind = source.m_levelKind;
}

bool CKVScriptLevel::DefineObjectVariable(std::string_view name, void* object, std::string_view className,
                                          bool constant) {
  if (!m_program) return false;
  Variant value;
  CClassItem* item = className.empty() ? nullptr : FindClassItemByName(className);
  // An empty or unknown class name does not fail: the variable becomes a plain kVtObject with a
  // null class item, while a registered class gives kVtTypedObject.
  value.staticType = item != nullptr ? kVtTypedObject : kVtObject;
  value.dynamicType = value.staticType;
  value.classItem = item;
  value.payload.object = object;
  value.flags = kVariantValueSet;
  return m_program->DefineSymbol(name, value, true, constant) != nullptr;
}

namespace {

// Shared end of the three numeric Define methods; a level without a program passes null and gets
// false.
bool DefineNumber(CBProgram* program, std::string_view name, Variant value, bool constant) {
  return program != nullptr && program->DefineSymbol(name, value, true, constant) != nullptr;
}

}  // namespace

bool CKVScriptLevel::DefineByteConstant(std::string_view name, uint8_t value, bool constant) {
  Variant v;
  v.staticType = kVtByte;
  v.dynamicType = kVtByte;
  v.payload.byteValue = value;
  v.flags = kVariantValueSet;
  return DefineNumber(m_program.get(), name, std::move(v), constant);
}

bool CKVScriptLevel::DefineIntegerConstant(std::string_view name, int16_t value, bool constant) {
  return DefineNumber(m_program.get(), name, Variant::FromInteger(value), constant);
}

bool CKVScriptLevel::DefineLongConstant(std::string_view name, int32_t value, bool constant) {
  return DefineNumber(m_program.get(), name, Variant::FromLong(value), constant);
}

bool CKVScriptLevel::HasScript() const {
  if (!m_program) return false;
  // Either condition is enough: compiled code without source counts as a script, while a single
  // instruction and no text does not.
  return m_program->Instructions().Count() >= 2 || m_program->MainModule().TextLength() > 0;
}

namespace {

// One row of the table below. Rows with isLong false are narrowed to int16_t when defined, so
// their values must lie between -32768 and 32767; kvbMsgBoxSetForeground, 65536, would become 0
// and has to be Long.
struct LanguageConstant {
  const char* name;
  int32_t value;
  bool isLong;
};

// The language's constants, in their order of definition (I: Integer, L: Long).
constexpr LanguageConstant kConstants[] = {
    {"TristateTrue", -1, false}, {"TristateFalse", 0, false}, {"TristateUseDefault", -2, false},
    {"kvbUseSystem", 0, true}, {"kvbSunday", 1, true}, {"kvbMonday", 2, true}, {"kvbTuesday", 3, true},
    {"kvbWednesday", 4, true}, {"kvbThursday", 5, true}, {"kvbFriday", 6, true}, {"kvbSaturday", 7, true},
    {"kvbFirstJan1", 1, true}, {"kvbFirstFourDays", 2, true}, {"kvbFirstFullWeek", 3, true},
    {"kvbGeneralDate", 0, true}, {"kvbLongDate", 1, true}, {"kvbShortDate", 2, true}, {"kvbLongTime", 3, true},
    {"kvbShortTime", 4, true},
    {"kvbInput", 1, false}, {"kvbOutput", 2, false}, {"kvbRandom", 4, false}, {"kvbAppend", 8, false},
    {"kvbBinary", 32, false},
    {"kvbNormal", 0, false}, {"kvbReadOnly", 1, false}, {"kvbHidden", 2, false}, {"kvbSystem", 4, false},
    {"kvbVolume", 8, false}, {"kvbDirectory", 16, false}, {"kvbArchive", 32, false},
    {"kvbEmpty", 0, false}, {"kvbNull", 1, false}, {"kvbInteger", 2, false}, {"kvbLong", 3, false},
    {"kvbSingle", 4, false}, {"kvbDouble", 5, false}, {"kvbDate", 7, false}, {"kvbString", 8, false},
    {"kvbObject", 9, false}, {"kvbArray", 10, false}, {"kvbBoolean", 11, false}, {"kvbVariant", 12, false},
    {"kvbByte", 17, false},
    {"kvbHide", 0, false}, {"kvbNormalFocus", 1, false}, {"kvbMinimizedFocus", 2, false},
    {"kvbMaximizedFocus", 3, false}, {"kvbNormalNoFocus", 4, false}, {"kvbMinimizedNoFocus", 5, false},
    {"kvbOKOnly", 0, true}, {"kvbOKCancel", 1, true}, {"kvbAbortRetryIgnore", 2, true}, {"kvbYesNoCancel", 3, true},
    {"kvbYesNo", 4, true}, {"kvbRetryCancel", 5, true}, {"kvbCritical", 16, true}, {"kvbQuestion", 32, true},
    {"kvbExclamation", 48, true}, {"kvbInformation", 64, true}, {"kvbDefaultButton1", 0, true},
    {"kvbDefaultButton2", 256, true}, {"kvbDefaultButton3", 512, true}, {"kvbDefaultButton4", 768, true},
    {"kvbApplicationModal", 0, true}, {"kvbSystemModal", 4096, true}, {"kvbMsgBoxHelpButton", 16384, true},
    {"kvbMsgBoxSetForeground", 65536, true}, {"kvbMsgBoxRight", 524288, true},
    {"kvbMsgBoxRtlReading", 1048576, true},
    {"kvbOK", 1, true}, {"kvbCancel", 2, true}, {"kvbAbort", 3, true}, {"kvbRetry", 4, true}, {"kvbIgnore", 5, true},
    {"kvbYes", 6, true}, {"kvbNo", 7, true},
    {"kvbBinaryCompare", 0, true}, {"kvbTextCompare", 1, true}, {"kvbDatabaseCompare", 2, true},
    {"kvdbBoolean", 1, true}, {"kvdbByte", 2, true}, {"kvdbInteger", 3, true}, {"kvdbLong", 4, true},
    {"kvdbCurrency", 5, true}, {"kvdbSingle", 6, true}, {"kvdbDouble", 7, true}, {"kvdbDate", 8, true},
    {"kvdbBinary", 9, true}, {"kvdbText", 10, true}, {"kvdbLongBinary", 11, true}, {"kvdbMemo", 12, true},
    {"kvdbGUID", 15, true}, {"kvdbBigInt", 16, true}, {"kvdbVarBinary", 17, true}, {"kvdbChar", 18, true},
    {"kvdbNumeric", 19, true}, {"kvdbDecimal", 20, true}, {"kvdbFloat", 21, true}, {"kvdbTime", 22, true},
    {"kvdbTimeStamp", 23, true},
    {"kvdbInput", 1, true}, {"kvdbInputOutput", 2, true}, {"kvdbOutput", 4, true},
    {"kvdbCursorForwardOnly", 1, true}, {"kvdbCursorKeyset", 2, true}, {"kvdbCursorDynamic", 4, true},
    {"kvdbCursorStatic", 16, true},
    {"kvdbMoveNext", 1, true}, {"kvdbMoveFirst", 2, true}, {"kvdbMoveLast", 4, true}, {"kvdbMovePrevious", 8, true},
    {"kvdbMoveAbsolute", 16, true}, {"kvdbMoveRelative", 32, true},
    {"kvdbTransReadUncommited", 1, true}, {"kvdbTransReadCommited", 2, true}, {"kvdbTransRepeatableRead", 4, true},
    {"kvdbTransSerializable", 8, true},
    {"kvdbLevel0", 0, true}, {"kvdbLevel1", 1, true}, {"kvdbLevel2", 2, true},
    {"kvdbODBC", 0, true}, {"kvdbFB", 1, true},
};

}  // namespace

// Computed from the array, so it follows when rows are added or removed.
int LanguageConstantCount() { return static_cast<int>(sizeof(kConstants) / sizeof(kConstants[0])); }

bool CKVScriptLevel::RegisterSymbols() {
  bool result = false;
  for (const LanguageConstant& constant : kConstants) {
    // Each pass overwrites result and the loop goes on after a failure, so only the last row
    // decides what is returned.
    result = constant.isLong ? DefineLongConstant(constant.name, constant.value, true)
                             : DefineIntegerConstant(constant.name, static_cast<int16_t>(constant.value), true);
  }
  return result;
}

// Unlinks the nodes one at a time: the move takes next out of a node before that node is deleted.
// Letting the head's destructor do the work would recurse once per node and could exhaust the call
// stack on a long list. An empty list is fine.
void CEventSender::FreeHandlerList() {
  std::unique_ptr<CEventHandlerNode> node = std::move(handlerList);
  while (node) node = std::move(node->next);
}

namespace {
// Not owned: replacing it deletes nothing, so the level must outlive its use through
// GetApplicationLevel.
CKVScriptLevel* gApplicationLevel = nullptr;
}

CKVScriptLevel* GetApplicationLevel() { return gApplicationLevel; }

void SetApplicationLevel(CKVScriptLevel* level) { gApplicationLevel = level; }
