// The script container that the application, documents, pages and drawables carry, the event
// sender base of scriptable objects, and the application's level, as far as the compiler needs
// them. The run time and the object model complete them in place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "script/script_permission.h"
#include "script/script_error.h"

class CBProgram;
class CKVBinArch;

class CKVScriptLevel {
 public:
  enum : int32_t { kApplication = 1, kDocument = 2, kPage = 3, kDrawable = 4 };

  explicit CKVScriptLevel(int32_t levelKind);
  CKVScriptLevel(const CKVScriptLevel&) = delete;
  CKVScriptLevel& operator=(const CKVScriptLevel&) = delete;
  virtual ~CKVScriptLevel();

  // Runs the top-level code when the program is compiled and not running. The caller says
  // whether this script may run at all (a script that came inside a document runs only while
  // the setting that lets scripts run automatically allows it).
  virtual void RunScript(ScriptPermission permission);
  // Clears the running flag and closes every script file; the machine ends the run before the
  // next instruction.
  virtual void StopScript();
  // 0 when there is no program; otherwise the program's compile result.
  virtual int CompileScript(const ScriptErrorCallback& callback);
  // Stops a running program, compiles and, when that gave 0 or 3, runs; false otherwise.
  virtual bool CompileAndRun(const ScriptErrorCallback& callback, ScriptPermission permission);
  // True while the program has a frame on the machine's stack of active programs.
  virtual bool IsScriptActive();
  // Stops the program and makes the next run compile again (the source stays).
  virtual void InvalidateScript();
  // Drops source, instructions and tables.
  virtual void ClearScript();
  virtual void ResetTables(uint32_t functionBuckets, uint32_t symbolBuckets);
  // The prefix of the level's error messages.
  virtual std::u16string GetScriptTitle();
  // The output statement's text.
  virtual void WriteOutput(const std::u16string& text);
  // Looks the name up in the folder (when one is given), then in the current working folder.
  virtual bool ResolveFilePath(const std::u16string& name, std::u16string& result,
                               const std::u16string* folder, bool directoriesAllowed);
  // Defines the language constants; answers the result of the last definition. Derived levels
  // define their object variable instead (the constants live once, in the root program).
  virtual bool RegisterSymbols();

  // False (and no program) when the program cannot be made; otherwise the symbols are registered.
  bool CreateProgram(CBProgram* parent, uint32_t functionBuckets, uint32_t symbolBuckets);
  // Recreates the tables of a program that is not running and registers the symbols again.
  void ResetProgram(uint32_t functionBuckets, uint32_t symbolBuckets);
  // Copies the source text and module name of another level's program (not its compiled code).
  void CopyScript(const CKVScriptLevel& source);
  bool DefineObjectVariable(std::string_view name, void* object, std::string_view className, bool constant);
  bool DefineByteConstant(std::string_view name, uint8_t value, bool constant);
  bool DefineIntegerConstant(std::string_view name, int16_t value, bool constant);
  bool DefineLongConstant(std::string_view name, int32_t value, bool constant);
  // True when the program has source text or compiled code beyond its entry.
  bool HasScript() const;

  // The stored form of the main module: int32 length and the source bytes, int32 length and the
  // file name's bytes (0 when none), both in the ANSI code page; text that page cannot hold
  // whole is stored as UTF-8 behind a byte-order mark. Reading sets the source and the file name
  // and makes the next run compile again; a level without a program reads past them.
  void WriteScriptText(CKVBinArch& archive) const;
  void ReadScriptText(CKVBinArch& archive);

  CBProgram* GetProgram() const { return m_program.get(); }
  int32_t GetLevelKind() const { return m_levelKind; }

 private:
  std::unique_ptr<CBProgram> m_program;
  int32_t m_levelKind;
};

// The number of language constants a root program defines.
int LanguageConstantCount();

// A handler bound to an event of a scriptable object.
class CEventHandlerBase {
 public:
  virtual ~CEventHandlerBase() = default;
};

struct CEventHandlerNode {
  std::unique_ptr<CEventHandlerBase> handler;
  std::unique_ptr<CEventHandlerNode> next;
};

class CEventSender {
 public:
  CEventSender() { InitHandlerList(); }
  CEventSender(const CEventSender&) = delete;
  CEventSender& operator=(const CEventSender&) = delete;
  virtual ~CEventSender() { FreeHandlerList(); }

  void InitHandlerList() { handlerList.reset(); }
  // Deletes every node and the handler each owns.
  void FreeHandlerList();

  std::unique_ptr<CEventHandlerNode> handlerList;
};

// The application's level, whose program is the root (the one without parent) that documents'
// programs hang under; installed by the application when it starts, null until then.
CKVScriptLevel* GetApplicationLevel();
void SetApplicationLevel(CKVScriptLevel* level);
