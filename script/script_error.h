// Script errors: the 100-entry message table, the compile-error list with its callback, the
// current run-time error and the chain of error-handler frames (one per active procedure call).
// One CBError serves compiler and run time alike.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui_host.h"

class CBProgram;
class CBSrcModule;

// One error: code, line (0 or less for none), module and the argument that fills the message.
class CBErrItem {
 public:
  virtual ~CBErrItem() = default;
  int32_t code = 0;
  int32_t line = 0;
  CBSrcModule* module = nullptr;
  std::optional<std::string> text;
  CBErrItem* next = nullptr;  // the following record of the error list
};

// Receives each compile error (the formatted text and its record) and, with a null record, the
// compiler's warnings.
using ScriptErrorCallback = std::function<void(const std::u16string& text, const CBErrItem* item)>;

class CBErrorHandler {
 public:
  CBErrorHandler() = default;
  CBErrorHandler(const CBErrorHandler&) = delete;
  CBErrorHandler& operator=(const CBErrorHandler&) = delete;
  virtual ~CBErrorHandler();  // deletes the inner frames too

  // The first instruction after the failing statement (the instruction count when it is the
  // last); 0 without a position. Leaves the handler.
  int32_t NextStatementIndex();
  // Whether the frame takes an error now: it has a handler or resumes, and is not inside its
  // handler already.
  bool TakesErrors() const { return (resumeNext != 0 || handlerTarget != 0) && inHandler == 0; }
  // Back to a frame's initial values (no handler, no error); the links stay. The depths are
  // left: a call sets them again before the frame is in use.
  void Reset() {
    resumeNext = 0;
    handlerTarget = 0;
    errorPosition = 0;
    previousPosition = 0;
    program = nullptr;
    inHandler = 0;
  }

  int32_t resumeNext = 0;
  int32_t handlerTarget = 0;
  int32_t errorPosition = 0;     // first instruction of the failing (or calling) statement
  int32_t previousPosition = 0;
  CBProgram* program = nullptr;
  CBErrorHandler* outer = nullptr;  // the caller's frame; null for the outermost
  // The frame of a call made from this activation, kept (reset) once the call returns: calls and
  // returns then only move along the chain. Its length is the deepest recursion so far, which the
  // value stack bounds.
  std::unique_ptr<CBErrorHandler> inner;
  int32_t stackDepth = 0;        // value-stack depth to return to when this frame handles an error
  // Where the activation's procedure frame starts on the value stack: the slot above the call's
  // return index, from which its parameters and locals are found (0 for the outermost frame).
  int32_t frameStart = 0;
  uint8_t inHandler = 0;
};

class CBError {
 public:
  CBError();
  CBError(const CBError&) = delete;
  CBError& operator=(const CBError&) = delete;
  virtual ~CBError();

  // --- compile errors
  void RaiseCompileError(int32_t code, int32_t line, CBSrcModule* module,
                         std::optional<std::string_view> text, bool reportNow);
  void ReportCompileError();
  void WriteOutput(const std::u16string& text);  // a warning through the callback
  void SetCallback(ScriptErrorCallback callback) { m_callback = std::move(callback); }
  const std::vector<std::unique_ptr<CBErrItem>>& Errors() const { return m_errors; }
  bool HasErrors() const { return !m_errors.empty(); }
  void ClearErrorList();

  // --- run-time errors
  void Raise(int32_t code, CBProgram* program, int32_t index, std::optional<std::string_view> text);
  void RaiseUserError(int32_t code, std::u16string_view text);
  // Places the current error at the statement of the instruction, the value stack back at the
  // depth where that statement began; without a program or a valid index it has no position.
  void SetPosition(CBProgram* program, int32_t index);
  void ReportRuntimeError();
  std::u16string GetErrorText() const;

  // --- frames
  void PushHandler(CBProgram* program, int32_t callIndex);
  // PushHandler with the calling statement's first instruction and the value-stack depth at
  // which that statement began already known; `frameStart` is the called procedure's frame (see
  // CBErrorHandler::frameStart).
  void PushCallFrame(CBProgram* program, int32_t statementStart, int32_t statementDepth, int32_t frameStart) {
    CBErrorHandler& caller = *m_frames;
    caller.program = program;
    caller.previousPosition = caller.errorPosition;
    caller.errorPosition = statementStart;
    CBErrorHandler* frame = caller.inner ? caller.inner.get() : MakeInnerFrame(caller);
    frame->stackDepth = statementDepth;
    frame->frameStart = frameStart;
    m_frames = frame;
  }
  void PopHandler() {
    CBErrorHandler* done = m_frames;
    if (done->outer == nullptr) return;
    m_frames = done->outer;
    done->Reset();
    CBErrorHandler& caller = *m_frames;
    if (caller.inHandler != 0 && caller.previousPosition != 0) {
      std::swap(caller.errorPosition, caller.previousPosition);
    }
  }
  void UnwindToHandler();
  // Whether a frame from the innermost out to `base` (included) can handle the current error.
  bool IsHandledWithin(const CBErrorHandler* base) const;
  // Ends the activations up to and including `base`: their frames are dropped and the value
  // stack returns to the depth at which the statement that made the call began.
  void LeaveCall(const CBErrorHandler* base);
  CBErrorHandler& Innermost() { return *m_frames; }
  // The number of frames, the outermost one included (counted: calls and returns keep no count).
  int32_t FrameCount() const;
  // Pops frames of calls until `count` are left (the outermost frame always stays).
  void PopFramesTo(int32_t count);
  // Drops every frame but one fresh outermost frame.
  void ResetFrames();

  // The current error (code 0 when there is none) and the flag the machine tests.
  const CBErrItem& Current() const { return m_current; }
  void ClearCurrent();
  // Puts back an error that was current before (a call made in the middle of a run).
  void RestoreCurrent(const CBErrItem& item, uint8_t flag) {
    m_current = item;
    errorFlag = flag;
  }
  uint8_t errorFlag = 0;
  // Run-time errors reported since the process started (a runner's exit status).
  int32_t reportedRuntimeErrors = 0;

 private:
  CBErrItem m_current;
  std::unique_ptr<CBErrorHandler> m_outermost;
  CBErrorHandler* m_frames = nullptr;  // the innermost frame
  std::vector<std::unique_ptr<CBErrItem>> m_errors;
  ScriptErrorCallback m_callback;
  [[gnu::noinline]] static CBErrorHandler* MakeInnerFrame(CBErrorHandler& caller);
};

// The process-wide error state (in ScriptContext()).
CBError& GetScriptError();
// Installs (or with null removes) the callback of the running compile.
inline void SetCompileErrorCallback(ScriptErrorCallback callback) { GetScriptError().SetCallback(std::move(callback)); }

// The message of a code: entries 1-99 of the table, else entry 0 ("Undefined internal error").
std::string_view GetScriptErrorText(int32_t code);
// The table's text with the argument in its '%s'; without an argument "'%s'" is removed.
std::string FormatErrorMessage(int32_t code, std::optional<std::string_view> text);
// "Compile error %d: %s , line %d" (or without the line when it is 0 or less), and the
// run-time form. A compile message whose text has no '%s' shows its argument as " at '...'".
std::string FormatCompileErrorMessage(int32_t code, std::optional<std::string_view> text, int32_t line);
std::string FormatRuntimeErrorMessage(int32_t code, std::optional<std::string_view> text, int32_t line);

// Raises an error of a value operation: while a program is being compiled (constant folding,
// date literals) as a compile error at the current source position, reported at once; otherwise
// as the current run-time error.
void RaiseScriptError(int32_t code);

// Message boxes of the application go through the platform's user-interface host (tests record
// them by installing their own).
using ScriptMessageSink = kvplatform::UiHost;
inline constexpr int kMessageIconError = 0x10;
// Installs the host; null puts the headless host back.
void SetScriptMessageSink(ScriptMessageSink* sink);
ScriptMessageSink& GetScriptMessageSink();
