// The script container that the application, documents, pages and drawables carry, the event
// sender base of scriptable objects, and the application object, as far as the compiler needs
// them. The run time and the object model complete them in place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "script/script_error.h"

class CBProgram;

class CKVScriptLevel {
 public:
  enum : int32_t { kApplication = 1, kDocument = 2, kPage = 3, kDrawable = 4 };

  explicit CKVScriptLevel(int32_t level_kind);
  CKVScriptLevel(const CKVScriptLevel&) = delete;
  CKVScriptLevel& operator=(const CKVScriptLevel&) = delete;
  virtual ~CKVScriptLevel();

  // 0 when there is no program; otherwise the program's compile result.
  virtual int CompileScript(const ScriptErrorCallback& callback);
  // The prefix of the level's error messages.
  virtual std::u16string GetScriptTitle();
  // The output statement's text.
  virtual void WriteOutput(const std::u16string& text);
  // Looks the name up in the folder (when one is given), then in the current working folder.
  virtual bool ResolveFilePath(const std::u16string& name, std::u16string& result,
                               const std::u16string* folder, bool directories_allowed);

  // False (and no program) when the program cannot be made.
  bool CreateProgram(CBProgram* parent, uint32_t function_buckets, uint32_t symbol_buckets);
  CBProgram* GetProgram() const { return program_.get(); }
  int32_t GetLevelKind() const { return levelKind_; }

 private:
  std::unique_ptr<CBProgram> program_;
  int32_t levelKind_;
};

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

// The script-visible application: its level holds the root program (the one without parent).
class CKVApplication : public CKVScriptLevel, public CEventSender {
 public:
  CKVApplication() : CKVScriptLevel(kApplication) {}
};

// The application object of the process (installed by the application when it starts).
CKVApplication* GetKVApplication();
void SetKVApplication(CKVApplication* application);
