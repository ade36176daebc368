/*
 * Turns error codes into messages, holds the current error and works on the chain of error frames
 * that calls build up. Compile errors pass through m_current into a list and on to the callback,
 * while a runtime error stays in m_current with errorFlag set until it is dealt with. m_frames
 * points at the innermost frame; each frame owns the next one inwards and points back outwards.
 * Raising a runtime error at a known position also cuts the value stack, so the frames, the
 * instructions' recorded depths and the real stack must agree.
 */
#include "script/script_error.h"

#include <array>

#include "platform/text_encoding.h"
#include "script/compiler/compile_context.h"
#include "script/instruction.h"
#include "script/program.h"
#include "script/script_level.h"
#include "script/vm/value_stack.h"

namespace {

constexpr std::string_view kUndefined = "Undefined internal error";

// The index is the error code, so an entry may be replaced but not inserted or removed: every
// later code would get its neighbour's text. Unused codes hold kUndefined to keep the places. A %s
// takes the error's text.
constexpr std::array<std::string_view, 100> kMessages = {
    kUndefined,
    "%s",
    "Syntax error",
    "Return without GoSub",
    "Too many parameters in method or procedure '%s' call",
    "Illegal method or procedure '%s' call",
    "Overflow",
    "Out of memory",
    "Symbol '%s' is not a constant. Constant is required",
    "Subscript out of range or missing",
    "Duplicate definition '%s'",  // 10
    "Division by zero",
    "Expected function or variable",
    "Type mismatch",
    "Out of string space",
    "Can't allocate symbol '%s'",
    "Expression too complex",
    "Can't perform requested operation",
    "User interrupt occurred",
    "No Resume",
    "Resume without error",  // 20
    "Invalid event definition",
    "Invalid event param declaration",
    "Undefined label '%s'",
    "Assigment isn't permited",
    "Undefined symbol '%s'",
    "Can't create object '%s'",
    "Statement '%s' without 'Sub' ('Sub' is missing)",
    "Out of stack space",
    "Statement '%s' without 'For' ('For' is missing)",
    "Statement '%s' without 'Do' ('Do' is missing)",  // 30
    "Statement '%s' without 'While' ('While' is missing)",
    "Illegal statement '%s' after begining of procedure ('End Sub' or 'End Function' is missing)",
    "Symbol '%s' declaration without begining of procedure ('Sub' or 'Function' is missing)",
    "Object '%s' not an array",
    "Sub or Function not defined",
    "Statement '%s' without 'Function' ('Function' is missing)",
    "Undefined method or property '%s'",
    "Property '%s' is write-only",
    "Property '%s' is read-only",
    "Property '%s' is not found",  // 40
    "Can't open include '%s' or recycling include",
    "Invalid object type '%s'",
    "Can't define Function '%s'",
    "Can't define Sub '%s'",
    "Invalid object reference",
    kUndefined,
    "Too many external library application clients",
    "Error in loading external library '%s'",
    "Bad external library calling convention",
    "Specified external library procedure '%s' not found",  // 50
    "Internal error",
    "Bad file name or number",
    "File not found",
    "Bad file mode",
    "File already open",
    kUndefined,
    "Device I/O error",
    "File already exists",
    "Bad record length",
    kUndefined,  // 60
    "Disk full",
    "Input past end of file",
    "Bad record number",
    "Bad file name",
    kUndefined,
    kUndefined,
    "Too many files",
    "Device unavailable",
    "Procedure param '%s' redeclaration (type mismatch)",
    "Permission denied",  // 70
    "Disk not ready",
    kUndefined,
    kUndefined,
    "Can't rename with different drive",
    "Path/File access error",
    "Path not found",
    "'Else' or 'End If' are missing",
    "'End If' is missing",
    "'Next' is missing",
    "'Loop' is missing",  // 80
    "'Wend' is missing",
    "'End Sub' is missing",
    "'End Function' is missing",
    "'End Select' is missing",
    kUndefined,
    kUndefined,
    kUndefined,
    kUndefined,
    kUndefined,
    "Database error: %s",  // 90
    "Object variable not set",
    "For loop not initialized",
    "Invalid pattern string",
    "Invalid use of Null",
    kUndefined,
    kUndefined,
    kUndefined,
    kUndefined,
    kUndefined,
};

std::u16string Wide(std::string_view text) { return kvplatform::Utf8ToUtf16String(text); }

// "<title>: <file> : " or "<title> : " for a module of a program with an owner level.
std::u16string ModulePrefix(const CBSrcModule* module, std::u16string_view between) {
  if (module == nullptr || module->Program() == nullptr || module->Program()->OwnerLevel() == nullptr) {
    return std::u16string();
  }
  std::u16string prefix = module->Program()->OwnerLevel()->GetScriptTitle();
  if (prefix.empty() && !module->FileName()) return prefix;  // an untitled script names no module
  if (module->FileName()) {
    prefix += u": ";
    prefix += *module->FileName();
  }
  // Compile reports put their message behind the prefix on the same line and pass a separator; the
  // runtime report ends with the prefix and passes an empty one.
  prefix += between;
  return prefix;
}

}  // namespace

std::string_view GetScriptErrorText(int32_t code) {
  // Code 0, negative codes and codes above 99 all get entry 0.
  if (code < 1 || code > 99) return kMessages[0];
  return kMessages[static_cast<size_t>(code)];
}

std::string FormatErrorMessage(int32_t code, std::optional<std::string_view> text) {
  std::string message(GetScriptErrorText(code));
  if (!text) {
    // Without a text the placeholder goes together with its quotes, but the blank before it stays:
    // code 25 gives "Undefined symbol " with a trailing blank. A bare %s, as in code 90, is left
    // to the loop below, which replaces it with nothing.
    for (size_t at = message.find("'%s'"); at != std::string::npos; at = message.find("'%s'")) {
      message.erase(at, 4);
    }
  }
  const std::string_view argument = text ? *text : std::string_view();
  // The search goes on behind the inserted argument. Starting over from the front would never end
  // for an argument that itself contains %s.
  for (size_t at = message.find("%s"); at != std::string::npos; at = message.find("%s", at + argument.size())) {
    message.replace(at, 2, argument);
  }
  return message;
}

namespace {

std::string FormatWithLine(const char* kind, int32_t code, std::optional<std::string_view> text, int32_t line) {
  std::string out = kind;
  out += " error " + std::to_string(code) + ": " + FormatErrorMessage(code, text);
  if (line > 0) out += " , line " + std::to_string(line);
  return out;
}

}  // namespace

std::string FormatCompileErrorMessage(int32_t code, std::optional<std::string_view> text, int32_t line) {
  // A message without a place for its argument still names what the compiler refused, after
  // the table's text.
  if (text && !text->empty() && GetScriptErrorText(code).find("%s") == std::string_view::npos) {
    std::string out = "Compile error " + std::to_string(code) + ": " + FormatErrorMessage(code, text);
    out += " at '";
    out += *text;
    out += "'";
    if (line > 0) out += " , line " + std::to_string(line);
    return out;
  }
  return FormatWithLine("Compile", code, text, line);
}

// Here a text whose message has no place for it is dropped, unlike in a compile error.
std::string FormatRuntimeErrorMessage(int32_t code, std::optional<std::string_view> text, int32_t line) {
  return FormatWithLine("Runtime", code, text, line);
}

// ---------------------------------------------------------------- CBErrorHandler

CBErrorHandler::~CBErrorHandler() {
  // One by one: a deep recursion's chain would otherwise be freed by as deep a recursion.
  std::unique_ptr<CBErrorHandler> rest = std::move(inner);
  while (rest) rest = std::move(rest->inner);
}

// Finds where to go on after the failed statement, and marks the handler as left even when there
// is no position to go on from. If statements start at 1, 4 and 9 and the error position is 4, the
// result is 9. It is 0 without a program or position, and the instruction count when no statement
// follows.
int32_t CBErrorHandler::NextStatementIndex() {
  inHandler = 0;
  if (program == nullptr || errorPosition == 0) return 0;
  const CBCode& code = program->Instructions();
  const int32_t count = code.Count();
  if (errorPosition >= count) return count;
  for (int32_t i = errorPosition + 1; i < count; ++i) {
    if (code[i].startsStatement) return i;
  }
  return count;
}

// ---------------------------------------------------------------- CBError

CBError::CBError() : m_outermost(std::make_unique<CBErrorHandler>()), m_frames(m_outermost.get()) {}

// The caller's frame owns the new one, and an inner frame it already had is destroyed together
// with everything further in. m_frames is left alone, so making the new frame current is up to
// whoever calls this.
CBErrorHandler* CBError::MakeInnerFrame(CBErrorHandler& caller) {
  caller.inner = std::make_unique<CBErrorHandler>();
  caller.inner->outer = &caller;
  return caller.inner.get();
}

CBError::~CBError() = default;

void CBError::ClearCurrent() {
  m_current = CBErrItem();
  errorFlag = 0;
}

void CBError::ClearErrorList() { m_errors.clear(); }

// Destroys the whole chain, so pointers to frames taken earlier are dead afterwards; m_frames is
// set anew for that reason.
void CBError::ResetFrames() {
  m_outermost = std::make_unique<CBErrorHandler>();
  m_frames = m_outermost.get();
}

// The outermost frame counts too, so the result is 1 when no call is active.
int32_t CBError::FrameCount() const {
  int32_t count = 0;
  for (const CBErrorHandler* frame = m_frames; frame != nullptr; frame = frame->outer) ++count;
  return count;
}

void CBError::PopFramesTo(int32_t count) {
  // The number of pops is fixed before the first one: 5 frames and a count of 3 make two pops, and
  // a count at or above the present number makes none.
  for (int32_t extra = FrameCount() - count; extra > 0; --extra) PopHandler();
}

void CBError::RaiseCompileError(int32_t code, int32_t line, CBSrcModule* module,
                                std::optional<std::string_view> text, bool reportNow) {
  // A held error is reported before another takes its place, so none is lost.
  if (m_current.code > 0) ReportCompileError();
  m_current = CBErrItem();
  m_current.code = code;
  m_current.line = line;
  m_current.module = module;
  if (text) m_current.text = std::string(*text);
  // Only the error reported last is compared, so a repeat straight after it is dropped, while the
  // same error after a different one is listed again.
  if (!m_errors.empty()) {
    const CBErrItem& last = *m_errors.back();
    if (last.code == code && last.line == line && last.module == module && last.text == m_current.text) {
      m_current = CBErrItem();
      return;
    }
  }
  // With reportNow unset the error stays held and the flag stays up until ReportCompileError runs,
  // directly or through the next compile error.
  errorFlag = 1;
  if (reportNow) ReportCompileError();
}

void CBError::ReportCompileError() {
  if (m_current.code <= 0) return;
  auto item = std::make_unique<CBErrItem>();
  item->code = m_current.code;
  item->line = m_current.line;
  item->module = m_current.module;
  item->text = m_current.text;
  const std::string message = FormatCompileErrorMessage(item->code, item->text, item->line);
  const std::u16string formatted = ModulePrefix(item->module, u" : ") + Wide(message);
  // The items are linked by raw pointers, which stay valid when the vector grows because each item
  // has its own allocation.
  if (!m_errors.empty()) m_errors.back()->next = item.get();
  m_errors.push_back(std::move(item));
  if (m_callback) m_callback(formatted, m_errors.back().get());
  m_current = CBErrItem();
  errorFlag = 0;
  // The innermost frame also loses its error handling settings, so a handler set there before the
  // compile error no longer applies.
  m_frames->resumeNext = 0;
  m_frames->handlerTarget = 0;
  m_frames->inHandler = 0;
}

void CBError::WriteOutput(const std::u16string& text) {
  // The null item tells the callback that this is plain output and not an error.
  if (m_callback) m_callback(text, nullptr);
}

// Only records the error; showing or handling it is left to others. m_current has to be filled
// before SetPosition, which adds the line and module to it.
void CBError::Raise(int32_t code, CBProgram* program, int32_t index, std::optional<std::string_view> text) {
  m_current = CBErrItem();
  m_current.code = code;
  if (text) m_current.text = std::string(*text);
  SetPosition(program, index);
  errorFlag = 1;
}

void CBError::RaiseUserError(int32_t code, std::u16string_view text) {
  // Without a program the error has no line or module, and the frame's error position becomes 0.
  Raise(code, nullptr, 0, kvplatform::Utf16ToUtf8String(text));
}

void CBError::SetPosition(CBProgram* program, int32_t index) {
  // Index 0 is refused along with those past the end, because 0 is the value that stands for no
  // position in errorPosition.
  if (program == nullptr || index < 1 || index >= program->Instructions().Count()) {
    m_frames->previousPosition = m_frames->errorPosition;
    m_frames->errorPosition = 0;
    return;
  }
  const CBCode& code = program->Instructions();
  const int32_t first = program->StatementStart(index);
  const CBInstruction& failing = code[index];
  // k is the number of values the unfinished statement has left on the stack. If it began at depth
  // 2, the failing instruction is recorded at depth 5 and the adjustment is 1, then k = 5 - 2 - 1
  // = 2 and two values are popped. Otherwise they would still lie there when the script goes on.
  const int32_t k = failing.depth - code[first].depth - UnwindAdjustment(failing);
  if (k > 0) {
    CBStack& stack = GetScriptValueStack();
    stack.PopTo(stack.GetDepth() - k);
  }
  m_current.line = program->LineOf(index);
  m_current.module = program->ModuleOf(index);
  m_frames->previousPosition = m_frames->errorPosition;
  // The start of the statement is kept rather than the failing instruction; NextStatementIndex
  // searches onwards from it.
  m_frames->errorPosition = first;
  m_frames->program = program;
}

void CBError::ReportRuntimeError() {
  // Only the flag is cleared: m_current keeps the error, so GetErrorText still describes it after
  // the message was shown.
  errorFlag = 0;
  ++reportedRuntimeErrors;
  std::u16string text = Wide(FormatRuntimeErrorMessage(m_current.code, m_current.text, m_current.line));
  const std::u16string module = ModulePrefix(m_current.module, u"");
  if (!module.empty()) text += u"\nModule : " + module;
  GetScriptMessageSink().ShowAppMessage(text, kMessageIconError, u"Kalvenstrom Wirelattice");
}

std::u16string CBError::GetErrorText() const { return Wide(FormatErrorMessage(m_current.code, m_current.text)); }

void CBError::PushHandler(CBProgram* program, int32_t callIndex) {
  int32_t statementGrowth = 0;
  int32_t first = callIndex;
  if (program != nullptr && callIndex >= 1 && callIndex < program->Instructions().Count()) {
    first = program->StatementStart(callIndex);
    const CBCode& code = program->Instructions();
    statementGrowth = code[callIndex].depth - code[first].depth;
  }
  // The saved depth is the one at which the calling statement began. With 10 values on the stack,
  // a call recorded at depth 5 and its statement at 3, the growth is 2: the frame saves 10 - 2 = 8
  // and starts at 11. An index outside the program counts as no growth.
  const int32_t depth = GetScriptValueStack().GetDepth();
  // The caller pushes the return index next: the frame starts above it.
  PushCallFrame(program, first, depth - statementGrowth, depth + 1);
}

void CBError::UnwindToHandler() {
  // The handling activation goes on at the depth at which its calling statement began, which the
  // frame of that call (the one just inside the handler's) saved; the handler's own frame saved
  // the depth of its caller, below the handling activation's arguments and locals.
  CBErrorHandler* frame = m_frames;
  // Stays null when the innermost frame takes the error itself, and then the stack is left as it
  // is. The frames are not popped here, only the values. The walk stops at the outermost frame
  // even if that one takes no errors.
  CBErrorHandler* inner = nullptr;
  while (frame != nullptr) {
    if (frame->TakesErrors() || !frame->outer) break;
    inner = frame;
    frame = frame->outer;
  }
  if (inner != nullptr) GetScriptValueStack().PopTo(inner->stackDepth);
}

bool CBError::IsHandledWithin(const CBErrorHandler* base) const {
  for (const CBErrorHandler* frame = m_frames; frame != nullptr; frame = frame->outer) {
    // Tested before the comparison with base, so a handler in the base frame itself counts. A base
    // that is not in the chain, null included, lets the search run through to the outermost frame.
    if (frame->TakesErrors()) return true;
    if (frame == base) return false;
  }
  return false;
}

void CBError::LeaveCall(const CBErrorHandler* base) {
  // The depth is read while the base frame still exists, as the loop below pops that frame as
  // well.
  GetScriptValueStack().PopTo(base->stackDepth);
  while (m_frames->outer) {
    // Has to be worked out before PopHandler, after which m_frames no longer is the frame being
    // left. The outermost frame is never popped.
    const bool last = m_frames == base;
    PopHandler();
    if (last) break;
  }
}

void RaiseScriptError(int32_t code) {
  ScriptCompileContext& context = GetScriptCompileContext();
  // A program in the compile context means that compiling is under way: the error then gets the
  // current line and module and is reported at once. Otherwise it becomes a runtime error without
  // a position.
  if (context.program != nullptr) {
    GetScriptError().RaiseCompileError(code, context.currentLine, context.currentModule, std::nullopt, true);
  } else {
    GetScriptError().Raise(code, nullptr, 0, std::nullopt);
  }
}

// The sink is not stored here; setting and reading it both go through the platform layer's UI
// host.
void SetScriptMessageSink(ScriptMessageSink* sink) { kvplatform::SetUiHost(sink); }

ScriptMessageSink& GetScriptMessageSink() { return kvplatform::GetUiHost(); }
